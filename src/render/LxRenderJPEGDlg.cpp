/*
 * Sets up the JPEG render's options on top of TLxRenderGraphicDlg: two option check boxes and a
 * quality row with a hint on the scaling tab. LoadControls copies the render's grayscale,
 * progressive and quality values into the controls, CheckControls rejects an unreadable quality,
 * and StoreControls writes the controls back. Each of the three does its own part first and calls
 * the base class last.
 */
#include "render/LxRenderJPEGDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "render/LxRenderDialogUtils.h"

namespace pagepress {

TLxRenderJPEGDlg::TLxRenderJPEGDlg(QWidget* Parent)
    : TLxRenderGraphicDlg("JPEG Render Setup", "Quality && Scaling", Parent) {
  FGrayscale = AddOption("GrayScale");
  FProgressiveEncoding = AddOption("Progressive Encoding");

  // The quality with its hint beside it.
  auto* qualityRow = new QWidget(ScalingTab());
  // The row is its own widget, so AddField can place the edit and its hint as one field. Zero
  // margins keep the row aligned with the other fields.
  auto* row = new QHBoxLayout(qualityRow);
  row->setContentsMargins(0, 0, 0, 0);
  FQuality = new QLineEdit(qualityRow);
  FQuality->setObjectName(QStringLiteral("Quality"));
  FQuality->setMaxLength(5);
  FitNumberEdit(FQuality);
  AcceptDigitKeys(FQuality);
  FQualityHint = new QLabel(DialogText("(1 = Max.Compression, 100 = Best Quality)"), qualityRow);
  row->addWidget(FQuality);
  row->addWidget(FQualityHint);
  row->addStretch(1);
  AddField("Quality", qualityRow);
}

TLxRenderJPEGDlg::~TLxRenderJPEGDlg() = default;

void TLxRenderJPEGDlg::LoadControls() {
  TLxRenderJPEG* render = Render();
  FGrayscale->setChecked(render->Grayscale());
  FProgressiveEncoding->setChecked(render->ProgressiveEncoding());
  FQuality->setText(QString::number(render->Quality()));
  TLxRenderGraphicDlg::LoadControls();
}

bool TLxRenderJPEGDlg::CheckControls() {
  int quality = 0;
  // The last argument is true here and false in StoreControls. When the quality does not read, the
  // tab is brought forward with focus on the edit, and the base checks do not run.
  if (!ReadJPEGQuality(FQuality, quality, true)) {
    FocusOption(FQuality);
    return false;
  }
  return TLxRenderGraphicDlg::CheckControls();
}

void TLxRenderJPEGDlg::StoreControls() {
  TLxRenderJPEG* render = Render();
  render->SetGrayscale(FGrayscale->isChecked());
  render->SetProgressiveEncoding(FProgressiveEncoding->isChecked());
  int quality = 0;
  // The quality is only set when it reads, so otherwise the render keeps its value.
  if (ReadJPEGQuality(FQuality, quality, false)) render->SetQuality(quality);
  TLxRenderGraphicDlg::StoreControls();
}

}  // namespace pagepress
