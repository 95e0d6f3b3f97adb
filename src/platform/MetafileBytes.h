#pragma once
// Internal: a bounds-checked little-endian view of metafile bytes. Metafiles come from
// anywhere, so every field is read through here: a read outside the view raises
// EInvalidGraphic instead of touching memory that is not the record's.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/Graphic.h"

namespace pagepress {

// Raised for a metafile whose bytes are not what their headers say.
[[noreturn]] void RaiseInvalidMetafile(const std::string& Reason);

class TMetafileBytes {
public:
  TMetafileBytes(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}

  const uint8_t* Data() const { return FData; }
  size_t Size() const { return FSize; }
  bool Has(size_t Offset, size_t Count) const { return Offset <= FSize && Count <= FSize - Offset; }
  // Count items of ItemSize bytes from Offset, without overflowing the multiplication.
  bool HasItems(size_t Offset, size_t Count, size_t ItemSize) const {
    return Offset <= FSize && (ItemSize == 0 || Count <= (FSize - Offset) / ItemSize);
  }

  uint8_t U8(size_t Offset) const { return Read<uint8_t>(Offset); }
  uint16_t U16(size_t Offset) const { return Read<uint16_t>(Offset); }
  int16_t I16(size_t Offset) const { return Read<int16_t>(Offset); }
  uint32_t U32(size_t Offset) const { return Read<uint32_t>(Offset); }
  int32_t I32(size_t Offset) const { return Read<int32_t>(Offset); }
  float F32(size_t Offset) const { return Read<float>(Offset); }

  // A plain structure as it lies in the bytes (the platform is little-endian, as the files).
  template <class T>
  T Read(size_t Offset) const {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    if (!Has(Offset, sizeof(T))) RaiseInvalidMetafile("a record is shorter than its fields");
    std::memcpy(&value, FData + Offset, sizeof(T));
    return value;
  }

  // Count bytes from Offset; raises when they are not all inside.
  const uint8_t* Bytes(size_t Offset, size_t Count) const {
    if (!Has(Offset, Count)) RaiseInvalidMetafile("a record is shorter than its fields");
    return FData + Offset;
  }

  TMetafileBytes Sub(size_t Offset, size_t Count) const {
    return TMetafileBytes(Bytes(Offset, Count), Count);
  }

private:
  const uint8_t* FData;
  size_t FSize;
};

}  // namespace pagepress
