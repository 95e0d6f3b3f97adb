// The ledger benchmark: the same ledger written with PagePress (recorded with the report
// filer, rendered to PDF) and with libharu (pagepress_ledger_haru, which links nothing of
// PagePress), each in a process of its own, so that the CPU time (user + system) and the
// peak resident memory the kernel reports for that process belong to one writer alone. Prints Markdown
// tables: PagePress against libharu, the PagePress steps on their own, and `pagepress convert` of the stream
// to plain text.
//
//   pagepress_ledger [--rows 1000,10000,100000] [--repeat 3] [--keep DIR]
//
// Every measurement is the best of --repeat runs (the machine may be shared).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "LedgerLayout.h"
#include "PagePressLedger.h"

namespace fs = std::filesystem;

namespace {

// Figures for one child process: CPU and peak memory come from the kernel's accounting of that
// child alone, and wall time runs from just before the fork to the reaping of the child.
struct TMeasure {
  double CpuSeconds = 0;
  double WallSeconds = 0;
  double PeakRssMB = 0;
};

// Joins the two fields of a timeval, for example 2 s and 500000 µs give 2.5.
double Seconds(const timeval& T) {
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_usec) / 1e6;
}

// The children run this same executable again; execv needs a real path, which the /proc link gives
// on Linux.
std::string SelfPath() {
  return fs::read_symlink("/proc/self/exe").string();
}

// Runs Program with Args in a new process and measures it; exits when it fails.
TMeasure RunMeasured(const std::string& Program, const std::vector<std::string>& Args) {
  // Started before fork, so the wall time includes creating the process and exec.
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (pid == 0) {
    // The table owns standard output.
    const int null = open("/dev/null", O_WRONLY);
    // If /dev/null cannot be opened, the child's output still goes to the table's standard output.
    if (null >= 0) dup2(null, STDOUT_FILENO);
    std::vector<char*> argv;
    // argv[0] is the program path. The strings belong to the caller and stay alive until execv
    // replaces the process.
    argv.push_back(const_cast<char*>(Program.c_str()));
    for (const std::string& arg : Args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(Program.c_str(), argv.data());
    // execv returns only on failure. _exit then ends the child without flushing stdio buffers
    // copied from the parent.
    std::perror("execv");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 returns the resource usage of this one child, which is why each writer runs in a process
  // of its own.
  if (wait4(pid, &status, 0, &usage) < 0) {
    std::perror("wait4");
    std::exit(1);
  }
  const auto end = std::chrono::steady_clock::now();
  // A non-zero exit or a signal stops the whole benchmark. The raw wait status is printed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s", Program.c_str());
    for (const std::string& arg : Args) std::fprintf(stderr, " %s", arg.c_str());
    std::fprintf(stderr, ": failed (status %d)\n", status);
    std::exit(1);
  }
  TMeasure m;
  m.CpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  m.WallSeconds = std::chrono::duration<double>(end - start).count();
  // ru_maxrss is in kilobytes on Linux, so 204800 gives 200.0 MB.
  m.PeakRssMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return m;
}

// The best of Repeat runs: least CPU time, least wall time, least peak memory.
TMeasure Best(int Repeat, const std::string& Program, const std::vector<std::string>& Args) {
  TMeasure best;
  for (int i = 0; i < Repeat; ++i) {
    const TMeasure m = RunMeasured(Program, Args);
    if (i == 0) {
      best = m;
      continue;
    }
    // Each figure is minimised on its own, so the three may come from different runs.
    best.CpuSeconds = std::min(best.CpuSeconds, m.CpuSeconds);
    best.WallSeconds = std::min(best.WallSeconds, m.WallSeconds);
    best.PeakRssMB = std::min(best.PeakRssMB, m.PeakRssMB);
  }
  return best;
}

// Divides by 1048576, so a file of 3145728 bytes gives 3.00. A missing file makes file_size throw.
double FileMB(const std::string& File) {
  return static_cast<double>(fs::file_size(File)) / 1048576.0;
}

std::string Fixed(double Value, int Decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", Decimals, Value);
  return text;
}

std::string Ratio(double Ours, double Theirs) {
  // For example, 1.5 s against 0.5 s gives "3.00x". A zero denominator, as in the default TMeasure
  // when libharu is not run, gives "-".
  return Theirs > 0 ? Fixed(Ours / Theirs, 2) + "x" : "-";
}

// ---- Child processes ------------------------------------------------------------------------

int RunChild(int Argc, char** Argv) {
  // child KIND ROWS-OR-STREAM FILE FLAG
  if (Argc < 6) return 64;
  const std::string kind = Argv[2];
  const std::string source = Argv[3];
  const std::string file = Argv[4];
  // What the flag means depends on the kind: compression for pagepress and render, an in-memory
  // stream for record.
  const bool flag = std::strcmp(Argv[5], "1") == 0;
  if (kind == "pagepress") {
    // Recording and rendering in one process, as an application would do it.
    const std::string stream = file + ".vsn";
    // The stream is always written as a file here (smFile) and is removed once the PDF exists, so
    // only the PDF is left.
    ledger::RecordPagePress(std::stoi(source), stream, false);
    ledger::RenderPagePress(stream, file, flag);
    fs::remove(stream);
  } else if (kind == "record") {
    ledger::RecordPagePress(std::stoi(source), file, flag);
  } else if (kind == "render") {
    ledger::RenderPagePress(source, file, flag);
  } else {
    // 64 is also the exit code Usage returns. RunMeasured treats it as a failure.
    return 64;
  }
  return 0;
}

// ---- The tables -----------------------------------------------------------------------------

struct TOptions {
  std::vector<int> Rows{1000, 10000, 100000};
  int Repeat = 3;
  std::string Keep;
};

// Empty items are skipped, so "1000,,5000" gives {1000, 5000}. A non-numeric item makes std::stoi
// throw.
std::vector<int> ParseRows(const std::string& List) {
  std::vector<int> rows;
  std::stringstream in(List);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) rows.push_back(std::stoi(item));
  return rows;
}

