// Enhanced metafile records built with libUEMF's record builders. The reference device is a
// screen of 96 pixels per inch; logical units are its pixels (the MM_TEXT mapping).
#include <uemf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/AnsiCodePage.h"
#include "platform/Exceptions.h"
#include "platform/MetafileGdi.h"
#include "platform/MetafileWriter.h"

namespace pagepress {

namespace {

// A virtual screen of 20 by 20 inches at 96 pixels per inch: 1920 pixels are exactly 508 mm.
constexpr int32_t ReferencePixels = 1920;
constexpr int32_t ReferenceMillimetres = 508;

// The record builders' buffers are released with std::free through TRecordPtr, so each one is
// freed even when Append or the code after a builder throws.
struct TFreeRecord {
  void operator()(char* Record) const { std::free(Record); }
};
using TRecordPtr = std::unique_ptr<char, TFreeRecord>;

U_POINTL PointL(const TPoint& P) {
  return U_POINTL{P.X, P.Y};
}

U_RECTL RectL(const TRect& R) {
  return U_RECTL{R.Left, R.Top, R.Right, R.Bottom};
}

// Only the red, green and blue parts of Color are kept, packed by colorref3_set.
U_COLORREF ColorRef(TColor Color) {
  return colorref3_set(GetRValue(Color), GetGValue(Color), GetBValue(Color));
}

// Each byte is mapped through AnsiCharToUnicode to exactly one UTF-16 unit, so the result has as
// many units as Text has bytes. No terminating zero is added; callers append one where a record
// needs it.
std::vector<uint16_t> Utf16Of(const std::string& Text) {
  std::vector<uint16_t> units;
  units.reserve(Text.size());
  for (char c : Text) units.push_back(static_cast<uint16_t>(AnsiCharToUnicode(static_cast<uint8_t>(c))));
  return units;
}

// Each drawing call appends one finished record to FRecords and counts it. Finish must come last:
// it adds the end-of-file record and then puts the header in front, because the header holds the
// total byte size, the record count and the handle-table size, which are known only then.
class TEmfWriter : public TMetafileWriter {
public:
  uint32_t CreatePen(const TMetafileWriterPen& Pen) override {
    // The handle is taken before the record is built because the record carries it as the object's
    // index.
    const uint32_t handle = FHandles.Take();
    // The pen width goes into the x part of the point; the y part is 0.
    U_LOGPEN pen = logpen_set(Pen.Style, point_set(Pen.Width, 0), ColorRef(Pen.Color));
    Append(U_EMRCREATEPEN_set(handle, pen));
    return handle;
  }

  uint32_t CreateBrush(const TMetafileWriterBrush& Brush) override {
    const uint32_t handle = FHandles.Take();
    // A non-empty pattern DIB makes a DIB pattern brush; otherwise the style, colour and hatch
    // make an indirect brush.
    if (!Brush.PatternDib.empty()) {
      // The header and colour table come before this offset and the pixel bits after it, so the
      // builder gets the BITMAPINFO part and a bits size of dib.size() - bits.
      const size_t bits = DibBitsOffset(Brush.PatternDib);
      std::vector<uint8_t> dib = Brush.PatternDib;
      Append(U_EMRCREATEDIBPATTERNBRUSHPT_set(
          handle, U_DIB_RGB_COLORS, reinterpret_cast<PU_BITMAPINFO>(dib.data()),
          static_cast<uint32_t>(dib.size() - bits), reinterpret_cast<const char*>(dib.data() + bits)));
    } else {
      Append(U_EMRCREATEBRUSHINDIRECT_set(
          handle, logbrush_set(Brush.Style, ColorRef(Brush.Color), static_cast<int32_t>(Brush.Hatch))));
    }
    return handle;
  }

  uint32_t CreateFont(const TLogFont& Font) override {
    const uint32_t handle = FHandles.Take();
    // Cut to U_LF_FACESIZE - 1 bytes, which Utf16Of turns into as many units, so the appended zero
    // still fits in the fixed face-name field.
    std::vector<uint16_t> face = Utf16Of(Font.lfFaceName.substr(0, U_LF_FACESIZE - 1));
    face.push_back(0);
    const U_LOGFONT logFont =
        logfont_set(Font.lfHeight, Font.lfWidth, Font.lfEscapement, Font.lfOrientation, Font.lfWeight,
                    Font.lfItalic, Font.lfUnderline, Font.lfStrikeOut, Font.lfCharSet, Font.lfOutPrecision,
                    Font.lfClipPrecision, Font.lfQuality, Font.lfPitchAndFamily, face.data());
    Append(U_EMREXTCREATEFONTINDIRECTW_set(handle, reinterpret_cast<const char*>(&logFont), nullptr));
    return handle;
  }

