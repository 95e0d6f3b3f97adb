// Reading and playing Windows metafiles (WMF), with or without the placeable header, record
// by record onto the playback device context. Record kinds are libUEMF's; the parameters of
// a WMF record are stored last-first, as the format defines, and read through the
// bounds-checked view.
#include <uwmf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/MetafileBytes.h"
#include "platform/MetafileGdi.h"
#include "platform/MetafilePlayback.h"
#include "platform/MetafilePlayer.h"

namespace pagepress {

namespace {

// The 32-bit value at offset 0 that marks a file beginning with the placeable header.
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr size_t RecordHeaderSize = U_SIZE_METARECORD;  // size in words (4), function (2)
// A record's parameters start right after its 6-byte header, so offset 6 holds the parameter that
// is stored first, which the format makes the last declared one.
constexpr size_t Param = RecordHeaderSize;              // offset of the first parameter
// Without a placeable header the picture's units are taken as twips.
constexpr int DefaultUnitsPerInch = 1440;

// Where the standard header lies and what the optional placeable header says; Inch stays 0 and
// Bounds stays empty when there is no placeable header.
struct TWmfLayout {
  size_t HeaderOffset = 0;  // where META_HEADER starts
  bool Placeable = false;
  TRect Bounds;  // the placeable header's box (logical units)
  int Inch = 0;
};

// Raises an invalid-metafile error unless a standard header follows the optional placeable header,
// with type 1 or 2 and a header length in words that matches the expected size.
TWmfLayout ReadLayout(const TMetafileBytes& Data) {
  TWmfLayout layout;
  if (Data.Has(0, 4) && Data.U32(0) == PlaceableKey) {
    if (!Data.Has(0, U_SIZE_WMRPLACEABLE)) RaiseInvalidMetafile("the placeable header is cut short");
    layout.Placeable = true;
    layout.HeaderOffset = U_SIZE_WMRPLACEABLE;
    // The placeable box is four signed 16-bit values from offset 6, followed by the units per inch
    // at offset 14.
    layout.Bounds = TRect{Data.I16(6), Data.I16(8), Data.I16(10), Data.I16(12)};
    layout.Inch = Data.U16(14);
  }
  if (!Data.Has(layout.HeaderOffset, U_SIZE_WMRHEADER)) RaiseInvalidMetafile("no Windows metafile header");
  const uint16_t type = Data.U16(layout.HeaderOffset);
  const uint16_t headerWords = Data.U16(layout.HeaderOffset + 2);
  if ((type != 1 && type != 2) || headerWords != U_SIZE_WMRHEADER / 2)
    RaiseInvalidMetafile("no Windows metafile header");
  return layout;
}

// Visit(function, record) for every record after the header, up to and including the end
// record; false when a record leaves the data or the end record is missing.
template <class TVisit>
bool ForEachRecord(const TMetafileBytes& Data, size_t Offset, TVisit&& Visit, std::string* Problem) {
  while (Data.Has(Offset, RecordHeaderSize)) {
    // The size field counts 16-bit words. It is widened to 64 bits before doubling, so a huge
    // count cannot wrap into a small byte size.
    const uint64_t size = uint64_t{Data.U32(Offset)} * 2;
    const uint16_t function = Data.U16(Offset + 4);
    // A size smaller than the record header is rejected, because a size of 0 would leave Offset
    // unchanged and the loop would never end.
    if (size < RecordHeaderSize || !Data.Has(Offset, size)) {
      if (Problem)
        *Problem = "record " + std::to_string(function) + " at offset " + std::to_string(Offset) +
                   " leaves the data";
      return false;
    }
    Visit(function, Data.Sub(Offset, size));
    // Only the low byte of the function names the record kind, so kinds are compared after
    // masking. The end record is visited before the walk returns.
    if ((function & 0xFF) == U_WMR_EOF) return true;
    Offset += size;
  }
  if (Problem) *Problem = "the data ends before the end record (truncated)";
  return false;
}

// Count points (x, y as 16-bit values) from Offset.
std::vector<TMetafilePoint> PointsAt(const TMetafileBytes& R, size_t Offset, size_t Count) {
  // Each point takes 4 bytes; the whole run is checked against the record before any point is
  // read.
  if (!R.HasItems(Offset, Count, 4)) RaiseInvalidMetafile("point count beyond the record");
  std::vector<TMetafilePoint> points;
  points.reserve(Count);
  for (size_t i = 0; i < Count; ++i)
    points.push_back(TMetafilePoint{static_cast<double>(R.I16(Offset + 4 * i)),
                                    static_cast<double>(R.I16(Offset + 4 * i + 2))});
  return points;
}

TColor ColorAt(const TMetafileBytes& R, size_t Offset) {
  // Only the low 24 bits are kept, so the top byte of the stored value never reaches the colour.
  return static_cast<TColor>(R.U32(Offset) & 0xFFFFFF);
}

// A DIB that runs from Offset to the end of the record.
std::unique_ptr<TBitmap> DibAt(const TMetafileBytes& R, size_t Offset) {
  if (!R.Has(Offset, 1)) return nullptr;
  // The bitmap gets every byte from Offset to the end of the record. An offset at or past the end
  // gives no bitmap.
  return RecordBitmap(R.Bytes(Offset, R.Size() - Offset), R.Size() - Offset, nullptr, 0);
}

class TWmfPlayer {
public:
  explicit TWmfPlayer(TMetafilePlayback& Playback) : P(Playback) {}

