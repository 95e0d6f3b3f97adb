#pragma once
// Independent readers of the files the writers make: LibreOffice (headless, its own profile
// per process, several files per call since each start costs seconds), ImageMagick's identify
// and python3 with xlrd. The tests that use a reader skip when it is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/ExternalTools.h"

namespace officereaders {

using TRun = testtools::TCommandResult;

// Runs Command; its exit code, and its standard output and errors together.
inline TRun Run(const std::string& Command) {
  return testtools::RunCommand(Command + " 2>&1");
}

inline bool Have(const std::string& Tool) {
  return testtools::HaveTool(Tool);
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