void CompareWithLibHaru(const TOptions& Options, const std::string& Dir) {
  const std::string self = SelfPath();
#ifdef PAGEPRESS_LEDGER_HARU
  const bool haru = true;
  const std::string haruProgram = PAGEPRESS_LEDGER_HARU;
#else
  const bool haru = false;
  const std::string haruProgram;
#endif
  std::printf("\n### PagePress (record + render to PDF) against libharu\n\n");
  if (!haru) std::printf("(built without libharu: install libhpdf-dev and rebuild to compare)\n\n");
  std::printf(
      "| rows | pages | content streams | PagePress CPU s | libharu CPU s | CPU ratio | PagePress peak RSS "
      "MB | "
      "libharu peak RSS MB | PagePress file MB | libharu file MB |\n");
  std::printf("|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const int rows : Options.Rows) {
    // Each row count gives two table rows, uncompressed first and then Flate. The tag keeps their
    // files apart.
    for (const bool compress : {false, true}) {
      const std::string tag = std::to_string(rows) + (compress ? "-flate" : "-plain");
      const std::string ours = Dir + "/pagepress-" + tag + ".pdf";
      const std::string theirs = Dir + "/libharu-" + tag + ".pdf";
      const TMeasure p = Best(Options.Repeat, self,
                              {"child", "pagepress", std::to_string(rows), ours, compress ? "1" : "0"});
      TMeasure h;
      // The libharu program takes rows, file and flag directly, without the "child" and kind
      // arguments.
      if (haru) h = Best(Options.Repeat, haruProgram, {std::to_string(rows), theirs, compress ? "1" : "0"});
      // The file sizes are read after the last of the repeated runs, which wrote each file.
      std::printf("| %d | %d | %s | %s | %s | %s | %s | %s | %s | %s |\n", rows, ledger::PageCount(rows),
                  compress ? "Flate (level 6 / HPDF_COMP_ALL)" : "uncompressed",
                  Fixed(p.CpuSeconds, 3).c_str(), haru ? Fixed(h.CpuSeconds, 3).c_str() : "-",
                  Ratio(p.CpuSeconds, h.CpuSeconds).c_str(), Fixed(p.PeakRssMB, 1).c_str(),
                  haru ? Fixed(h.PeakRssMB, 1).c_str() : "-", Fixed(FileMB(ours), 2).c_str(),
                  haru ? Fixed(FileMB(theirs), 2).c_str() : "-");
      // Flushed after each row so that the table appears row by row during long runs.
      std::fflush(stdout);
    }
  }
}

