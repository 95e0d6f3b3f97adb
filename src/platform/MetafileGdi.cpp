#include "platform/MetafileGdi.h"

namespace pagepress {

namespace {

// Index: TPenMode; value: the binary raster operation.
constexpr int PenModeRop2[] = {
    1,   // pmBlack       R2_BLACK
    16,  // pmWhite       R2_WHITE
    11,  // pmNop         R2_NOP
    6,   // pmNot         R2_NOT
    13,  // pmCopy        R2_COPYPEN
    4,   // pmNotCopy     R2_NOTCOPYPEN
    14,  // pmMergePenNot R2_MERGEPENNOT
    5,   // pmMaskPenNot  R2_MASKPENNOT
    12,  // pmMergeNotPen R2_MERGENOTPEN
    3,   // pmMaskNotPen  R2_MASKNOTPEN
    15,  // pmMerge       R2_MERGEPEN
    2,   // pmNotMerge    R2_NOTMERGEPEN
    9,   // pmMask        R2_MASKPEN
    8,   // pmNotMask     R2_NOTMASKPEN
    7,   // pmXor         R2_XORPEN
    10,  // pmNotXor      R2_NOTXORPEN
};

struct TRopMode {
  uint32_t Rop;
  TCopyMode Mode;
};

constexpr TRopMode CopyModes[] = {
    {ROP_SRCCOPY, cmSrcCopy},     {ROP_SRCAND, cmSrcAnd},       {ROP_SRCPAINT, cmSrcPaint},
    {ROP_SRCINVERT, cmSrcInvert}, {ROP_BLACKNESS, cmBlackness}, {ROP_WHITENESS, cmWhiteness},
};

}  // namespace

int PenModeToRop2(TPenMode Mode) {
  const int index = static_cast<int>(Mode);
  if (index < 0 || index > pmNotXor) return 13;
  return PenModeRop2[index];
}

TPenMode Rop2ToPenMode(int Rop2) {
  for (int mode = pmBlack; mode <= pmNotXor; ++mode)
    if (PenModeRop2[mode] == Rop2) return static_cast<TPenMode>(mode);
  return pmCopy;
}

uint32_t CopyModeToRop3(TCopyMode Mode) {
  for (const TRopMode& entry : CopyModes)
    if (entry.Mode == Mode) return entry.Rop;
  return ROP_SRCCOPY;
}

bool Rop3ToCopyMode(uint32_t Rop, TCopyMode& Mode) {
  for (const TRopMode& entry : CopyModes) {
    if (entry.Rop == Rop) {
      Mode = entry.Mode;
      return true;
    }
  }
  return false;
}

uint32_t BrushStyleToGdi(TBrushStyle Style, uint32_t& Hatch) {
  Hatch = 0;
  switch (Style) {
    case bsSolid:
      return GDI_BS_SOLID;
    case bsClear:
      return GDI_BS_NULL;
    default:
      // The hatch indices follow the canvas's order from bsHorizontal on.
      Hatch = static_cast<uint32_t>(Style - bsHorizontal);
      return GDI_BS_HATCHED;
  }
}

TBrushStyle GdiToBrushStyle(uint32_t Style, uint32_t Hatch) {
  if (Style == GDI_BS_NULL) return bsClear;
  if (Style == GDI_BS_HATCHED && Hatch <= 5) return static_cast<TBrushStyle>(bsHorizontal + Hatch);
  return bsSolid;
}

TPenStyle GdiToPenStyle(uint32_t Style) {
  const uint32_t style = Style & GDI_PS_STYLE_MASK;
  if (style <= static_cast<uint32_t>(psInsideFrame)) return static_cast<TPenStyle>(style);
  // User-defined and alternate dashes: drawn solid.
  return psSolid;
}

}  // namespace pagepress