  void Play(uint16_t Function, const TMetafileBytes& R) {
    // Kinds are chosen on the low byte, as in ForEachRecord. Because parameters are stored
    // last-first, the first declared argument is at the highest offset: MoveTo reads x from Param
    // + 2 and y from Param.
    switch (Function & 0xFF) {
      case U_WMR_SETBKCOLOR:
        P.SetBkColor(ColorAt(R, Param));
        break;
      case U_WMR_SETBKMODE:
        P.SetBkMode(R.U16(Param));
        break;
      case U_WMR_SETROP2:
        P.SetRop2(R.U16(Param));
        break;
      case U_WMR_SETTEXTCOLOR:
        P.SetTextColor(ColorAt(R, Param));
        break;
      case U_WMR_SETTEXTALIGN:
        P.SetTextAlign(R.U16(Param));
        break;
      case U_WMR_SETWINDOWORG:
        P.SetWindowOrg(R.I16(Param + 2), R.I16(Param));
        break;
      case U_WMR_SETWINDOWEXT:
        P.SetWindowExt(R.I16(Param + 2), R.I16(Param));
        break;
      case U_WMR_OFFSETWINDOWORG:
        P.OffsetWindowOrg(R.I16(Param + 2), R.I16(Param));
        break;
      case U_WMR_SCALEWINDOWEXT:
        P.ScaleWindowExt(R.I16(Param + 6), R.I16(Param + 4), R.I16(Param + 2), R.I16(Param));
        break;
      case U_WMR_MOVETO:
        P.MoveTo(R.I16(Param + 2), R.I16(Param));
        break;
      case U_WMR_LINETO:
        P.LineTo(R.I16(Param + 2), R.I16(Param));
        break;
      case U_WMR_INTERSECTCLIPRECT:
        P.IntersectClipRect(R.I16(Param + 6), R.I16(Param + 4), R.I16(Param + 2), R.I16(Param));
        break;
      case U_WMR_SELECTCLIPREGION:
        // Any select-clip-region record clears the clip, whichever region it names.
        P.ResetClip();
        break;
      case U_WMR_RECTANGLE:
        P.Rectangle(R.I16(Param + 6), R.I16(Param + 4), R.I16(Param + 2), R.I16(Param));
        break;
      case U_WMR_ELLIPSE:
        P.Ellipse(R.I16(Param + 6), R.I16(Param + 4), R.I16(Param + 2), R.I16(Param));
        break;
      case U_WMR_ROUNDRECT:
        P.RoundRect(R.I16(Param + 10), R.I16(Param + 8), R.I16(Param + 6), R.I16(Param + 4), R.I16(Param + 2),
                    R.I16(Param));
        break;
      case U_WMR_ARC:
        ArcRecord(TMetafilePlayback::akArc, R);
        break;
      case U_WMR_PIE:
        ArcRecord(TMetafilePlayback::akPie, R);
        break;
      case U_WMR_CHORD:
        ArcRecord(TMetafilePlayback::akChord, R);
        break;
      case U_WMR_PATBLT:
        // The raster operation is the 32-bit value stored first. The four values above it are the
        // box, passed as x, y, width and height.
        P.PatBlt(R.I16(Param + 10), R.I16(Param + 8), R.I16(Param + 6), R.I16(Param + 4), R.U32(Param));
        break;
      case U_WMR_SAVEDC:
        P.SaveDC();
        break;
      case U_WMR_RESTOREDC:
        P.RestoreDC(R.I16(Param));
        break;
      case U_WMR_SETPIXEL:
        P.SetPixel(R.I16(Param + 6), R.I16(Param + 4), ColorAt(R, Param));
        break;
      case U_WMR_FLOODFILL:
        P.FloodFill(R.I16(Param + 6), R.I16(Param + 4), ColorAt(R, Param), false);
        break;
      case U_WMR_EXTFLOODFILL:
        // The fill mode is stored first, and a mode of 1 is passed as true; the colour follows at
        // Param + 2.
        P.FloodFill(R.I16(Param + 8), R.I16(Param + 6), ColorAt(R, Param + 2), R.U16(Param) == 1);
        break;
      case U_WMR_POLYGON:
        P.Polygon(PointsAt(R, Param + 2, R.U16(Param)));
        break;
      case U_WMR_POLYLINE:
        P.Polyline(PointsAt(R, Param + 2, R.U16(Param)));
        break;
      case U_WMR_POLYPOLYGON:
        PolyPolygon(R);
        break;
      case U_WMR_TEXTOUT:
        TextOut(R);
        break;
      case U_WMR_EXTTEXTOUT:
        ExtTextOut(R);
        break;
      case U_WMR_SELECTOBJECT:
        P.SelectObject(R.U16(Param));
        break;
      case U_WMR_DELETEOBJECT:
        P.DeleteObject(R.U16(Param));
        break;
      case U_WMR_CREATEPENINDIRECT:
        // Style, width and colour are read; the 16-bit value at Param + 4 is not.
        P.AddObject(TMetafilePen{R.U16(Param), static_cast<double>(R.I16(Param + 2)), ColorAt(R, Param + 6)});
        break;
      case U_WMR_CREATEBRUSHINDIRECT: {
        TMetafileBrush brush;
        brush.Style = R.U16(Param);
        brush.Color = ColorAt(R, Param + 2);
        brush.Hatch = R.U16(Param + 6);
        P.AddObject(std::move(brush));
        break;
      }
      case U_WMR_DIBCREATEPATTERNBRUSH:
        CreatePatternBrush(R);
        break;
      case U_WMR_CREATEFONTINDIRECT:
        CreateFont(R);
        break;
      case U_WMR_CREATEPATTERNBRUSH:
        // Brushes from this record paint with default brush settings; their bitmap is not read.
        P.AddObject(TMetafileBrush());
        break;
      case U_WMR_CREATEPALETTE:
      case U_WMR_CREATEREGION:
      case U_WMR_CREATEBITMAPINDIRECT:
      case U_WMR_CREATEBITMAP:
        // Objects that draw nothing still take a slot, so the indices named by later select and
        // delete records refer to the same objects as in the file.
        P.AddObject(TMetafileOtherObject());
        break;
      case U_WMR_DIBBITBLT:
        DibBitBlt(Function, R);
        break;
      case U_WMR_DIBSTRETCHBLT:
        DibStretchBlt(Function, R);
        break;
      case U_WMR_STRETCHDIB:
        StretchDib(R);
        break;
      case U_WMR_SETDIBTODEV:
        SetDibToDev(R);
        break;
      default:
        // Map and viewport settings belong to the placeable picture's own mapping; palettes
        // and escapes draw nothing.
        break;
    }
  }

private:
  void ArcRecord(TMetafilePlayback::TArcKind Kind, const TMetafileBytes& R) {
    P.Arc(Kind, R.I16(Param + 14), R.I16(Param + 12), R.I16(Param + 10), R.I16(Param + 8), R.I16(Param + 6),
          R.I16(Param + 4), R.I16(Param + 2), R.I16(Param));
  }

