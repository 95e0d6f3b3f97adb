#pragma once
// Contiguous bytes that grow without ever holding two copies of a large content: a buffer
// of a megabyte or more lives in a memory mapping of its own, which the kernel enlarges by
// moving page tables (mremap) rather than by copying. Growing a memory stream to n bytes
// therefore keeps about n bytes resident, not up to twice that. New bytes read as zero.
#include <cstddef>
#include <cstdint>

namespace pagepress {

class TByteBuffer {
public:
  TByteBuffer() = default;
  ~TByteBuffer();
  TByteBuffer(const TByteBuffer&) = delete;
  TByteBuffer& operator=(const TByteBuffer&) = delete;

  uint8_t* Data() { return FData; }
  const uint8_t* Data() const { return FData; }
  size_t Size() const { return FSize; }
  // Grows (new bytes zero) or shrinks; shrinking keeps the memory for later growth. Throws
  // std::bad_alloc when the memory cannot be had.
  void Resize(size_t NewSize);
  // Empty, with its memory given back.
  void Clear();

private:
  void Reserve(size_t Capacity);

  uint8_t* FData = nullptr;
  size_t FSize = 0;
  size_t FCapacity = 0;
  bool FMapped = false;
  // Bytes of the memory that may hold old content; beyond them a mapping is still zero.
  size_t FUsed = 0;
};

}  // namespace pagepress
