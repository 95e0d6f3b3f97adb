/*
 * Keeps a metafile as its held record bytes plus two frame sizes: the frame those bytes carry
 * (FDataMMWidth/Height) and the frame asked for (FMMWidth/Height). Bytes compares the two frames
 * and the two format flags to choose among returning the bytes as held, patching an enhanced
 * frame, or re-recording through Converted. TMetafileCanvas turns each drawing call into writer
 * records, using TSelection to skip records for pen, brush, font and modes that are already in
 * effect, and growing FCovered with the area each call draws. Its destructor hands the finished
 * recording to the metafile through TakeRecording, so a metafile's data is complete only once that
 * canvas is gone.
 */
#include "platform/Metafile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/Bitmap.h"
#include "platform/BitmapImage.h"
#include "platform/MetafileGdi.h"
#include "platform/MetafilePlayer.h"
#include "platform/MetafileWriter.h"
#include "platform/QtBridge.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"

namespace pagepress {

namespace {

// A metafile larger than this is not read (no picture needs a gigabyte of records).
constexpr int64_t MaxMetafileBytes = int64_t{1} << 30;
// A recording canvas without a size has the largest picture a metafile coordinate allows.
constexpr int UnsizedExtent = 32767;
constexpr uint32_t GDI_PS_INSIDEFRAME = 6;

// Hundredths of a millimetre to pixels at 96 per inch (2540 hundredths per inch), rounded half
// away from zero: 10583 gives 10583 * 96 / 2540 = 399.99, so 400.
int PixelsOfMM(int MM) {
  return static_cast<int>(std::lround(MM * 96.0 / 2540));
}

// The inverse: 400 pixels give 400 * 2540 / 96 = 10583.3, so 10583, which PixelsOfMM turns back
// into 400.
int MMOfPixels(int Pixels) {
  return static_cast<int>(std::lround(Pixels * 2540.0 / 96));
}

// Orders the corners so that Left <= Right and Top <= Bottom: {10, 5, 2, 8} becomes {2, 5, 10, 8}.
TRect Normalized(const TRect& R) {
  return TRect{std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
               std::max(R.Top, R.Bottom)};
}

// An empty side gives the other unchanged, so the first area added to an empty FCovered becomes
// FCovered itself.
TRect Union(const TRect& A, const TRect& B) {
  if (A.IsEmpty()) return B;
  if (B.IsEmpty()) return A;
  return TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
               std::max(A.Bottom, B.Bottom)};
}

// A copy of Bitmap whose pixels of colour Transparent become Replacement, and (with
// Others) every other pixel becomes Others.
std::unique_ptr<TBitmap> Recoloured(TBitmap* Bitmap, TColor Transparent, TColor Replacement,
                                    std::optional<TColor> Others) {
  // Works on a full-colour copy, so the caller's bitmap stays unchanged.
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(Bitmap);
  copy->SetMonochrome(false);
  QImage& image = copy->Image()->Image;
  // Only the low 24 bits are compared, so a pixel matches the key whatever its alpha; replaced
  // pixels take the full value, alpha included.
  const QRgb key = ColorToQRgb(Transparent) & 0xFFFFFF;
  const QRgb replacement = ColorToQRgb(Replacement);
  const QRgb others = Others ? ColorToQRgb(*Others) : 0;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((row[x] & 0xFFFFFF) == key)
        row[x] = replacement;
      else if (Others)
        row[x] = others;
    }
  }
  return copy;
}

}  // namespace

// ===== TMetafile =====

TMetafile::TMetafile() = default;

TMetafile::~TMetafile() = default;