void PagePressSteps(const TOptions& Options, const std::string& Dir) {
  const std::string self = SelfPath();
  std::printf("\n### PagePress steps\n\n");
  std::printf(
      "| rows | record CPU s | render CPU s | stream MB | record peak RSS MB (smFile) | record peak RSS MB "
      "(smMemory) | smMemory above smFile MB | render peak RSS MB |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const int rows : Options.Rows) {
    const std::string stream = Dir + "/steps-" + std::to_string(rows) + ".vsn";
    const std::string memoryStream = Dir + "/steps-" + std::to_string(rows) + "-memory.vsn";
    const std::string pdf = Dir + "/steps-" + std::to_string(rows) + ".pdf";
    // The smFile recording is kept because the render below reads it.
    const TMeasure record =
        Best(Options.Repeat, self, {"child", "record", std::to_string(rows), stream, "0"});
    // The same rows are recorded again in smMemory into a separate file; only its peak memory is
    // reported.
    const TMeasure memory =
        Best(Options.Repeat, self, {"child", "record", std::to_string(rows), memoryStream, "1"});
    // The render reads the smFile stream recorded just above.
    const TMeasure render = Best(Options.Repeat, self, {"child", "render", stream, pdf, "0"});
    std::printf("| %d | %s | %s | %s | %s | %s | %s | %s |\n", rows, Fixed(record.CpuSeconds, 3).c_str(),
                Fixed(render.CpuSeconds, 3).c_str(), Fixed(FileMB(stream), 2).c_str(),
                Fixed(record.PeakRssMB, 1).c_str(), Fixed(memory.PeakRssMB, 1).c_str(),
                Fixed(memory.PeakRssMB - record.PeakRssMB, 1).c_str(), Fixed(render.PeakRssMB, 1).c_str());
    std::fflush(stdout);
  }
}

void ConvertToText(const TOptions& Options, const std::string& Dir) {
  std::printf("\n### `pagepress convert` of the stream to plain text\n\n");
#ifdef PAGEPRESS_TOOL
  const std::string self = SelfPath();
  std::printf("| rows | pages | CPU s | pages/s (CPU) | wall s | peak RSS MB |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|\n");
  for (const int rows : Options.Rows) {
    const std::string stream = Dir + "/convert-" + std::to_string(rows) + ".vsn";
    const std::string text = Dir + "/convert-" + std::to_string(rows) + ".txt";
    // One unmeasured recording produces the stream that convert reads; only the conversion is
    // timed.
    RunMeasured(self, {"child", "record", std::to_string(rows), stream, "0"});
    const TMeasure m = Best(Options.Repeat, PAGEPRESS_TOOL, {"convert", stream, text});
    const int pages = ledger::PageCount(rows);
    std::printf("| %d | %d | %s | %s | %s | %s |\n", rows, pages, Fixed(m.CpuSeconds, 3).c_str(),
                Fixed(pages / std::max(m.CpuSeconds, 1e-6), 0).c_str(), Fixed(m.WallSeconds, 3).c_str(),
                Fixed(m.PeakRssMB, 1).c_str());
    std::fflush(stdout);
  }
#else
  (void)Options;
  (void)Dir;
  std::printf("(the pagepress tool is not part of this build)\n");
#endif
}

int Usage() {
  std::fprintf(stderr, "usage: pagepress_ledger [--rows 1000,10000,100000] [--repeat N] [--keep DIR]\n");
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  // Child invocations are handled before option parsing. An exception there becomes exit code 1,
  // which the parent's RunMeasured reports as a failure.
  if (argc > 1 && std::strcmp(argv[1], "child") == 0) {
    try {
      return RunChild(argc, argv);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  }
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Every option takes a value, so an option given last with nothing after it ends with the
    // usage text.
    if (i + 1 >= argc) return Usage();
    if (arg == "--rows")
      options.Rows = ParseRows(argv[++i]);
    else if (arg == "--repeat")
      options.Repeat = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--keep")
      options.Keep = argv[++i];
    else
      return Usage();
  }
  // The process id in the name keeps two concurrent runs from sharing a directory.
  const std::string dir =
      options.Keep.empty()
          ? (fs::temp_directory_path() / ("pagepress-ledger-" + std::to_string(getpid()))).string()
          : options.Keep;
  fs::create_directories(dir);
  std::printf(
      "Ledger benchmark: %d rows a Letter page; best of %d runs; CPU = user + system time of the "
      "writing process.\n",
      ledger::RowsPerPage, options.Repeat);
  CompareWithLibHaru(options, dir);
  PagePressSteps(options, dir);
  ConvertToText(options, dir);
  // With --keep, the PDFs, streams and texts stay in the given directory.
  if (options.Keep.empty()) fs::remove_all(dir);
  return 0;
}
