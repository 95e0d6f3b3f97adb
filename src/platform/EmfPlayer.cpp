// Reading and playing enhanced metafiles (EMF): record by record onto the playback device
// context. Field positions come from libUEMF's record structures; every field is read
// through the bounds-checked view, so a record that lies about its contents is skipped.
#include <uemf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/AnsiCodePage.h"
#include "platform/Bitmap.h"
#include "platform/MetafileBytes.h"
#include "platform/MetafileGdi.h"
#include "platform/MetafilePlayback.h"
#include "platform/MetafilePlayer.h"

namespace pagepress {

namespace {

// Parses an enhanced metafile byte buffer and replays it record by record onto a
// TMetafilePlayback, which keeps the mapping, the object table and the drawing state between
// calls. ForEachRecord walks the length-prefixed records from offset 0 to the end record.
// ReadEnhancedMetafileInfo reads the header's frame and description, then runs that walk with an
// empty visitor only to check the record chain. PlayEnhancedMetafile hands each record to
// TEmfPlayer::Play, which decodes fields at libUEMF structure offsets through small readers and
// turns them into playback calls. State records (mapping, objects, clip, transforms) only affect
// drawing records that come after them, and a record that fails a check raises so playback drops
// just that record.
constexpr size_t RecordHeaderSize = 8;  // iType, nSize
// The header record without its optional extensions.
constexpr size_t MinimumHeaderSize = offsetof(U_EMRHEADER, cbPixelFormat);
// Bit in an ExtTextOut record's options: when set, no clipping rectangle follows the U_EMRTEXT
// block.
constexpr uint32_t ETO_NO_RECT = 0x100;
// Bit in a pen style that marks a geometric pen, whose width is in logical units.
constexpr uint32_t PS_GEOMETRIC = 0x00010000;

// Windows-1252 text of UTF-16 characters ('?' for those the code page lacks).
std::string AnsiOfUtf16(const uint8_t* Units, size_t Count) {
  // Each character becomes exactly one byte, so reserving Count covers the whole string.
  std::string text;
  text.reserve(Count);
  for (size_t i = 0; i < Count; ++i) {
    // Units are little-endian: the low byte comes first. For example, bytes 0x41 0x00 give unit
    // 0x0041.
    const char16_t unit = static_cast<char16_t>(Units[2 * i] | (Units[2 * i + 1] << 8));
    // A negative code means the code page has no character for the unit.
    const int code = UnicodeToAnsiChar(unit);
    text += code >= 0 ? static_cast<char>(code) : '?';
  }
  return text;
}

// Walks the records: Visit(type, record) for each, up to and including the end record.
// Returns false when a record leaves the data or the end record is missing.
template <class TVisit>
bool ForEachRecord(const TMetafileBytes& Data, TVisit&& Visit, std::string* Problem) {
  // Offsets are from the start of Data, and the first record (the header) sits at 0.
  size_t offset = 0;
  // Stops once fewer than 8 bytes remain, which is the case where the end record is missing.
  while (Data.Has(offset, RecordHeaderSize)) {
    const uint32_t type = Data.U32(offset);
    const uint32_t size = Data.U32(offset + 4);
    // A size below 8 would not advance the walk past the header fields (0 would loop forever), so
    // it is treated like a record that runs past the end.
    if (size < RecordHeaderSize || !Data.Has(offset, size)) {
      if (Problem)
        *Problem =
            "record " + std::to_string(type) + " at offset " + std::to_string(offset) + " leaves the data";
      return false;
    }
    // The visitor gets a view limited to this one record, so its offsets are relative to the
    // record's start.
    Visit(type, Data.Sub(offset, size));
    // The end record is visited before the return, and any bytes after it are ignored.
    if (type == U_EMR_EOF) return true;
    // Sizes are taken as given, without rounding to a multiple of 4.
    offset += size;
  }
  if (Problem) *Problem = "the data ends before the end record (truncated)";
  return false;
}

// Builds the canvas colour from the three channels, ignoring the reserved byte.
TColor ColorOf(const U_COLORREF& Color) {
  return RGB(Color.Red, Color.Green, Color.Blue);
}

// Reads a left, top, right, bottom rectangle of four int32 at Offset in the record.
U_RECTL RectAt(const TMetafileBytes& R, size_t Offset) {
  return R.Read<U_RECTL>(Offset);
}

// Reads an x, y pair of int32 at Offset in the record.
U_POINTL PointAt(const TMetafileBytes& R, size_t Offset) {
  return R.Read<U_POINTL>(Offset);
}

// Count points of PointSize bytes (8: two int32, 4: two int16) from Offset.
std::vector<TMetafilePoint> PointsAt(const TMetafileBytes& R, size_t Offset, uint32_t Count,
                                     size_t PointSize) {
  // The whole array is checked before any point is read, so a count that is too large fails at
  // once instead of partway through. For example, Count 3 with PointSize 4 at Offset 12 must fit
  // bytes 12 to 24.
  if (!R.HasItems(Offset, Count, PointSize)) RaiseInvalidMetafile("point count beyond the record");
  std::vector<TMetafilePoint> points;
  points.reserve(Count);
  for (uint32_t i = 0; i < Count; ++i) {
    // i * PointSize stays within the range that HasItems accepted.
    const size_t at = Offset + i * PointSize;
    // 16-bit coordinates are read as signed, so 0xFFFF becomes -1.
    if (PointSize == 8)
      points.push_back(TMetafilePoint{static_cast<double>(R.I32(at)), static_cast<double>(R.I32(at + 4))});
    else
      points.push_back(TMetafilePoint{static_cast<double>(R.I16(at)), static_cast<double>(R.I16(at + 2))});
  }
  return points;
}

// Poly-polygon and poly-polyline records: nPolys, total count, counts, points.
std::vector<std::vector<TMetafilePoint>> PolysAt(const TMetafileBytes& R, size_t PointSize) {
  // The 16-bit records are read at the 32-bit record's offsets: only the point size differs after
  // the two totals.
  const size_t base = offsetof(U_EMRPOLYPOLYLINE, nPolys);
  const uint32_t polys = R.U32(base);
  const uint32_t total = R.U32(base + 4);
  const size_t counts = base + 8;
  // For example, nPolys 2 and total 5 give 2 counts at base + 8 and 5 points from base + 16.
  if (!R.HasItems(counts, polys, 4)) RaiseInvalidMetafile("polygon count beyond the record");
  // size_t{polys} widens before the multiply, so a large count cannot wrap the offset.
  const std::vector<TMetafilePoint> points = PointsAt(R, counts + size_t{polys} * 4, total, PointSize);
  std::vector<std::vector<TMetafilePoint>> result;
  size_t next = 0;
  for (uint32_t i = 0; i < polys; ++i) {
    const uint32_t count = R.U32(counts + size_t{i} * 4);
    // Comparing with the points still unused avoids the overflow that next + count could hit. With
    // counts 3 and 2 out of 5 points, the second polygon has exactly 2 points left. If the counts
    // add up to less than total, the remaining points are never used.
    if (count > points.size() - next) RaiseInvalidMetafile("polygon points beyond the record");
    result.emplace_back(points.begin() + static_cast<std::ptrdiff_t>(next),
                        points.begin() + static_cast<std::ptrdiff_t>(next + count));
    next += count;
  }
  return result;
}

// The bitmap a record holds at (offBmi, cbBmi, offBits, cbBits).
std::unique_ptr<TBitmap> BitmapAt(const TMetafileBytes& R, uint32_t OffBmi, uint32_t CbBmi, uint32_t OffBits,
                                  uint32_t CbBits) {
  // A record with no bitmap header has no bitmap, and callers then either draw something else or
  // nothing.
  if (CbBmi == 0) return nullptr;
  // Offsets and sizes are relative to the record. Missing bits (CbBits 0) are passed as null with
  // size 0, and RecordBitmap decides what that bitmap holds.
  return RecordBitmap(R.Bytes(OffBmi, CbBmi), CbBmi, CbBits ? R.Bytes(OffBits, CbBits) : nullptr, CbBits);
}

// The bounding rectangle of a region's data (a RGNDATA header first).
bool RegionBounds(const TMetafileBytes& R, size_t Offset, uint32_t Size, TRect& Bounds,
                  std::vector<TRect>* Rects) {
  // The region needs at least its header, and all of Size must lie inside the record.
  if (Size < sizeof(U_RGNDATAHEADER) || !R.Has(Offset, Size)) return false;
  const U_RGNDATAHEADER header = R.Read<U_RGNDATAHEADER>(Offset);
  Bounds =
      TRect{header.rclBounds.left, header.rclBounds.top, header.rclBounds.right, header.rclBounds.bottom};
  // With no rect list asked for, only the bounding box is returned.
  if (!Rects) return true;
  const size_t first = Offset + sizeof(U_RGNDATAHEADER);
  // The rect list is cut to what fits in Size. For example, Size 80 holds (80 - 32) / 16 = 3
  // rectangles after a 32-byte header, even if nCount claims more.
  const size_t room = (Size - sizeof(U_RGNDATAHEADER)) / sizeof(U_RECTL);
  for (uint32_t i = 0; i < header.nCount && i < room; ++i) {
    const U_RECTL r = RectAt(R, first + size_t{i} * sizeof(U_RECTL));
    Rects->push_back(TRect{r.left, r.top, r.right, r.bottom});
  }
  return true;
}

// Reads the six float entries of a 2-by-3 affine transform at Offset.
TMetafileXForm XFormAt(const TMetafileBytes& R, size_t Offset) {
  const U_XFORM x = R.Read<U_XFORM>(Offset);
  TMetafileXForm form{x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy};
  for (double v : {form.M11, form.M12, form.M21, form.M22, form.Dx, form.Dy})
    if (!std::isfinite(v)) RaiseInvalidMetafile("a transform that is not a number");
  return form;
}

// Translates one decoded record at a time into TMetafilePlayback calls. It holds no state of its
// own beyond the playback it draws on, so records may be played one by one in file order.
class TEmfPlayer {
public:
  // Playback must outlive the player, because only a reference is kept.
  explicit TEmfPlayer(TMetafilePlayback& Playback) : P(Playback) {}

