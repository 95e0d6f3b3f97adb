#pragma once
// Runs the pagepress command-line tool as a user would and collects what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "render/RenderTestSupport.h"

struct TToolResult {
  int ExitCode = -1;
  std::string Output;  // standard output
  std::string Errors;  // standard error
};

inline std::string Quote(const std::string& Text) {
  return "'" + Text + "'";
}

// Runs "pagepress Arguments" (a shell command line: quote names with Quote); standard error
// goes through a file outside Folder's listing checks only for the moment of the run.
inline TToolResult RunTool(const std::string& Arguments, const TTempFolder& Folder) {
  TToolResult result;
  const std::string errors = Folder.File(".stderr.log");
  const std::string command = std::string(PAGEPRESS_TOOL) + " " + Arguments + " 2>" + Quote(errors);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  size_t count = 0;
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    result.Output.append(buffer.data(), count);
  const int status = pclose(pipe);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.Errors = ReadFileBytes(errors);
  std::filesystem::remove(errors);
  return result;
}

inline size_t LineCount(const std::string& Text) {
  return static_cast<size_t>(std::count(Text.begin(), Text.end(), '\n'));
}
