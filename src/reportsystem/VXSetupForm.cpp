/*
 * A modal setup dialog with two modes, chosen by PrintRangeMode(): picking the report's
 * destination (printer, preview or file, with a file name and an output format), or picking a
 * print range for the replay engine. It also offers copies, collation and duplex. The controls are
 * built and connected once in the constructor, but they are filled from the report system and the
 * printer device only on the first show. OK writes the choices back, the range to the replay
 * engine or the destination to the report system, and then the options to the system printer.
 * SetupFormHandler drives the dialog through the report system's create, show, wait and free
 * steps.
 */
#include "reportsystem/VXSetupForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "engine/VXDefine.h"
#include "engine/VXDevice.h"
#include "engine/VXPrinterDevice.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/FloatFormat.h"
#include "platform/Format.h"
#include "platform/QtBridge.h"
#include "platform/StringList.h"
#include "platform/StringUtils.h"
#include "render/LxRenderDialogUtils.h"
#include "stream/VXFPrint.h"
#include "stream/VXRender.h"

namespace pagepress {

namespace {

// The entries of the format list before the renders.
enum TFixedFormat { ffSnapshot, ffPrinterOutput, ffFirstRender };

// The captions of the two fixed format entries. They are also used, translated, as the first two
// filters of the save dialog, so list entry i matches filter i + 1.
const char* const SnapshotFormat = "Vellum Snapshot File (VSN)";
const char* const PrinterOutputFormat = "Native Printer Output (PRN)";

// Name with Extension appended when it holds no "." anywhere.
std::string WithDefaultExtension(const std::string& Name, const char* Extension) {
  // Any dot counts, even one in a folder name. For example, "report" becomes "report.vsn", while
  // "out.txt" and "dir.v1/report" are kept unchanged.
  return Name.find('.') == std::string::npos ? Name + Extension : Name;
}

// Copies, collation and duplex as the form shows them, into Target (the replay engine or the
// system's printer settings), each only where the report system lets the user choose it. A
// copy count below 1 is no count; a checked duplex keeps a duplex mode already chosen.
template <typename TTarget>
void StorePrinterChoices(const TVXSetupForm& Form, TTarget* Target) {
  // Each choice is written only when its setup flag allows it; otherwise Target keeps its own
  // value.
  const TSystemSetups setups = Form.ReportSystem()->SystemSetups();
  // If the text is not an integer, or is 0 or negative, the copy count is left alone rather than
  // reset. For example, "3" sets 3 copies, while "0" and "abc" change nothing.
  int copies = 0;
  if (setups.Contains(ssAllowCopies) && TryStrToInt(EditText(Form.CopiesEdit()), copies) && copies >= 1)
    Target->SetCopies(copies);
  if (setups.Contains(ssAllowCollate)) Target->SetCollate(Form.CollateBox()->isChecked());
  if (setups.Contains(ssAllowDuplex)) {
    // An unchecked box turns duplex off. A checked box picks mode 1 only when duplex was off, so a
    // mode already set on Target, such as 2, is kept.
    if (!Form.DuplexBox()->isChecked())
      Target->SetDuplex(0);
    else if (Target->Duplex() == 0)
      Target->SetDuplex(1);
  }
}

// Creates a line edit wide enough for Characters digits plus 16 pixels of frame. For example, 4
// digits at 8 pixels per '0' gives 48 pixels.
QLineEdit* NumberEdit(QWidget* Parent, int Characters) {
  auto* edit = new QLineEdit(Parent);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * Characters + 16);
  return edit;
}

}  // namespace