  // R is the view of one whole record, header included, so fixed offsets such as 8 point just past
  // type and size.
  void Play(uint32_t Type, const TMetafileBytes& R) {
    switch (Type) {
      case U_EMR_HEADER:
        Header(R);
        break;
      case U_EMR_POLYBEZIER:
        // The five 32-bit point records share one layout: a bounds rectangle, a count and an array
        // of 8-byte points.
        P.PolyBezier(PointsAt(R, offsetof(U_EMRPOLYLINE, aptl), R.U32(offsetof(U_EMRPOLYLINE, cptl)), 8));
        break;
      case U_EMR_POLYGON:
        P.Polygon(PointsAt(R, offsetof(U_EMRPOLYLINE, aptl), R.U32(offsetof(U_EMRPOLYLINE, cptl)), 8));
        break;
      case U_EMR_POLYLINE:
        P.Polyline(PointsAt(R, offsetof(U_EMRPOLYLINE, aptl), R.U32(offsetof(U_EMRPOLYLINE, cptl)), 8));
        break;
      case U_EMR_POLYBEZIERTO:
        P.PolyBezierTo(PointsAt(R, offsetof(U_EMRPOLYLINE, aptl), R.U32(offsetof(U_EMRPOLYLINE, cptl)), 8));
        break;
      case U_EMR_POLYLINETO:
        P.PolylineTo(PointsAt(R, offsetof(U_EMRPOLYLINE, aptl), R.U32(offsetof(U_EMRPOLYLINE, cptl)), 8));
        break;
      case U_EMR_POLYPOLYLINE:
        P.PolyPolyline(PolysAt(R, 8));
        break;
      case U_EMR_POLYPOLYGON:
        P.PolyPolygon(PolysAt(R, 8));
        break;
      case U_EMR_POLYBEZIER16:
        // The 16-bit forms use the same layout with 4-byte points.
        P.PolyBezier(PointsAt(R, offsetof(U_EMRPOLYLINE16, apts), R.U32(offsetof(U_EMRPOLYLINE16, cpts)), 4));
        break;
      case U_EMR_POLYGON16:
        P.Polygon(PointsAt(R, offsetof(U_EMRPOLYLINE16, apts), R.U32(offsetof(U_EMRPOLYLINE16, cpts)), 4));
        break;
      case U_EMR_POLYLINE16:
        P.Polyline(PointsAt(R, offsetof(U_EMRPOLYLINE16, apts), R.U32(offsetof(U_EMRPOLYLINE16, cpts)), 4));
        break;
      case U_EMR_POLYBEZIERTO16:
        P.PolyBezierTo(
            PointsAt(R, offsetof(U_EMRPOLYLINE16, apts), R.U32(offsetof(U_EMRPOLYLINE16, cpts)), 4));
        break;
      case U_EMR_POLYLINETO16:
        P.PolylineTo(PointsAt(R, offsetof(U_EMRPOLYLINE16, apts), R.U32(offsetof(U_EMRPOLYLINE16, cpts)), 4));
        break;
      case U_EMR_POLYPOLYLINE16:
        P.PolyPolyline(PolysAt(R, 4));
        break;
      case U_EMR_POLYPOLYGON16:
        P.PolyPolygon(PolysAt(R, 4));
        break;
      case U_EMR_POLYDRAW:
        // The argument is the byte size of each point: 8 for 32-bit, 4 for 16-bit.
        PolyDraw(R, 8);
        break;
      case U_EMR_POLYDRAW16:
        PolyDraw(R, 4);
        break;
      case U_EMR_SETWINDOWEXTEX:
      case U_EMR_SETWINDOWORGEX:
      case U_EMR_SETVIEWPORTEXTEX:
      case U_EMR_SETVIEWPORTORGEX:
        // All four mapping records carry one x, y pair right after the record header.
        Mapping(Type, PointAt(R, RecordHeaderSize));
        break;
      case U_EMR_SCALEVIEWPORTEXTEX:
      case U_EMR_SCALEWINDOWEXTEX: {
        // Numerators and denominators are four int32 from offset 8 on, converted to double. A zero
        // denominator is passed through to the playback as it is.
        const double xNum = R.I32(8), xDenom = R.I32(12), yNum = R.I32(16), yDenom = R.I32(20);
        if (Type == U_EMR_SCALEWINDOWEXTEX)
          P.ScaleWindowExt(xNum, xDenom, yNum, yDenom);
        else
          P.ScaleViewportExt(xNum, xDenom, yNum, yDenom);
        break;
      }
      case U_EMR_SETMAPMODE:
        // Mode values are passed on as they are, and the playback decides what unknown ones mean.
        P.SetMapMode(static_cast<int>(R.U32(8)));
        break;
      case U_EMR_SETBKMODE:
        P.SetBkMode(static_cast<int>(R.U32(8)));
        break;
      case U_EMR_SETROP2:
        P.SetRop2(static_cast<int>(R.U32(8)));
        break;
      case U_EMR_SETTEXTALIGN:
        P.SetTextAlign(R.U32(8));
        break;
      case U_EMR_SETTEXTCOLOR:
        // The raw 32-bit colour word is cast directly, with no channel reordering.
        P.SetTextColor(static_cast<TColor>(R.U32(8)));
        break;
      case U_EMR_SETBKCOLOR:
        P.SetBkColor(static_cast<TColor>(R.U32(8)));
        break;
      case U_EMR_SETARCDIRECTION:
        P.SetArcDirection(static_cast<int>(R.U32(8)));
        break;
      case U_EMR_MOVETOEX: {
        const U_POINTL p = PointAt(R, 8);
        P.MoveTo(p.x, p.y);
        break;
      }
      case U_EMR_LINETO: {
        const U_POINTL p = PointAt(R, 8);
        P.LineTo(p.x, p.y);
        break;
      }
      case U_EMR_SETPIXELV: {
        const U_POINTL p = PointAt(R, 8);
        P.SetPixel(p.x, p.y, static_cast<TColor>(R.U32(16)));
        break;
      }
      case U_EMR_EXTFLOODFILL: {
        const U_POINTL p = PointAt(R, 8);
        // The flood type selects between filling the area of one colour (surface) and filling up
        // to a border of that colour.
        P.FloodFill(p.x, p.y, static_cast<TColor>(R.U32(16)), R.U32(20) == U_FLOODFILLSURFACE);
        break;
      }
      case U_EMR_INTERSECTCLIPRECT: {
        const U_RECTL r = RectAt(R, 8);
        P.IntersectClipRect(r.left, r.top, r.right, r.bottom);
        break;
      }
      case U_EMR_EXTSELECTCLIPRGN:
        SelectClipRegion(R);
        break;
      case U_EMR_SAVEDC:
        P.SaveDC();
        break;
      case U_EMR_RESTOREDC:
        // The saved-state index is signed, since negative values count back from the most recent
        // save.
        P.RestoreDC(R.I32(8));
        break;
      case U_EMR_SETWORLDTRANSFORM:
        P.SetWorldTransform(XFormAt(R, 8));
        break;
      case U_EMR_MODIFYWORLDTRANSFORM:
        // The mode word sits after the transform, at its own structure offset.
        P.ModifyWorldTransform(XFormAt(R, 8), R.U32(offsetof(U_EMRMODIFYWORLDTRANSFORM, iMode)));
        break;
      case U_EMR_SELECTOBJECT:
        P.SelectObject(R.U32(8));
        break;
      case U_EMR_DELETEOBJECT:
        P.DeleteObject(R.U32(8));
        break;
      case U_EMR_CREATEPEN:
        CreatePen(R);
        break;
      case U_EMR_EXTCREATEPEN:
        ExtCreatePen(R);
        break;
      case U_EMR_CREATEBRUSHINDIRECT:
        CreateBrush(R);
        break;
      case U_EMR_CREATEMONOBRUSH:
      case U_EMR_CREATEDIBPATTERNBRUSHPT:
        CreatePatternBrush(R);
        break;
      case U_EMR_EXTCREATEFONTINDIRECTW:
        CreateFont(R);
        break;
      case U_EMR_CREATEPALETTE:
      case U_EMR_CREATECOLORSPACE:
      case U_EMR_CREATECOLORSPACEW:
        // Palettes and colour spaces draw nothing, but they still occupy their handle index, so a
        // later select or delete of that index finds an entry.
        P.PutObject(R.U32(8), TMetafileOtherObject());
        break;
      case U_EMR_RECTANGLE:
      case U_EMR_ELLIPSE: {
        const U_RECTL r = RectAt(R, 8);
        if (Type == U_EMR_RECTANGLE)
          P.Rectangle(r.left, r.top, r.right, r.bottom);
        else
          P.Ellipse(r.left, r.top, r.right, r.bottom);
        break;
      }
      case U_EMR_ROUNDRECT: {
        const U_RECTL r = RectAt(R, 8);
        // The corner size is the ellipse width and height used to round the corners.
        const U_SIZEL corner = R.Read<U_SIZEL>(offsetof(U_EMRROUNDRECT, szlCorner));
        P.RoundRect(r.left, r.top, r.right, r.bottom, corner.cx, corner.cy);
        break;
      }
      case U_EMR_ARC:
      case U_EMR_CHORD:
      case U_EMR_PIE:
      case U_EMR_ARCTO:
        ArcRecord(Type, R);
        break;
      case U_EMR_ANGLEARC:
        AngleArc(R);
        break;
      // The path records keep no state here: the playback builds and uses the path.
      case U_EMR_BEGINPATH:
        P.BeginPath();
        break;
      case U_EMR_ENDPATH:
        P.EndPath();
        break;
      case U_EMR_CLOSEFIGURE:
        P.CloseFigure();
        break;
      case U_EMR_ABORTPATH:
        P.AbortPath();
        break;
      case U_EMR_FILLPATH:
        P.FillPath();
        break;
      case U_EMR_STROKEPATH:
        P.StrokePath();
        break;
      case U_EMR_STROKEANDFILLPATH:
        P.StrokeAndFillPath();
        break;
      case U_EMR_FILLRGN:
        FillRegion(R);
        break;
      case U_EMR_PAINTRGN:
        PaintRegion(R);
        break;
      case U_EMR_BITBLT:
        BitBlt(R);
        break;
      case U_EMR_STRETCHBLT:
      // A mask blit is read with the stretch blit layout, as StretchBlt handles both.
      case U_EMR_MASKBLT:
        StretchBlt(Type, R);
        break;
      case U_EMR_STRETCHDIBITS:
        StretchDIBits(R);
        break;
      case U_EMR_SETDIBITSTODEVICE:
        SetDIBitsToDevice(R);
        break;
      case U_EMR_TRANSPARENTBLT:
      case U_EMR_ALPHABLEND:
        TransparentBlt(Type, R);
        break;
      case U_EMR_EXTTEXTOUTA:
      case U_EMR_EXTTEXTOUTW:
        // ANSI and wide text share one routine and differ only in how the string bytes are
        // decoded.
        ExtTextOut(Type == U_EMR_EXTTEXTOUTW, R);
        break;
      default:
        // Comments, palettes, colour management, escapes: nothing to draw.
        break;
    }
  }

private:
  // Uses only the fields before the optional header extensions: frame, device size in pixels and
  // device size in millimetres.
  void Header(const TMetafileBytes& R) {
    const U_RECTL frame = RectAt(R, offsetof(U_EMRHEADER, rclFrame));
    const U_SIZEL device = R.Read<U_SIZEL>(offsetof(U_EMRHEADER, szlDevice));
    const U_SIZEL millimetres = R.Read<U_SIZEL>(offsetof(U_EMRHEADER, szlMillimeters));
    // Falls back to 96 pixels per inch when the header's sizes are zero or negative.
    double ppmx = 96 / 25.4;
    double ppmy = 96 / 25.4;
    // For example, 1920 pixels over 508 mm gives about 3.78 pixels per millimetre.
    if (device.cx > 0 && millimetres.cx > 0) ppmx = static_cast<double>(device.cx) / millimetres.cx;
    if (device.cy > 0 && millimetres.cy > 0) ppmy = static_cast<double>(device.cy) / millimetres.cy;
    P.SetDeviceResolution(ppmx, ppmy);
    // The frame is in hundredths of a millimetre.
    P.SetFrame(frame.left * ppmx / 100, frame.top * ppmy / 100, frame.right * ppmx / 100,
               frame.bottom * ppmy / 100);
  }

