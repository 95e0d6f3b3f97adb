#pragma once
// Running the independent programs the tests check our files with (qpdf, poppler,
// ImageMagick, LibreOffice, python3): whether one is installed, and a command's exit code and
// standard output. A caller that wants the command's errors too appends " 2>&1".
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testtools {

struct TCommandResult {
  int ExitCode = -1;
  std::string Output;
};

inline TCommandResult RunCommand(const std::string& Command) {
  TCommandResult result;
  FILE* pipe = popen(Command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t count = 0;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Output.append(buffer, count);
  const int status = pclose(pipe);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline bool HaveTool(const std::string& Name) {
  return std::system(("command -v " + Name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace testtools
