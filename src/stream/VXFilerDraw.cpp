// TReportFiler: drawing operations as records, pictures and the graphic registry.
#include <algorithm>
#include <climits>

#include "platform/Bitmap.h"
#include "platform/Forms.h"
#include "platform/Icon.h"
#include "platform/Stream.h"
#include "stream/VXFiler.h"
#include "stream/VXFilerScope.h"

namespace pagepress {

namespace {

// Raw data goes into the stream in blocks of this size.
constexpr int64_t DataBlockSize = 4096;

// Checks by dynamic type first, so a TBitmap or TIcon subclass records as its base kind; only a
// graphic whose ClassName() is exactly "TMetafile" records as a metafile.
uint8_t GraphicKind(const TGraphic* Graphic) {
  if (dynamic_cast<const TBitmap*>(Graphic) != nullptr) return gkBitmap;
  if (dynamic_cast<const TIcon*>(Graphic) != nullptr) return gkIcon;
  if (Graphic->ClassName() == "TMetafile") return gkMetafile;
  // Readers know only the three kinds: everything else is recorded as a bitmap.
  return gkBitmap;
}

// A graphic saves itself in its own format unless it fell back to gkBitmap without being a
// TBitmap. In that case it is copied into a temporary TBitmap through Assign, so the saved bytes
// are in the format the kind byte announces.
std::vector<uint8_t> GraphicBytes(TGraphic* Graphic, uint8_t Kind) {
  TMemoryStream data;
  const bool native = Kind != gkBitmap || dynamic_cast<TBitmap*>(Graphic) != nullptr;
  if (native) {
    Graphic->SaveToStream(&data);
  } else {
    TBitmap bitmap;
    bitmap.Assign(Graphic);
    bitmap.SaveToStream(&data);
  }
  // The bytes are copied out because the memory stream is destroyed when the function returns.
  const auto* bytes = data.Memory();
  return std::vector<uint8_t>(bytes, bytes + data.Size());
}

}  // namespace

// ===== Recording =====

bool TReportFiler::CanRecord() {
  // All four conditions must hold. FMeasuring is set by TMeasuringScope while text is measured, so
  // engine calls made only to measure leave the stream untouched.
  return Printing() && FPageOpen && !FMeasuring && !OutputSuppressed();
}

// CheckPrinting runs before the conditions are tested; the setters that record after their base
// behaviour call CanRecord directly and skip that check.
bool TReportFiler::Recording() {
  CheckPrinting();
  return CanRecord();
}

// Each record ends by letting the application handle its pending messages.
void TReportFiler::Recorded() {
  Application->ProcessMessages();
}

// Units become inches, the origin is added, then the horizontal scale percentage applies. Example:
// X of 1 inch, origin 0.5 inch, ScaleX 200 gives (1 + 0.5) * 200 / 100 = 3.0.
double TReportFiler::StreamX(double X) {
  return (XUnitsToInch(X) + XUnitsToInch(OriginX())) * ScaleX() / 100.0;
}

double TReportFiler::StreamY(double Y) {
  return (YUnitsToInch(Y) + YUnitsToInch(OriginY())) * ScaleY() / 100.0;
}

// X is already in inches here, so only the origin is converted.
double TReportFiler::InchStreamX(double X) {
  return (X + XUnitsToInch(OriginX())) * ScaleX() / 100.0;
}

void TReportFiler::WriteUnitPoint(double X, double Y) {
  FWriter->WritePoint(StreamX(X), StreamY(Y));
}

// Device pixels are turned back into units so that the rectangle gets the same origin and scale as
// any unit point: top-left first, then bottom-right.
void TReportFiler::WriteDeviceRect(const TRect& Rect) {
  WriteUnitPoint(XDeviceToUnits(Rect.Left), YDeviceToUnits(Rect.Top));
  WriteUnitPoint(XDeviceToUnits(Rect.Right), YDeviceToUnits(Rect.Bottom));
}

// One code byte, then the coordinates taken in pairs. A trailing unpaired value is not written,
// and an empty list gives the code byte alone.
void TReportFiler::WriteShape(uint8_t Code, const std::vector<double>& Coordinates) {
  if (!Recording()) return;
  FWriter->WriteByte(Code);
  for (size_t i = 0; i + 1 < Coordinates.size(); i += 2) WriteUnitPoint(Coordinates[i], Coordinates[i + 1]);
  Recorded();
}

// ===== Shapes =====

void TReportFiler::Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                       double Y4) {
  // The shape methods differ only in their code byte and in the number of points passed to
  // WriteShape.
  WriteShape(pcArc, {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}

void TReportFiler::Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                         double Y4) {
  WriteShape(pcChord, {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}

void TReportFiler::Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                       double Y4) {
  WriteShape(pcPie, {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}

void TReportFiler::Ellipse(double X1, double Y1, double X2, double Y2) {
  WriteShape(pcEllipse, {X1, Y1, X2, Y2});
}

void TReportFiler::Rectangle(double X1, double Y1, double X2, double Y2) {
  WriteShape(pcRectangle, {X1, Y1, X2, Y2});
}

void TReportFiler::TabRectangle(double X1, double Y1, double X2, double Y2) {
  WriteShape(pcTabRectangle, {X1, Y1, X2, Y2});
}

void TReportFiler::RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  if (!Recording()) return;
  FWriter->WriteByte(pcRoundRect);
  WriteUnitPoint(X1, Y1);
  WriteUnitPoint(X2, Y2);
  // The corner is a size, not a position: no origin and no scale.
  FWriter->WriteSingle(XUnitsToInch(X3), srLength);
  FWriter->WriteSingle(YUnitsToInch(Y3), srLength);
  Recorded();
}

void TReportFiler::FloodFill(double X, double Y, TColor Color, TFillStyle FillStyle) {
  if (!Recording()) return;
  FWriter->WriteByte(pcFloodFill);
  WriteUnitPoint(X, Y);
  FWriter->WriteInt32(Color);
  FWriter->WriteInt32(static_cast<int32_t>(FillStyle));
  Recorded();
}

// The last line point is set even when no record is written, so that the next LineTo knows where
// its piece starts.
void TReportFiler::MoveTo(double X, double Y) {
  if (!Recording()) return;
  if (DirectLines()) {
    FWriter->WriteByte(pcMoveTo);
    WriteUnitPoint(X, Y);
    Recorded();
  }
  SetLastLinePoint(X, Y);
}

void TReportFiler::LineTo(double X, double Y) {
  if (!Recording()) return;
  if (DirectLines()) {
    SetLastLinePoint(X, Y);
  } else {
    // The start is read before CollectLine runs. The origin is taken off because WriteUnitPoint
    // adds it again.
    const double fromX = LastLineX() - OriginX();
    const double fromY = LastLineY() - OriginY();
    // Level and upright pieces wait for the page end, merged with their neighbours.
    if (CollectLine(X, Y)) return;
    // A piece that is not collected gets its own MoveTo, since the stream's pen position may not
    // be this piece's start.
    FWriter->WriteByte(pcMoveTo);
    WriteUnitPoint(fromX, fromY);
  }
  FWriter->WriteByte(pcLineTo);
  WriteUnitPoint(X, Y);
  Recorded();
}

// ===== Device rectangles and points =====

void TReportFiler::DrawFocusRect(const TRect& Rect) {
  if (!Recording()) return;
  FWriter->WriteByte(pcDrawFocusRect);
  WriteDeviceRect(Rect);
  Recorded();
}

void TReportFiler::FillRect(const TRect& Rect) {
  if (!Recording()) return;
  FWriter->WriteByte(pcFillRect);
  WriteDeviceRect(Rect);
  Recorded();
}

void TReportFiler::FrameRect(const TRect& Rect) {
  if (!Recording()) return;
  FWriter->WriteByte(pcFrameRect);
  WriteDeviceRect(Rect);
  Recorded();
}

// No record is written for an empty list. The count field holds n - 1, so 32768 points store 32767
// and pass, while 32769 points raise the error before the code byte is written.
void TReportFiler::WritePoints(uint8_t Code, const std::vector<TPoint>& Points) {
  if (!Recording() || Points.empty()) return;
  // The index of the last point is a 16-bit field.
  if (Points.size() - 1 > static_cast<size_t>(INT16_MAX)) {
    RaiseError(Trans("Too many points for one polygon in a page stream."));
  }
  FWriter->WriteByte(Code);
  FWriter->WriteInt16(static_cast<int16_t>(Points.size() - 1));
  for (const TPoint& point : Points) WriteUnitPoint(XDeviceToUnits(point.X), YDeviceToUnits(point.Y));
  Recorded();
}

void TReportFiler::Polygon(const std::vector<TPoint>& Points) {
  WritePoints(pcPolygon, Points);
}

void TReportFiler::Polyline(const std::vector<TPoint>& Points) {
  WritePoints(pcPolyline, Points);
}

// Always raises; nothing is recorded.
void TReportFiler::CopyRect(const TRect& /*DestRect*/, TCanvas* /*SourceCanvas*/,
                            const TRect& /*SourceRect*/) {
  RaiseError(Trans("CopyRect() not supported in file mode."));
}

// ===== Pictures =====

bool TReportFiler::RecordingGraphic() {
  // Like Recording, except that a refusal also clears the picture bookkeeping below.
  if (Recording()) return true;
  // The picture is not in the stream: registering "the picture written last" must not
  // pick an older one, and a reuse meant for this picture is used up.
  FLastGraphicOffset = 0;
  FPendingReuse = 0;
  return false;
}

// Either a reference to an earlier picture or the full data is written. Either way
// FLastGraphicOffset names what this record uses, so a RegisterGraphic call right after the
// drawing stores it. The reference carries the current graphic's kind.
void TReportFiler::WriteGraphic(TGraphic* Graphic) {
  const uint8_t kind = GraphicKind(Graphic);
  if (FPendingReuse != 0) {
    FLastGraphicOffset = FPendingReuse;
    FWriter->WriteGraphicReference(kind, FPendingReuse);
    // The pending reuse applies to one picture only.
    FPendingReuse = 0;
    return;
  }
  // The Size field follows the kind byte.
  FLastGraphicOffset = StreamOffset(FWriter->WritePosition() + 1);
  FWriter->WriteGraphicData(kind, GraphicBytes(Graphic, kind));
}

void TReportFiler::Draw(double X, double Y, TGraphic* Graphic) {
  // A null graphic returns before RecordingGraphic, so the last-graphic offset and any pending
  // reuse stay as they were.
  if (Graphic == nullptr || !RecordingGraphic()) return;
  FWriter->WriteByte(pcDraw);
  // The picture follows the code byte directly, ahead of the position it is drawn at.
  WriteGraphic(Graphic);
  WriteUnitPoint(X, Y);
  Recorded();
}

void TReportFiler::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (Graphic == nullptr || !RecordingGraphic()) return;
  FWriter->WriteByte(pcStretchDraw);
  WriteGraphic(Graphic);
  WriteDeviceRect(Rect);
  Recorded();
}

void TReportFiler::BrushCopy(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect, TColor Color) {
  if (Bitmap == nullptr || !RecordingGraphic()) return;
  FWriter->WriteByte(pcBrushCopy);
  WriteGraphic(Bitmap);
  WriteDeviceRect(DestRect);
  WriteDeviceRect(SourceRect);
  FWriter->WriteInt32(Color);
  Recorded();
}

void TReportFiler::PrintBitmap(double X, double Y, double ScaleX, double ScaleY, TBitmap* Bitmap) {
  if (Bitmap == nullptr || !RecordingGraphic()) return;
  // The bitmap pictures are preceded by a bitmap mode record with the value 0.
  FWriter->WriteByte(pcBitmapMode);
  FWriter->WriteByte(0);
  FWriter->WriteByte(pcPrintBitmap);
  WriteGraphic(Bitmap);
  WriteUnitPoint(X, Y);
  FWriter->WriteSingle(ScaleX, srPictureScale);
  FWriter->WriteSingle(ScaleY, srPictureScale);
  Recorded();
}

void TReportFiler::PrintBitmapRect(double X1, double Y1, double X2, double Y2, TBitmap* Bitmap) {
  if (Bitmap == nullptr || !RecordingGraphic()) return;
  FWriter->WriteByte(pcBitmapMode);
  FWriter->WriteByte(0);
  FWriter->WriteByte(pcPrintBitmapRect);
  WriteGraphic(Bitmap);
  WriteUnitPoint(X1, Y1);
  WriteUnitPoint(X2, Y2);
  Recorded();
}

void TReportFiler::PrintImageRect(double X1, double Y1, double X2, double Y2, TStream* ImageStream,
                                  const std::string& ImageType) {
  // Length is what is left from the current position to the end, and is never negative. This
  // checks Recording, not RecordingGraphic, so it leaves the graphic registry alone.
  if (ImageStream == nullptr || !Recording()) return;
  const int64_t length = std::max<int64_t>(0, ImageStream->Size() - ImageStream->Position());
  FWriter->WriteByte(pcBitmapMode);
  FWriter->WriteByte(0);
  FWriter->WriteByte(pcPrintImageRect);
  FWriter->WriteInt32(StreamOffset(length));
  std::vector<uint8_t> block;
  // The data is copied in blocks of DataBlockSize. Example: 10000 bytes go as 4096, 4096 and 1808.
  for (int64_t left = length; left > 0;) {
    block.resize(static_cast<size_t>(std::min(left, DataBlockSize)));
    ImageStream->ReadBuffer(block.data(), static_cast<int64_t>(block.size()));
    FWriter->WriteBytes(block.data(), block.size());
    left -= static_cast<int64_t>(block.size());
  }
  // The image type follows the raw bytes.
  FWriter->WriteString(LimitStreamText(ImageType));
  WriteUnitPoint(X1, Y1);
  WriteUnitPoint(X2, Y2);
  Recorded();
}

// ===== Raw data =====

void TReportFiler::PrintData(const std::string& Value) {
  // An empty value writes no record, yet Recorded is still called.
  if (!Recording()) return;
  // A string holds at most MaxStreamString bytes: longer data takes several records.
  for (size_t start = 0; start < Value.size(); start += MaxStreamString) {
    FWriter->WriteByte(pcPrintData);
    FWriter->WriteString(Value.substr(start, MaxStreamString));
  }
  Recorded();
}

void TReportFiler::PrintDataStream(TStream* Stream, int64_t Length) {
  if (Stream == nullptr || !Recording()) return;
  // The record holds the count of the bytes that follow it, whatever the caller asked for.
  const int64_t available = std::max<int64_t>(0, Stream->Size() - Stream->Position());
  // Length of zero or less means the rest of the stream; a larger length is cut to what is there.
  // Example: with 100 bytes left, 0 or 250 gives 100 and 40 gives 40.
  const int64_t count = Length <= 0 ? available : std::min(Length, available);
  FWriter->WriteByte(pcPrintDataStream);
  FWriter->WriteInt32(StreamOffset(count));
  std::vector<uint8_t> block;
  for (int64_t left = count; left > 0;) {
    block.resize(static_cast<size_t>(std::min(left, DataBlockSize)));
    Stream->ReadBuffer(block.data(), static_cast<int64_t>(block.size()));
    FWriter->WriteBytes(block.data(), block.size());
    left -= static_cast<int64_t>(block.size());
  }
  Recorded();
}

// ===== Graphic registry =====

void TReportFiler::CheckGraphicIndex(int Index, const char* Operation) {
  CheckPrinting();
  if (Index < 1 || Index > GraphicSlots) {
    RaiseError(Trans(std::string(Operation) + ": Index must be between 1 and ") +
               std::to_string(GraphicSlots));
  }
}

void TReportFiler::RegisterGraphic(int Index) {
  CheckGraphicIndex(Index, "RegisterGraphic");
  // If the last picture was not recorded, FLastGraphicOffset is 0, and the slot is emptied.
  FGraphicSlots[Index - 1] = FLastGraphicOffset;
}

void TReportFiler::ReuseGraphic(int Index) {
  CheckGraphicIndex(Index, "ReuseGraphic");
  // An empty slot leaves the next picture a data record: a reference to offset 0 could not
  // be read back.
  FPendingReuse = FGraphicSlots[Index - 1];
}

void TReportFiler::UnregisterGraphic(int Index) {
  CheckGraphicIndex(Index, "UnregisterGraphic");
  // A later ReuseGraphic on this slot sets no reuse.
  FGraphicSlots[Index - 1] = 0;
}

}  // namespace pagepress