  void SelectObject(uint32_t Handle) override { Append(U_EMRSELECTOBJECT_set(Handle)); }

  void DeleteObject(uint32_t Handle) override {
    // The delete record is written before the handle goes back to FHandles, so a reused index
    // never refers to an object that is still alive in the record stream.
    Append(U_EMRDELETEOBJECT_set(Handle));
    FHandles.Release(Handle);
  }

  void SetTextColor(TColor Color) override { Append(U_EMRSETTEXTCOLOR_set(ColorRef(Color))); }
  void SetBkColor(TColor Color) override { Append(U_EMRSETBKCOLOR_set(ColorRef(Color))); }
  void SetBkMode(int Mode) override { Append(U_EMRSETBKMODE_set(static_cast<uint32_t>(Mode))); }
  void SetTextAlign(unsigned Align) override { Append(U_EMRSETTEXTALIGN_set(Align)); }
  void SetRop2(int Rop2) override { Append(U_EMRSETROP2_set(static_cast<uint32_t>(Rop2))); }
  void SaveDC() override { Append(U_EMRSAVEDC_set()); }
  // -1 restores the state saved by the most recent SaveDC.
  void RestoreDC() override { Append(U_EMRRESTOREDC_set(-1)); }
  void IntersectClipRect(const TRect& Rect) override { Append(U_EMRINTERSECTCLIPRECT_set(RectL(Rect))); }

  void MoveTo(const TPoint& Point) override { Append(U_EMRMOVETOEX_set(PointL(Point))); }
  void LineTo(const TPoint& Point) override { Append(U_EMRLINETO_set(PointL(Point))); }

  void Polyline(const std::vector<TPoint>& Points) override {
    const std::vector<U_POINTL> points = PointsL(Points);
    // BoundsOf reads Points.front(), so Points must not be empty.
    Append(U_EMRPOLYLINE_set(BoundsOf(Points), static_cast<uint32_t>(points.size()), points.data()));
  }

  void Polygon(const std::vector<TPoint>& Points) override {
    const std::vector<U_POINTL> points = PointsL(Points);
    Append(U_EMRPOLYGON_set(BoundsOf(Points), static_cast<uint32_t>(points.size()), points.data()));
  }

  void Rectangle(const TRect& Box) override { Append(U_EMRRECTANGLE_set(RectL(Box))); }
  void Ellipse(const TRect& Box) override { Append(U_EMRELLIPSE_set(RectL(Box))); }

  void RoundRect(const TRect& Box, int CornerWidth, int CornerHeight) override {
    Append(U_EMRROUNDRECT_set(RectL(Box), sizel_set(CornerWidth, CornerHeight)));
  }

  void Arc(TArcKind Kind, const TRect& Box, const TPoint& Start, const TPoint& End) override {
    // A Kind outside these three cases appends nothing.
    switch (Kind) {
      case akArc:
        Append(U_EMRARC_set(RectL(Box), PointL(Start), PointL(End)));
        break;
      case akChord:
        Append(U_EMRCHORD_set(RectL(Box), PointL(Start), PointL(End)));
        break;
      case akPie:
        Append(U_EMRPIE_set(RectL(Box), PointL(Start), PointL(End)));
        break;
    }
  }

  void PatBlt(const TRect& Rect, uint32_t Rop) override {
    const U_XFORM identity = xform_set(1, 0, 0, 1, 0, 0);
    // A pattern blit is a BITBLT without a source: no bitmap and a size of 0. The identity
    // transform and the black background only fill the source fields, so Rop alone decides what is
    // drawn into Width by Height pixels at Left, Top.
    Append(U_EMRBITBLT_set(InclusiveBounds(Rect), point32_set(Rect.Left, Rect.Top),
                           point32_set(Rect.Width(), Rect.Height()), point32_set(0, 0), identity,
                           colorref3_set(0, 0, 0), U_DIB_RGB_COLORS, Rop, nullptr, 0, nullptr));
  }

