#pragma once
// The body of an RTF document while its pages arrive: the header (font and colour tables)
// is known only at the end, so the body is kept until then. It stays in memory up to a
// limit; beyond it, what the buffer holds moves to a temporary file (name prefix "LxV") and
// the buffer starts again empty. The temporary file is removed when the body is cleared or
// destroyed.
#include <cstddef>
#include <memory>
#include <string>

namespace pagepress {

class TStream;

class TLxRtfBody {
public:
  static constexpr size_t DefaultMemoryLimit = size_t{64} << 20;

  explicit TLxRtfBody(size_t MemoryLimit = DefaultMemoryLimit);
  ~TLxRtfBody();
  TLxRtfBody(const TLxRtfBody&) = delete;
  TLxRtfBody& operator=(const TLxRtfBody&) = delete;

  // Raises EFCreateError when the buffer is full and no temporary file can be made.
  void Append(const std::string& Text);
  // The whole body, the temporary file's part first.
  void WriteTo(TStream* Output);
  // Forgets the body and removes the temporary file.
  void Clear();
  // The temporary file in use, empty while everything fits in memory.
  const std::string& SpillFileName() const { return FSpillName; }

private:
  size_t FMemoryLimit;
  std::string FBuffer;
  std::string FSpillName;
  std::unique_ptr<TStream> FSpill;
};

}  // namespace pagepress