TVXSetupForm::TVXSetupForm(TReportSystem* ReportSystem, TFilePrinter* FilePrinter, QWidget* Parent)
    : QDialog(Parent), FReportSystem(ReportSystem), FFilePrinter(FilePrinter) {
  // The window is built here but not filled. Formats, printer name, range and options are loaded
  // in showEvent, once the dialog is first shown.
  setWindowTitle(AnsiToQString(ReportSystem->TitleSetup()));
  setModal(true);
  // This placeholder filter is replaced by FillFormats when the dialog is first shown.
  FSaveDialog.Filter = "All Files|*.*";
  FSaveDialog.Options.Include(ofOverwritePrompt);
  FSaveDialog.Options.Include(ofPathMustExist);

  // Page 0 is the destination page and page 1 the print range page. Only one of them is made
  // current when loading.
  FPages = new QStackedWidget(this);
  FPages->addWidget(BuildDestinationPage());
  FPages->addWidget(BuildPrintRangePage());

  auto* middle = new QHBoxLayout;
  middle->setSpacing(10);
  middle->addWidget(FPages, 1);
  middle->addWidget(BuildOptionsGroup());

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(10);
  layout->addWidget(BuildPrinterGroup());
  layout->addLayout(middle);
  layout->addLayout(BuildButtons());
  // A fixed-size dialog, as large as its captions need at any font size.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Connecting happens after all Build calls, because the connections need every control pointer
  // to be set.
  ConnectControls();

  // On creation: no page is chosen yet; From and to are hidden, Selection and the file
  // controls disabled.
  FPages->setCurrentIndex(-1);
  // Nothing is loaded yet, so these controls start out hidden or disabled. UpdatePrintRangeState
  // and UpdateDestinationState set their real state later.
  for (QWidget* control : {static_cast<QWidget*>(FFromLabel), static_cast<QWidget*>(FFromEdit),
                           static_cast<QWidget*>(FToLabel), static_cast<QWidget*>(FToEdit)})
    control->hide();
  for (QWidget* control : {static_cast<QWidget*>(FSelectionLabel), static_cast<QWidget*>(FSelectionEdit),
                           static_cast<QWidget*>(FFileNameEdit), static_cast<QWidget*>(FBrowseButton)})
    control->setEnabled(false);
}

TVXSetupForm::~TVXSetupForm() = default;

// ===== Building the window =====

QGroupBox* TVXSetupForm::BuildPrinterGroup() {
  auto* group = new QGroupBox(DialogText("Selected Printer"), this);
  FPrinterLabel = new QLabel(DialogText("(none)"), group);
  // Sized for about 40 average characters, so that a long "printer on port" text fits without
  // resizing the fixed-size dialog.
  FPrinterLabel->setMinimumWidth(FPrinterLabel->fontMetrics().averageCharWidth() * 40);
  FPrinterSetupButton = new QPushButton(DialogText("&Setup"), group);
  FPrinterSetupButton->setAutoDefault(false);
  auto* layout = new QHBoxLayout(group);
  layout->addWidget(FPrinterLabel, 1);
  layout->addWidget(FPrinterSetupButton);
  return group;
}

QGroupBox* TVXSetupForm::BuildOptionsGroup() {
  auto* group = new QGroupBox(DialogText("Options"), this);
  FCopiesLabel = new QLabel(DialogText("&Copies"), group);
  FCopiesEdit = NumberEdit(group, 4);
  FCopiesLabel->setBuddy(FCopiesEdit);
  // Copies is limited to digit keys. StorePrinterChoices still checks the value when storing.
  AcceptDigitKeys(FCopiesEdit);
  FCollateBox = new QCheckBox(DialogText("C&ollate"), group);
  FDuplexBox = new QCheckBox(DialogText("&Duplex"), group);
  auto* layout = new QGridLayout(group);
  layout->addWidget(FCopiesLabel, 0, 0);
  layout->addWidget(FCopiesEdit, 0, 1, Qt::AlignLeft);
  layout->addWidget(FCollateBox, 1, 0, 1, 2);
  layout->addWidget(FDuplexBox, 2, 0, 1, 2);
  layout->setRowStretch(3, 1);
  return group;
}

