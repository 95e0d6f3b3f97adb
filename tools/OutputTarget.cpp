/*
 * Checks an output path before anything is opened. Naming mistakes (an empty name, a folder, the
 * input itself) are thrown as EUsage, while file system problems (a missing or unwritable folder,
 * an existing file that cannot be written) come back as message text, empty when writing may go
 * ahead. SameFile decides by file identity when both exist, else by resolved paths.
 */
#include "OutputTarget.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "CommandLine.h"

namespace fs = std::filesystem;

namespace {

bool SameFile(const std::string& A, const std::string& B) {
  std::error_code error;
  // equivalent compares the files themselves, so another spelling or a hard link of the input also
  // counts as the same file.
  if (fs::exists(A, error) && fs::exists(B, error)) return fs::equivalent(A, B, error);
  // Without the output on disk, compare the paths once links and dots are resolved.
  return fs::weakly_canonical(A, error) == fs::weakly_canonical(B, error);
}

}  // namespace

std::string CheckOutputFile(const std::string& Output, const std::string& Input) {
  std::error_code error;
  if (Output.empty()) throw EUsage("the output file name is empty");
  // A trailing '/' counts as a folder even when nothing exists at that path.
  if (Output.back() == '/' || fs::is_directory(Output, error))
    throw EUsage("'" + Output + "' is a folder; name a file in it");
  if (!Input.empty() && SameFile(Input, Output))
    throw EUsage("'" + Output + "' is the input file; choose another output name");
  // A bare name such as "out.pdf" has no parent, so the current folder "." is checked.
  const fs::path folder =
      fs::path(Output).parent_path().empty() ? fs::path(".") : fs::path(Output).parent_path();
  if (!fs::exists(folder, error))
    return "cannot write '" + Output + "': the folder '" + folder.string() + "' does not exist";
  if (!fs::is_directory(folder, error))
    return "cannot write '" + Output + "': '" + folder.string() + "' is not a folder";
  // errno from the failed access call supplies the reason, e.g. permission denied.
  if (::access(folder.c_str(), W_OK) != 0)
    return "cannot write '" + Output + "': " + std::strerror(errno) + " (folder '" + folder.string() + "')";
  // A new file needs only a writable folder; an existing one must be writable itself.
  if (fs::exists(Output, error) && ::access(Output.c_str(), W_OK) != 0)
    return "cannot write '" + Output + "': " + std::strerror(errno);
  return std::string();
}
