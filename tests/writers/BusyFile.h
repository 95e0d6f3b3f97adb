#pragma once
// A file that cannot be written while a test runs.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

// A file that exists and cannot be opened for writing, whoever runs the test: a program
// that is running. The system refuses to write to it ("text file busy").
class TBusyFile {
public:
  explicit TBusyFile(const std::string& FileName) {
    std::error_code error;
    std::filesystem::copy_file("/bin/sleep", FileName, error);
    if (error || chmod(FileName.c_str(), 0755) != 0) return;
    std::string program = FileName;
    std::string seconds = "60";
    char* argv[] = {program.data(), seconds.data(), nullptr};
    if (posix_spawn(&FPid, FileName.c_str(), nullptr, nullptr, argv, environ) != 0) {
      FPid = -1;
      return;
    }
    // Wait until the program runs (the file is busy once it is being executed).
    for (int i = 0; i < 500 && !Busy(FileName); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~TBusyFile() {
    if (FPid <= 0) return;
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
  }
  static bool Busy(const std::string& FileName) {
    const int handle = open(FileName.c_str(), O_WRONLY);
    if (handle >= 0) close(handle);
    return handle < 0 && errno == ETXTBSY;
  }

private:
  pid_t FPid = -1;
};
