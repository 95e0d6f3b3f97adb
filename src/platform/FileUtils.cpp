/*
 * Wraps POSIX calls for files and folders, such as stat, unlink, rename, mkdir, chdir and open,
 * and reports failure as false, -1 or an empty string instead of throwing. The file-name helpers
 * work on plain strings: each splits at the last '/' and, for extensions, at a last '.' that lies
 * after that delimiter. GetTempFileName reserves a new name by creating the file exclusively.
 * GetUserName asks the password database first and falls back to the environment.
 */
#include "platform/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pagepress {

namespace {

// An empty name is rejected before stat is called, and any stat failure, whether the entry is
// missing or cannot be reached, counts as "does not exist".
bool StatOf(const std::string& Name, struct stat& info) {
  return !Name.empty() && ::stat(Name.c_str(), &info) == 0;
}

// Index of the last path delimiter, or npos.
size_t LastDelimiter(const std::string& FileName) {
  return FileName.rfind(PathDelim);
}

// Index of the extension's dot, or npos when the name part has none.
size_t ExtensionDot(const std::string& FileName) {
  // A dot that lies inside a folder name is not an extension: "/a.b/c" gives npos, while
  // "/a/.profile" gives the dot at index 3.
  size_t dot = FileName.rfind('.');
  size_t delimiter = LastDelimiter(FileName);
  if (dot == std::string::npos || (delimiter != std::string::npos && dot < delimiter))
    return std::string::npos;
  return dot;
}

}  // namespace

