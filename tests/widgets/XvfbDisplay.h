#pragma once
// A virtual X display for tests that show real windows: Xvfb is started on a free display
// number (it picks one itself and reports it) and stopped with the object. Programs run on
// it as child processes; xdotool finds their windows and types into them, ImageMagick's
// import takes screenshots.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/ExternalTools.h"

// A program started in the background: its standard output and error go to files, and it
// is killed when the object goes before the program has ended.
class TChildProcess {
public:
  // Runs Arguments[0] (found on PATH) with the given extra environment entries ("NAME=value";
  // "NAME=" removes NAME).
  TChildProcess(const std::vector<std::string>& Arguments, const std::vector<std::string>& Environment,
                const std::string& OutputFile = "/dev/null", const std::string& ErrorFile = "/dev/null") {
    FPid = fork();
    if (FPid != 0) return;
    for (const std::string& entry : Environment) {
      const size_t equals = entry.find('=');
      const std::string name = entry.substr(0, equals);
      const std::string value = entry.substr(equals + 1);
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    }
    Redirect(OutputFile, STDOUT_FILENO);
    Redirect(ErrorFile, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  ~TChildProcess() {
    if (FPid > 0 && !FEnded) {
      kill(FPid, SIGKILL);
      waitpid(FPid, nullptr, 0);
    }
  }
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  pid_t Pid() const { return FPid; }
  // Waits at most Seconds for the program to end: its exit code, or -1 when it did not end
  // (it is then killed) or was ended by a signal.
  int Wait(int Seconds) {
    if (FPid <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
    int status = 0;
    while (waitpid(FPid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
        FEnded = true;
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    FEnded = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

private:
  static void Redirect(const std::string& FileName, int Target) {
    const int fd = open(FileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, Target);
      close(fd);
    }
  }

  pid_t FPid = -1;
  bool FEnded = false;
};

class TXvfbDisplay {
public:
  // Display numbers are tried from one that depends on the process id, not from 0: a display
  // that another test has just closed may still lose its socket to that server's clean-up.
  TXvfbDisplay() {
    const int first = 100 + static_cast<int>(getpid() % 800);
    for (int number = first; number < first + 50 && FName.empty(); ++number) Start(number);
  }
  ~TXvfbDisplay() {
    if (FPid > 0) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
    }
  }
  TXvfbDisplay(const TXvfbDisplay&) = delete;
  TXvfbDisplay& operator=(const TXvfbDisplay&) = delete;

  // ":N", or empty when Xvfb could not be started.
  const std::string& Name() const { return FName; }
  // The environment entry that points programs at this display.
  std::string Environment() const { return "DISPLAY=" + FName; }

  // Runs a shell command on this display; its exit code.
  int Run(const std::string& Command) const {
    return std::system(("DISPLAY=" + FName + " " + Command).c_str());
  }
  // The id of the first window titled Title, waiting up to Seconds for it; empty when none
  // showed.
  std::string FindWindow(const std::string& Title, int Seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
    const std::string output = "/tmp/pagepress-xdotool-" + std::to_string(getpid()) + ".txt";
    std::string id;
    while (id.empty() && std::chrono::steady_clock::now() < deadline) {
      Run("xdotool search --onlyvisible --name '^" + Title + "$' > " + output + " 2>/dev/null");
      FILE* file = fopen(output.c_str(), "r");
      if (file != nullptr) {
        char line[64] = {};
        if (fgets(line, sizeof line, file) != nullptr) id = std::string(line, strcspn(line, "\n"));
        fclose(file);
      }
      if (id.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    unlink(output.c_str());
    return id;
  }
  // Gives Window the keyboard focus and types the key (an xdotool key name: Return, Escape).
  bool PressKey(const std::string& Window, const std::string& Key) const {
    return Run("xdotool windowfocus --sync " + Window + " key --clearmodifiers " + Key) == 0;
  }
  // Saves a screenshot of Window as a PNG file.
  bool Screenshot(const std::string& Window, const std::string& FileName) const {
    return Run("import -window " + Window + " '" + FileName + "'") == 0;
  }
  // A screenshot of Window in FileName once it shows a drawn window of at least MinWidth by
  // MinHeight pixels. A window repaints after it shows or handles a key, so the shot is
  // taken again for a while until it has something drawn on it and differs from Previous
  // (the shot before a key changed the window). False, with what the last shot was in Info,
  // when none did.
  bool Capture(const std::string& Window, const std::string& FileName, std::string& Info,
               const std::string& Previous = "", int MinWidth = 300, int MinHeight = 200) const {
    for (int attempt = 0; attempt < 25; ++attempt) {
      std::remove(FileName.c_str());
      if (!Screenshot(Window, FileName)) break;
      Info = ShellOutput("identify -format '%w %h %[fx:standard_deviation]' '" + FileName + "'");
      int width = 0, height = 0;
      double deviation = 0;
      const bool drawn = std::sscanf(Info.c_str(), "%d %d %lf", &width, &height, &deviation) == 3 &&
                         width >= MinWidth && height >= MinHeight && deviation > 0.01;
      if (drawn && (Previous.empty() || DifferentPixels(FileName, Previous) > 0)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
  }
  // How many pixels of two pictures differ.
  static long DifferentPixels(const std::string& A, const std::string& B) {
    return std::atol(ShellOutput("compare -metric AE '" + A + "' '" + B + "' null: 2>&1").c_str());
  }
  // The standard output of a shell command.
  static std::string ShellOutput(const std::string& Command) { return testtools::RunCommand(Command).Output; }

private:
  // Starts Xvfb on display Number; FName is set once it accepts clients, and stays empty when
  // that display is taken.
  void Start(int Number) {
    int fds[2];
    if (pipe(fds) != 0) return;
    FPid = fork();
    if (FPid == 0) {
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      const std::string display = ":" + std::to_string(Number);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number once it accepts clients; it ends without a word when the
    // display is taken.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) {
      FName = ":" + number;
    } else if (FPid > 0) {
      waitpid(FPid, nullptr, 0);
      FPid = -1;
    }
  }

  pid_t FPid = -1;
  std::string FName;
};
