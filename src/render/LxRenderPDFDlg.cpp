/*
 * Adapts the document render dialog to PDF. It drops GIF and BMP from the export image formats and
 * adds a Compression tab with the compress switch, the level list and the font encoding list. The
 * compress switch enables or disables the level group as it toggles. LoadControls fills these
 * controls from the PDF render and StoreControls writes them back, each before calling the
 * document dialog's version.
 */
#include "render/LxRenderPDFDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "render/LxRenderDialogUtils.h"
#include "writers/LxPdfFonts.h"
#include "writers/LxRender_PDF.h"

namespace pagepress {

TLxRenderPDFDlg::TLxRenderPDFDlg(QWidget* Parent) : TLxRenderDocumentDlg(Parent) {
  setWindowTitle(DialogText("PDF Render Setup"));
  // After these two removals, images can be exported only in the formats left in the list.
  RemoveItem(ExportImageFormatList(), ifGIF);
  RemoveItem(ExportImageFormatList(), ifBMP);

  QVBoxLayout* layout = nullptr;
  FCompressionTab = AddTab("Compression", layout);
  FCompressDocument = new QCheckBox(DialogText("Compress Document"), FCompressionTab);
  layout->addWidget(FCompressDocument);

  FCompressionLevelGroup = new QGroupBox(DialogText("Compression Level"), FCompressionTab);
  auto* levelRow = new QHBoxLayout(FCompressionLevelGroup);
  FCompressionLevel = new QComboBox(FCompressionLevelGroup);
  FCompressionLevel->setObjectName(QStringLiteral("CompressionLevel"));
  AddItem(FCompressionLevel, "Fastest", cmFastest);
  AddItem(FCompressionLevel, "Normal", cmNormal);
  AddItem(FCompressionLevel, "Maximum", cmMaxCompress);
  levelRow->addWidget(FCompressionLevel);
  levelRow->addStretch(1);
  layout->addWidget(FCompressionLevelGroup);

  auto* encodingForm = new QFormLayout;
  FFontEncoding = new QComboBox(FCompressionTab);
  FFontEncoding->setObjectName(QStringLiteral("FontEncoding"));
  // Each encoding's caption comes from PdfEncodingName, and the item carries the enum value that
  // SelectItem and SelectedValue match.
  for (TPDFFontEncoding encoding :
       {feWinAnsiEncoding, feMacRomanEncoding, feMacExpertEncoding, feStandardEncoding, fePDFDocEncoding})
    AddItem(FFontEncoding, PdfEncodingName(encoding).c_str(), encoding);
  encodingForm->addRow(DialogText("Font Encoding"), FFontEncoding);
  layout->addLayout(encodingForm);
  layout->addStretch(1);

  // Unchecking the compress switch disables the whole level group, and checking it enables the
  // group again.
  connect(FCompressDocument, &QCheckBox::toggled, this,
          [this](bool Checked) { EnableControls(FCompressionLevelGroup, Checked); });
}

TLxRenderPDFDlg::~TLxRenderPDFDlg() = default;

void TLxRenderPDFDlg::LoadControls() {
  TLxRenderPDF* render = Render();
  FCompressDocument->setChecked(render->UseCompression());
  // setChecked emits toggled only on a change, so the group's state is set explicitly to match the
  // loaded value.
  EnableControls(FCompressionLevelGroup, render->UseCompression());
  SelectItem(FCompressionLevel, render->CompressionMethod());
  SelectItem(FFontEncoding, render->Encoding());
  TLxRenderDocumentDlg::LoadControls();
}

void TLxRenderPDFDlg::StoreControls() {
  TLxRenderPDF* render = Render();
  render->SetUseCompression(FCompressDocument->isChecked());
  // The render's current method and encoding are the fallbacks passed to SelectedValue, and the
  // results are cast back to the PDF enum types.
  render->SetCompressionMethod(
      static_cast<TPDFCompressionMethod>(SelectedValue(FCompressionLevel, render->CompressionMethod())));
  render->SetEncoding(static_cast<TPDFFontEncoding>(SelectedValue(FFontEncoding, render->Encoding())));
  TLxRenderDocumentDlg::StoreControls();
}

}  // namespace pagepress
