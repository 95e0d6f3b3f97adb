/*
 * Sends each read or play request to the enhanced or the Windows decoder, as IsEnhancedMetafile
 * judges the same bytes. RecordBitmap joins a record's bitmap header and bits into one packed
 * bitmap for TBitmap to load.
 */
#include "platform/MetafilePlayer.h"

#include <vector>

#include "platform/Bitmap.h"
#include "platform/MetafileBytes.h"

namespace pagepress {

void RaiseInvalidMetafile(const std::string& Reason) {
  throw EInvalidGraphic("Metafile is not valid: " + Reason);
}

TMetafileInfo ReadMetafileInfo(const uint8_t* Data, size_t Size) {
  if (IsEnhancedMetafile(Data, Size)) return ReadEnhancedMetafileInfo(Data, Size);
  return ReadWindowsMetafileInfo(Data, Size);
}

void PlayMetafile(const uint8_t* Data, size_t Size, TCanvas* Canvas, const TRect& Dest) {
  if (IsEnhancedMetafile(Data, Size))
    PlayEnhancedMetafile(Data, Size, Canvas, Dest);
  else
    PlayWindowsMetafile(Data, Size, Canvas, Dest);
}

std::unique_ptr<TBitmap> RecordBitmap(const uint8_t* Info, size_t InfoSize, const uint8_t* Bits,
                                      size_t BitsSize) {
  // Without an info header there is no bitmap, even when Bits is given.
  if (!Info || InfoSize == 0) return nullptr;
  // A packed bitmap: the bits right after the info header and its colour table.
  std::vector<uint8_t> dib(Info, Info + InfoSize);
  // Empty Bits means Info holds the whole packed bitmap; otherwise, for example, 1064
  // header-and-table bytes plus 3000 bits become one 4064-byte buffer.
  if (Bits && BitsSize > 0) dib.insert(dib.end(), Bits, Bits + BitsSize);
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->LoadFromDIB(dib.data(), dib.size());
  return bitmap;
}

}  // namespace pagepress
