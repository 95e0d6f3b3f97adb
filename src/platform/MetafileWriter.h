#pragma once
// Internal: the encoders behind the recording canvas. TMetafileCanvas turns canvas calls into
// device-level operations (objects, modes, figures in pixels at 96 per inch); a writer turns
// those into the records of one format with libUEMF's record builders: enhanced metafiles
// (EmfWriter.cpp) or Windows metafiles with a placeable header (WmfWriter.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/FontMetrics.h"
#include "platform/Types.h"

namespace pagepress {

struct TMetafileWriterPen {
  uint32_t Style = 0;  // the records' pen style
  int Width = 1;
  TColor Color = 0;
  bool operator==(const TMetafileWriterPen&) const = default;
};

struct TMetafileWriterBrush {
  uint32_t Style = 0;  // the records' brush style
  uint32_t Hatch = 0;
  TColor Color = 0;
  std::vector<uint8_t> PatternDib;  // a pattern brush's packed bitmap
  bool operator==(const TMetafileWriterBrush&) const = default;
};

// Object slots as the formats number them: the lowest free one is taken.
class TMetafileHandles {
public:
  explicit TMetafileHandles(uint32_t First) : FFirst(First) {}
  uint32_t Take();
  void Release(uint32_t Handle);
  // The highest handle ever taken, plus one (the table size a reader needs).
  uint32_t TableSize() const { return FFirst + static_cast<uint32_t>(FPeak); }

private:
  uint32_t FFirst;
  std::vector<bool> FUsed;
  size_t FPeak = 0;
};

class TMetafileWriter {
public:
  virtual ~TMetafileWriter() = default;

  // Objects: created in a free slot whose number is returned.
  virtual uint32_t CreatePen(const TMetafileWriterPen& Pen) = 0;
  virtual uint32_t CreateBrush(const TMetafileWriterBrush& Brush) = 0;
  virtual uint32_t CreateFont(const TLogFont& Font) = 0;
  virtual void SelectObject(uint32_t Handle) = 0;
  virtual void DeleteObject(uint32_t Handle) = 0;

  // Modes.
  virtual void SetTextColor(TColor Color) = 0;
  virtual void SetBkColor(TColor Color) = 0;
  virtual void SetBkMode(int Mode) = 0;
  virtual void SetTextAlign(unsigned Align) = 0;
  virtual void SetRop2(int Rop2) = 0;
  virtual void SaveDC() = 0;
  virtual void RestoreDC() = 0;
  virtual void IntersectClipRect(const TRect& Rect) = 0;

  // Figures, in pixels.
  virtual void MoveTo(const TPoint& Point) = 0;
  virtual void LineTo(const TPoint& Point) = 0;
  virtual void Polyline(const std::vector<TPoint>& Points) = 0;
  virtual void Polygon(const std::vector<TPoint>& Points) = 0;
  virtual void Rectangle(const TRect& Box) = 0;
  virtual void Ellipse(const TRect& Box) = 0;
  virtual void RoundRect(const TRect& Box, int CornerWidth, int CornerHeight) = 0;
  enum TArcKind { akArc, akChord, akPie };
  virtual void Arc(TArcKind Kind, const TRect& Box, const TPoint& Start, const TPoint& End) = 0;
  // Rect painted by a raster operation without source (PATCOPY: the selected brush).
  virtual void PatBlt(const TRect& Rect, uint32_t Rop) = 0;
  // SourceRect (rows counted from the top) of the packed bitmap Dib stretched over Dest.
  virtual void StretchDib(const TRect& Dest, const TRect& SourceRect, const std::vector<uint8_t>& Dib,
                          uint32_t Rop) = 0;
  // Text is Windows-1252; Advances are the pixel advances of its characters.
  virtual void TextOut(const TPoint& At, unsigned Options, const TRect* Clip, const std::string& Text,
                       const std::vector<int>& Advances) = 0;
  virtual void SetPixel(const TPoint& Point, TColor Color) = 0;
  virtual void FloodFill(const TPoint& Point, TColor Color, bool Surface) = 0;

  // The finished file of a Width by Height picture (pixels at 96 per inch) whose drawing
  // covers Bounds. CreatedBy and Description (Windows-1252) are kept where the format can.
  virtual std::vector<uint8_t> Finish(int Width, int Height, const TRect& Bounds,
                                      const std::string& CreatedBy, const std::string& Description) = 0;
};

std::unique_ptr<TMetafileWriter> CreateEnhancedMetafileWriter();
std::unique_ptr<TMetafileWriter> CreateWindowsMetafileWriter();

// The packed bitmap split where its bits begin (after the info header and colour table).
size_t DibBitsOffset(const std::vector<uint8_t>& Dib);

}  // namespace pagepress
