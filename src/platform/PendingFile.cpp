#include "platform/PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>

#include "platform/AnsiCodePage.h"
#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/OSError.h"
#include "platform/Stream.h"

namespace pagepress {

namespace {

// Attempts at a free temporary name before giving up.
constexpr int NameAttempts = 100;
constexpr size_t RandomPartLength = 6;

std::string RandomPart() {
  static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 generator(
      std::random_device{}() ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<uint64_t>(::getpid()) << 32));
  std::uniform_int_distribution<size_t> pick(0, sizeof(Letters) - 2);
  std::string part;
  for (size_t i = 0; i < RandomPartLength; ++i) part += Letters[pick(generator)];
  return part;
}

// Messages are Windows-1252 text; file names are UTF-8.
std::string Failure(const char* What, const std::string& FileName, int Error) {
  return std::string(What) + " \"" + Utf8ToAnsi(FileName) + "\". " + SysErrorMessage(Error);
}

}  // namespace

TPendingFile::TPendingFile(const std::string& Target) : FTarget(Target) {
  const std::string name = ExtractFileName(Target);
  if (name.empty()) throw EFCreateError(Failure("Cannot create file", Target, EISDIR));
  // Hidden beside the target, so that a left-over file (the program was killed) does not
  // pass for a finished document.
  // A folder in the target's place could never be replaced: refuse it now, not after the
  // whole document was written.
  struct stat existing {};
  if (::stat(Target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
    throw EFCreateError(Failure("Cannot create file", Target, EISDIR));
  const std::string stem = ExtractFilePath(Target) + "." + name + ".";
  int error = EEXIST;
  for (int attempt = 0; attempt < NameAttempts && error == EEXIST; ++attempt) {
    const std::string candidate = stem + RandomPart();
    int handle = -1;
    do {
      handle = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
      error = errno;
      continue;
    }
    // A file that is replaced keeps its permissions.
    struct stat target {};
    if (::stat(Target.c_str(), &target) == 0 && S_ISREG(target.st_mode))
      (void)::fchmod(handle, target.st_mode & 07777);
    ::close(handle);
    FTemporary = candidate;
    return;
  }
  throw EFCreateError(Failure("Cannot create file", Target, error));
}

TPendingFile::~TPendingFile() {
  Discard();
}

TPendingFile::TPendingFile(TPendingFile&& Other) noexcept
    : FTarget(std::move(Other.FTarget)), FTemporary(std::move(Other.FTemporary)) {
  Other.FTemporary.clear();
}

TPendingFile& TPendingFile::operator=(TPendingFile&& Other) noexcept {
  if (this != &Other) {
    Discard();
    FTarget = std::move(Other.FTarget);
    FTemporary = std::move(Other.FTemporary);
    Other.FTemporary.clear();
  }
  return *this;
}

std::unique_ptr<TFileStream> TPendingFile::CreateStream() const {
  auto stream = std::make_unique<TFileStream>(FTemporary, fmCreate);
  stream->SetReportedName(FTarget);
  return stream;
}

void TPendingFile::Commit() {
  if (FTemporary.empty()) return;
  if (std::rename(FTemporary.c_str(), FTarget.c_str()) != 0) {
    const int error = errno;
    Discard();
    throw EWriteError(Failure("Cannot write file", FTarget, error));
  }
  FTemporary.clear();
}

void TPendingFile::Discard() {
  if (FTemporary.empty()) return;
  ::unlink(FTemporary.c_str());
  FTemporary.clear();
}

}  // namespace pagepress