  void StretchDib(const TRect& Dest, const TRect& SourceRect, const std::vector<uint8_t>& Dib,
                  uint32_t Rop) override {
    std::vector<uint8_t> dib = Dib;
    const size_t bits = DibBitsOffset(dib);
    int32_t height = 0;
    // Bytes 8..11 of the BITMAPINFOHEADER hold the height, after the 4-byte size and the 4-byte
    // width; the height is negative for top-down bitmaps, hence the abs below.
    std::memcpy(&height, dib.data() + 8, 4);
    // The records count source rows from the bottom of the bitmap.
    const int32_t sourceY = std::abs(height) - SourceRect.Bottom;
    // For a bitmap 100 rows high and SourceRect rows 10..30, sourceY is 100 - 30 = 70.
    Append(U_EMRSTRETCHDIBITS_set(
        InclusiveBounds(Dest), point32_set(Dest.Left, Dest.Top), point32_set(Dest.Width(), Dest.Height()),
        point32_set(SourceRect.Left, sourceY), point32_set(SourceRect.Width(), SourceRect.Height()),
        U_DIB_RGB_COLORS, Rop, reinterpret_cast<PU_BITMAPINFO>(dib.data()),
        static_cast<uint32_t>(dib.size() - bits), reinterpret_cast<char*>(dib.data() + bits)));
  }

  void TextOut(const TPoint& At, unsigned Options, const TRect* Clip, const std::string& Text,
               const std::vector<int>& Advances) override {
    std::vector<uint16_t> text = Utf16Of(Text);
    std::vector<uint32_t> dx(Advances.begin(), Advances.end());
    // Missing advances become 0 and extra ones are dropped, so dx has exactly one entry per
    // character.
    dx.resize(text.size(), 0);
    // {0, 0, -1, -1} stands for no clip rectangle.
    const U_RECTL clip = Clip ? RectL(*Clip) : U_RECTL{0, 0, -1, -1};
    // The 2 is the size of one UTF-16 unit in bytes.
    TRecordPtr body(emrtext_set(PointL(At), static_cast<U_NUM_STR>(text.size()), 2, text.data(), Options,
                                clip, dx.data()));
    if (!body) throw EOutOfMemory("Out of system resources");
    // The record bounds are left as {0, 0, -1, -1}, in compatible graphics mode with both scale
    // factors 0; the text block built above is passed in as its body.
    Append(U_EMREXTTEXTOUTW_set(U_RECTL{0, 0, -1, -1}, U_GM_COMPATIBLE, 0, 0,
                                reinterpret_cast<PU_EMRTEXT>(body.get())));
  }

  void SetPixel(const TPoint& Point, TColor Color) override {
    Append(U_EMRSETPIXELV_set(PointL(Point), ColorRef(Color)));
  }

  void FloodFill(const TPoint& Point, TColor Color, bool Surface) override {
    // With Surface set, the fill covers the area that has Color; otherwise it fills up to a border
    // of Color.
    Append(U_EMREXTFLOODFILL_set(PointL(Point), ColorRef(Color),
                                 Surface ? U_FLOODFILLSURFACE : U_FLOODFILLBORDER));
  }

