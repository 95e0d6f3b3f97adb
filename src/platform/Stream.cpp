/*
 * Implements byte streams in which TStream's shared helpers are built only on the virtual Read,
 * Write and Seek. ReadBuffer and WriteBuffer turn a short transfer into an exception, Size
 * measures the stream by seeking to its end and back, and CopyFrom moves data in chunks of up to
 * 64 KiB. TMemoryStream keeps its bytes in a TByteBuffer with a separate position that may run
 * past the end, and writing there grows the buffer. TFileStream wraps a POSIX descriptor and
 * retries calls interrupted by signals. It also records the errno of a failed write, so that the
 * message WriteBuffer raises names the file and the system's reason.
 */
#include "platform/Stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/AnsiCodePage.h"
#include "platform/Exceptions.h"
#include "platform/OSError.h"

namespace pagepress {

// ---- TStream ----------------------------------------------------------------------------

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  // A zero count skips the call entirely, so it never raises, even on a stream that cannot read at
  // all.
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  // WriteFailure is virtual, so a TFileStream raises with its file name and errno text, while
  // other streams give the plain message.
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(WriteFailure());
}

std::string TStream::WriteFailure() const {
  return "Stream write error";
}

int64_t TStream::Position() {
  return Seek(0, soCurrent);
}

void TStream::SetPosition(int64_t Pos) {
  Seek(Pos, soBeginning);
}