bool FileExists(const std::string& FileName) {
  struct stat info {};
  return StatOf(FileName, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& Directory) {
  struct stat info {};
  return StatOf(Directory, info) && S_ISDIR(info.st_mode);
}

bool DeleteFile(const std::string& FileName) {
  // unlink removes files and links but never folders; RemoveDir is the call for those.
  return ::unlink(FileName.c_str()) == 0;
}

bool RenameFile(const std::string& OldName, const std::string& NewName) {
  // The platform refuses to replace an existing file.
  if (FileExists(NewName) || DirectoryExists(NewName)) return false;
  // std::rename returns 0 on success.
  return std::rename(OldName.c_str(), NewName.c_str()) == 0;
}

bool CreateDir(const std::string& Dir) {
  // The mode 0777 is further reduced by the process umask.
  return ::mkdir(Dir.c_str(), 0777) == 0;
}

bool RemoveDir(const std::string& Dir) {
  return ::rmdir(Dir.c_str()) == 0;
}

bool ForceDirectories(const std::string& Dir) {
  if (Dir.empty()) return false;
  // Errors from create_directories are ignored on purpose; the result comes from checking
  // afterwards, so a folder that already existed also gives true.
  std::error_code error;
  // The trailing '/' is stripped first so that "a/b/" and "a/b" create the same folders.
  std::filesystem::create_directories(ExcludeTrailingPathDelimiter(Dir), error);
  return DirectoryExists(Dir);
}

int64_t FileSize(const std::string& FileName) {
  struct stat info {};
  // A folder gives -1 just like a missing file, so -1 never means a size.
  if (!StatOf(FileName, info) || S_ISDIR(info.st_mode)) return -1;
  return static_cast<int64_t>(info.st_size);
}

std::string GetCurrentDir() {
  std::error_code error;
  // With an error_code, current_path returns an empty path on failure, so the result is "" rather
  // than an exception.
  return std::filesystem::current_path(error).string();
}

bool SetCurrentDir(const std::string& Dir) {
  return ::chdir(Dir.c_str()) == 0;
}

std::string ExtractFilePath(const std::string& FileName) {
  size_t delimiter = LastDelimiter(FileName);
  // The path keeps its trailing delimiter, so ExtractFilePath plus ExtractFileName rebuilds the
  // name.
  return delimiter == std::string::npos ? "" : FileName.substr(0, delimiter + 1);
}

std::string ExtractFileDir(const std::string& FileName) {
  size_t delimiter = LastDelimiter(FileName);
  if (delimiter == std::string::npos) return "";
  // The root keeps its delimiter: it is a folder name by itself.
  return delimiter == 0 ? FileName.substr(0, 1) : FileName.substr(0, delimiter);
}

std::string ExtractFileName(const std::string& FileName) {
  size_t delimiter = LastDelimiter(FileName);
  return delimiter == std::string::npos ? FileName : FileName.substr(delimiter + 1);
}

std::string ExtractFileExt(const std::string& FileName) {
  size_t dot = ExtensionDot(FileName);
  // The extension keeps its dot; a name with no dot after the last '/' gives "".
  return dot == std::string::npos ? "" : FileName.substr(dot);
}

std::string ChangeFileExt(const std::string& FileName, const std::string& Extension) {
  size_t dot = ExtensionDot(FileName);
  // "a/b.txt" with ".pdf" gives "a/b.pdf"; a name without an extension simply gets Extension
  // appended.
  return (dot == std::string::npos ? FileName : FileName.substr(0, dot)) + Extension;
}

std::string ExpandFileName(const std::string& FileName) {
  if (FileName.empty()) return "";
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(FileName, error);
  // If the name cannot be made absolute, it is returned unchanged rather than as "".
  if (error) return FileName;
  std::string result = absolute.lexically_normal().string();
  // "dir/." normalises to "dir/"; keep the name without the delimiter unless it is the root.
  if (result.size() > 1 && result.back() == PathDelim && FileName.back() != PathDelim) result.pop_back();
  return result;
}

std::string IncludeTrailingPathDelimiter(const std::string& S) {
  // "" becomes "/" and "a" becomes "a/"; a name that already ends in '/' is left as it is.
  return !S.empty() && S.back() == PathDelim ? S : S + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(const std::string& S) {
  // The root "/" keeps its only delimiter, because the size must be above 1 before anything is
  // stripped.
  return S.size() > 1 && S.back() == PathDelim ? S.substr(0, S.size() - 1) : S;
}

std::string GetTempPath() {
  const char* dir = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return IncludeTrailingPathDelimiter(dir != nullptr && *dir != '\0' ? dir : "/tmp");
}

std::string GetTempFileName(const std::string& Dir, const std::string& Prefix) {
  const std::string folder = IncludeTrailingPathDelimiter(Dir.empty() ? GetCurrentDir() : Dir);
  // Only the first three characters of Prefix are used; a shorter prefix is used as it is.
  const std::string prefix = Prefix.substr(0, 3);
  // The numbers are 16-bit as on the platform; starting from a clock- and process-dependent
  // point keeps concurrent programs from walking the same sequence.
  auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Masked to 16 bits, so the search starts somewhere in 0..0xFFFF.
  uint32_t start = static_cast<uint32_t>(ticks ^ (static_cast<uint64_t>(::getpid()) << 16)) & 0xFFFF;
  // Tries every 16-bit number once, wrapping past 0xFFFF. Zero is skipped, so at most 65535 names
  // are tried.
  for (uint32_t step = 0; step < 0x10000; ++step) {
    uint32_t number = (start + step) & 0xFFFF;
    if (number == 0) continue;
    char hex[8];
    // Uppercase hex without padding: 0x1A2 gives "1A2", so with the prefix "abc" the name is
    // "abc1A2.tmp".
    std::snprintf(hex, sizeof hex, "%X", number);
    std::string name = folder + prefix + hex + ".tmp";
    // O_EXCL makes open fail with EEXIST when the name is taken, so a name that is returned was
    // created by this call; the file is closed at once and left empty with mode 0600.
    int handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (handle >= 0) {
      ::close(handle);
      return name;
    }
    // Any failure other than "already exists", such as a missing or read-only folder, stops the
    // search, because trying other numbers would fail the same way.
    if (errno != EEXIST) return "";
  }
  return "";
}

std::string GetUserName() {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  // Looks up the effective user id in the password database; if that fails or has no name, USER
  // and then LOGNAME are tried, and the first non-empty one wins.
  if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_name != nullptr)
    return found->pw_name;
  for (const char* variable : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
  return "";
}

}  // namespace pagepress