  // The polygon count is followed by one point count per polygon and then all the points. With 2
  // polygons of 3 and 4 points, the counts lie at Param + 2 and Param + 4, the first polygon
  // starts at Param + 6, and the second at Param + 18.
  void PolyPolygon(const TMetafileBytes& R) {
    const uint16_t polys = R.U16(Param);
    const size_t counts = Param + 2;
    if (!R.HasItems(counts, polys, 2)) RaiseInvalidMetafile("polygon count beyond the record");
    size_t at = counts + size_t{polys} * 2;
    std::vector<std::vector<TMetafilePoint>> result;
    for (uint16_t i = 0; i < polys; ++i) {
      const uint16_t count = R.U16(counts + size_t{i} * 2);
      result.push_back(PointsAt(R, at, count));
      at += size_t{count} * 4;
    }
    P.PolyPolygon(result);
  }

  // The text takes length bytes, padded to an even count, and the y and x of the position follow
  // it. A length of 5 pads to 6, so y is read at Param + 8 and x at Param + 10.
  void TextOut(const TMetafileBytes& R) {
    const uint16_t length = R.U16(Param);
    const size_t padded = (size_t{length} + 1) & ~size_t{1};
    const uint8_t* text = R.Bytes(Param + 2, length);
    const size_t after = Param + 2 + padded;
    P.TextOut(R.I16(after + 2), R.I16(after), 0, nullptr,
              std::string(reinterpret_cast<const char*>(text), length));
  }

