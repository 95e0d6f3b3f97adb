/*
 * Finds the demonstration SQLite file. It prefers the installed path, taken relative to the folder
 * of the shared library that holds this code, and otherwise falls back to the build-tree path
 * compiled in. When neither exists, it still returns the installed path.
 */
#include "data/DemoDatabase.h"

#include <dlfcn.h>

#include "platform/FileUtils.h"

#ifndef PAGEPRESS_DBDEMOS_INSTALLED
#define PAGEPRESS_DBDEMOS_INSTALLED "../share/pagepress/dbdemos.sqlite"
#endif
#ifndef PAGEPRESS_DBDEMOS_BUILT
#define PAGEPRESS_DBDEMOS_BUILT ""
#endif

namespace pagepress {

namespace {

// The folder of the shared library this function lives in.
std::string LibraryFolder() {
  Dl_info info{};
  // dladdr on a function of this library yields the library's file name; if the lookup fails, the
  // result is empty.
  if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || !info.dli_fname) return "";
  return ExtractFilePath(ExpandFileName(info.dli_fname));
}

}  // namespace

std::string DemoDatabaseFileName() {
  const std::string folder = LibraryFolder();
  const std::string installed = folder.empty() ? "" : ExpandFileName(folder + PAGEPRESS_DBDEMOS_INSTALLED);
  const std::string built = PAGEPRESS_DBDEMOS_BUILT;
  if (!installed.empty() && FileExists(installed)) return installed;
  // When no build path was compiled in, the installed path is returned even though the file is
  // missing.
  return built.empty() ? installed : built;
}

}  // namespace pagepress
