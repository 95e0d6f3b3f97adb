#pragma once
// A real printer for the printing tests: a private CUPS scheduler (its own configuration,
// spool and port in a temporary folder, so the machine's printers are neither seen nor
// touched) with one cups-pdf queue whose PDF files land in a folder of the test. Setting it
// up needs root (the scheduler runs the cups-pdf backend as root, and cups-pdf reads its
// per-queue configuration from /etc/cups); Start answers why when the machine cannot.
//
// The queue's PPD is the one cups-pdf ships plus a paper source option (so that bins can be
// listed) and two-sided printing; it renders through pdftocairo, as the package recommends,
// which keeps the text of the pages extractable.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Printers.h"

class TCupsPdfQueue {
public:
  static constexpr const char* Scheduler = "/usr/sbin/cupsd";
  static constexpr const char* Backend = "/usr/lib/cups/backend/cups-pdf";
  static constexpr const char* ShippedPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

  // The scheduler and the queue, or nullptr with Reason saying why this machine cannot.
  static std::unique_ptr<TCupsPdfQueue> Start(std::string& Reason) {
    if (::geteuid() != 0) {
      Reason = "a private CUPS scheduler with the cups-pdf backend needs root";
      return nullptr;
    }
    for (const char* needed : {Scheduler, Backend, ShippedPpd, "/usr/sbin/lpadmin", "/usr/bin/lpstat"}) {
      if (!std::filesystem::exists(needed)) {
        Reason = std::string(needed) + " is missing (install cups and printer-driver-cups-pdf)";
        return nullptr;
      }
    }
    std::unique_ptr<TCupsPdfQueue> queue(new TCupsPdfQueue());
    if (!queue->Launch(Reason) || !queue->AddQueue(Reason)) return nullptr;
    pagepress::SetPrintServer(queue->Server());
    return queue;
  }

  ~TCupsPdfQueue() {
    pagepress::SetPrintServer("");
    if (FPid > 0) {
      ::kill(FPid, SIGTERM);
      if (!WaitForExit(std::chrono::seconds(10))) {
        ::kill(FPid, SIGKILL);
        WaitForExit(std::chrono::seconds(5));
      }
    }
    std::error_code ignored;
    std::filesystem::remove(InstanceConfig(), ignored);
    std::filesystem::remove_all(FRoot, ignored);
  }

  const std::string& Name() const { return FName; }
  std::string Server() const { return "localhost:" + std::to_string(FPort); }
  std::string OutputDir() const { return FRoot + "/out"; }

