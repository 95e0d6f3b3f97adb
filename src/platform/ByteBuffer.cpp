#include "platform/ByteBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace pagepress {

namespace {

// From this capacity on the bytes live in a mapping of their own.
constexpr size_t MappedCapacity = 1 << 20;

size_t PageRounded(size_t Bytes) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return (Bytes + page - 1) / page * page;
}

}  // namespace

TByteBuffer::~TByteBuffer() {
  Clear();
}

void TByteBuffer::Clear() {
  if (FMapped)
    munmap(FData, FCapacity);
  else
    std::free(FData);
  FData = nullptr;
  FSize = FCapacity = FUsed = 0;
  FMapped = false;
}

void TByteBuffer::Reserve(size_t Capacity) {
  if (Capacity < MappedCapacity) {
    void* data = std::realloc(FData, Capacity);
    if (!data) throw std::bad_alloc();
    FData = static_cast<uint8_t*>(data);
    FCapacity = Capacity;
    FUsed = Capacity;  // realloc leaves the new bytes undefined
    return;
  }
  Capacity = PageRounded(Capacity);
  if (FMapped) {
    void* data = mremap(FData, FCapacity, Capacity, MREMAP_MAYMOVE);
    if (data == MAP_FAILED) throw std::bad_alloc();
    FData = static_cast<uint8_t*>(data);
  } else {
    void* data = mmap(nullptr, Capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) throw std::bad_alloc();
    // Below a megabyte: the one copy this buffer ever makes.
    if (FSize > 0) std::memcpy(data, FData, FSize);
    std::free(FData);
    FData = static_cast<uint8_t*>(data);
    FMapped = true;
    FUsed = FSize;
  }
  FCapacity = Capacity;
}

void TByteBuffer::Resize(size_t NewSize) {
  // No address space holds more; the doubling and page rounding below must not wrap.
  if (NewSize > std::numeric_limits<size_t>::max() / 4) throw std::bad_alloc();
  if (NewSize > FCapacity) Reserve(std::max(NewSize, FCapacity * 2));
  // Fresh pages of a mapping are zero already; only bytes that held content are cleared.
  if (NewSize > FSize && FUsed > FSize) std::memset(FData + FSize, 0, std::min(NewSize, FUsed) - FSize);
  FSize = NewSize;
  FUsed = std::max(FUsed, FSize);
}

}  // namespace pagepress