  // Type is one of the four mapping records, and anything that is not one of the first three is
  // treated as the viewport origin.
  void Mapping(uint32_t Type, const U_POINTL& Value) {
    switch (Type) {
      case U_EMR_SETWINDOWEXTEX:
        P.SetWindowExt(Value.x, Value.y);
        break;
      case U_EMR_SETWINDOWORGEX:
        P.SetWindowOrg(Value.x, Value.y);
        break;
      case U_EMR_SETVIEWPORTEXTEX:
        P.SetViewportExt(Value.x, Value.y);
        break;
      default:
        P.SetViewportOrg(Value.x, Value.y);
        break;
    }
  }

  // The point array is followed by one type byte per point, so the record is points first, then
  // count bytes.
  void PolyDraw(const TMetafileBytes& R, size_t PointSize) {
    const uint32_t count = R.U32(offsetof(U_EMRPOLYDRAW, cptl));
    const size_t pointsAt = offsetof(U_EMRPOLYDRAW, aptl);
    // PointsAt checks the point array. R.Bytes then covers the type bytes after it, so types[i]
    // stays in range for every i below count.
    const std::vector<TMetafilePoint> points = PointsAt(R, pointsAt, count, PointSize);
    const uint8_t* types = R.Bytes(pointsAt + size_t{count} * PointSize, count);
    for (size_t i = 0; i < points.size(); ++i) {
      // The close-figure bit is masked off and not acted on, so only the move, line or Bézier kind
      // decides what is drawn.
      const uint8_t kind = types[i] & ~U_PT_CLOSEFIGURE;
      if (kind == U_PT_MOVETO) {
        P.MoveTo(points[i].X, points[i].Y);
      } else if (kind == U_PT_BEZIERTO && i + 2 < points.size()) {
        P.PolyBezierTo({points[i], points[i + 1], points[i + 2]});
        // The loop's own increment steps past the third point.
        i += 2;
      } else {
        P.LineTo(points[i].X, points[i].Y);
      }
    }
  }

