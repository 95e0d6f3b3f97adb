/*
 * Numbers metafile object slots and finds where a packed bitmap's pixel bits begin; both serve the
 * format writers.
 */
#include "platform/MetafileWriter.h"

#include <algorithm>
#include <cstring>

namespace pagepress {

uint32_t TMetafileHandles::Take() {
  size_t slot = 0;
  while (slot < FUsed.size() && FUsed[slot]) ++slot;
  // No free slot means growing by one: with First 1, two takes give 1 and 2, and after releasing 1
  // the next take gives 1 again.
  if (slot == FUsed.size()) FUsed.push_back(false);
  FUsed[slot] = true;
  // FPeak only grows, so TableSize still counts slots released since.
  FPeak = std::max(FPeak, slot + 1);
  return FFirst + static_cast<uint32_t>(slot);
}

void TMetafileHandles::Release(uint32_t Handle) {
  if (Handle < FFirst) return;
  const size_t slot = Handle - FFirst;
  if (slot < FUsed.size()) FUsed[slot] = false;
}

size_t DibBitsOffset(const std::vector<uint8_t>& Dib) {
  if (Dib.size() < 40) return Dib.size();
  uint32_t headerSize = 0;
  uint16_t bitCount = 0;
  uint32_t colorsUsed = 0;
  std::memcpy(&headerSize, Dib.data(), 4);
  std::memcpy(&bitCount, Dib.data() + 14, 2);
  std::memcpy(&colorsUsed, Dib.data() + 32, 4);
  // An explicit colour count wins; otherwise 8 bits give 256 entries and offset 40 + 1024 = 1064,
  // while 24 bits give no table and offset 40.
  const size_t colors = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? size_t{1} << bitCount : 0);
  return std::min(Dib.size(), size_t{headerSize} + 4 * colors);
}

}  // namespace pagepress
