// Windows metafile records built with libUEMF's record builders, behind a placeable header
// whose unit is the pixel at 96 per inch (so the picture's box is its size in pixels).
#include <uwmf.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/MetafileGdi.h"
#include "platform/MetafileWriter.h"

namespace pagepress {

namespace {

// Serves twice: as the header's units per inch and as the divisor that turns the pixel size into
// inches in Finish, so a 960 by 480 picture is recorded as 10 by 5 inches.
constexpr unsigned UnitsPerInch = 96;

// The record builders return buffers from malloc; this deleter lets unique_ptr hand them back with
// free.
struct TFreeRecord {
  void operator()(void* Record) const { std::free(Record); }
};
using TRecordPtr = std::unique_ptr<char, TFreeRecord>;

// The format holds 16-bit coordinates.
int16_t Coordinate(int Value) {
  // Out-of-range values are pinned to the nearest end rather than wrapped: 40000 becomes 32767 and
  // -50000 becomes -32768.
  return static_cast<int16_t>(std::clamp(Value, -32768, 32767));
}

U_POINT16 Point16(const TPoint& P) {
  return point16_set(Coordinate(P.X), Coordinate(P.Y));
}

U_RECT16 Rect16(const TRect& R) {
  return U_RECT16_set(point16_set(Coordinate(R.Left), Coordinate(R.Top)),
                      point16_set(Coordinate(R.Right), Coordinate(R.Bottom)));
}

U_COLORREF ColorRef(TColor Color) {
  return colorref3_set(GetRValue(Color), GetGValue(Color), GetBValue(Color));
}

class TWmfWriter : public TMetafileWriter {
public:
  // The width is clamped to 0..32767, so a negative width is written as 0; the returned number
  // comes from FHandles and is what SelectObject and DeleteObject take.
  uint32_t CreatePen(const TMetafileWriterPen& Pen) override {
    Append(U_WMRCREATEPENINDIRECT_set(U_PEN_set(static_cast<uint16_t>(Pen.Style),
                                                static_cast<uint16_t>(std::clamp(Pen.Width, 0, 32767)),
                                                ColorRef(Pen.Color))));
    return FHandles.Take();
  }

  uint32_t CreateBrush(const TMetafileWriterBrush& Brush) override {
    // A non-empty pattern bitmap wins, and Style, Color and Hatch are then not written; the bytes
    // before DibBitsOffset go in as the bitmap info and the rest as the pixel data, both taken
    // from a local copy of the pattern.
    if (!Brush.PatternDib.empty()) {
      const size_t bits = DibBitsOffset(Brush.PatternDib);
      std::vector<uint8_t> dib = Brush.PatternDib;
      Append(U_WMRDIBCREATEPATTERNBRUSH_set(GDI_BS_DIBPATTERNPT, U_DIB_RGB_COLORS,
                                            reinterpret_cast<const U_BITMAPINFO*>(dib.data()),
                                            static_cast<uint32_t>(dib.size() - bits),
                                            reinterpret_cast<const char*>(dib.data() + bits), nullptr));
    } else {
      Append(U_WMRCREATEBRUSHINDIRECT_set(U_WLOGBRUSH_set(
          static_cast<uint16_t>(Brush.Style), ColorRef(Brush.Color), static_cast<uint16_t>(Brush.Hatch))));
    }
    return FHandles.Take();
  }

  uint32_t CreateFont(const TLogFont& Font) override {
    // Keeps at most 31 characters of the face name, leaving room for the terminator in the 32-byte
    // face field.
    std::string face = Font.lfFaceName.substr(0, 31);
    std::unique_ptr<U_FONT, TFreeRecord> font(
        U_FONT_set(Coordinate(Font.lfHeight), Coordinate(Font.lfWidth), Coordinate(Font.lfEscapement),
                   Coordinate(Font.lfOrientation), Coordinate(Font.lfWeight), Font.lfItalic, Font.lfUnderline,
                   Font.lfStrikeOut, Font.lfCharSet, Font.lfOutPrecision, Font.lfClipPrecision,
                   Font.lfQuality, Font.lfPitchAndFamily, face.data()));
    // A null font from the builder means allocation failed; no record is appended and no handle is
    // taken.
    if (!font) throw EOutOfMemory("Out of system resources");
    Append(U_WMRCREATEFONTINDIRECT_set(font.get()));
    return FHandles.Take();
  }

