/*
 * Installs the toolkit's print dialog as the printer-setup hook, with a TPrinterSetup as both
 * input and output. ShowPrintDialog builds a QPrinter for the named queue and presets it from the
 * setup (Preset, PageSizeOf). It shows the dialog placed on the primary screen (Place), and on
 * acceptance copies queue, paper, orientation, copies, collation and duplex back (Answer). Paper
 * dimensions are in tenths of a millimetre on the platform side and in millimetres on the toolkit
 * side.
 */
#include "platform/WidgetPrintDialog.h"

#include <QApplication>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/Printers.h"
#include "platform/QtBridge.h"

namespace pagepress {

namespace {

QPageSize PageSizeOf(const QPrinterInfo& Info, const TPrinterSetup& Setup) {
  // Explicit dimensions win over the paper key: 2100 by 2970 becomes a 210 by 297 mm custom size.
  // Otherwise the printer's own sizes are searched for the key, and the printer's default size is
  // the last fallback.
  if (Setup.PaperWidth > 0 && Setup.PaperLength > 0)
    return QPageSize(QSizeF(Setup.PaperWidth / 10.0, Setup.PaperLength / 10.0), QPageSize::Millimeter);
  for (const QPageSize& size : Info.supportedPageSizes()) {
    if (size.key().toStdString() == Setup.PaperKey) return size;
  }
  return Info.defaultPageSize();
}

void Preset(QPrinter& Printer, const QPrinterInfo& Info, const TPrinterSetup& Setup) {
  Printer.setPageSize(PageSizeOf(Info, Setup));
  // Only 1 means landscape; every other value gives portrait.
  Printer.setPageOrientation(Setup.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
  Printer.setCopyCount(std::max(1, Setup.Copies));
  Printer.setCollateCopies(Setup.Collate);
  static const QPrinter::DuplexMode Modes[] = {QPrinter::DuplexNone, QPrinter::DuplexLongSide,
                                               QPrinter::DuplexShortSide};
  // Duplex is clamped into the table's range, so 5 gives short side and -1 gives none.
  Printer.setDuplex(Modes[std::clamp(Setup.Duplex, 0, 2)]);
}

void Answer(const QPrinter& Printer, TPrinterSetup& Setup) {
  Setup.Queue = QStringToAnsi(Printer.printerName());
  const QPageLayout layout = Printer.pageLayout();
  Setup.Orientation = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
  const QPageSize size = layout.pageSize();
  Setup.PaperKey = size.key().toStdString();
  // The dimensions are cleared for every standard size so that PageSizeOf later chooses by
  // PaperKey; only custom sizes keep explicit dimensions, rounded to tenths of a millimetre.
  Setup.PaperWidth = 0;
  Setup.PaperLength = 0;
  if (size.id() == QPageSize::Custom) {
    const QSizeF millimetres = size.size(QPageSize::Millimeter);
    Setup.PaperWidth = static_cast<int>(std::lround(millimetres.width() * 10));
    Setup.PaperLength = static_cast<int>(std::lround(millimetres.height() * 10));
  }
  Setup.Copies = Printer.copyCount();
  Setup.Collate = Printer.collateCopies();
  // The dialog's automatic duplex mode, and any other mode, is stored as 0.
  switch (Printer.duplex()) {
    case QPrinter::DuplexLongSide:
      Setup.Duplex = 1;
      break;
    case QPrinter::DuplexShortSide:
      Setup.Duplex = 2;
      break;
    default:
      Setup.Duplex = 0;
      break;
  }
}

// Horizontally centred, at a third of the free space from the top of the screen.
void Place(QDialog& Dialog) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize size = Dialog.sizeHint();
  // For an available area of 1920 by 1040 at the origin and a 600 by 400 dialog, the dialog moves
  // to (660, 213).
  Dialog.move(area.left() + (area.width() - size.width()) / 2,
              area.top() + (area.height() - size.height()) / 3);
}

bool ShowPrintDialog(TPrinterSetup& Setup) {
  // Without a QApplication the hook reports "not accepted" and leaves Setup unchanged.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  const QPrinterInfo info = QPrinterInfo::printerInfo(AnsiToQString(Setup.Queue));
  QPrinter printer(info, QPrinter::HighResolution);
  Preset(printer, info, Setup);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  Place(dialog);
  // Setup is written only when the user accepts; cancelling leaves it as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  Answer(printer, Setup);
  return true;
}

}  // namespace

void InstallWidgetPrintDialog() {
  SetPrinterSetupDialogHook(ShowPrintDialog);
}

}  // namespace pagepress
