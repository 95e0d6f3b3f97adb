/*
 * Drives one print job through Qt. The first StartPage opens a QPrinter that writes PDF into a
 * temporary file, and each page points the shared TPrinterCanvas at the QPainter. Finish ends the
 * painter and sends the raw bytes and the PDF to the queue, or into one output file. Finish and
 * Abort both pass through Close, which sets FClosed, so the destructor aborts only a document that
 * was neither finished nor aborted.
 */
#include "platform/PrintDocument.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <utility>

#include "platform/FileUtils.h"
#include "platform/PrinterCanvas.h"
#include "platform/QtBridge.h"

namespace pagepress {

namespace {

// Tenths of a millimetre become millimetres. The size stays upright and the orientation turns it,
// with no minimum margins.
QPageLayout LayoutOf(const TPrintPageFormat& Format) {
  const QPageSize size(QSizeF(Format.Width / 10.0, Format.Length / 10.0), QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  const QMarginsF margins(Format.MarginLeft / 10.0, Format.MarginTop / 10.0, Format.MarginRight / 10.0,
                          Format.MarginBottom / 10.0);
  return QPageLayout(size, Format.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                     QPageLayout::Millimeter, QMarginsF());
}

// The printable area in device pixels.
TSize PrintableOf(const TPrintPageFormat& Format) {
  // An inch is 254 tenths of a millimetre. Letter paper with no margins at 300 dpi gives 2159 /
  // 254 * 300 = 2550 by 3300 pixels, truncated toward zero.
  const bool turned = Format.Landscape;
  const double width = (turned ? Format.Length : Format.Width) - Format.MarginLeft - Format.MarginRight;
  const double length = (turned ? Format.Width : Format.Length) - Format.MarginTop - Format.MarginBottom;
  return TSize{static_cast<int>(width / 254.0 * Format.XDPI), static_cast<int>(length / 254.0 * Format.YDPI)};
}

// Removes a file when it goes out of scope.
class TTempFileGuard {
public:
  explicit TTempFileGuard(std::string FileName) : FFileName(std::move(FileName)) {}
  ~TTempFileGuard() {
    // An empty name, as when no page was ever started, removes nothing.
    if (!FFileName.empty()) DeleteFile(FFileName);
  }
  TTempFileGuard(const TTempFileGuard&) = delete;
  TTempFileGuard& operator=(const TTempFileGuard&) = delete;

private:
  std::string FFileName;
};

}  // namespace

// Painter is declared after Printer, so it is destroyed first.
struct TPrintDocument::TQtPrinter {
  QPrinter Printer{QPrinter::HighResolution};
  QPainter Painter;
};

TPrintDocument::TPrintDocument(TPrinterCanvas* Canvas, TPrintJobOptions Options, std::string OutputFileName)
    : FCanvas(Canvas), FOptions(std::move(Options)), FOutputFileName(std::move(OutputFileName)) {}

TPrintDocument::~TPrintDocument() {
  if (!FClosed) Abort();
}

void TPrintDocument::OpenPrinter(const TPrintPageFormat& Format) {
  EnsureGuiApplication();
  // The name is kept before the painter starts, so an Abort from the destructor can still remove
  // the file when begin fails.
  FTempFileName = GetTempFileName(GetTempPath(), "PPD");
  FPrinter = std::make_unique<TQtPrinter>();
  QPrinter& printer = FPrinter->Printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(FileNameToQString(FTempFileName));
  printer.setResolution(Format.XDPI);
  printer.setDocName(AnsiToQString(FOptions.Title));
  printer.setCreator(QStringLiteral("PagePress"));
  printer.setPageLayout(LayoutOf(Format));
  if (!FPrinter->Painter.begin(&printer)) {
    throw EPrinter("Cannot write the print document " + FTempFileName + " for printer " + FOptions.Queue);
  }
}

void TPrintDocument::StartPage(const TPrintPageFormat& Format) {
  if (FPageOpen) EndPage();
  if (!FPrinter) {
    OpenPrinter(Format);
  } else {
    // Each later page takes its own format before the page break.
    FPrinter->Printer.setPageLayout(LayoutOf(Format));
    FPrinter->Printer.newPage();
  }
  QPainter& painter = FPrinter->Painter;
  // One painter unit is one device pixel on both axes.
  painter.resetTransform();
  // The printer runs at XDPI on both axes, so y is stretched by XDPI / YDPI. At 600 by 300 dpi,
  // one vertical device pixel is two printer units.
  painter.scale(1.0, static_cast<double>(Format.XDPI) / Format.YDPI);
  FCanvas->SetDevice(Format.XDPI, Format.YDPI, PrintableOf(Format));
  FCanvas->ResetDrawCount();
  FCanvas->SetPainter(&painter);
  FPageOpen = true;
  ++FPageCount;
}

void TPrintDocument::EndPage() {
  if (!FPageOpen) return;
  // The page's count is added before the painter is detached; Finish uses the sum to tell drawn
  // pages from blank ones.
  FDrawn += FCanvas->DrawCount();
  FCanvas->ResetDrawCount();
  FCanvas->SetPainter(nullptr);
  FPageOpen = false;
}

void TPrintDocument::AddRawData(const void* Buffer, size_t Length) {
  const auto* bytes = static_cast<const uint8_t*>(Buffer);
  FRawData.insert(FRawData.end(), bytes, bytes + Length);
}

void TPrintDocument::Close() {
  EndPage();
  // Ending the painter completes the temporary PDF.
  if (FPrinter && FPrinter->Painter.isActive()) FPrinter->Painter.end();
  FClosed = true;
}

void TPrintDocument::Finish() {
  Close();
  // Declared after Close, so the temporary file is removed on return and also when WriteOutputFile
  // or a submit throws.
  TTempFileGuard temp(FTempFileName);
  // Pages nobody drew on next to raw data are the raw data's carrier, not a document.
  const bool withPages = FPageCount > 0 && (FDrawn > 0 || FRawData.empty());
  if (!FOutputFileName.empty()) {
    WriteOutputFile(withPages);
    return;
  }
  if (!FRawData.empty()) SubmitRawJob(FOptions, FRawData);
  if (withPages) SubmitPrintFile(FOptions, FTempFileName);
}

void TPrintDocument::WriteOutputFile(bool WithPages) {
  // Written beside the target and renamed over it when complete: a failure keeps the old file.
  QSaveFile output(FileNameToQString(FOutputFileName));
  // When any step fails, commit is skipped and QSaveFile discards the unfinished file when it is
  // destroyed.
  bool written = output.open(QIODevice::WriteOnly);
  if (written && !FRawData.empty()) {
    written = output.write(reinterpret_cast<const char*>(FRawData.data()),
                           static_cast<qint64>(FRawData.size())) == static_cast<qint64>(FRawData.size());
  }
  if (written && WithPages) {
    QFile pages(FileNameToQString(FTempFileName));
    written = pages.open(QIODevice::ReadOnly);
    if (written) {
      const QByteArray bytes = pages.readAll();
      written = output.write(bytes) == bytes.size();
    }
  }
  if (!written || !output.commit()) {
    throw EPrinter("Cannot write the printer output file " + FOutputFileName + ": " +
                   output.errorString().toStdString());
  }
}

void TPrintDocument::Abort() {
  Close();
  // The name is cleared so a later Abort deletes nothing.
  if (!FTempFileName.empty()) DeleteFile(FTempFileName);
  FTempFileName.clear();
  FRawData.clear();
}

}  // namespace pagepress