  void SelectObject(uint32_t Handle) override {
    // Handles travel as 16-bit values in the records, so the cast keeps only the low 16 bits of
    // the number.
    Append(U_WMRSELECTOBJECT_set(static_cast<uint16_t>(Handle)));
  }

  void DeleteObject(uint32_t Handle) override {
    Append(U_WMRDELETEOBJECT_set(static_cast<uint16_t>(Handle)));
    FHandles.Release(Handle);
  }

  void SetTextColor(TColor Color) override { Append(U_WMRSETTEXTCOLOR_set(ColorRef(Color))); }
  void SetBkColor(TColor Color) override { Append(U_WMRSETBKCOLOR_set(ColorRef(Color))); }
  void SetBkMode(int Mode) override { Append(U_WMRSETBKMODE_set(static_cast<uint16_t>(Mode))); }
  void SetTextAlign(unsigned Align) override { Append(U_WMRSETTEXTALIGN_set(static_cast<uint16_t>(Align))); }
  void SetRop2(int Rop2) override { Append(U_WMRSETROP2_set(static_cast<uint16_t>(Rop2))); }
  void SaveDC() override { Append(U_WMRSAVEDC_set()); }
  // The argument -1 restores the state saved by the most recent SaveDC.
  void RestoreDC() override { Append(U_WMRRESTOREDC_set(-1)); }
  void IntersectClipRect(const TRect& Rect) override { Append(U_WMRINTERSECTCLIPRECT_set(Rect16(Rect))); }

  void MoveTo(const TPoint& Point) override { Append(U_WMRMOVETO_set(Point16(Point))); }
  void LineTo(const TPoint& Point) override { Append(U_WMRLINETO_set(Point16(Point))); }

  // Points16 keeps at most 32767 points, so the count fits the record's 16-bit field; any further
  // points are dropped.
  void Polyline(const std::vector<TPoint>& Points) override {
    const std::vector<U_POINT16> points = Points16(Points);
    Append(U_WMRPOLYLINE_set(static_cast<uint16_t>(points.size()), points.data()));
  }

  void Polygon(const std::vector<TPoint>& Points) override {
    const std::vector<U_POINT16> points = Points16(Points);
    Append(U_WMRPOLYGON_set(static_cast<uint16_t>(points.size()), points.data()));
  }

  void Rectangle(const TRect& Box) override { Append(U_WMRRECTANGLE_set(Rect16(Box))); }
  void Ellipse(const TRect& Box) override { Append(U_WMRELLIPSE_set(Rect16(Box))); }

  void RoundRect(const TRect& Box, int CornerWidth, int CornerHeight) override {
    Append(U_WMRROUNDRECT_set(Coordinate(CornerWidth), Coordinate(CornerHeight), Rect16(Box)));
  }

  void Arc(TArcKind Kind, const TRect& Box, const TPoint& Start, const TPoint& End) override {
    switch (Kind) {
      case akArc:
        Append(U_WMRARC_set(Point16(Start), Point16(End), Rect16(Box)));
        break;
      case akChord:
        Append(U_WMRCHORD_set(Point16(Start), Point16(End), Rect16(Box)));
        break;
      case akPie:
        Append(U_WMRPIE_set(Point16(Start), Point16(End), Rect16(Box)));
        break;
    }
  }

  // The record takes the corner plus width and height, so a rectangle from (10,20) to (110,70)
  // becomes position (10,20) and size (100,50).
  void PatBlt(const TRect& Rect, uint32_t Rop) override {
    Append(U_WMRPATBLT_set(point16_set(Coordinate(Rect.Left), Coordinate(Rect.Top)),
                           point16_set(Coordinate(Rect.Width()), Coordinate(Rect.Height())), Rop));
  }

