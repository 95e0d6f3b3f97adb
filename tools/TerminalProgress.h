#pragma once
// A progress line on the terminal ("pagepress convert: page 12 of 1852") while a render
// writes, in place of the progress window of the desktop; nothing when standard error is not a
// terminal, so scripts and logs stay clean.
#include <string>

class TTerminalProgressScope {
public:
  // Installs the progress line for renders that show progress, when standard error is a
  // terminal; the scope's end removes it again.
  explicit TTerminalProgressScope(const std::string& Prefix);
  ~TTerminalProgressScope();
  TTerminalProgressScope(const TTerminalProgressScope&) = delete;
  TTerminalProgressScope& operator=(const TTerminalProgressScope&) = delete;

private:
  bool FInstalled = false;
};
