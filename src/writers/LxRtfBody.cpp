/*
 * Keeps appended text in order: it builds up in a string until the next append would pass the
 * memory limit, and then the buffered text moves to a temporary file opened on first need. WriteTo
 * copies out the file's part and then the buffer, and Clear drops both and deletes the file.
 */
#include "writers/LxRtfBody.h"

#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/Stream.h"
#include "render/LxRender_Utils.h"

namespace pagepress {

TLxRtfBody::TLxRtfBody(size_t MemoryLimit) : FMemoryLimit(MemoryLimit) {}

TLxRtfBody::~TLxRtfBody() {
  Clear();
}

void TLxRtfBody::Append(const std::string& Text) {
  // An empty buffer never spills, so one text larger than the limit stays in memory. Example with
  // a limit of 10: a buffer of 8 bytes and a text of 5 make 13, so the 8 bytes go to the file and
  // the buffer then holds the 5.
  if (!FBuffer.empty() && FBuffer.size() + Text.size() > FMemoryLimit) {
    if (!FSpill) {
      const std::string name = GetTempFileName(GetTempPath(), "LxVR");
      if (name.empty()) throw EFCreateError("Cannot create a temporary file in " + GetTempPath());
      FSpillName = name;
      FSpill = std::make_unique<TFileStream>(name, fmOpenReadWrite);
    }
    FSpill->WriteBuffer(FBuffer.data(), static_cast<int64_t>(FBuffer.size()));
    FBuffer.clear();
  }
  FBuffer += Text;
}

void TLxRtfBody::WriteTo(TStream* Output) {
  if (FSpill) {
    FSpill->SetPosition(0);
    Output->CopyFrom(FSpill.get(), 0);
  }
  if (!FBuffer.empty()) Output->WriteBuffer(FBuffer.data(), static_cast<int64_t>(FBuffer.size()));
}

void TLxRtfBody::Clear() {
  FBuffer.clear();
  FBuffer.shrink_to_fit();
  FSpill.reset();
  if (!FSpillName.empty()) DeleteFileQuietly(FSpillName);
  FSpillName.clear();
}

}  // namespace pagepress