  void StretchDib(const TRect& Dest, const TRect& SourceRect, const std::vector<uint8_t>& Dib,
                  uint32_t Rop) override {
    std::vector<uint8_t> dib = Dib;
    const size_t bits = DibBitsOffset(dib);
    int32_t height = 0;
    // Reads the info header's signed height at byte offset 8; a negative height marks a top-down
    // bitmap, so only its magnitude is used.
    std::memcpy(&height, dib.data() + 8, 4);
    // The records count source rows from the bottom of the bitmap.
    const int sourceY = std::abs(height) - SourceRect.Bottom;
    // Example: in a 100-row bitmap a source rectangle from row 10 to row 40 gives sourceY 60 and
    // height 30, the same rows counted from the bottom.
    Append(U_WMRSTRETCHDIB_set(point16_set(Coordinate(Dest.Left), Coordinate(Dest.Top)),
                               point16_set(Coordinate(Dest.Width()), Coordinate(Dest.Height())),
                               point16_set(Coordinate(SourceRect.Left), Coordinate(sourceY)),
                               point16_set(Coordinate(SourceRect.Width()), Coordinate(SourceRect.Height())),
                               U_DIB_RGB_COLORS, Rop, reinterpret_cast<const U_BITMAPINFO*>(dib.data()),
                               static_cast<uint32_t>(dib.size() - bits),
                               reinterpret_cast<const char*>(dib.data() + bits)));
  }

  void TextOut(const TPoint& At, unsigned Options, const TRect* Clip, const std::string& Text,
               const std::vector<int>& Advances) override {
    // The record holds at most 32767 characters.
    const std::string text = Text.substr(0, 32767);
    std::vector<int16_t> dx;
    // One advance per byte of text: missing advances become 0 and extra ones are ignored, so "abc"
    // with advances {7, 8} gives {7, 8, 0}.
    for (size_t i = 0; i < text.size(); ++i) dx.push_back(Coordinate(i < Advances.size() ? Advances[i] : 0));
    // Without a clip rectangle the options are written as 0 and the rectangle as all zeros.
    const unsigned options = Clip ? Options : 0;
    const U_RECT16 clip = Clip ? Rect16(*Clip) : U_RECT16{0, 0, 0, 0};
    Append(U_WMREXTTEXTOUT_set(Point16(At), static_cast<int16_t>(text.size()), static_cast<uint16_t>(options),
                               text.c_str(), dx.data(), clip));
  }

  void SetPixel(const TPoint& Point, TColor Color) override {
    Append(U_WMRSETPIXEL_set(ColorRef(Color), Point16(Point)));
  }

  void FloodFill(const TPoint& Point, TColor Color, bool Surface) override {
    // Surface writes mode 1, filling while the colour matches; otherwise mode 0, filling up to a
    // border of that colour.
    Append(U_WMREXTFLOODFILL_set(Surface ? 1 : 0, ColorRef(Color), Point16(Point)));
  }

