#pragma once
// Independent readers of the files the writers make: LibreOffice (headless, its own profile
// per process, several files per call since each start costs seconds), ImageMagick's identify
// and python3 with xlrd. The tests that use a reader skip when it is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace officereaders {

struct TRun {
  int ExitCode = -1;
  std::string Output;
};

inline TRun Run(const std::string& Command) {
  TRun result;
  FILE* pipe = popen((Command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Output.append(buffer, n);
  const int status = pclose(pipe);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline bool Have(const std::string& Tool) {
  return Run("command -v " + Tool + " >/dev/null").ExitCode == 0;
}

inline std::string Quoted(const std::string& Text) {
  return "'" + Text + "'";
}

// Converts Files into Format ("png", "csv", "pdf") in OutDir with one LibreOffice start,
// bounded to a few minutes.
inline TRun LibreOfficeConvert(const std::vector<std::string>& Files, const std::string& Format,
                               const std::string& OutDir) {
  std::string command = "timeout 300 soffice -env:UserInstallation=file://" + OutDir + "/profile-" +
                        std::to_string(getpid()) + " --headless --norestore --convert-to " + Format +
                        " --outdir " + Quoted(OutDir);
  for (const std::string& file : Files) command += " " + Quoted(file);
  return Run(command);
}

// "TYPE WIDTHxHEIGHT" of the first image of File as identify sees it.
inline std::string Identify(const std::string& File) {
  const TRun run = Run("identify -format '%m %wx%h' " + Quoted(File + "[0]"));
  return run.ExitCode == 0 ? run.Output : "unreadable: " + run.Output;
}

// The system's python with its xlrd (not whatever python3 comes first on the path).
constexpr const char* Python = "/usr/bin/python3";

}  // namespace officereaders