  // Runs an lp* command against this scheduler; its exit code, its standard output in Output.
  int Command(const std::string& Arguments, std::string* Output = nullptr) const {
    const std::string captured = FRoot + "/command.out";
    const std::string line =
        "CUPS_SERVER=" + Server() + " " + Arguments + " >" + captured + " 2>>" + FRoot + "/log/commands";
    const int status = std::system(line.c_str());
    if (Output != nullptr) *Output = ReadFile(captured);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Jobs the queue has received, finished ones included (one line each).
  int JobsEverSubmitted() const {
    std::string text;
    Command("lpstat -W all -o " + FName, &text);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

  // Waits until no job of the queue is pending or printing and the PDF files it wrote are
  // complete, at most Timeout; the files, oldest first.
  std::vector<std::string> WaitForOutput(size_t Expected,
                                         std::chrono::seconds Timeout = std::chrono::seconds(90)) const {
    const auto deadline = std::chrono::steady_clock::now() + Timeout;
    std::vector<std::string> files;
    while (std::chrono::steady_clock::now() < deadline) {
      std::string active;
      Command("lpstat -o " + FName, &active);
      files = OutputFiles();
      if (active.empty() && files.size() >= Expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return files;
  }

  std::vector<std::string> OutputFiles() const {
    std::vector<std::filesystem::directory_entry> entries;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(OutputDir(), error))
      if (entry.path().extension() == ".pdf") entries.push_back(entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto& A, const auto& B) { return A.last_write_time() < B.last_write_time(); });
    std::vector<std::string> files;
    for (const auto& entry : entries) files.push_back(entry.path().string());
    return files;
  }

  void ClearOutput() const {
    std::error_code error;
    for (const std::string& file : OutputFiles()) std::filesystem::remove(file, error);
  }

  static std::string ReadFile(const std::string& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

private:
  TCupsPdfQueue() {
    char pattern[] = "/tmp/pagepress-cups-XXXXXX";
    FRoot = ::mkdtemp(pattern);
    FName = "pagepress" + std::to_string(::getpid());
  }

  std::string InstanceConfig() const { return "/etc/cups/cups-pdf-" + FName + ".conf"; }

  static int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port = ntohs(address.sin_port);
    ::close(s);
    return port;
  }

  bool Listening() const {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(FPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return connected;
  }

  bool WaitForExit(std::chrono::seconds Timeout) {
    const auto deadline = std::chrono::steady_clock::now() + Timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(FPid, nullptr, WNOHANG) == FPid) {
        FPid = -1;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  void WriteConfiguration() const {
    // The filters run as the scheduler's user: they must reach the temporary folder.
    ::chmod(FRoot.c_str(), 0755);
    for (const char* dir : {"spool", "cache", "state", "log", "ppd", "out", "tmp", "cups-pdf"})
      std::filesystem::create_directories(FRoot + "/" + dir);
    ::chmod((FRoot + "/tmp").c_str(), 01777);
    ::chmod((FRoot + "/out").c_str(), 0777);
    std::ofstream files(FRoot + "/cups-files.conf");
    files << "ServerRoot " << FRoot << "\nRequestRoot " << FRoot << "/spool\nCacheDir " << FRoot
          << "/cache\nStateDir " << FRoot << "/state\nTempDir " << FRoot << "/tmp\nErrorLog " << FRoot
          << "/log/error_log\nAccessLog " << FRoot << "/log/access_log\nPageLog " << FRoot
          << "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nUser lp\nGroup lp\n"
          << "SystemGroup root\n";
    std::ofstream daemon(FRoot + "/cupsd.conf");
    daemon
        << "Listen 127.0.0.1:" << FPort << "\nServerName localhost\nLogLevel warn\nBrowsing No\n"
        << "WebInterface No\nDefaultShared No\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
  }

  bool Launch(std::string& Reason) {
    FPort = FreePort();
    if (FPort == 0) {
      Reason = "no free local port for a CUPS scheduler";
      return false;
    }
    WriteConfiguration();
    const std::string daemonConf = FRoot + "/cupsd.conf";
    const std::string filesConf = FRoot + "/cups-files.conf";
    const std::string log = FRoot + "/log/cupsd.out";
    FPid = ::fork();
    if (FPid == 0) {
      if (std::FILE* out = std::freopen(log.c_str(), "w", stdout)) (void)out;
      ::dup2(::fileno(stdout), 2);
      ::execl(Scheduler, Scheduler, "-f", "-c", daemonConf.c_str(), "-s", filesConf.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(FPid, nullptr, WNOHANG) == FPid) {
        FPid = -1;
        Reason = "the CUPS scheduler did not start: " + ReadFile(log) + ReadFile(FRoot + "/log/error_log");
        return false;
      }
      if (Listening()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Reason = "the CUPS scheduler did not answer within 20 seconds";
    return false;
  }

  bool AddQueue(std::string& Reason) {
    {
      std::ofstream config(InstanceConfig());
      config << "Out " << OutputDir() << "\nAnonDirName " << OutputDir() << "\nSpool " << FRoot
             << "/cups-pdf\nLog " << FRoot << "/log\nLabel 0\n";
      if (!config) {
        Reason = "cannot write " + InstanceConfig();
        return false;
      }
    }
    const std::string ppd = FRoot + "/ppd/" + FName + ".ppd";
    std::ofstream(ppd) << ReadFile(ShippedPpd) << ExtraOptions;
    const int status = Command("lpadmin -p " + FName + " -E -v cups-pdf:/" + FName + " -P " + ppd +
                               " -o pdftops-renderer-default=pdftocairo");
    // The print service's default destination, as a lone printer usually is.
    if (status != 0 || Command("lpadmin -d " + FName) != 0) {
      Reason = "lpadmin could not add the cups-pdf queue: " + ReadFile(FRoot + "/log/commands");
      return false;
    }
    return true;
  }

  static constexpr const char* ExtraOptions =
      "*OpenUI *InputSlot/Media Source: PickOne\n"
      "*OrderDependency: 20 AnySetup *InputSlot\n"
      "*DefaultInputSlot: Upper\n"
      "*InputSlot Upper/Upper Tray: \"\"\n"
      "*InputSlot Lower/Lower Tray: \"\"\n"
      "*InputSlot Manual/Manual Feed: \"\"\n"
      "*CloseUI: *InputSlot\n"
      "*OpenUI *Duplex/Two-Sided: PickOne\n"
      "*OrderDependency: 20 AnySetup *Duplex\n"
      "*DefaultDuplex: None\n"
      "*Duplex None/Off: \"<</Duplex false>>setpagedevice\"\n"
      "*Duplex DuplexNoTumble/Long Edge: \"<</Duplex true/Tumble false>>setpagedevice\"\n"
      "*Duplex DuplexTumble/Short Edge: \"<</Duplex true/Tumble true>>setpagedevice\"\n"
      "*CloseUI: *Duplex\n";

  std::string FRoot;
  std::string FName;
  int FPort = 0;
  pid_t FPid = -1;
};