  std::vector<uint8_t> Finish(int Width, int Height, const TRect& /*Bounds*/,
                              const std::string& /*CreatedBy*/, const std::string& /*Description*/) override {
    // The end-of-file record joins the drawing records first, so it stays last once the set-up
    // records are put in front; Finish therefore has to come after every drawing call.
    Append(U_WMREOF_set());
    // The placeable header gives the picture's box in pixels; the window set-up repeats it
    // for readers that go by the records.
    U_PAIRF size{static_cast<float>(Width) / UnitsPerInch, static_cast<float>(Height) / UnitsPerInch};
    TRecordPtr header(U_WMRHEADER_set(&size, UnitsPerInch));
    if (!header) throw EOutOfMemory("Out of system resources");
    // Copies the placeable header and the metafile header, which the builder lays out one after
    // the other.
    std::vector<uint8_t> file(header.get(), header.get() + U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER);
    SetPlaceableBox(file, Width, Height);
    // Window origin 0,0 and extent Width by Height under the anisotropic mode map the drawing
    // coordinates onto the picture's box; these records sit between the headers and the drawing
    // and also count toward the largest record.
    for (char* record : {U_WMRSETWINDOWORG_set(point16_set(0, 0)),
                         U_WMRSETWINDOWEXT_set(point16_set(Coordinate(Width), Coordinate(Height))),
                         U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC)}) {
      TRecordPtr owned(record);
      if (!owned) throw EOutOfMemory("Out of system resources");
      const uint32_t size = U_wmr_size(reinterpret_cast<const U_METARECORD*>(owned.get()));
      file.insert(file.end(), owned.get(), owned.get() + size);
      FLargest = std::max(FLargest, size);
    }
    file.insert(file.end(), FRecords.begin(), FRecords.end());
    // Header fields only known now: the file's size and its largest record in 16-bit words,
    // and how many object slots a reader needs.
    uint8_t* metaHeader = file.data() + U_SIZE_WMRPLACEABLE;
    // The size is counted from the metafile header on, leaving out the placeable header: 1000
    // bytes after it give 500 words.
    const uint32_t words = static_cast<uint32_t>((file.size() - U_SIZE_WMRPLACEABLE) / 2);
    const uint32_t largest = FLargest / 2;
    // Capped at 65535, the largest value the 16-bit field holds.
    const uint16_t objects = static_cast<uint16_t>(std::min<uint32_t>(FHandles.TableSize(), UINT16_MAX));
    std::memcpy(metaHeader + offsetof(U_WMRHEADER, Sizew), &words, 4);
    std::memcpy(metaHeader + offsetof(U_WMRHEADER, maxSize), &largest, 4);
    std::memcpy(metaHeader + offsetof(U_WMRHEADER, nObjects), &objects, 2);
    return file;
  }

private:
  // Takes ownership of the builder's buffer, copies its U_wmr_size bytes onto the end of FRecords,
  // updates the largest size and frees the buffer on return.
  void Append(char* Record) {
    TRecordPtr record(Record);
    if (!record) throw EOutOfMemory("Out of system resources");
    const uint32_t size = U_wmr_size(reinterpret_cast<const U_METARECORD*>(record.get()));
    FRecords.insert(FRecords.end(), record.get(), record.get() + size);
    FLargest = std::max(FLargest, size);
  }

  // The box exactly (the builder derives it from inches), and the header's checksum: the
  // exclusive or of its first ten 16-bit words.
  static void SetPlaceableBox(std::vector<uint8_t>& File, int Width, int Height) {
    // The box is written before the checksum is computed, so the sum covers the new values.
    const int16_t box[4] = {0, 0, Coordinate(Width), Coordinate(Height)};
    std::memcpy(File.data() + offsetof(U_WMRPLACEABLE, Dst), box, sizeof(box));
    uint16_t checksum = 0;
    for (size_t i = 0; i < 10; ++i) {
      uint16_t word = 0;
      std::memcpy(&word, File.data() + 2 * i, 2);
      checksum ^= word;
    }
    std::memcpy(File.data() + offsetof(U_WMRPLACEABLE, Checksum), &checksum, 2);
  }

  static std::vector<U_POINT16> Points16(const std::vector<TPoint>& Points) {
    std::vector<U_POINT16> points;
    const size_t count = std::min<size_t>(Points.size(), 32767);
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) points.push_back(Point16(Points[i]));
    return points;
  }

  // Every drawing record, in call order, as one byte stream; Finish puts the headers and set-up
  // records in front of it.
  std::vector<uint8_t> FRecords;
  // Size in bytes of the largest record written so far, drawing and set-up records alike; Finish
  // halves it into words for the header.
  uint32_t FLargest = 0;
  TMetafileHandles FHandles{0};
};

}  // namespace

// The only way to obtain the writer, since the class stays inside this file's unnamed namespace.
std::unique_ptr<TMetafileWriter> CreateWindowsMetafileWriter() {
  return std::make_unique<TWmfWriter>();
}

}  // namespace pagepress