QWidget* TVXSetupForm::BuildDestinationPage() {
  FDestinationPage = new QWidget(this);
  auto* group = new QGroupBox(DialogText("Report Destination"), FDestinationPage);
  FPrinterButton = new QRadioButton(DialogText("&Printer"), group);
  FPreviewButton = new QRadioButton(DialogText("Pre&view"), group);
  FFileButton = new QRadioButton(DialogText("&File"), group);
  FFileNameEdit = new QLineEdit(group);
  FFileNameEdit->setMinimumWidth(FFileNameEdit->fontMetrics().averageCharWidth() * 28);
  FBrowseButton = new QPushButton(QStringLiteral("..."), group);
  FBrowseButton->setAutoDefault(false);
  // The button is as wide as its "..." caption plus 20 pixels.
  FBrowseButton->setFixedWidth(FBrowseButton->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
  FFormatLabel = new QLabel(DialogText("Format:"), group);
  FFormatList = new QComboBox(group);
  FFormatLabel->setBuddy(FFormatList);

  auto* layout = new QGridLayout(group);
  layout->addWidget(FPrinterButton, 0, 0, 1, 3);
  layout->addWidget(FPreviewButton, 1, 0, 1, 3);
  layout->addWidget(FFileButton, 2, 0);
  layout->addWidget(FFileNameEdit, 2, 1);
  layout->addWidget(FBrowseButton, 2, 2);
  layout->addWidget(FFormatLabel, 3, 0, Qt::AlignRight);
  layout->addWidget(FFormatList, 3, 1, 1, 2);
  layout->setColumnStretch(1, 1);
  auto* page = new QVBoxLayout(FDestinationPage);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(group);
  return FDestinationPage;
}

QWidget* TVXSetupForm::BuildPrintRangePage() {
  FPrintRangePage = new QWidget(this);
  auto* group = new QGroupBox(DialogText("Print Range"), FPrintRangePage);
  FAllButton = new QRadioButton(DialogText("All"), group);
  FAllButton->setChecked(true);
  FSelectionButton = new QRadioButton(DialogText("Selection"), group);
  FPagesButton = new QRadioButton(DialogText("Pages"), group);
  FFromLabel = new QLabel(DialogText("From"), group);
  FFromEdit = NumberEdit(group, 5);
  FToLabel = new QLabel(DialogText("to"), group);
  FToEdit = NumberEdit(group, 5);
  FSelectionLabel = new QLabel(DialogText("Selection"), group);
  FSelectionEdit = new QLineEdit(group);
  AcceptDigitKeys(FFromEdit);
  AcceptDigitKeys(FToEdit);
  // The Selection box accepts page-range keys, while From and To accept digits only.
  AcceptPageRangeKeys(FSelectionEdit);

  // From/to and Selection share one row; only one pair is shown at a time.
  auto* range = new QHBoxLayout;
  range->addWidget(FFromLabel);
  range->addWidget(FFromEdit);
  range->addWidget(FToLabel);
  range->addWidget(FToEdit);
  range->addWidget(FSelectionLabel);
  range->addWidget(FSelectionEdit, 1);
  range->addStretch();
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(FAllButton);
  layout->addWidget(FSelectionButton);
  layout->addWidget(FPagesButton);
  layout->addLayout(range);
  layout->addStretch();
  auto* page = new QVBoxLayout(FPrintRangePage);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(group);
  return FPrintRangePage;
}

QLayout* TVXSetupForm::BuildButtons() {
  // The spaces around OK widen the button.
  FOkButton = new QPushButton(DialogText("   OK   "), this);
  // OK is the default button, so Enter accepts the dialog. The other buttons turn off auto-default
  // so that focus does not take Enter away from OK.
  FOkButton->setDefault(true);
  FCancelButton = new QPushButton(DialogText("Cancel"), this);
  FCancelButton->setAutoDefault(false);
  auto* layout = new QHBoxLayout;
  layout->addStretch();
  layout->addWidget(FOkButton);
  layout->addWidget(FCancelButton);
  return layout;
}

void TVXSetupForm::ConnectControls() {
  connect(FOkButton, &QPushButton::clicked, this, [this] { OkClick(); });
  // Escape and the close box reject the dialog as Cancel does.
  connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(FPrinterSetupButton, &QPushButton::clicked, this, [this] { PrinterSetupClick(); });
  connect(FBrowseButton, &QPushButton::clicked, this, [this] { BrowseClick(); });
  for (QRadioButton* button : {FPrinterButton, FPreviewButton, FFileButton})
    connect(button, &QRadioButton::toggled, this, [this] { UpdateDestinationState(); });
  connect(FFileNameEdit, &QLineEdit::textChanged, this, [this] { UpdateDestinationState(); });
  connect(FFormatList, &QComboBox::currentIndexChanged, this,
          [this](int Index) { FSaveDialog.FilterIndex = Index + 1; });
  for (QRadioButton* button : {FAllButton, FSelectionButton, FPagesButton})
    connect(button, &QRadioButton::toggled, this, [this] { UpdatePrintRangeState(); });
}

// ===== Showing the window =====

TModalResult TVXSetupForm::Execute() {
  // Anything other than Accepted, including Escape and the close box, counts as cancel.
  return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TVXSetupForm::showEvent(QShowEvent* Event) {
  // Loading happens only on the first show that comes from the program, not the window system.
  // FLoaded keeps a second Execute on the same form from resetting what the user chose.
  if (!Event->spontaneous() && !FLoaded) {
    FLoaded = true;
    LoadControls();
    // The size is adjusted after loading, because loading shows or hides controls. The dialog is
    // then centred on the primary screen's available area.
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(Event);
}

void TVXSetupForm::LoadControls() {
  FillFormats();
  RefreshPrinterLabel();
  // Only one page is loaded, and it matches the mode that OkClick stores.
  if (PrintRangeMode())
    LoadPrintRange();
  else
    LoadDestination();
  LoadOptions();
}

void TVXSetupForm::FillFormats() {
  FFormatList->clear();
  FFormatList->addItem(DialogText(SnapshotFormat));
  FFormatList->addItem(DialogText(PrinterOutputFormat));
  TStringList renders;
  // The renders come after the two fixed entries. Each render's pointer is kept as item data, and
  // StoreDestination reads it back from there.
  GetRenderList(&renders);
  for (int i = 0; i < renders.Count(); ++i)
    FFormatList->addItem(
        AnsiToQString(renders[i]),
        QVariant::fromValue(static_cast<void*>(static_cast<TVXRender*>(renders.Objects(i)))));
  // The filter is built in the same order as the list: snapshot, then printer output, then the
  // render filters.
  FSaveDialog.Filter = Trans(SnapshotFormat) + "|*.VSN|" + Trans(PrinterOutputFormat) + "|*.PRN";
  const std::string renderFilter = GetRenderFilter();
  if (!renderFilter.empty()) FSaveDialog.Filter += "|" + renderFilter;
}

bool TVXSetupForm::PrintersAvailable() const {
  return GlobalDevice()->HasPrinters();
}

bool TVXSetupForm::Allowed(TSystemSetup Setup) const {
  return FReportSystem->SystemSetups().Contains(Setup);
}

void TVXSetupForm::RefreshPrinterLabel() {
  TVXBaseDevice* device = GlobalDevice();
  std::string text;
  // With no printers, the label says so instead of giving a device name. A device without a port
  // name shows just its device name.
  if (!device->HasPrinters())
    text = Trans("No printers installed!");
  else if (device->PortName().empty())
    text = device->DeviceName();
  else
    text = Format(Trans("%s on %s"), {device->DeviceName(), device->PortName()});
  FPrinterLabel->setText(AnsiToQString(text));
}

void TVXSetupForm::LoadDestination() {
  FPages->setCurrentWidget(FDestinationPage);
  // If no format has been chosen yet, the snapshot entry is selected, and the save dialog's filter
  // index is synced with it.
  if (FFormatList->currentIndex() < 0) FFormatList->setCurrentIndex(0);
  FSaveDialog.FilterIndex = FFormatList->currentIndex() + 1;
  // Without printers, the printer and file destinations are disabled, and preview is checked if it
  // is allowed.
  if (!PrintersAvailable()) {
    FPrinterButton->setEnabled(false);
    FFileButton->setEnabled(false);
    if (Allowed(ssAllowDestPreview))
      FPreviewButton->setChecked(true);
    else
      FPreviewButton->setEnabled(false);
  } else {
    FPrinterButton->setEnabled(Allowed(ssAllowDestPrinter));
    FPreviewButton->setEnabled(Allowed(ssAllowDestPreview));
    FFileButton->setEnabled(Allowed(ssAllowDestFile));
    // The default destination is checked even when the user may not choose it.
    switch (FReportSystem->DefaultDest()) {
      case rdPrinter:
        FPrinterButton->setChecked(true);
        break;
      case rdPreview:
        FPreviewButton->setChecked(true);
        break;
      case rdFile:
        FFileButton->setChecked(true);
        break;
    }
  }
  UpdateDestinationState();
}

void TVXSetupForm::LoadPrintRange() {
  FPages->setCurrentWidget(FPrintRangePage);
  // The range starts as the whole stream. For example, with 12 pages, From is 1, To is 12 and
  // Selection is "1-12".
  const std::string pageCount = IntToStr(FFilePrinter->PageCount());
  FFromEdit->setText(QStringLiteral("1"));
  FToEdit->setText(AnsiToQString(pageCount));
  FSelectionEdit->setText(AnsiToQString("1-" + pageCount));
  UpdatePrintRangeState();
}

void TVXSetupForm::LoadOptions() {
  FCopiesEdit->setText(AnsiToQString(IntToStr(FReportSystem->SystemPrinter()->Copies())));
  // Collate and duplex always start unchecked, whatever the printer's current settings are.
  FCollateBox->setChecked(false);
  FDuplexBox->setChecked(false);
  UpdateDestinationState();
}

void TVXSetupForm::UpdateDestinationState() {
  const bool printers = PrintersAvailable();
  // In print range mode there is no file destination, and the print options are offered whenever
  // printers exist.
  const bool toFile = !PrintRangeMode() && FFileButton->isChecked();
  // Copies, collation and duplex are the printer's: offered when a printer prints.
  const bool printing = printers && (PrintRangeMode() || FPrinterButton->isChecked());
  FFileNameEdit->setEnabled(toFile);
  FBrowseButton->setEnabled(toFile);
  FFormatLabel->setEnabled(toFile);
  FFormatList->setEnabled(toFile);
  FPrinterSetupButton->setEnabled(printers && !toFile && Allowed(ssAllowPrinterSetup));
  // OK needs a file name that is not blank only when the destination is a file. A name of just
  // spaces counts as blank.
  FOkButton->setEnabled(!toFile || !TrimmedFileName().empty());
  FCopiesLabel->setEnabled(printing && Allowed(ssAllowCopies));
  FCopiesEdit->setEnabled(printing && Allowed(ssAllowCopies));
  FCollateBox->setEnabled(printing && Allowed(ssAllowCollate));
  FDuplexBox->setEnabled(printing && Allowed(ssAllowDuplex));
}

void TVXSetupForm::UpdatePrintRangeState() {
  const bool selection = FSelectionButton->isChecked();
  const bool pages = FPagesButton->isChecked();
  // With All checked, the row keeps whichever pair it last showed, but both pairs are disabled.
  // Selection shows its box and Pages shows From and To.
  if (selection || pages) {
    for (QWidget* control : {static_cast<QWidget*>(FFromLabel), static_cast<QWidget*>(FFromEdit),
                             static_cast<QWidget*>(FToLabel), static_cast<QWidget*>(FToEdit)}) {
      control->setVisible(pages);
      control->setEnabled(pages);
    }
    FSelectionLabel->setVisible(selection);
    FSelectionEdit->setVisible(selection);
  }
  FSelectionLabel->setEnabled(selection);
  FSelectionEdit->setEnabled(selection);
  FFromLabel->setEnabled(pages);
  FFromEdit->setEnabled(pages);
  FToLabel->setEnabled(pages);
  FToEdit->setEnabled(pages);
}

std::string TVXSetupForm::TrimmedFileName() const {
  return Trim(EditText(FFileNameEdit));
}

// ===== The buttons =====

void TVXSetupForm::BrowseClick() {
  // The dialog starts from the name typed in the box. A cancelled dialog leaves the box unchanged.
  FSaveDialog.FileName = EditText(FFileNameEdit);
  if (DialogService()->SaveFileDialog(FSaveDialog))
    FFileNameEdit->setText(AnsiToQString(FSaveDialog.FileName));
}

void TVXSetupForm::PrinterSetupClick() {
  // The setup dialog is only offered when the global device is a printer device. Either way, the
  // label is refreshed, since the chosen printer may have changed.
  if (auto* printer = dynamic_cast<TVXPrinterDevice*>(GlobalDevice())) printer->PrinterSetupDialog();
  RefreshPrinterLabel();
}

void TVXSetupForm::OkClick() {
  try {
    // StrToInt in StorePrintRange can throw EConvertError. The error is shown and the dialog stays
    // open, and neither the options are stored nor the dialog accepted.
    if (PrintRangeMode())
      StorePrintRange();
    else
      StoreDestination();
  } catch (const EConvertError& E) {
    // A page number that is not one: the user corrects it.
    ShowError(E.Message());
    return;
  }
  StoreOptions();
  accept();
}

void TVXSetupForm::StorePrintRange() {
  int firstPage = 1;
  // With All or Selection, the replay engine gets the range 1 to 9999, and a selection text only
  // when Selection is checked.
  int lastPage = 9999;
  if (FPagesButton->isChecked()) {
    // Both are read before anything changes, so a refused number changes nothing.
    firstPage = StrToInt(EditText(FFromEdit));
    lastPage = StrToInt(EditText(FToEdit));
  }
  FFilePrinter->SetFirstPage(firstPage);
  FFilePrinter->SetLastPage(lastPage);
  FFilePrinter->SetPageSelection(FSelectionButton->isChecked() ? EditText(FSelectionEdit) : std::string());
  StorePrinterChoices(*this, FFilePrinter);
}

void TVXSetupForm::StoreDestination() {
  if (FPrinterButton->isChecked()) {
    FReportSystem->SetReportDest(rdPrinter);
    FReportSystem->SetOutputFileName(std::string());
  } else if (FPreviewButton->isChecked()) {
    FReportSystem->SetReportDest(rdPreview);
    FReportSystem->SetOutputFileName(std::string());
  } else if (FFileButton->isChecked()) {
    FReportSystem->SetReportDest(rdFile);
    std::string fileName = TrimmedFileName();
    const int format = FFormatList->currentIndex();
    // An index of -1 (no entry) is treated as a snapshot. The snapshot and printer output formats
    // get a default extension, while render output names are stored as typed, trimmed.
    if (format <= ffSnapshot) {
      fileName = WithDefaultExtension(fileName, ".vsn");
      FReportSystem->SetPrinterFile(false);
      FReportSystem->SetRenderObject(nullptr);
    } else if (format == ffPrinterOutput) {
      fileName = WithDefaultExtension(fileName, ".prn");
      FReportSystem->SetPrinterFile(true);
      FReportSystem->SetRenderObject(nullptr);
    } else {
      FReportSystem->SetPrinterFile(false);
      // The render pointer comes from the item data set in FillFormats.
      FReportSystem->SetRenderObject(static_cast<TVXRender*>(FFormatList->itemData(format).value<void*>()));
    }
    FReportSystem->SetOutputFileName(fileName);
  }
}

void TVXSetupForm::StoreOptions() {
  StorePrinterChoices(*this, FReportSystem->SystemPrinter());
}

// ===== The report system's setup step =====

void SetupFormHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm) {
  // The form is read out of OverrideForm before the switch, so omShow and omFree act on the form
  // made by omCreate.
  auto* form = static_cast<TVXSetupForm*>(OverrideForm);
  switch (OverrideMode) {
    case omCreate:
      OverrideForm = new TVXSetupForm(ReportSystem);
      break;
    case omShow:
      // Any result but OK sets the report system's Aborted flag, and so does a cancelled dialog.
      if (form != nullptr && form->Execute() != mrOk) ReportSystem->SetAborted(true);
      break;
    case omWait:
      break;
    case omFree:
      // After omFree, OverrideForm is set back to null, so a later omShow does nothing.
      delete form;
      OverrideForm = nullptr;
      break;
  }
}

}  // namespace pagepress