int64_t TStream::Size() {
  // The current position is saved and restored around the seek to the end, so asking for the size
  // leaves the position where it was.
  int64_t position = Seek(0, soCurrent);
  int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

// A stream whose size is fixed by its nature ignores the request.
void TStream::SetSize(int64_t NewSize) {
  (void)NewSize;
}

int64_t TStream::CopyFrom(TStream* Source, int64_t Count) {
  // Any count of zero or less copies the whole source from its start: on a 100 KiB source the
  // stream is rewound and 102400 is returned.
  if (Count <= 0) {
    Source->SetPosition(0);
    Count = Source->Size();
  }
  constexpr int64_t kChunk = 64 * 1024;
  // The buffer is only as large as the first chunk needs, so copying 10 bytes allocates 10. A
  // 150000-byte copy runs as 65536, 65536 and 18928, and a short read raises before that chunk is
  // written.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min(Count, kChunk)));
  for (int64_t left = Count; left > 0;) {
    int64_t n = std::min(left, kChunk);
    Source->ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return Count;
}

// ---- TMemoryStream ----------------------------------------------------------------------

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  // A position past the end makes available negative, so the read returns 0, as it does for a
  // negative position.
  int64_t available = Size() - FPosition;
  if (FPosition < 0 || Count <= 0 || available <= 0) return 0;
  int64_t n = std::min(Count, available);
  std::memcpy(Buffer, FData.Data() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  if (FPosition < 0 || Count <= 0) return 0;
  int64_t end = FPosition + Count;
  // Writing beyond the end first grows the buffer to the write's end, so the memcpy stays in
  // bounds: with size 10, position 20 and 5 bytes, the size becomes 25.
  if (end > Size()) {
    int64_t position = FPosition;
    SetSize(end);
    FPosition = position;
  }
  std::memcpy(FData.Data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = end;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  // No range check is made here; a negative position is caught later, because Read and Write then
  // return 0.
  switch (Origin) {
    case soBeginning:
      FPosition = Offset;
      break;
    case soCurrent:
      FPosition += Offset;
      break;
    case soEnd:
      FPosition = Size() + Offset;
      break;
  }
  return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  if (NewSize < 0) NewSize = 0;
  try {
    FData.Resize(static_cast<size_t>(NewSize));
  } catch (const std::bad_alloc&) {
    throw EStreamError("Out of memory while expanding memory stream");
  }
  // Shrinking pulls a position that was past the new end back to it.
  if (FPosition > NewSize) FPosition = NewSize;
}

void TMemoryStream::Clear() {
  FData.Clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  Stream->SetPosition(0);
  int64_t count = Stream->Size();
  SetSize(count);
  FPosition = 0;
  // A source that delivers fewer than Size bytes raises EReadError after the buffer has already
  // been resized.
  Stream->ReadBuffer(FData.Data(), count);
}

void TMemoryStream::SaveToStream(TStream* Stream) {
  Stream->WriteBuffer(FData.Data(), Size());
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&file);
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
  TFileStream file(FileName, fmCreate);
  SaveToStream(&file);
}

// ---- TFileStream ------------------------------------------------------------------------

namespace {

int OpenFlags(uint16_t Mode) {
  // fmCreate is 0xFF00, so all of its bits must be present. Creating always opens read-write and
  // truncates, and fmExclusive adds O_EXCL.
  if ((Mode & fmCreate) == fmCreate) {
    int flags = O_RDWR | O_CREAT | O_TRUNC;
    if (Mode & fmExclusive) flags |= O_EXCL;
    return flags;
  }
  // Only the two access bits choose the mode; share flags (0x10 to 0x40) have no effect, and the
  // value 3 falls to read-only.
  switch (Mode & 0x0003) {
    case fmOpenWrite:
      return O_WRONLY;
    case fmOpenReadWrite:
      return O_RDWR;
    default:
      return O_RDONLY;
  }
}

std::string OpenFailure(const char* what, const std::string& FileName, int error) {
  // Messages are Windows-1252 text; the file name is UTF-8.
  return std::string(what) + " \"" + Utf8ToAnsi(FileName) + "\". " + SysErrorMessage(error);
}

}  // namespace

TFileStream::TFileStream(const std::string& FileName, uint16_t Mode) : FFileName(FileName) {
  const bool create = (Mode & fmCreate) == fmCreate;
  do {
    FHandle = ::open(FileName.c_str(), OpenFlags(Mode) | O_CLOEXEC, 0666);
  } while (FHandle < 0 && errno == EINTR);
  if (FHandle < 0) {
    int error = errno;
    if (create) throw EFCreateError(OpenFailure("Cannot create file", FileName, error));
    throw EFOpenError(OpenFailure("Cannot open file", FileName, error));
  }
  struct stat info {};
  // Opening a directory read-only can succeed, so fstat rejects it, closes the handle and reports
  // EISDIR; if fstat itself fails, the handle is kept.
  if (::fstat(FHandle, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(FHandle);
    FHandle = -1;
    throw EFOpenError(OpenFailure("Cannot open file", FileName, EISDIR));
  }
}

std::string TFileStream::WriteFailure() const {
  // FWriteError is set by Write, so this message is meaningful only after a failed write.
  return OpenFailure("Cannot write file", FReportedName.empty() ? FFileName : FReportedName, FWriteError);
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  auto* bytes = static_cast<uint8_t*>(Buffer);
  int64_t done = 0;
  while (done < Count) {
    // The loop continues through partial reads until Count is reached, end of file is reached (0)
    // or an error other than EINTR occurs; the bytes read so far are returned, leaving ReadBuffer
    // to detect the shortfall.
    ssize_t n = ::read(FHandle, bytes + done, static_cast<size_t>(Count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  const auto* bytes = static_cast<const uint8_t*>(Buffer);
  int64_t done = 0;
  while (done < Count) {
    ssize_t n = ::write(FHandle, bytes + done, static_cast<size_t>(Count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing has run out of room.
      FWriteError = n < 0 ? errno : ENOSPC;
      break;
    }
    done += n;
  }
  return done;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  // The lseek result is returned as is, including -1 on failure; nothing is raised here.
  return ::lseek(FHandle, static_cast<off_t>(Offset), whence);
}

void TFileStream::SetSize(int64_t NewSize) {
  // The position moves to NewSize before truncating, so it has already moved even if ftruncate
  // fails and RaiseLastOSError raises.
  Seek(NewSize, soBeginning);
  int result;
  do {
    result = ::ftruncate(FHandle, static_cast<off_t>(NewSize));
  } while (result < 0 && errno == EINTR);
  if (result < 0) RaiseLastOSError();
}

}  // namespace pagepress
