// TFilePrinter: the input stream, the header with its printer settings, the job, and the
// records of a page performed through the canvas engine.
#include "stream/VXFPrint.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/VXDevice.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Graphic.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
#include "stream/VXStreamReader.h"

namespace pagepress {

namespace {

// Coordinates beyond any page: a damaged stream may hold anything, the conversion to device
// pixels must stay in range.
constexpr double MaxInches = 100000.0;
// How many times the font fit may shrink a font before it gives up.
constexpr int MaxFontFitSteps = 1000;
// The recorded reference width went through a single: a width within its precision is the
// same width.
constexpr double ReferenceTolerance = 1e-6;

// A missing value reads as 0, a value that is not finite as 0, and anything else is held to
// ±100000 inches: 1e9 becomes 100000.
double Inches(const TStreamRecord& Record, size_t Index) {
  const double value = Index < Record.Singles.size() ? Record.Singles[Index] : 0.0;
  if (!std::isfinite(value)) return 0.0;
  return std::clamp(value, -MaxInches, MaxInches);
}

// An index past the stored integers reads as 0.
int Integer(const TStreamRecord& Record, size_t Index) {
  return Index < Record.Integers.size() ? Record.Integers[Index] : 0;
}

// Any nonzero integer counts as on.
bool Flag(const TStreamRecord& Record, size_t Index = 0) {
  return Integer(Record, Index) != 0;
}

// A stored style value, or Fallback when it lies outside the style's range.
template <typename T>
T Style(int Value, T Last, T Fallback) {
  // Values from 0 to Last are cast as they stand; a negative value or one past Last gives
  // Fallback.
  return Value >= 0 && Value <= static_cast<int>(Last) ? static_cast<T>(Value) : Fallback;
}

// A bitmap is handed over as it is; any other graphic is copied into a new bitmap by Assign and
// then destroyed with Picture.
std::unique_ptr<TBitmap> BitmapOf(std::unique_ptr<TGraphic> Picture) {
  if (!Picture) return nullptr;
  if (auto* bitmap = dynamic_cast<TBitmap*>(Picture.get())) {
    // Released before rewrapping so the same object is never owned by two pointers.
    Picture.release();
    return std::unique_ptr<TBitmap>(bitmap);
  }
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->Assign(Picture.get());
  return bitmap;
}

// The picture of a record; nullptr for a kind no class reads or bytes no class can load (the
// record then draws nothing).
std::unique_ptr<TGraphic> PictureOf(const TStreamRecord& Record) {
  // No graphic in the record means nothing to draw.
  if (!Record.HasGraphic) return nullptr;
  try {
    return CreateStreamGraphic(Record.Graphic);
  } catch (const EAbort&) {
    // A user's abort must still stop the job; other Exception-derived failures while loading only
    // leave the picture out.
    throw;
  } catch (const Exception&) {
    return nullptr;
  }
}

// Shows the busy cursor for a scope.
class TBusyCursor {
public:
  // Popping in the destructor restores the cursor on every way out of the scope, exceptions
  // included.
  TBusyCursor() { Screen->PushCursor(crHourGlass); }
  ~TBusyCursor() { Screen->PopCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace

// Stream coordinates are in inches, hence inch units with a factor of 1.
TFilePrinter::TFilePrinter(TComponent* AOwner) : TCanvasReport(AOwner) {
  SetUnits(unInch);
  SetUnitsFactor(1);
  SetDirectLines(true);
}

TFilePrinter::~TFilePrinter() {
  // FVariables is cleared and CloseInput frees only the reader and a stream opened here; a
  // caller's stream stays.
  FVariables.clear();
  CloseInput();
}

// ===== Properties =====

void TFilePrinter::SetFileName(const std::string& Value) {
  // The unchanged name returns before the printing check, so setting the same name during a job is
  // allowed.
  if (Value == FFileName) return;
  CheckNotPrinting();
  FFileName = Value;
  // With no caller's stream the reader belongs to the old file and is dropped, so the next
  // OpenInput opens the new one.
  if (FStream == nullptr) CloseInput();
}

void TFilePrinter::SetStreamMode(TStreamMode Value) {
  // The printing check comes first, so even setting the same mode during a job raises an error.
  CheckNotPrinting();
  if (Value == FStreamMode) return;
  FStreamMode = Value;
  FStream = nullptr;  // a caller's stream is only forgotten
  CloseInput();
}

// The caller keeps ownership: CloseInput resets only FReader and FOwnStream. The stream is rewound
// so the reader starts at its header.
void TFilePrinter::SetStream(TStream* Value) {
  CheckNotPrinting();
  CloseInput();
  FStream = Value;
  if (FStream != nullptr) FStream->SetPosition(0);
}

// 0 while no reader exists.
int TFilePrinter::Version() const {
  return FReader ? FReader->Version() : 0;
}

int TFilePrinter::PageCount() {
  // Between jobs the count is read on demand; the reader then stays open until a job or CloseInput
  // discards it. During a job, or when opening fails, the last known count is returned.
  if (!FHeaderRead && !Printing() && OpenInput()) ReadHeader();
  return FStreamPageCount;
}

// ===== Input =====

void TFilePrinter::CloseInput() {
  // The reader reads from the owned stream, so it goes first.
  FReader.reset();
  FOwnStream.reset();
  FHeaderRead = false;
}

bool TFilePrinter::OpenInput() {
  // An open reader is reused with its current position.
  if (FReader) {
    return true;
  }
  TStream* input = FStream;
  if (input == nullptr) {
    // In smUser mode only a caller's stream can be read, so its absence is an error.
    if (FStreamMode == smUser) RaiseError(Trans("StreamMode is smUser but Stream is nil"));
    try {
      // Memory mode loads the whole file at once; otherwise the file is read in place while others
      // may only read it.
      if (FStreamMode == smMemory) {
        auto memory = std::make_unique<TMemoryStream>();
        memory->LoadFromFile(FFileName);
        FOwnStream = std::move(memory);
      } else {
        FOwnStream = std::make_unique<TFileStream>(FFileName, fmOpenRead | fmShareDenyWrite);
      }
    } catch (const EStreamError&) {
      FOwnStream.reset();
      ShowError(Trans("Error initializing input stream ") + "\"" + FFileName + "\"");
      return false;
    }
    input = FOwnStream.get();
  }
  FReader = std::make_unique<TPageStreamReader>(input);
  FHeaderRead = false;
  return true;
}

void TFilePrinter::ReadHeader() {
  // Remembered so a header read in the middle of reading returns the reader to where it was.
  const int64_t position = FReader->Position();
  const TStreamHeader& header = FReader->ReadHeader();
  SetTitle(header.Title);
  // A negative page count in the header counts as 0.
  FStreamPageCount = std::max(0, header.PageCount);
  SetPageCount(FStreamPageCount);
  FPageWidth = header.PageWidth;
  FPageHeight = header.PageHeight;
  ApplyStreamSettings();
  // An empty name leaves the current output file name as it was.
  if (!header.OutputFileName.empty()) SetOutputFileName(header.OutputFileName);
  FHeaderRead = true;
  // Reading the page count between jobs leaves a stream where it was.
  if (position != 0) FReader->Seek(position);
}

void TFilePrinter::ApplyStreamSettings() {
  const TStreamHeader& header = FReader->Header();
  // Without printers neither orientation nor paper settings can be applied.
  if (NoPrinters()) return;
  // 1 means landscape; any other value portrait.
  SetOrientation(header.Orientation == 1 ? poLandScape : poPortrait);
  ApplyOrientation();
  TVXBaseDevice* device = Device();
  TDevMode* devMode = device->DevMode();
  // Without a DevMode only the orientation is applied.
  if (devMode == nullptr) return;
  // Bin, collate, duplex and copies are skipped when FIgnoreStreamSettings is set; the paper size
  // below is always applied.
  if (!FIgnoreStreamSettings) {
    devMode->dmDefaultSource = static_cast<int16_t>(header.Bin);
    // Collate and duplex are read only from streams of version 2000 or later.
    if (FReader->Version() >= 2000) {
      devMode->dmCollate = header.Collate != 0 ? 1 : 0;
      // Values up to 2 are stored one higher; larger values leave the device's duplex setting.
      if (header.Duplex <= 2) devMode->dmDuplex = static_cast<int16_t>(header.Duplex + 1);
    }
    // A count outside 1..MaxCopies leaves the device's copy count.
    if (header.Copies >= 1 && header.Copies <= device->MaxCopies())
      devMode->dmCopies = static_cast<int16_t>(header.Copies);
  }
  devMode->dmPaperSize = static_cast<int16_t>(header.PaperSize);
  // Negative paper dimensions are written as 0.
  devMode->dmPaperWidth = static_cast<int16_t>(std::max(0, header.PaperWidth));
  devMode->dmPaperLength = static_cast<int16_t>(std::max(0, header.PaperLength));
  // The device is told once after all fields are written.
  device->DevModeChanged();
}

// ===== The job =====

void TFilePrinter::Execute() {
  // Page 0 to 0 with 0 copies means all pages with the header's copy count.
  ExecuteCustom(0, 0, 0);
}

void TFilePrinter::BeginJob() {
  ExecuteCustom(0, 0, 0);
}

// ExecuteCustom ends its own job, so nothing remains to do here.
void TFilePrinter::EndJob() {}

void TFilePrinter::ExecuteCustom(int First, int Last, int Copies) {
  FHeaderRead = false;
  if (PrinterMissing()) {
    ReportNoPrinters();
    return;
  }
  CheckNotPrinting();
  SetReportDateTime(Now());
  // 2 means no orientation change is pending; EndOfPage applies any other value.
  FPendingOrientation = 2;
  TBusyCursor busy;
  // Every job reads its stream from the start.
  FReader.reset();
  if (!OpenInput()) return;
  try {
    ReadHeader();
    if (Copies > 0) SetCopies(Copies);
    SetCurrentPage(0);
    ResetPageMetrics();
  } catch (...) {
    // A header that fails to read closes the input before the error passes on.
    CloseInput();
    throw;
  }
  TVXBaseDevice* device = Device();
  try {
    device->SetTitle(Title());
    SetAborted(false);
    SetDestinations(TOutputKinds{0, 1, 2, 3, 4});
    device->BeginDoc();
    AttachCanvasFont();
    SetPrinting(true);
    ResetState();
    const int count = FStreamPageCount;
    // Example with 10 pages: 0 and 0 print 1 to 10, 3 and 12 print 3 to 10, 3 and 5 print 3 to 5.
    const int first = First <= 0 ? 1 : First;
    const int last = Last < 1 || Last >= count ? count : Last;
    // An R anywhere in the page selection, in either case, prints the same range from last to
    // first.
    if (UpperCase(PageSelection()).find('R') != std::string::npos) {
      for (int n = last; n >= first; --n) PrintPage(n);
    } else {
      for (int n = first; n <= last; ++n) PrintPage(n);
    }
  } catch (...) {
    // An abort the user asked for prints what was drawn; a failure prints nothing.
    bool userAbort = false;
    // Rethrowing inside the handler tells a user's abort from any other failure.
    try {
      throw;
    } catch (const EAbort&) {
      userAbort = true;
    } catch (...) {
    }
    // Taken after the inner handler has finished, so it is the exception this outer handler
    // caught.
    const std::exception_ptr failure = std::current_exception();
    try {
      // A failure while finishing is dropped so the original exception is the one passed on.
      FinishJob(!userAbort);
    } catch (...) {
    }
    std::rethrow_exception(failure);
  }
  // Normal end: the document is ended, not aborted.
  FinishJob(false);
}

void TFilePrinter::FinishJob(bool Failed) {
  std::exception_ptr failure;
  TVXBaseDevice* device = Device();
  // A device failure is held until the canvas font, caches and input are cleaned up, then
  // rethrown.
  try {
    // Only a document the device still has open is ended or aborted.
    if (device->Printing()) {
      if (Failed) {
        device->AbortDoc();
      } else {
        device->EndDoc();
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  DetachCanvasFont();
  ClearFontCache();
  ClearPendingLines();
  // The stream is read again by the next job; only a caller's stream stays.
  CloseInput();
  SetPrinting(false);
  if (failure) std::rethrow_exception(failure);
}

void TFilePrinter::PrintPage(int N) {
  // A page outside the selection, or any page after an abort, is still read and its records
  // performed; NewPageOutput is told whether it is output.
  SetSkipPage(!(PageInRange(N) && !Aborted()));
  Device()->NewPageOutput(!SkipPage());
  LoadDeviceMetrics();
  // Processes pending messages so the application stays responsive between pages.
  Application->ProcessMessages();
  // The page's number is current while it is drawn: its macros and the status line show it.
  SetCurrentPage(N);
  DrawPage(N);
  Application->ProcessMessages();
}

void TFilePrinter::GotoPage(int N) {
  // A page that carries its own size replaces the size for this page and the following ones, until
  // another page sets one.
  const TPageHeader& page = FReader->GotoPage(N);
  if (page.HasSize) {
    FPageWidth = page.PageWidth;
    FPageHeight = page.PageHeight;
  }
}

void TFilePrinter::DrawPage(int N) {
  GotoPage(N);
  UpdateStatus();
  TStreamRecord record;
  try {
    while (FReader->ReadRecord(record)) PerformRecord(record);
  } catch (const EPagePress&) {
    // A code the format does not know: the stream is damaged from here on.
    AbortReport();
    throw;
  }
  // Reached only when the whole page was read, so a pending orientation is not applied after a
  // failure.
  EndOfPage();
}

void TFilePrinter::EndOfPage() {
  // 2 is the value for no pending change; 1 applies landscape and any other value portrait.
  if (FPendingOrientation == 2) return;
  SetOrientation(FPendingOrientation == 1 ? poLandScape : poPortrait);
  ApplyOrientation();
  // Reset so the change applies once.
  FPendingOrientation = 2;
}

// ===== Variables =====

void TFilePrinter::SetVariable(const std::string& Name, const std::string& Value) {
  // Keyed by the upper-cased name, so names match in any case: "Total" then "TOTAL" leave one
  // entry with the later value; the name as last given is kept with it.
  FVariables[AnsiUpperCase(Name)] = {Name, Value};
}

std::string TFilePrinter::VariableValue(const std::string& Name) {
  const auto hit = FVariables.find(AnsiUpperCase(Name));
  // An unknown name reads as the empty string.
  return hit == FVariables.end() ? std::string() : hit->second.second;
}

std::string TFilePrinter::Expanded(const std::string& Text) {
  std::string text = Text;
  // Works on a copy, leaving the record's text as recorded.
  ExpandMacros(text);
  return text;
}

// ===== Records =====

void TFilePrinter::PerformRecord(const TStreamRecord& Record) {
  const uint8_t code = Record.Code;
  switch (code) {
    case pcTextRect:
    case pcPrintCenter:
    case pcPrintLeft:
    case pcPrintRight:
    case pcPrintBlockOld:
    case pcPrintBlock:
    case pcTextBKMode:
    case pcBKColor:
      PerformText(Record);
      return;
    case pcBrushCopy:
    case pcDraw:
    case pcStretchDraw:
    case pcPrintBitmap:
    case pcPrintBitmapRect:
    case pcPrintImageRect:
    case pcBitmapMode:
      PerformPicture(Record);
      return;
    case pcBrush:
    case pcBrushColor:
    case pcBrushStyle:
    case pcBrushBitmap:
      PerformBrush(Record);
      return;
    case pcPen:
    case pcPenColor:
    case pcPenMode:
    case pcPenStyle:
    case pcPenWidth:
      PerformPen(Record);
      return;
    case pcPrintData:
      // The text is sent with its macros expanded.
      PrintData(Expanded(Record.Text));
      return;
    case pcPrintDataStream:
      // The recorded bytes, exactly as many as recorded: none for a length of 0.
      if (!Record.Data.empty()) {
        TMemoryStream data;
        // The bytes are copied into a stream and rewound so PrintDataStream reads them from the
        // start.
        data.WriteBuffer(Record.Data.data(), static_cast<int64_t>(Record.Data.size()));
        data.SetPosition(0);
        PrintDataStream(&data, data.Size());
      }
      return;
    case pcFrameMode:
      // Only the low byte of the stored value is kept.
      SetFrameMode(static_cast<uint8_t>(Integer(Record, 0)));
      return;
    case pcVariable:
      SetVariable(Record.Text, Record.Value.Value);
      return;
    case pcLineMetrics:
      // The three values are read as inches, so damaged ones are held in range like any
      // coordinate.
      SetLineMetrics(Inches(Record, 0), Inches(Record, 1), Inches(Record, 2));
      return;
    case pcPreviewOnly:
      PreviewOnly();
      return;
    case pcPrinterOnly:
      PrinterOnly();
      return;
    case pcAllDestinations:
      AllDestinations();
      return;
    case pcOrientation:
      // Takes effect when the page ends.
      FPendingOrientation = static_cast<uint8_t>(Integer(Record, 0));
      return;
    case pcSelectBin:
      // The bin name is expanded like printed text.
      SelectBin(Expanded(Record.Text));
      return;
    case pcScaleX:
    case pcScaleY:
    case pcCopyRect:
      // The scales are informational (coordinates are scaled already); a recorded CopyRect
      // has no canvas to copy from.
      return;
    default:
      break;
  }
  // The font codes form one block from pcFont to pcFontCharset; every other code goes to
  // PerformShape, whose default ignores codes it does not handle.
  if (code >= pcFont && code <= pcFontCharset) {
    PerformFont(Record);
  } else {
    PerformShape(Record);
  }
}

void TFilePrinter::PerformText(const TStreamRecord& Record) {
  switch (Record.Code) {
    case pcTextRect: {
      // The rectangle's corners become device pixels; the two values that follow are passed on in
      // inches.
      const TRect rect{XInchToDevice(Inches(Record, 0)), YInchToDevice(Inches(Record, 1)),
                       XInchToDevice(Inches(Record, 2)), YInchToDevice(Inches(Record, 3))};
      DrawTextRect(rect, Inches(Record, 4), Inches(Record, 5), Expanded(Record.Text));
      return;
    }
    case pcPrintCenter:
      // The baseline is set before the text so the line is placed on it.
      SetBaseline(Inches(Record, 0));
      DevicePrintCenter(Expanded(Record.Text), Inches(Record, 1));
      return;
    case pcPrintLeft:
      SetBaseline(Inches(Record, 0));
      DevicePrintLeft(Expanded(Record.Text), Inches(Record, 1));
      return;
    case pcPrintRight:
      SetBaseline(Inches(Record, 0));
      DevicePrintRight(Expanded(Record.Text), Inches(Record, 1));
      return;
    case pcPrintBlockOld:
    case pcPrintBlock:
      SetBaseline(Inches(Record, 0));
      DevicePrintBlock(Expanded(Record.Text), Inches(Record, 1), Inches(Record, 2));
      return;
    case pcTextBKMode:
      // 0 is transparent; any other value opaque.
      SetTextBKMode(Integer(Record, 0) == 0 ? bkTransparent : bkOpaque);
      return;
    case pcBKColor:
      SetBKColor(Integer(Record, 0));
      return;
    default:
      return;
  }
}

void TFilePrinter::PerformShape(const TStreamRecord& Record) {
  // Point i is stored as singles 2i and 2i+1: point 2 is singles 4 and 5.
  const auto x = [&Record](size_t Point) { return Inches(Record, 2 * Point); };
  const auto y = [&Record](size_t Point) { return Inches(Record, 2 * Point + 1); };
  const auto rect = [&]() {
    // The rectangle spans the first two points, in device pixels.
    return TRect{XInchToDevice(x(0)), YInchToDevice(y(0)), XInchToDevice(x(1)), YInchToDevice(y(1))};
  };
  switch (Record.Code) {
    case pcArc:
      Arc(x(0), y(0), x(1), y(1), x(2), y(2), x(3), y(3));
      return;
    case pcChord:
      Chord(x(0), y(0), x(1), y(1), x(2), y(2), x(3), y(3));
      return;
    case pcPie:
      Pie(x(0), y(0), x(1), y(1), x(2), y(2), x(3), y(3));
      return;
    case pcDrawFocusRect:
      DrawFocusRect(rect());
      return;
    case pcFillRect:
      FillRect(rect());
      return;
    case pcFrameRect:
      FrameRect(rect());
      return;
    case pcEllipse:
      Ellipse(x(0), y(0), x(1), y(1));
      return;
    case pcRectangle:
      Rectangle(x(0), y(0), x(1), y(1));
      return;
    case pcTabRectangle:
      TabRectangle(x(0), y(0), x(1), y(1));
      return;
    case pcRoundRect:
      RoundRect(x(0), y(0), x(1), y(1), x(2), y(2));
      return;
    case pcFloodFill:
      // The colour is integer 0; any fill type other than fsBorder fills the surface.
      FloodFill(x(0), y(0), Integer(Record, 0), Integer(Record, 1) == fsBorder ? fsBorder : fsSurface);
      return;
    case pcLineTo:
      LineTo(x(0), y(0));
      return;
    case pcMoveTo:
      MoveTo(x(0), y(0));
      return;
    case pcPolygon:
    case pcPolyline: {
      std::vector<TPoint> points;
      // Coordinates past the stored singles read as 0 through Inches.
      for (size_t i = 0; i < Record.PointCount(); ++i)
        points.push_back(TPoint{XInchToDevice(x(i)), YInchToDevice(y(i))});
      if (Record.Code == pcPolygon) {
        Polygon(points);
      } else {
        Polyline(points);
      }
      return;
    }
    default:
      return;
  }
}

void TFilePrinter::PerformPicture(const TStreamRecord& Record) {
  // Four singles from First on make one rectangle in device pixels.
  const auto device = [&](size_t First) {
    return TRect{XInchToDevice(Inches(Record, First)), YInchToDevice(Inches(Record, First + 1)),
                 XInchToDevice(Inches(Record, First + 2)), YInchToDevice(Inches(Record, First + 3))};
  };
  switch (Record.Code) {
    case pcBitmapMode:
      SetBitmapRasterMode(static_cast<uint8_t>(Integer(Record, 0)));
      return;
    case pcBrushCopy:
      // The destination rectangle is singles 0 to 3, the source singles 4 to 7, and integer 0 the
      // colour.
      if (std::unique_ptr<TBitmap> bitmap = BitmapOf(PictureOf(Record)))
        BrushCopy(device(0), bitmap.get(), device(4), Integer(Record, 0));
      return;
    case pcDraw:
      // A record whose picture cannot be loaded draws nothing.
      if (std::unique_ptr<TGraphic> picture = PictureOf(Record))
        Draw(Inches(Record, 0), Inches(Record, 1), picture.get());
      return;
    case pcStretchDraw:
      if (std::unique_ptr<TGraphic> picture = PictureOf(Record)) StretchDraw(device(0), picture.get());
      return;
    case pcPrintBitmap:
      if (std::unique_ptr<TBitmap> bitmap = BitmapOf(PictureOf(Record)))
        PrintBitmap(Inches(Record, 0), Inches(Record, 1), Inches(Record, 2), Inches(Record, 3), bitmap.get());
      return;
    case pcPrintBitmapRect:
      if (std::unique_ptr<TBitmap> bitmap = BitmapOf(PictureOf(Record)))
        PrintBitmapRect(Inches(Record, 0), Inches(Record, 1), Inches(Record, 2), Inches(Record, 3),
                        bitmap.get());
      return;
    case pcPrintImageRect: {
      TMemoryStream image;
      // With no recorded bytes an empty stream is still passed on, together with the record's
      // text.
      if (!Record.Data.empty())
        image.WriteBuffer(Record.Data.data(), static_cast<int64_t>(Record.Data.size()));
      image.SetPosition(0);
      PrintImageRect(Inches(Record, 0), Inches(Record, 1), Inches(Record, 2), Inches(Record, 3), &image,
                     Record.Text);
      return;
    }
    default:
      return;
  }
}

void TFilePrinter::PerformBrush(const TStreamRecord& Record) {
  TBrush* brush = Canvas()->Brush();
  switch (Record.Code) {
    case pcBrush: {
      // The colour first: giving a colour turns a clear brush solid.
      brush->SetColor(Integer(Record, 0));
      // A style outside the brush styles falls back to solid.
      brush->SetStyle(Style(Integer(Record, 1), bsDiagCross, bsSolid));
      // A pattern is loaded only when flag 2 is set; otherwise the brush's pattern is cleared.
      std::unique_ptr<TBitmap> pattern = Flag(Record, 2) ? BitmapOf(PictureOf(Record)) : nullptr;
      brush->SetBitmap(pattern.get());
      return;
    }
    case pcBrushColor:
      // The pattern is cleared before the colour so the colour takes effect.
      brush->SetBitmap(nullptr);
      brush->SetColor(Integer(Record, 0));
      return;
    case pcBrushStyle:
      brush->SetStyle(Style(Integer(Record, 0), bsDiagCross, bsSolid));
      return;
    case pcBrushBitmap: {
      // Flag 0 is the recording's "pattern off": the pattern goes.
      std::unique_ptr<TBitmap> pattern = Flag(Record) ? BitmapOf(PictureOf(Record)) : nullptr;
      brush->SetBitmap(pattern.get());
      return;
    }
    default:
      return;
  }
}

void TFilePrinter::PerformPen(const TStreamRecord& Record) {
  TPen* pen = Canvas()->Pen();
  // Inches become device pixels at the current scale and zoom, both divided out by 10000. Example:
  // 96 dpi, 0.02 inches, ScaleX 100 and zoom 50 give 0.96, a width of 1.
  const auto width = [this](double Inches) {
    return static_cast<int>(std::nearbyint(DeviceXDPI() * Inches * ScaleX() * ZoomPercent() / 10000.0));
  };
  switch (Record.Code) {
    case pcPen:
      pen->SetColor(Integer(Record, 0));
      pen->SetMode(Style(Integer(Record, 1), pmNotXor, pmCopy));
      pen->SetStyle(Style(Integer(Record, 2), psInsideFrame, psSolid));
      pen->SetWidth(width(Inches(Record, 0)));
      return;
    case pcPenColor:
      pen->SetColor(Integer(Record, 0));
      return;
    case pcPenMode:
      pen->SetMode(Style(Integer(Record, 0), pmNotXor, pmCopy));
      return;
    case pcPenStyle:
      pen->SetStyle(Style(Integer(Record, 0), psInsideFrame, psSolid));
      return;
    case pcPenWidth:
      pen->SetWidth(width(Inches(Record, 0)));
      return;
    default:
      return;
  }
}

void TFilePrinter::PerformFont(const TStreamRecord& Record) {
  // Read once for all the on/off codes below.
  const bool on = Flag(Record);
  switch (Record.Code) {
    case pcFont: {
      // Starts from the current font so fields not set here keep their values.
      TFontRecord font = FontRecord();
      font.Name = Record.Text;
      font.Color = Integer(Record, 0);
      font.Pitch = static_cast<uint8_t>(Style(Integer(Record, 1), fpFixed, fpDefault));
      font.Charset = static_cast<uint8_t>(Integer(Record, 2));
      font.Height = Inches(Record, 0);
      // Points are 72 to the inch: a height of 1/6 inch is a 12-point font.
      font.Size = font.Height * 72.0;
      font.Bold = Flag(Record, 3);
      font.Italic = Flag(Record, 4);
      font.Underline = Flag(Record, 5);
      font.Strikeout = Flag(Record, 6);
      // Rotation is reduced modulo 360: 450 becomes 90, while -90 stays -90.
      font.Rotation = Integer(Record, 7) % 360;
      SetFontRecord(font);
      RefreshFontMetrics();
      return;
    }
    case pcFontName:
      SetFontName(Record.Text);
      return;
    case pcFontColor:
      SetFontColor(Integer(Record, 0));
      return;
    case pcFontPitch:
      SetFontPitch(Style(Integer(Record, 0), fpFixed, fpDefault));
      return;
    case pcFontHeight:
      // From StreamVersionPageSize on, a font height carries the recorded reference width and is
      // fitted to it.
      if (Reader()->Version() >= StreamVersionPageSize) {
        FitFontHeight(Inches(Record, 0), Inches(Record, 1));
      } else {
        SetFontHeight(Inches(Record, 0));
      }
      return;
    case pcFontBold:
      SetBold(on);
      return;
    case pcFontUnderline:
      SetUnderline(on);
      return;
    case pcFontItalic:
      SetItalic(on);
      return;
    case pcFontStrikeOut:
      SetStrikeout(on);
      return;
    case pcFontSuperscript:
      SetSuperscript(on);
      return;
    case pcFontSubscript:
      SetSubscript(on);
      return;
    case pcFontRotation:
      SetFontRotation(Integer(Record, 0));
      return;
    case pcFontAlign:
      // Alignments below 0 or above 2 are held to the nearest end.
      SetFontAlign(static_cast<uint8_t>(std::clamp(Integer(Record, 0), 0, 2)));
      return;
    case pcFontCharset:
      SetFontCharset(static_cast<TFontCharset>(Integer(Record, 0)));
      return;
    default:
      return;
  }
}

// A device that draws a font wider than the recording's gets the font smaller, 1.1 pixels at
// a time, until the reference text fits its recorded width again, or back at the recorded
// height when shrinking stops helping.
void TFilePrinter::FitFontHeight(double Height, double ReferenceWidth) {
  SetFontHeight(Height);
  RefreshFontMetrics();
  // Without a positive reference width the recorded height stands.
  if (!(ReferenceWidth > 0)) return;
  // The 1.1-pixel step is in pixels at the current zoom. Example: 96 dpi at 100 % gives 96 per
  // inch, so 16 pixels (1/6 inch) shrink to 14.9, about 0.155 inch.
  const double pixelsPerInch = DeviceYDPI() * ZoomPercent() / 100.0;
  // The width is brought back to 100 % so it compares with the recorded width at any zoom.
  const auto measure = [this] { return EngineTextWidth(FontReferenceText) * 100.0 / ZoomPercent(); };
  // Example: a reference width of 2.0 allows up to 2.0 + 2e-6 + 1e-6.
  const double limit = ReferenceWidth * (1.0 + ReferenceTolerance) + ReferenceTolerance;
  double width = measure();
  // Shrinking stops once the text fits or after MaxFontFitSteps steps.
  for (int step = 0; width > limit && step < MaxFontFitSteps; ++step) {
    SetFontHeight((FontHeight() * pixelsPerInch - 1.1) / pixelsPerInch);
    RefreshFontMetrics();
    const double previous = width;
    width = measure();
    // A step that does not narrow the text means shrinking no longer helps, so the recorded height
    // is set back.
    if (width >= previous) {
      SetFontHeight(Height);
      RefreshFontMetrics();
      return;
    }
  }
}

}  // namespace pagepress