  std::vector<uint8_t> Finish(int Width, int Height, const TRect& Bounds, const std::string& CreatedBy,
                              const std::string& Description) override {
    EMFTRACK track{};
    // The end-of-file record, with no palette, goes in first, so FRecordCount already counts it
    // when the header is patched.
    Append(U_EMREOF_set(0, nullptr, &track));
    // The description is "CreatedBy\0Description\0\0"; none when both are empty.
    std::vector<uint16_t> description;
    // With CreatedBy "A" and Description "B", the description is the units A, 0, B, 0, 0: five in
    // all.
    if (!CreatedBy.empty() || !Description.empty()) {
      description = Utf16Of(CreatedBy);
      description.push_back(0);
      const std::vector<uint16_t> second = Utf16Of(Description);
      description.insert(description.end(), second.begin(), second.end());
      description.push_back(0);
      description.push_back(0);
    }
    // The frame, in hundredths of a millimetre, is the picture's size; the bounds, in
    // reference pixels, what the drawing covers (both inclusive).
    const U_RECTL frame{0, 0, static_cast<int32_t>(std::lround(Width * 2540.0 / 96)),
                        static_cast<int32_t>(std::lround(Height * 2540.0 / 96))};
    // Empty Bounds fall back to the whole picture, 0..Width-1 by 0..Height-1; a zero size gives
    // {0, 0, 0, 0}.
    const U_RECTL bounds = Bounds.IsEmpty() ? U_RECTL{0, 0, std::max(0, Width - 1), std::max(0, Height - 1)}
                                            : InclusiveBounds(Bounds);
    // The header is built with its counts left open; the fields are patched below once the whole
    // file has been assembled.
    TRecordPtr header(U_EMRHEADER_set(bounds, frame, nullptr, static_cast<U_CBSTR>(description.size()),
                                      description.empty() ? nullptr : description.data(),
                                      sizel_set(ReferencePixels, ReferencePixels),
                                      sizel_set(ReferenceMillimetres, ReferenceMillimetres), 0));
    if (!header) throw EOutOfMemory("Out of system resources");
    U_EMRHEADER fields;
    std::memcpy(&fields, header.get(), sizeof(fields));
    // The header is copied with its own nSize, which includes the description, and the records
    // follow it.
    std::vector<uint8_t> file(header.get(), header.get() + fields.emr.nSize);
    file.insert(file.end(), FRecords.begin(), FRecords.end());
    fields.nBytes = static_cast<uint32_t>(file.size());
    // The header itself counts as a record, in addition to every appended one.
    fields.nRecords = FRecordCount + 1;
    // The table size is capped at the largest 16-bit value.
    fields.nHandles = static_cast<uint16_t>(std::min<uint32_t>(FHandles.TableSize(), UINT16_MAX));
    fields.nPalEntries = 0;
    // The patched fields are written back over the start of the header inside the file.
    std::memcpy(file.data(), &fields, sizeof(fields));
    return file;
  }

private:
  // Takes ownership of a builder's result; a null result means the builder could not allocate
  // memory.
  void Append(char* Record) {
    TRecordPtr record(Record);
    if (!record) throw EOutOfMemory("Out of system resources");
    uint32_t size = 0;
    // Bytes 4..7 of every record, after the 4-byte type, hold its total size, and exactly that
    // many bytes are copied.
    std::memcpy(&size, record.get() + 4, 4);
    FRecords.insert(FRecords.end(), record.get(), record.get() + size);
    ++FRecordCount;
  }

  static std::vector<U_POINTL> PointsL(const std::vector<TPoint>& Points) {
    std::vector<U_POINTL> points;
    points.reserve(Points.size());
    for (const TPoint& p : Points) points.push_back(PointL(p));
    return points;
  }

  static U_RECTL BoundsOf(const std::vector<TPoint>& Points) {
    // Each point counts as a one-pixel cell, so the box starts as the first point's cell and then
    // grows to cover all the others. Points (2,3) and (5,1) give {2, 1, 6, 4}, which
    // InclusiveBounds turns into {2, 1, 5, 3}.
    TRect r{Points.front().X, Points.front().Y, Points.front().X + 1, Points.front().Y + 1};
    for (const TPoint& p : Points) {
      r.Left = std::min(r.Left, p.X);
      r.Top = std::min(r.Top, p.Y);
      r.Right = std::max(r.Right, p.X + 1);
      r.Bottom = std::max(r.Bottom, p.Y + 1);
    }
    return InclusiveBounds(r);
  }

  static U_RECTL InclusiveBounds(const TRect& R) {
    // The corners are ordered and the far edges made inclusive: {10, 20, 0, 5} gives {0, 5, 9,
    // 19}. A rectangle with Left equal to Right gives a Right of Left - 1.
    return U_RECTL{std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right) - 1,
                   std::max(R.Top, R.Bottom) - 1};
  }

  // The bytes of every record appended since construction, in call order and without the header.
  std::vector<uint8_t> FRecords;
  // Counts the records in FRecords; Finish adds one for the header.
  uint32_t FRecordCount = 0;
  // Hands out and takes back the object indices used by the create, select and delete records; its
  // table size goes into the header.
  TMetafileHandles FHandles{1};
};

}  // namespace

// Each call gives a new writer with no records and no objects.
std::unique_ptr<TMetafileWriter> CreateEnhancedMetafileWriter() {
  return std::make_unique<TEmfWriter>();
}

}  // namespace pagepress