  // The values are y, x, length and options, then a rectangle when the options ask for opaque or
  // clipped output, then the text. Spacing values that may follow the text are not read.
  void ExtTextOut(const TMetafileBytes& R) {
    const double y = R.I16(Param);
    const double x = R.I16(Param + 2);
    const uint16_t length = R.U16(Param + 4);
    const uint16_t options = R.U16(Param + 6);
    size_t at = Param + 8;
    TRect clip;
    const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    if (hasRect) {
      // The rectangle's four values are read in stored order, from Param + 8, and the text then
      // starts 8 bytes further on.
      clip = TRect{R.I16(at), R.I16(at + 2), R.I16(at + 4), R.I16(at + 6)};
      at += 8;
    }
    const uint8_t* text = R.Bytes(at, length);
    P.TextOut(x, y, options, hasRect ? &clip : nullptr,
              std::string(reinterpret_cast<const char*>(text), length));
  }

  void CreatePatternBrush(const TMetafileBytes& R) {
    TMetafileBrush brush;
    // A pattern given as a device-dependent bitmap is not read: the brush paints solid.
    if (R.U16(Param) != 3) {
      brush.Style = GDI_BS_DIBPATTERNPT;
      // The DIB starts after the style and a second 16-bit value. An empty remainder leaves the
      // pattern null.
      brush.Pattern = DibAt(R, Param + 4);
    }
    P.AddObject(std::move(brush));
  }

  // Fills a logical font from fixed offsets: the three bytes between the charset and the
  // pitch-and-family byte are not read. The face name is read up to 32 bytes and stops at a zero
  // byte or at the end of the record.
  void CreateFont(const TMetafileBytes& R) {
    TLogFont font;
    font.lfHeight = R.I16(Param);
    font.lfWidth = R.I16(Param + 2);
    font.lfEscapement = R.I16(Param + 4);
    font.lfOrientation = R.I16(Param + 6);
    font.lfWeight = R.I16(Param + 8);
    font.lfItalic = R.U8(Param + 10) != 0;
    font.lfUnderline = R.U8(Param + 11) != 0;
    font.lfStrikeOut = R.U8(Param + 12) != 0;
    font.lfCharSet = R.U8(Param + 13);
    font.lfPitchAndFamily = R.U8(Param + 17);
    for (size_t i = 0; i < 32 && R.Has(Param + 18 + i, 1); ++i) {
      const uint8_t c = R.U8(Param + 18 + i);
      if (c == 0) break;
      font.lfFaceName += static_cast<char>(c);
    }
    P.AddObject(TMetafileFont{font});
  }

  // The variants without a bitmap are (function >> 8) + 3 words long and paint a pattern.
  static bool HasBitmap(uint16_t Function, const TMetafileBytes& R) {
    // For a high byte of 8 the limit is 11 words, or 22 bytes: a 22-byte record paints a pattern,
    // and any longer record carries a bitmap.
    return R.Size() > (size_t{static_cast<uint16_t>(Function >> 8)} + 3) * 2;
  }

