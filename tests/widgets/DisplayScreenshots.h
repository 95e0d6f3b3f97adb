#pragma once
// Screenshots of windows that programs show on a virtual display (TXvfbDisplay), kept as PNG
// files in the build folder's screenshots: each shot is taken again for a while until the
// window has something drawn on it (and differs from the shot before a key changed it).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>

#include "widgets/XvfbDisplay.h"

// The standard output of a shell command.
inline std::string ShellOutput(const std::string& Command) {
  std::string output;
  FILE* pipe = popen(Command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  pclose(pipe);
  return output;
}

inline bool HaveProgram(const std::string& Name) {
  return std::system(("command -v " + Name + " >/dev/null 2>&1").c_str()) == 0;
}

// The first of Programs that is not installed, or empty.
inline std::string MissingProgram(std::initializer_list<const char*> Programs) {
  for (const char* program : Programs)
    if (!HaveProgram(program)) return program;
  return "";
}

// How many pixels of two pictures differ.
inline long DifferentPixels(const std::string& A, const std::string& B) {
  return std::atol(ShellOutput("compare -metric AE '" + A + "' '" + B + "' null: 2>&1").c_str());
}

// A screenshot of Window on Display, saved as Name under the build folder's screenshots; its
// path. Fails the test when no shot shows a drawn window different from Previous.
inline std::string CaptureWindow(const TXvfbDisplay& Display, const std::string& Window,
                                 const std::string& Name, const std::string& Previous = "") {
  std::filesystem::create_directories(PAGEPRESS_SCREENSHOT_DIR);
  const std::string file = std::string(PAGEPRESS_SCREENSHOT_DIR) + "/" + Name;
  std::string info;
  for (int attempt = 0; attempt < 25; ++attempt) {
    std::filesystem::remove(file);
    if (!Display.Screenshot(Window, file)) break;
    info = ShellOutput("identify -format '%w %h %[fx:standard_deviation]' '" + file + "'");
    int width = 0, height = 0;
    double deviation = 0;
    const bool drawn = std::sscanf(info.c_str(), "%d %d %lf", &width, &height, &deviation) == 3 &&
                       width > 300 && height > 200 && deviation > 0.01;
    if (drawn && (Previous.empty() || DifferentPixels(file, Previous) > 0)) return file;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ADD_FAILURE() << file << " shows no window, a blank one or the same picture as " << Previous << ": "
                << info;
  return file;
}
