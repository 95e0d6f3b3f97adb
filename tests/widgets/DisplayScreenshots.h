#pragma once
// Screenshots of windows that programs show on a virtual display (TXvfbDisplay), kept as PNG
// files in the build folder's screenshots (see TXvfbDisplay::Capture).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "support/ExternalTools.h"
#include "widgets/XvfbDisplay.h"

// The first of Programs that is not installed, or empty.
inline std::string MissingProgram(std::initializer_list<const char*> Programs) {
  for (const char* program : Programs)
    if (!testtools::HaveTool(program)) return program;
  return "";
}

// A screenshot of Window on Display, saved as Name under the build folder's screenshots; its
// path. Fails the test when no shot shows a drawn window of at least MinWidth by MinHeight
// pixels that differs from Previous.
inline std::string CaptureWindow(const TXvfbDisplay& Display, const std::string& Window,
                                 const std::string& Name, const std::string& Previous = "",
                                 int MinWidth = 300, int MinHeight = 200) {
  std::filesystem::create_directories(PAGEPRESS_SCREENSHOT_DIR);
  const std::string file = std::string(PAGEPRESS_SCREENSHOT_DIR) + "/" + Name;
  std::string info;
  if (!Display.Capture(Window, file, info, Previous, MinWidth, MinHeight))
    ADD_FAILURE() << file << " shows no window, a blank one or the same picture as " << Previous << ": "
                  << info;
  return file;
}