  void DibBitBlt(uint16_t Function, const TMetafileBytes& R) {
    const uint32_t rop = R.U32(Param);
    if (!HasBitmap(Function, R)) {
      // In the pattern variant the destination box sits at these offsets, and the same raster
      // operation is applied to it.
      P.PatBlt(R.I16(Param + 16), R.I16(Param + 14), R.I16(Param + 12), R.I16(Param + 10), rop);
      return;
    }
    const double ySrc = R.I16(Param + 4), xSrc = R.I16(Param + 6);
    const double height = R.I16(Param + 8), width = R.I16(Param + 10);
    const double yDest = R.I16(Param + 12), xDest = R.I16(Param + 14);
    const auto bitmap = DibAt(R, Param + 16);
    // The source rectangle has the destination's width and height, so the bitmap is copied without
    // scaling.
    P.StretchBitmap(xDest, yDest, width, height, bitmap.get(),
                    TRect{static_cast<int>(xSrc), static_cast<int>(ySrc), static_cast<int>(xSrc + width),
                          static_cast<int>(ySrc + height)},
                    rop);
  }

  void DibStretchBlt(uint16_t Function, const TMetafileBytes& R) {
    const uint32_t rop = R.U32(Param);
    if (!HasBitmap(Function, R)) {
      P.PatBlt(R.I16(Param + 20), R.I16(Param + 18), R.I16(Param + 16), R.I16(Param + 14), rop);
      return;
    }
    const int srcHeight = R.I16(Param + 4), srcWidth = R.I16(Param + 6);
    const int ySrc = R.I16(Param + 8), xSrc = R.I16(Param + 10);
    const double destHeight = R.I16(Param + 12), destWidth = R.I16(Param + 14);
    const double yDest = R.I16(Param + 16), xDest = R.I16(Param + 18);
    const auto bitmap = DibAt(R, Param + 20);
    // Source and destination sizes are read separately, so the source rectangle is stretched onto
    // the destination box.
    P.StretchBitmap(xDest, yDest, destWidth, destHeight, bitmap.get(),
                    TRect{xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight}, rop);
  }

  void StretchDib(const TMetafileBytes& R) {
    const uint32_t rop = R.U32(Param);
    // The first three 16-bit values after the raster operation are not read.
    const int srcHeight = R.I16(Param + 6), srcWidth = R.I16(Param + 8);
    const int ySrc = R.I16(Param + 10), xSrc = R.I16(Param + 12);
    const double destHeight = R.I16(Param + 14), destWidth = R.I16(Param + 16);
    const double yDest = R.I16(Param + 18), xDest = R.I16(Param + 20);
    const auto bitmap = DibAt(R, Param + 22);
    // With no bitmap there is no height to convert the source rows from, so nothing is drawn.
    if (!bitmap) return;
    // The source rectangle counts rows from the bottom of the bitmap.
    const int top = bitmap->Height() - ySrc - srcHeight;
    P.StretchBitmap(xDest, yDest, destWidth, destHeight, bitmap.get(),
                    TRect{xSrc, top, xSrc + srcWidth, top + srcHeight}, rop);
  }

  void SetDibToDev(const TMetafileBytes& R) {
    // The first three 16-bit values of this record are not read. The bitmap is drawn at its own
    // size with a plain source copy.
    const int yDib = R.I16(Param + 6), xDib = R.I16(Param + 8);
    const int height = R.I16(Param + 10), width = R.I16(Param + 12);
    const double yDest = R.I16(Param + 14), xDest = R.I16(Param + 16);
    const auto bitmap = DibAt(R, Param + 18);
    if (!bitmap) return;
    // Rows are counted from the bottom here too, so the same conversion as in StretchDib gives the
    // top row.
    const int top = bitmap->Height() - yDib - height;
    P.StretchBitmap(xDest, yDest, width, height, bitmap.get(), TRect{xDib, top, xDib + width, top + height},
                    ROP_SRCCOPY);
  }

