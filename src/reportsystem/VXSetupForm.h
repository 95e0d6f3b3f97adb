#pragma once
// TVXSetupForm: the report system's output-options window. In destination mode it asks where
// a report goes (printer, preview or a file, and for a file which format: a snapshot, the
// printer driver's output or one of the active renders) and how it is printed (copies,
// collation, duplex). Opened from the preview window with its replay engine it asks instead
// which pages to print. OK writes the choices into the report system (and the replay engine);
// Cancel writes nothing. Part of the widgets library.
#include <QDialog>
#include <string>

#include "platform/Dialogs.h"
#include "reportsystem/VXSystem.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace pagepress {

class TFilePrinter;

class TVXSetupForm : public QDialog, public TObject {
public:
  // Without FilePrinter the window asks for the destination; with it (opened from the
  // preview window) for the pages FilePrinter prints.
  explicit TVXSetupForm(TReportSystem* ReportSystem, TFilePrinter* FilePrinter = nullptr,
                        QWidget* Parent = nullptr);
  ~TVXSetupForm() override;
  std::string ClassName() const override { return "TVXSetupForm"; }

  TReportSystem* ReportSystem() const { return FReportSystem; }
  TFilePrinter* FilePrinter() const { return FFilePrinter; }
  bool PrintRangeMode() const { return FFilePrinter != nullptr; }

  // Shows the window modally; mrOk or mrCancel.
  TModalResult Execute();
  // What OK does: writes the choices and closes with OK. A page number that is not one is
  // shown as an error and the window stays open.
  void OkClick();
  // What the browse button does: the save dialog, its answer into the file name edit.
  void BrowseClick();
  // What "&Setup" does: the printer's own setup dialog, then the printer label again.
  void PrinterSetupClick();
  // The save dialog's settings (filter, filter index, options).
  TFileDialogOptions& SaveDialog() { return FSaveDialog; }

  // ===== Controls =====
  QPushButton* OkButton() const { return FOkButton; }
  QPushButton* CancelButton() const { return FCancelButton; }
  QPushButton* PrinterSetupButton() const { return FPrinterSetupButton; }
  QLabel* PrinterLabel() const { return FPrinterLabel; }
  QLabel* CopiesLabel() const { return FCopiesLabel; }
  QLineEdit* CopiesEdit() const { return FCopiesEdit; }
  QCheckBox* CollateBox() const { return FCollateBox; }
  QCheckBox* DuplexBox() const { return FDuplexBox; }
  QStackedWidget* Pages() const { return FPages; }
  QWidget* DestinationPage() const { return FDestinationPage; }
  QWidget* PrintRangePage() const { return FPrintRangePage; }
  QRadioButton* PrinterButton() const { return FPrinterButton; }
  QRadioButton* PreviewButton() const { return FPreviewButton; }
  QRadioButton* FileButton() const { return FFileButton; }
  QLineEdit* FileNameEdit() const { return FFileNameEdit; }
  QPushButton* BrowseButton() const { return FBrowseButton; }
  QLabel* FormatLabel() const { return FFormatLabel; }
  QComboBox* FormatList() const { return FFormatList; }
  QRadioButton* AllButton() const { return FAllButton; }
  QRadioButton* SelectionButton() const { return FSelectionButton; }
  QRadioButton* PagesButton() const { return FPagesButton; }
  QLabel* FromLabel() const { return FFromLabel; }
  QLineEdit* FromEdit() const { return FFromEdit; }
  QLabel* ToLabel() const { return FToLabel; }
  QLineEdit* ToEdit() const { return FToEdit; }
  QLabel* SelectionLabel() const { return FSelectionLabel; }
  QLineEdit* SelectionEdit() const { return FSelectionEdit; }

protected:
  void showEvent(QShowEvent* Event) override;

private:
  QGroupBox* BuildPrinterGroup();
  QGroupBox* BuildOptionsGroup();
  QWidget* BuildDestinationPage();
  QWidget* BuildPrintRangePage();
  QLayout* BuildButtons();
  void ConnectControls();

  // The steps of showing the window.
  void LoadControls();
  void FillFormats();
  void RefreshPrinterLabel();
  void LoadDestination();
  void LoadPrintRange();
  void LoadOptions();
  // Enables the controls that depend on the chosen destination and the file name.
  void UpdateDestinationState();
  void UpdatePrintRangeState();

  // The steps of OK.
  void StorePrintRange();
  void StoreDestination();
  void StoreOptions();

  bool PrintersAvailable() const;
  bool Allowed(TSystemSetup Setup) const;
  std::string TrimmedFileName() const;

  TReportSystem* FReportSystem;
  TFilePrinter* FFilePrinter;
  TFileDialogOptions FSaveDialog;
  bool FLoaded = false;

  QPushButton* FOkButton = nullptr;
  QPushButton* FCancelButton = nullptr;
  QPushButton* FPrinterSetupButton = nullptr;
  QLabel* FPrinterLabel = nullptr;
  QLabel* FCopiesLabel = nullptr;
  QLineEdit* FCopiesEdit = nullptr;
  QCheckBox* FCollateBox = nullptr;
  QCheckBox* FDuplexBox = nullptr;
  QStackedWidget* FPages = nullptr;
  QWidget* FDestinationPage = nullptr;
  QWidget* FPrintRangePage = nullptr;
  QRadioButton* FPrinterButton = nullptr;
  QRadioButton* FPreviewButton = nullptr;
  QRadioButton* FFileButton = nullptr;
  QLineEdit* FFileNameEdit = nullptr;
  QPushButton* FBrowseButton = nullptr;
  QLabel* FFormatLabel = nullptr;
  QComboBox* FFormatList = nullptr;
  QRadioButton* FAllButton = nullptr;
  QRadioButton* FSelectionButton = nullptr;
  QRadioButton* FPagesButton = nullptr;
  QLabel* FFromLabel = nullptr;
  QLineEdit* FFromEdit = nullptr;
  QLabel* FToLabel = nullptr;
  QLineEdit* FToEdit = nullptr;
  QLabel* FSelectionLabel = nullptr;
  QLineEdit* FSelectionEdit = nullptr;
};

// The report system's setup step on TVXSetupForm: shown modally in the show step; closing it
// any other way than with OK marks the run aborted.
void SetupFormHandler(TReportSystem* ReportSystem, TOverrideMode OverrideMode, TObject*& OverrideForm);

}  // namespace pagepress