  // Arc, chord, pie and arc-to share one layout: a bounding box and two points that fix the start
  // and end angles.
  void ArcRecord(uint32_t Type, const TMetafileBytes& R) {
    const U_RECTL box = RectAt(R, 8);
    const U_POINTL start = PointAt(R, offsetof(U_EMRARC, ptlStart));
    const U_POINTL end = PointAt(R, offsetof(U_EMRARC, ptlEnd));
    const TMetafilePlayback::TArcKind kind = Type == U_EMR_CHORD ? TMetafilePlayback::akChord
                                             : Type == U_EMR_PIE ? TMetafilePlayback::akPie
                                                                 : TMetafilePlayback::akArc;
    P.Arc(kind, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
    // After an arc-to, the current position is set to the record's end point.
    if (Type == U_EMR_ARCTO) P.MoveTo(end.x, end.y);
  }

  void AngleArc(const TMetafileBytes& R) {
    const U_POINTL centre = PointAt(R, offsetof(U_EMRANGLEARC, ptlCenter));
    // The radius is unsigned in the record.
    const double radius = R.U32(offsetof(U_EMRANGLEARC, nRadius));
    const double start = R.F32(offsetof(U_EMRANGLEARC, eStartAngle)) * std::numbers::pi / 180;
    // Both angles are in degrees in the record and are turned into radians here.
    const double sweep = R.F32(offsetof(U_EMRANGLEARC, eSweepAngle)) * std::numbers::pi / 180;
    // A NaN or infinite angle draws nothing, and the current position does not move.
    if (!std::isfinite(start) || !std::isfinite(sweep)) return;
    std::vector<TMetafilePoint> points;
    // Uses about one segment per pi/32 of sweep, kept between 1 and 256. For example, a 90 degree
    // sweep gives (pi/2) / (pi/32) = 16, plus 1, so 17 segments through 18 points.
    const int steps = std::clamp(static_cast<int>(std::abs(sweep) / (std::numbers::pi / 32)) + 1, 1, 256);
    for (int i = 0; i <= steps; ++i) {
      const double a = start + sweep * i / steps;
      // The y term is subtracted because angles run counter-clockwise while y grows downward.
      points.push_back(TMetafilePoint{centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)});
    }
    // PolylineTo starts from the current position, which gives the line from there to the arc's
    // start.
    P.PolylineTo(points);
  }