  // Every record is drawn through this playback, which must outlive the player.
  TMetafilePlayback& P;
};

// The picture's box in logical units: the placeable header's, or the first window set-up.
TRect PictureBounds(const TMetafileBytes& Data, const TWmfLayout& Layout) {
  // Without a placeable header the box comes from the first window origin and the first window
  // extent. An extent that comes before any origin is measured from 0, and a file with neither
  // gives an all-zero box.
  if (Layout.Placeable) return Layout.Bounds;
  TRect bounds;
  bool haveExtent = false;
  ForEachRecord(
      Data, Layout.HeaderOffset + U_SIZE_WMRHEADER,
      [&](uint16_t Function, const TMetafileBytes& R) {
        // Records too short for two values are skipped, and once an extent has been found every
        // later record is ignored.
        if (haveExtent || !R.Has(Param, 4)) return;
        if ((Function & 0xFF) == U_WMR_SETWINDOWORG) {
          bounds.Left = R.I16(Param + 2);
          bounds.Top = R.I16(Param);
        } else if ((Function & 0xFF) == U_WMR_SETWINDOWEXT) {
          bounds.Right = bounds.Left + R.I16(Param + 2);
          bounds.Bottom = bounds.Top + R.I16(Param);
          haveExtent = true;
        }
      },
      nullptr);
  return bounds;
}

}  // namespace

TMetafileInfo ReadWindowsMetafileInfo(const uint8_t* Data, size_t Size) {
  const TMetafileBytes bytes(Data, Size);
  const TWmfLayout layout = ReadLayout(bytes);
  std::string problem;
  // Every record is walked once, with nothing drawn, so a truncated or overflowing file raises
  // with the walk's description of the problem.
  if (!ForEachRecord(
          bytes, layout.HeaderOffset + U_SIZE_WMRHEADER, [](uint16_t, const TMetafileBytes&) {}, &problem))
    RaiseInvalidMetafile(problem);
  const TRect bounds = PictureBounds(bytes, layout);
  // The physical size uses the file's units per inch, or twips when there is none. A box 1440
  // units wide at 1440 per inch is one inch, which gives MMWidth 2540.
  const int inch = layout.Inch > 0 ? layout.Inch : DefaultUnitsPerInch;
  TMetafileInfo info;
  info.Enhanced = false;
  info.Inch = layout.Inch;
  // The absolute value makes a box whose right edge lies left of its left edge still give a
  // positive size.
  info.MMWidth = static_cast<int>(std::lround(std::abs(bounds.Width()) * 2540.0 / inch));
  info.MMHeight = static_cast<int>(std::lround(std::abs(bounds.Height()) * 2540.0 / inch));
  return info;
}

void PlayWindowsMetafile(const uint8_t* Data, size_t Size, TCanvas* Canvas, const TRect& Dest) {
  const TMetafileBytes bytes(Data, Size);
  TWmfLayout layout;
  // A file with no readable header draws nothing, and no error is raised from playback.
  try {
    layout = ReadLayout(bytes);
  } catch (const EInvalidGraphic&) {
    return;
  }
  const TRect bounds = PictureBounds(bytes, layout);
  TMetafilePlayback playback(Canvas, Dest);
  // The picture's box is its window, shown over the whole frame whatever the records set as
  // mapping mode or viewport (the placeable picture's convention).
  const double width = bounds.Width() != 0 ? bounds.Width() : 1;
  const double height = bounds.Height() != 0 ? bounds.Height() : 1;
  playback.SetMapMode(8);
  playback.SetFrame(0, 0, width, height);
  playback.SetViewportOrg(0, 0);
  playback.SetViewportExt(width, height);
  // The window is set from the picture's box before any record plays; later window records in the
  // file can still change it.
  playback.SetWindowOrg(bounds.Left, bounds.Top);
  playback.SetWindowExt(width, height);
  TWmfPlayer player(playback);
  // Records are played in file order until the end record. If a record leaves the data, the walk
  // stops there, and whatever was already drawn stays drawn.
  ForEachRecord(
      bytes, layout.HeaderOffset + U_SIZE_WMRHEADER,
      [&](uint16_t Function, const TMetafileBytes& Record) {
        try {
          player.Play(Function, Record);
        } catch (const EInvalidGraphic&) {
          // The record contradicts itself (or holds a broken bitmap): it is left out.
        }
      },
      nullptr);
}

}  // namespace pagepress
