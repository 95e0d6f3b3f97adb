#pragma once
// Internal: the graphics-device vocabulary metafile records speak (raster operations, mix
// modes, object kinds), and its translation to and from the canvas's own terms. Shared by
// the metafile player and the recording canvas, so both directions agree.
#include <cstdint>

#include "platform/Brush.h"
#include "platform/Canvas.h"
#include "platform/Pen.h"

namespace pagepress {

// Ternary raster operations of bitmap records.
constexpr uint32_t ROP_SRCCOPY = 0x00CC0020;
constexpr uint32_t ROP_SRCPAINT = 0x00EE0086;
constexpr uint32_t ROP_SRCAND = 0x008800C6;
constexpr uint32_t ROP_SRCINVERT = 0x00660046;
constexpr uint32_t ROP_PATCOPY = 0x00F00021;
constexpr uint32_t ROP_BLACKNESS = 0x00000042;
constexpr uint32_t ROP_WHITENESS = 0x00FF0062;

// Pen styles (the low bits of a pen's style) and brush styles of the records.
constexpr uint32_t GDI_PS_NULL = 5;
constexpr uint32_t GDI_PS_STYLE_MASK = 0x0F;
constexpr uint32_t GDI_BS_SOLID = 0;
constexpr uint32_t GDI_BS_NULL = 1;
constexpr uint32_t GDI_BS_HATCHED = 2;
constexpr uint32_t GDI_BS_DIBPATTERN = 5;
constexpr uint32_t GDI_BS_DIBPATTERNPT = 6;

// Binary raster operation (SetROP2 value, 1..16) of a pen mode, and back (unknown values:
// pmCopy).
int PenModeToRop2(TPenMode Mode);
TPenMode Rop2ToPenMode(int Rop2);

// The raster operation of a canvas copy mode, and back; false for operations the canvas
// has no copy mode for.
uint32_t CopyModeToRop3(TCopyMode Mode);
bool Rop3ToCopyMode(uint32_t Rop, TCopyMode& Mode);

// Brush style and hatch index of the records for a canvas brush style, and back.
uint32_t BrushStyleToGdi(TBrushStyle Style, uint32_t& Hatch);
TBrushStyle GdiToBrushStyle(uint32_t Style, uint32_t Hatch);

// Pen style of the records (0..6 are the canvas's own order).
TPenStyle GdiToPenStyle(uint32_t Style);

}  // namespace pagepress