// Copies every field, both format flags among them; assigning a metafile to itself returns without
// calling Changed.
void TMetafile::Assign(TPersistent* Source) {
  if (!Source) {
    Clear();
    return;
  }
  if (auto* metafile = dynamic_cast<TMetafile*>(Source)) {
    if (metafile == this) return;
    FData = metafile->FData;
    FDataEnhanced = metafile->FDataEnhanced;
    FEnhanced = metafile->FEnhanced;
    FMMWidth = metafile->FMMWidth;
    FMMHeight = metafile->FMMHeight;
    FDataMMWidth = metafile->FDataMMWidth;
    FDataMMHeight = metafile->FDataMMHeight;
    FInch = metafile->FInch;
    FCreatedBy = metafile->FCreatedBy;
    FDescription = metafile->FDescription;
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

// Assign marks the copy as changed; clearing the flag afterwards lets the clone start unmodified.
std::unique_ptr<TGraphic> TMetafile::Clone() const {
  auto copy = std::make_unique<TMetafile>();
  copy->Assign(const_cast<TMetafile*>(this));
  copy->SetModified(false);
  return copy;
}

int TMetafile::Width() const {
  return PixelsOfMM(FMMWidth);
}

int TMetafile::Height() const {
  return PixelsOfMM(FMMHeight);
}

void TMetafile::SetWidth(int Value) {
  SetMMWidth(MMOfPixels(std::max(0, Value)));
}

void TMetafile::SetHeight(int Value) {
  SetMMHeight(MMOfPixels(std::max(0, Value)));
}

// Changing only the requested frame leaves FDataMMWidth as it was, so Bytes then stretches the
// records to the new size.
void TMetafile::SetMMWidth(int Value) {
  if (Value == FMMWidth) return;
  FMMWidth = std::max(0, Value);
  Changed();
}

void TMetafile::SetMMHeight(int Value) {
  if (Value == FMMHeight) return;
  FMMHeight = std::max(0, Value);
  Changed();
}

// FEnhanced and FDataEnhanced are kept, so a cleared picture still saves in the format chosen
// before.
void TMetafile::Clear() {
  FData.clear();
  FMMWidth = FMMHeight = FDataMMWidth = FDataMMHeight = 0;
  FInch = 0;
  FCreatedBy.clear();
  FDescription.clear();
  Changed();
}

// Changes only the format Bytes produces; the held records stay in FDataEnhanced's format until
// they are saved.
void TMetafile::SetEnhanced(bool Value) {
  if (Value == FEnhanced) return;
  FEnhanced = Value;
  Changed();
}

// Both frames are set equal, so Bytes returns the recording untouched unless the requested format
// differs; 96 units per inch matches the canvas's pixel device.
void TMetafile::TakeRecording(std::vector<uint8_t> Data, bool DataEnhanced, int Width, int Height,
                              const std::string& CreatedBy, const std::string& Description) {
  FData = std::move(Data);
  FDataEnhanced = DataEnhanced;
  FMMWidth = FDataMMWidth = MMOfPixels(Width);
  FMMHeight = FDataMMHeight = MMOfPixels(Height);
  FInch = DataEnhanced ? 0 : 96;
  FCreatedBy = CreatedBy;
  FDescription = Description;
  Changed();
}

// No member is assigned until ReadMetafileInfo returns, so a raise from it or from the read leaves
// the picture as it was.
void TMetafile::LoadFromStream(TStream* Stream) {
  const int64_t count = Stream->Size() - Stream->Position();
  if (count <= 0) {
    Clear();
    return;
  }
  if (count > MaxMetafileBytes) throw EInvalidGraphic("Metafile is not valid: larger than any picture");
  std::vector<uint8_t> data(static_cast<size_t>(count));
  Stream->ReadBuffer(data.data(), count);
  const TMetafileInfo info = ReadMetafileInfo(data.data(), data.size());
  FData = std::move(data);
  FDataEnhanced = FEnhanced = info.Enhanced;
  FMMWidth = FDataMMWidth = info.MMWidth;
  FMMHeight = FDataMMHeight = info.MMHeight;
  FInch = info.Inch;
  FCreatedBy = info.CreatedBy;
  FDescription = info.Description;
  Changed();
}

// Example: a Windows metafile loaded at 400 pixels wide and then given SetWidth(800) has FMMWidth
// 21167 against FDataMMWidth 10583, so it is re-recorded; an enhanced one only gets its frame
// rewritten.
std::vector<uint8_t> TMetafile::Bytes() const {
  if (FData.empty()) return {};
  if (FEnhanced != FDataEnhanced) return Converted(FEnhanced);
  if (FEnhanced) return WithFrame();
  const bool resized = FMMWidth != FDataMMWidth || FMMHeight != FDataMMHeight;
  return resized ? Converted(false) : FData;
}

void TMetafile::SaveToStream(TStream* Stream) {
  const std::vector<uint8_t> bytes = Bytes();
  if (!bytes.empty()) Stream->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// Keeps the frame's top-left corner and moves its right and bottom edges: a frame {0, 0, 10583,
// 7938} with FMMWidth 21167 gets right = 21167.
std::vector<uint8_t> TMetafile::WithFrame() const {
  std::vector<uint8_t> data = FData;
  if (FMMWidth == FDataMMWidth && FMMHeight == FDataMMHeight) return data;
  // The frame (hundredths of a millimetre) follows the header's bounds rectangle.
  int32_t frame[4];
  std::memcpy(frame, data.data() + 24, sizeof(frame));
  frame[2] = frame[0] + FMMWidth;
  frame[3] = frame[1] + FMMHeight;
  std::memcpy(data.data() + 24, frame, sizeof(frame));
  return data;
}

// The target's Enhanced is set before the canvas is built, because the canvas chooses its writer
// from it; a size of at least 1 makes the canvas count as sized, so it keeps that size instead of
// using what the drawing covers.
std::vector<uint8_t> TMetafile::Converted(bool ToEnhanced) const {
  TMetafile target;
  target.FEnhanced = ToEnhanced;
  const int width = std::max(1, Width());
  const int height = std::max(1, Height());
  target.SetWidth(width);
  target.SetHeight(height);
  {
    // The inner scope matters: the canvas's destructor fills target.FData, which is read only
    // after it.
    TMetafileCanvas canvas(&target, FCreatedBy, FDescription);
    PlayMetafile(FData.data(), FData.size(), &canvas, TRect{0, 0, width, height});
  }
  return target.FData;
}

void TMetafile::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (FData.empty() || !ACanvas) return;
  PlayMetafile(FData.data(), FData.size(), ACanvas, Rect);
}

// ===== TMetafileCanvas =====

// What the records have created and selected so far. A replaced object is deleted once its
// successor is selected, except while a clipping state is saved: the saved state may name
// it, so it stays to the end of the recording.
struct TMetafileCanvas::TSelection {
  // The last object of a kind that was written: its value, its handle, and whether the current
  // device state still has it selected.
  template <class T>
  struct TSlot {
    std::optional<T> Value;
    uint32_t Handle = 0;
    bool Selected = false;
  };
  TSlot<TMetafileWriterPen> Pen;
  TSlot<TMetafileWriterBrush> Brush;
  TSlot<std::shared_ptr<TLogicalFont>> Font;
  std::optional<TColor> TextColor;
  std::optional<TColor> BkColor;
  std::optional<int> BkMode;
  std::optional<unsigned> TextAlign;
  std::optional<int> Rop2;

  // After RestoreDC the device's selections and modes revert, so none of them is known to be in
  // effect; Value and Handle stay, so an identical object is selected again rather than created
  // again.
  void Forget() {
    Pen.Selected = Brush.Selected = Font.Selected = false;
    TextColor.reset();
    BkColor.reset();
    BkMode.reset();
    TextAlign.reset();
    Rop2.reset();
  }
};

TMetafileCanvas::TMetafileCanvas(TMetafile* AMetafile) : TMetafileCanvas(AMetafile, "", "") {}

// Format and size are read once here; changing the metafile while this canvas lives does not
// affect the recording.
TMetafileCanvas::TMetafileCanvas(TMetafile* AMetafile, const std::string& CreatedBy,
                                 const std::string& Description)
    : FMetafile(AMetafile),
      FWriter(AMetafile->Enhanced() ? CreateEnhancedMetafileWriter() : CreateWindowsMetafileWriter()),
      FEnhanced(AMetafile->Enhanced()),
      FWidth(AMetafile->Width()),
      FHeight(AMetafile->Height()),
      FCreatedBy(CreatedBy),
      FDescription(Description),
      FSelected(std::make_unique<TSelection>()) {
  // Font sizes are measured at the recording device's 96 pixels per inch.
  Font()->SetPixelsPerInch(96);
}

TMetafileCanvas::~TMetafileCanvas() {
  try {
    // Example: with no size set and drawing covering {10, 10, 390, 290}, the picture becomes 390
    // by 290 pixels, measured from (0, 0).
    const bool sized = FWidth > 0 && FHeight > 0;
    const int width = sized ? FWidth : std::max(1, FCovered.Right);
    const int height = sized ? FHeight : std::max(1, FCovered.Bottom);
    const TRect bounds = Normalized(FCovered);
    FMetafile->TakeRecording(FWriter->Finish(width, height, bounds, FCreatedBy, FDescription), FEnhanced,
                             width, height, FCreatedBy, FDescription);
  } catch (const Exception&) {
    // Out of memory while finishing: the metafile keeps what it held.
  }
}

TSize TMetafileCanvas::DeviceSize() const {
  if (FWidth > 0 && FHeight > 0) return TSize{FWidth, FHeight};
  return TSize{UnsizedExtent, UnsizedExtent};
}

void TMetafileCanvas::Cover(const TRect& Area) {
  FCovered = Union(FCovered, Normalized(Area));
}

// ----- State into records -----

void TMetafileCanvas::UseModes() {
  TSelection& s = *FSelected;
  // Writes a mode only when it differs from the last one written or is unknown after Forget, then
  // remembers it.
  const auto use = [](auto& Cached, auto Value, auto&& Write) {
    if (Cached && *Cached == Value) return;
    Write(Value);
    Cached = Value;
  };
  use(s.BkColor, ColorToRGB(BkColor()), [&](TColor c) { FWriter->SetBkColor(c); });
  use(s.BkMode, BkMode(), [&](int m) { FWriter->SetBkMode(m); });
  use(s.TextColor, ColorToRGB(TextColor()), [&](TColor c) { FWriter->SetTextColor(c); });
  // The position is always given with the text: the current position is not used.
  use(s.TextAlign, TextAlign() & ~TA_UPDATECP, [&](unsigned a) { FWriter->SetTextAlign(a); });
  use(s.Rop2, PenModeToRop2(Pen()->Mode()), [&](int r) { FWriter->SetRop2(r); });
}

// Clear and inside-frame styles are mapped explicitly; the remaining canvas styles are passed on
// by their numeric value.
void TMetafileCanvas::UsePen() {
  TMetafileWriterPen pen;
  switch (Pen()->Style()) {
    case psClear:
      pen.Style = GDI_PS_NULL;
      break;
    case psInsideFrame:
      pen.Style = GDI_PS_INSIDEFRAME;
      break;
    default:
      pen.Style = static_cast<uint32_t>(Pen()->Style());
      break;
  }
  pen.Width = Pen()->Width();
  pen.Color = ColorToRGB(Pen()->Color());
  auto& slot = FSelected->Pen;
  // The same pen as the slot's reuses its handle, and is selected again only when a restore has
  // dropped it.
  if (slot.Value && *slot.Value == pen) {
    if (!slot.Selected) FWriter->SelectObject(slot.Handle);
    slot.Selected = true;
    return;
  }
  // The new object is selected before the old one is deleted, so the object being deleted is no
  // longer selected; while a clip state is saved the old one is kept, as TSelection explains.
  const uint32_t handle = FWriter->CreatePen(pen);
  FWriter->SelectObject(handle);
  if (slot.Value && !FClipSaved) FWriter->DeleteObject(slot.Handle);
  slot = {pen, handle, true};
}

void TMetafileCanvas::UseBrushObject(const TMetafileWriterBrush& Brush) {
  auto& slot = FSelected->Brush;
  if (slot.Value && *slot.Value == Brush) {
    if (!slot.Selected) FWriter->SelectObject(slot.Handle);
    slot.Selected = true;
    return;
  }
  const uint32_t handle = FWriter->CreateBrush(Brush);
  FWriter->SelectObject(handle);
  if (slot.Value && !FClipSaved) FWriter->DeleteObject(slot.Handle);
  slot = {Brush, handle, true};
}

// A pattern bitmap takes priority over the brush's style and colour.
void TMetafileCanvas::UseBrush(bool Fill) {
  TMetafileWriterBrush brush;
  if (!Fill) {
    brush.Style = GDI_BS_NULL;
  } else if (TBitmap* pattern = Brush()->Bitmap(); pattern && !pattern->Empty()) {
    brush.Style = GDI_BS_DIBPATTERNPT;
    brush.PatternDib = pattern->SaveToDIB();
  } else {
    brush.Style = BrushStyleToGdi(Brush()->Style(), brush.Hatch);
    brush.Color = ColorToRGB(Brush()->Color());
  }
  UseBrushObject(brush);
}

void TMetafileCanvas::UseFont() {
  const std::shared_ptr<TLogicalFont> font = SelectedFont();
  auto& slot = FSelected->Font;
  // shared_ptr equality compares pointers, so a different font object with the same attributes
  // still writes a new font record.
  if (slot.Value && *slot.Value == font) {
    if (!slot.Selected) FWriter->SelectObject(slot.Handle);
    slot.Selected = true;
    return;
  }
  const uint32_t handle = FWriter->CreateFont(font->LogFont());
  FWriter->SelectObject(handle);
  if (slot.Value && !FClipSaved) FWriter->DeleteObject(slot.Handle);
  slot = {font, handle, true};
}

// The old clip state is restored before a new one is saved, so each clip rectangle intersects the
// unclipped state rather than stacking on the last one.
void TMetafileCanvas::ClipChanged() {
  if (FClipSaved) {
    FWriter->RestoreDC();
    FClipSaved = false;
    FSelected->Forget();
  }
  if (!HasClipRect()) return;
  FWriter->SaveDC();
  FWriter->IntersectClipRect(ClipRect());
  FClipSaved = true;
}

// ----- Figures -----

void TMetafileCanvas::DoLine(const TPoint& From, const TPoint& To) {
  DoPolyline({From, To});
}

// Lines fill nothing, so the brush is not selected; each point widens the covered area by a
// one-pixel box.
void TMetafileCanvas::DoPolyline(const std::vector<TPoint>& Points) {
  UsePen();
  UseModes();
  FWriter->Polyline(Points);
  for (const TPoint& p : Points) Cover(TRect{p.X, p.Y, p.X + 1, p.Y + 1});
}

void TMetafileCanvas::DoPolygon(const std::vector<TPoint>& Points) {
  UsePen();
  UseBrush(true);
  UseModes();
  FWriter->Polygon(Points);
  for (const TPoint& p : Points) Cover(TRect{p.X, p.Y, p.X + 1, p.Y + 1});
}

void TMetafileCanvas::DoRectangle(const TRect& Box) {
  UsePen();
  UseBrush(true);
  UseModes();
  FWriter->Rectangle(Box);
  Cover(Box);
}

void TMetafileCanvas::DoEllipse(const TRect& Box) {
  UsePen();
  UseBrush(true);
  UseModes();
  FWriter->Ellipse(Box);
  Cover(Box);
}

void TMetafileCanvas::DoRoundRect(const TRect& Box, int CornerWidth, int CornerHeight) {
  UsePen();
  UseBrush(true);
  UseModes();
  FWriter->RoundRect(Box, CornerWidth, CornerHeight);
  Cover(Box);
}

// A plain arc fills nothing, so only pies and chords select the brush.
void TMetafileCanvas::DoArc(TArcKind Kind, const TRect& Box, const TPoint& Start, const TPoint& End) {
  UsePen();
  if (Kind != akArc) UseBrush(true);
  UseModes();
  const TMetafileWriter::TArcKind kind = Kind == akPie     ? TMetafileWriter::akPie
                                         : Kind == akChord ? TMetafileWriter::akChord
                                                           : TMetafileWriter::akArc;
  FWriter->Arc(kind, Box, Start, End);
  Cover(Box);
}

// PatBlt paints with the brush alone, so no pen is selected; a solid colour goes through
// UseBrushObject, so repeating a colour reuses its brush.
void TMetafileCanvas::DoFillRect(const TRect& Rect, bool UseCanvasBrush, TColor Color) {
  if (UseCanvasBrush) {
    UseBrush(true);
  } else {
    TMetafileWriterBrush solid;
    solid.Style = GDI_BS_SOLID;
    solid.Color = ColorToRGB(Color);
    UseBrushObject(solid);
  }
  UseModes();
  FWriter->PatBlt(Rect, ROP_PATCOPY);
  Cover(Rect);
}

void TMetafileCanvas::DoInvertFrame(const TRect& /*Rect*/) {}

// The area a flood fill reaches cannot be known here, so nothing is added to the covered area.
void TMetafileCanvas::DoFloodFill(int X, int Y, TColor Color, TFillStyle FillStyle) {
  UseBrush(true);
  UseModes();
  FWriter->FloodFill(TPoint{X, Y}, ColorToRGB(Color), FillStyle == fsSurface);
}

TColor TMetafileCanvas::DoGetPixel(int /*X*/, int /*Y*/) const {
  return -1;
}

void TMetafileCanvas::DoSetPixel(int X, int Y, TColor Color) {
  FWriter->SetPixel(TPoint{X, Y}, ColorToRGB(Color));
  Cover(TRect{X, Y, X + 1, Y + 1});
}

// ----- Pictures -----

void TMetafileCanvas::RecordBitmap(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect,
                                   uint32_t Rop) {
  FWriter->StretchDib(DestRect, SourceRect, Bitmap->SaveToDIB(), Rop);
  Cover(DestRect);
}

// Blackness and whiteness ignore the source, so transparency has no effect on them.
void TMetafileCanvas::DoStretchBitmap(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect,
                                      TCopyMode Mode, TColor TransparentColor) {
  if (!Bitmap || Bitmap->Empty()) return;
  if (TransparentColor == clNone || Mode == cmBlackness || Mode == cmWhiteness) {
    RecordBitmap(DestRect, Bitmap, SourceRect, CopyModeToRop3(Mode));
    return;
  }
  // The formats have no transparent copy every reader knows: the transparent pixels are
  // made neutral for the operation (white for AND, black for OR and XOR), and a plain copy
  // first clears the opaque area through a mask.
  switch (Mode) {
    case cmSrcAnd: {
      const auto neutral = Recoloured(Bitmap, TransparentColor, clWhite, std::nullopt);
      RecordBitmap(DestRect, neutral.get(), SourceRect, ROP_SRCAND);
      break;
    }
    case cmSrcPaint:
    case cmSrcInvert: {
      const auto neutral = Recoloured(Bitmap, TransparentColor, clBlack, std::nullopt);
      RecordBitmap(DestRect, neutral.get(), SourceRect, CopyModeToRop3(Mode));
      break;
    }
    default: {
      // Mask: the key colour becomes white and every other pixel black, so the AND turns the
      // opaque area black and keeps the destination under transparent pixels; the image then has
      // the key colour black, so the OR paints only opaque pixels.
      const auto mask = Recoloured(Bitmap, TransparentColor, clWhite, clBlack);
      RecordBitmap(DestRect, mask.get(), SourceRect, ROP_SRCAND);
      const auto image = Recoloured(Bitmap, TransparentColor, clBlack, std::nullopt);
      RecordBitmap(DestRect, image.get(), SourceRect, ROP_SRCPAINT);
      break;
    }
  }
}

// The source canvas's pixels are copied into a bitmap first, because the recording has to carry
// the pixels themselves.
void TMetafileCanvas::DoCopyRect(const TRect& DestRect, TCanvas* Source, const TRect& SourceRect,
                                 TCopyMode Mode) {
  const TRect source = Normalized(SourceRect);
  if (source.IsEmpty()) return;
  TBitmap pixels(source.Width(), source.Height());
  pixels.Canvas()->CopyRect(TRect{0, 0, source.Width(), source.Height()}, Source, source);
  RecordBitmap(DestRect, &pixels, TRect{0, 0, source.Width(), source.Height()}, CopyModeToRop3(Mode));
}

void TMetafileCanvas::DoBrushCopy(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect,
                                  TColor Color) {
  const TRect source = Normalized(SourceRect);
  if (!Bitmap || source.IsEmpty()) return;
  TBitmap pixels(source.Width(), source.Height());
  // BrushCopy fills the replaced colour with this canvas's brush, so the brush is copied onto the
  // bitmap's canvas; the result is then recorded as a plain copy.
  pixels.Canvas()->Brush()->Assign(Brush());
  pixels.Canvas()->BrushCopy(TRect{0, 0, source.Width(), source.Height()}, Bitmap, source, Color);
  RecordBitmap(DestRect, &pixels, TRect{0, 0, source.Width(), source.Height()}, ROP_SRCCOPY);
}

// ----- Text -----

void TMetafileCanvas::DoTextOut(int X, int Y, unsigned Options, const TRect* Clip, const std::string& Text) {
  UseFont();
  UseModes();
  const std::shared_ptr<TLogicalFont> font = SelectedFont();
  std::vector<int> advances;
  advances.reserve(Text.size());
  // Each char is widened as unsigned, so bytes above 127 give widths from 128 to 255 rather than
  // negative values.
  for (char c : Text) advances.push_back(font->CharWidth(static_cast<uint8_t>(c)));
  FWriter->TextOut(TPoint{X, Y}, Options, Clip, Text, advances);
  // The area the text may cover: its cell, or around the origin when it is turned.
  const TSize extent = font->TextExtent(Text);
  // For turned text the sum of width and height bounds any rotation about the origin: an extent of
  // 100 by 20 covers a box of 120 on each side of (X, Y).
  const int reach = extent.cx + extent.cy;
  if (font->LogFont().lfEscapement != 0) {
    Cover(TRect{X - reach, Y - reach, X + reach, Y + reach});
  } else {
    // Masking with TA_CENTER keeps the horizontal alignment and masking with TA_BASELINE keeps the
    // vertical one: centred text 100 wide at X = 50 starts at 0.
    const unsigned horizontal = TextAlign() & TA_CENTER;
    const int left = horizontal == TA_CENTER ? X - extent.cx / 2 : horizontal == TA_RIGHT ? X - extent.cx : X;
    const unsigned vertical = TextAlign() & TA_BASELINE;
    const int ascent = font->TextMetrics().tmAscent;
    const int top = vertical == TA_BASELINE ? Y - ascent : vertical == TA_BOTTOM ? Y - extent.cy : Y;
    Cover(TRect{left, top, left + extent.cx, top + extent.cy});
  }
  // An opaque clip rectangle is filled with the background, so it is covered as well.
  if (Clip && (Options & ETO_OPAQUE)) Cover(*Clip);
}

}  // namespace pagepress