  // A clip region is approximated by its bounding box.
  void SelectClipRegion(const TMetafileBytes& R) {
    const uint32_t size = R.U32(offsetof(U_EMREXTSELECTCLIPRGN, cbRgnData));
    const uint32_t mode = R.U32(offsetof(U_EMREXTSELECTCLIPRGN, iMode));
    TRect bounds;
    // Copy mode always resets the clip first, so a copy with no region data leaves the clip fully
    // open.
    if (mode == U_RGN_COPY) P.ResetClip();
    if (size == 0) return;
    // Only copy and intersect can be done with an intersected rectangle. Other combine modes leave
    // the clip as it is, apart from that reset.
    if (mode != U_RGN_COPY && mode != U_RGN_AND) return;
    if (RegionBounds(R, offsetof(U_EMREXTSELECTCLIPRGN, RgnData), size, bounds, nullptr))
      P.IntersectClipRect(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
  }

  // The brush is looked up by its handle index, and if there is none the region is not filled.
  void FillRegion(const TMetafileBytes& R) {
    const uint32_t size = R.U32(offsetof(U_EMRFILLRGN, cbRgnData));
    const TMetafileBrush* brush = P.BrushAt(R.U32(offsetof(U_EMRFILLRGN, ihBrush)));
    TRect bounds;
    std::vector<TRect> rects;
    // Fills every rectangle the region lists, not just its bounds.
    if (brush && RegionBounds(R, offsetof(U_EMRFILLRGN, RgnData), size, bounds, &rects))
      P.FillRects(rects, *brush);
  }

  // Paints each rectangle of the region with the currently selected brush, as pattern copies.
  void PaintRegion(const TMetafileBytes& R) {
    const uint32_t size = R.U32(offsetof(U_EMRPAINTRGN, cbRgnData));
    TRect bounds;
    std::vector<TRect> rects;
    if (!RegionBounds(R, offsetof(U_EMRPAINTRGN, RgnData), size, bounds, &rects)) return;
    for (const TRect& r : rects) P.PatBlt(r.Left, r.Top, r.Width(), r.Height(), ROP_PATCOPY);
  }

  void CreatePen(const TMetafileBytes& R) {
    // Only the x component of the logical pen width is used.
    const U_LOGPEN pen = R.Read<U_LOGPEN>(offsetof(U_EMRCREATEPEN, lopn));
    P.PutObject(R.U32(offsetof(U_EMRCREATEPEN, ihPen)),
                TMetafilePen{pen.lopnStyle, static_cast<double>(pen.lopnWidth.x), ColorOf(pen.lopnColor)});
  }

  void ExtCreatePen(const TMetafileBytes& R) {
    const size_t elp = offsetof(U_EMREXTCREATEPEN, elp);
    const uint32_t style = R.U32(elp + offsetof(U_EXTLOGPEN, elpPenStyle));
    const uint32_t width = R.U32(elp + offsetof(U_EXTLOGPEN, elpWidth));
    const TColor color = static_cast<TColor>(R.U32(elp + offsetof(U_EXTLOGPEN, elpColor)));
    // A cosmetic pen is one pixel wide whatever the mapping.
    const double logicalWidth = (style & PS_GEOMETRIC) ? static_cast<double>(width) : 0.0;
    P.PutObject(R.U32(offsetof(U_EMREXTCREATEPEN, ihPen)), TMetafilePen{style, logicalWidth, color});
  }

  // The brush's style, hatch and colour are copied over as they are, and any pattern is left
  // empty.
  void CreateBrush(const TMetafileBytes& R) {
    const U_LOGBRUSH lb = R.Read<U_LOGBRUSH>(offsetof(U_EMRCREATEBRUSHINDIRECT, lb));
    TMetafileBrush brush;
    brush.Style = lb.lbStyle;
    brush.Hatch = lb.lbHatch;
    brush.Color = ColorOf(lb.lbColor);
    P.PutObject(R.U32(offsetof(U_EMRCREATEBRUSHINDIRECT, ihBrush)), std::move(brush));
  }

  // Mono brushes and pattern brushes are both read with the pattern-brush layout and stored with
  // the pattern style. If the bitmap is missing, Pattern is null.
  void CreatePatternBrush(const TMetafileBytes& R) {
    TMetafileBrush brush;
    brush.Style = GDI_BS_DIBPATTERNPT;
    brush.Pattern = BitmapAt(R, R.U32(offsetof(U_EMRCREATEDIBPATTERNBRUSHPT, offBmi)),
                             R.U32(offsetof(U_EMRCREATEDIBPATTERNBRUSHPT, cbBmi)),
                             R.U32(offsetof(U_EMRCREATEDIBPATTERNBRUSHPT, offBits)),
                             R.U32(offsetof(U_EMRCREATEDIBPATTERNBRUSHPT, cbBits)));
    P.PutObject(R.U32(offsetof(U_EMRCREATEDIBPATTERNBRUSHPT, ihBrush)), std::move(brush));
  }

  void CreateFont(const TMetafileBytes& R) {
    const size_t at = offsetof(U_EMREXTCREATEFONTINDIRECTW, elfw);
    TLogFont font;
    // LOGFONT fields are read one by one at their offsets inside the record's font structure.
    font.lfHeight = R.I32(at + offsetof(U_LOGFONT, lfHeight));
    font.lfWidth = R.I32(at + offsetof(U_LOGFONT, lfWidth));
    font.lfEscapement = R.I32(at + offsetof(U_LOGFONT, lfEscapement));
    font.lfOrientation = R.I32(at + offsetof(U_LOGFONT, lfOrientation));
    font.lfWeight = R.I32(at + offsetof(U_LOGFONT, lfWeight));
    font.lfItalic = R.U8(at + offsetof(U_LOGFONT, lfItalic)) != 0;
    font.lfUnderline = R.U8(at + offsetof(U_LOGFONT, lfUnderline)) != 0;
    font.lfStrikeOut = R.U8(at + offsetof(U_LOGFONT, lfStrikeOut)) != 0;
    font.lfCharSet = R.U8(at + offsetof(U_LOGFONT, lfCharSet));
    font.lfPitchAndFamily = R.U8(at + offsetof(U_LOGFONT, lfPitchAndFamily));
    const size_t face = at + offsetof(U_LOGFONT, lfFaceName);
    // The face name ends at a zero unit, at U_LF_FACESIZE units, or at the end of the record,
    // whichever comes first.
    for (size_t i = 0; i < U_LF_FACESIZE && R.Has(face + 2 * i, 2); ++i) {
      const uint16_t unit = R.U16(face + 2 * i);
      if (unit == 0) break;
      const int code = UnicodeToAnsiChar(unit);
      font.lfFaceName += code > 0 ? static_cast<char>(code) : '?';
    }
    P.PutObject(R.U32(offsetof(U_EMREXTCREATEFONTINDIRECTW, ihFont)), TMetafileFont{font});
  }

  void BitBlt(const TMetafileBytes& R) {
    const U_POINTL dest = PointAt(R, offsetof(U_EMRBITBLT, Dest));
    const U_POINTL size = PointAt(R, offsetof(U_EMRBITBLT, cDest));
    const uint32_t rop = R.U32(offsetof(U_EMRBITBLT, dwRop));
    const uint32_t cbBmi = R.U32(offsetof(U_EMRBITBLT, cbBmiSrc));
    // A record without a source bitmap only paints the destination with the raster operation.
    if (cbBmi == 0) {
      P.PatBlt(dest.x, dest.y, size.x, size.y, rop);
      return;
    }
    const U_POINTL src = PointAt(R, offsetof(U_EMRBITBLT, Src));
    const auto bitmap =
        BitmapAt(R, R.U32(offsetof(U_EMRBITBLT, offBmiSrc)), cbBmi, R.U32(offsetof(U_EMRBITBLT, offBitsSrc)),
                 R.U32(offsetof(U_EMRBITBLT, cbBitsSrc)));
    // Plain blits do not stretch, so the source rectangle is as large as the destination.
    P.StretchBitmap(dest.x, dest.y, size.x, size.y, bitmap.get(),
                    TRect{src.x, src.y, src.x + size.x, src.y + size.y}, rop);
  }

  // Also handles mask blits, reading their fields at the stretch blit offsets.
  void StretchBlt(uint32_t Type, const TMetafileBytes& R) {
    const U_POINTL dest = PointAt(R, offsetof(U_EMRSTRETCHBLT, Dest));
    const U_POINTL size = PointAt(R, offsetof(U_EMRSTRETCHBLT, cDest));
    const uint32_t rop = R.U32(offsetof(U_EMRSTRETCHBLT, dwRop));
    const uint32_t cbBmi = R.U32(offsetof(U_EMRSTRETCHBLT, cbBmiSrc));
    // With no source bitmap, the raster operation alone is applied to the destination.
    if (cbBmi == 0) {
      P.PatBlt(dest.x, dest.y, size.x, size.y, rop);
      return;
    }
    const U_POINTL src = PointAt(R, offsetof(U_EMRSTRETCHBLT, Src));
    // A mask blit has no source size: its source is as large as its destination (its mask
    // is not applied).
    const U_POINTL srcSize = Type == U_EMR_STRETCHBLT ? PointAt(R, offsetof(U_EMRSTRETCHBLT, cSrc)) : size;
    const auto bitmap =
        BitmapAt(R, R.U32(offsetof(U_EMRSTRETCHBLT, offBmiSrc)), cbBmi,
                 R.U32(offsetof(U_EMRSTRETCHBLT, offBitsSrc)), R.U32(offsetof(U_EMRSTRETCHBLT, cbBitsSrc)));
    P.StretchBitmap(dest.x, dest.y, size.x, size.y, bitmap.get(),
                    TRect{src.x, src.y, src.x + srcSize.x, src.y + srcSize.y}, rop);
  }

  void StretchDIBits(const TMetafileBytes& R) {
    const U_POINTL dest = PointAt(R, offsetof(U_EMRSTRETCHDIBITS, Dest));
    const U_POINTL size = PointAt(R, offsetof(U_EMRSTRETCHDIBITS, cDest));
    const U_POINTL src = PointAt(R, offsetof(U_EMRSTRETCHDIBITS, Src));
    const U_POINTL srcSize = PointAt(R, offsetof(U_EMRSTRETCHDIBITS, cSrc));
    const auto bitmap = BitmapAt(
        R, R.U32(offsetof(U_EMRSTRETCHDIBITS, offBmiSrc)), R.U32(offsetof(U_EMRSTRETCHDIBITS, cbBmiSrc)),
        R.U32(offsetof(U_EMRSTRETCHDIBITS, offBitsSrc)), R.U32(offsetof(U_EMRSTRETCHDIBITS, cbBitsSrc)));
    // Unlike the blit records, a record without a bitmap draws nothing.
    if (!bitmap) return;
    // The source rectangle counts rows from the bottom of the bitmap.
    const int top = bitmap->Height() - src.y - srcSize.y;
    P.StretchBitmap(dest.x, dest.y, size.x, size.y, bitmap.get(),
                    TRect{src.x, top, src.x + srcSize.x, top + srcSize.y},
                    R.U32(offsetof(U_EMRSTRETCHDIBITS, dwRop)));
  }

  // Copies pixels without stretching: the destination takes the size of the source rectangle.
  void SetDIBitsToDevice(const TMetafileBytes& R) {
    const U_POINTL dest = PointAt(R, offsetof(U_EMRSETDIBITSTODEVICE, Dest));
    const U_POINTL src = PointAt(R, offsetof(U_EMRSETDIBITSTODEVICE, Src));
    const U_POINTL srcSize = PointAt(R, offsetof(U_EMRSETDIBITSTODEVICE, cSrc));
    const auto bitmap = BitmapAt(R, R.U32(offsetof(U_EMRSETDIBITSTODEVICE, offBmiSrc)),
                                 R.U32(offsetof(U_EMRSETDIBITSTODEVICE, cbBmiSrc)),
                                 R.U32(offsetof(U_EMRSETDIBITSTODEVICE, offBitsSrc)),
                                 R.U32(offsetof(U_EMRSETDIBITSTODEVICE, cbBitsSrc)));
    if (!bitmap) return;
    // Source y counts from the bottom, just as in StretchDIBits.
    const int top = bitmap->Height() - src.y - srcSize.y;
    P.StretchBitmap(dest.x, dest.y, srcSize.x, srcSize.y, bitmap.get(),
                    TRect{src.x, top, src.x + srcSize.x, top + srcSize.y}, ROP_SRCCOPY);
  }

  // Handles transparent blits and alpha blends with the transparent blit layout.
  void TransparentBlt(uint32_t Type, const TMetafileBytes& R) {
    const U_POINTL dest = PointAt(R, offsetof(U_EMRTRANSPARENTBLT, Dest));
    const U_POINTL size = PointAt(R, offsetof(U_EMRTRANSPARENTBLT, cDest));
    const U_POINTL src = PointAt(R, offsetof(U_EMRTRANSPARENTBLT, Src));
    const U_POINTL srcSize = PointAt(R, offsetof(U_EMRTRANSPARENTBLT, cSrc));
    const auto bitmap = BitmapAt(
        R, R.U32(offsetof(U_EMRTRANSPARENTBLT, offBmiSrc)), R.U32(offsetof(U_EMRTRANSPARENTBLT, cbBmiSrc)),
        R.U32(offsetof(U_EMRTRANSPARENTBLT, offBitsSrc)), R.U32(offsetof(U_EMRTRANSPARENTBLT, cbBitsSrc)));
    // An alpha blend is drawn as a plain copy: the canvas has no partial coverage.
    const TColor transparent =
        Type == U_EMR_TRANSPARENTBLT
            ? static_cast<TColor>(R.U32(offsetof(U_EMRTRANSPARENTBLT, TColor)) & 0xFFFFFF)
            : clNone;
    P.StretchBitmap(dest.x, dest.y, size.x, size.y, bitmap.get(),
                    TRect{src.x, src.y, src.x + srcSize.x, src.y + srcSize.y}, ROP_SRCCOPY, transparent);
  }

  // The ANSI and wide text records are both read at the wide record's offsets.
  void ExtTextOut(bool Wide, const TMetafileBytes& R) {
    const size_t text = offsetof(U_EMREXTTEXTOUTW, emrtext);
    const U_POINTL at = PointAt(R, text + offsetof(U_EMRTEXT, ptlReference));
    const uint32_t count = R.U32(text + offsetof(U_EMRTEXT, nChars));
    // The string offset is relative to the start of the record.
    const uint32_t offString = R.U32(text + offsetof(U_EMRTEXT, offString));
    const uint32_t options = R.U32(text + offsetof(U_EMRTEXT, fOptions));
    std::string s;
    if (Wide) {
      if (!R.HasItems(offString, count, 2)) RaiseInvalidMetafile("text beyond its record");
      s = AnsiOfUtf16(R.Bytes(offString, size_t{count} * 2), count);
    } else {
      const uint8_t* bytes = R.Bytes(offString, count);
      // ANSI text is copied byte for byte, with no code page conversion.
      s.assign(reinterpret_cast<const char*>(bytes), count);
    }
    TRect clip;
    const bool hasRect = !(options & ETO_NO_RECT);
    if (hasRect) {
      // The optional rectangle follows right after the fixed U_EMRTEXT fields.
      const U_RECTL r = RectAt(R, text + sizeof(U_EMRTEXT));
      clip = TRect{r.left, r.top, r.right, r.bottom};
    }
    // The option bits are passed on for the playback to apply.
    P.TextOut(at.x, at.y, options, hasRect ? &clip : nullptr, s);
  }

  // All drawing and state go through this playback, and the player never copies it.
  TMetafilePlayback& P;
};

}  // namespace

bool IsEnhancedMetafile(const uint8_t* Data, size_t Size) {
  const TMetafileBytes bytes(Data, Size);
  // Needs the header up to its byte-count field, which covers the type and the signature. The
  // signature is a fixed constant.
  return bytes.Has(0, offsetof(U_EMRHEADER, nBytes)) && bytes.U32(0) == U_EMR_HEADER &&
         bytes.U32(offsetof(U_EMRHEADER, dSignature)) == U_ENHMETA_SIGNATURE;
}

TMetafileInfo ReadEnhancedMetafileInfo(const uint8_t* Data, size_t Size) {
  const TMetafileBytes bytes(Data, Size);
  if (!IsEnhancedMetafile(Data, Size)) RaiseInvalidMetafile("no enhanced metafile header");
  // The header's own record size decides how much of the header the other fields may use.
  const uint32_t headerSize = bytes.U32(4);
  if (headerSize < MinimumHeaderSize || !bytes.Has(0, headerSize))
    RaiseInvalidMetafile("the header is cut short");
  const TMetafileBytes header = bytes.Sub(0, headerSize);
  TMetafileInfo info;
  info.Enhanced = true;
  const U_RECTL frame = RectAt(header, offsetof(U_EMRHEADER, rclFrame));
  // The subtraction is done in 64 bits, because int32 right minus int32 left can overflow.
  const int64_t width = int64_t{frame.right} - frame.left;
  const int64_t height = int64_t{frame.bottom} - frame.top;
  if (width < 0 || height < 0 || width > INT32_MAX || height > INT32_MAX)
    RaiseInvalidMetafile("the frame is not a rectangle");
  // Width and height stay in the frame's units, hundredths of a millimetre: 0 to 21000 gives
  // 21000.
  info.MMWidth = static_cast<int>(width);
  info.MMHeight = static_cast<int>(height);
  const uint32_t chars = header.U32(offsetof(U_EMRHEADER, nDescription));
  const uint32_t offset = header.U32(offsetof(U_EMRHEADER, offDescription));
  if (chars > 0) {
    if (!header.HasItems(offset, chars, 2)) RaiseInvalidMetafile("the description leaves the header");
    // The description must lie inside the header record.
    const std::string text = AnsiOfUtf16(header.Bytes(offset, size_t{chars} * 2), chars);
    // "CreatedBy\0Description\0\0"
    const size_t split = text.find('\0');
    info.CreatedBy = text.substr(0, split);
    if (split != std::string::npos) {
      const std::string rest = text.substr(split + 1);
      info.Description = rest.substr(0, rest.find('\0'));
    }
  }
  std::string problem;
  // The records are only walked, not played, so a bad chain or a missing end record rejects the
  // file.
  if (!ForEachRecord(
          bytes, [](uint32_t, const TMetafileBytes&) {}, &problem))
    RaiseInvalidMetafile(problem);
  return info;
}

// A truncated or broken chain is not reported. The records before the fault are still drawn.
void PlayEnhancedMetafile(const uint8_t* Data, size_t Size, TCanvas* Canvas, const TRect& Dest) {
  TMetafilePlayback playback(Canvas, Dest);
  TEmfPlayer player(playback);
  ForEachRecord(
      TMetafileBytes(Data, Size),
      [&](uint32_t Type, const TMetafileBytes& Record) {
        // Each record gets its own try, so one bad record is left out and the records after it
        // still play. Only EInvalidGraphic is caught, so other exceptions end playback.
        try {
          player.Play(Type, Record);
        } catch (const EInvalidGraphic&) {
          // The record contradicts itself (or holds a broken bitmap): it is left out.
        }
      },
      nullptr);
}

}  // namespace pagepress
