/*
 * Builds the "Content" tab shared by the document renders and moves its values between the widgets
 * and the render. LoadControls fills the tab from the render, and StoreControls writes it back.
 * The export image format is not written in StoreControls but in ApplyCheckedSettings, which reads
 * the setter's result back and records an undo step in the rollback. UpdateImageGroupState keeps
 * the quality edit usable only while images are included and JPG is chosen. It runs from the
 * constructor, from both signal hookups and after each load. Every load or store is skipped while
 * the tab is not shown.
 */
#include "render/LxRenderDocumentDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/FloatFormat.h"
#include "platform/QtBridge.h"
#include "render/LxRenderDialogUtils.h"

namespace pagepress {

TLxRenderDocumentDlg::TLxRenderDocumentDlg(QWidget* Parent) : TLxRenderMainDlg(Parent) {
  QVBoxLayout* layout = nullptr;
  FContentTab = AddTab("Content", layout);
  FIncludeLines = new QCheckBox(DialogText("Include Lines"), FContentTab);
  FIncludeNonRectShapes = new QCheckBox(DialogText("Include Non-Rectangular Shapes"), FContentTab);
  layout->addWidget(FIncludeLines);
  layout->addWidget(FIncludeNonRectShapes);

  FImageGroup = new QGroupBox(DialogText("Include Images"), FContentTab);
  FImageGroup->setCheckable(true);
  auto* imageForm = new QFormLayout(FImageGroup);
  FExportImageFormatLabel = new QLabel(DialogText("Export Image Format"), FImageGroup);
  FExportImageFormat = new QComboBox(FImageGroup);
  FExportImageFormat->setObjectName(QStringLiteral("ExportImageFormat"));
  AddItem(FExportImageFormat, "GIF", ifGIF);
  AddItem(FExportImageFormat, "JPG", ifJPG);
  AddItem(FExportImageFormat, "BMP", ifBMP);
  FJPEGQualityLabel = new QLabel(DialogText("JPEG Quality"), FImageGroup);
  FJPEGQuality = new QLineEdit(FImageGroup);
  FJPEGQuality->setObjectName(QStringLiteral("JPEGQuality"));
  FJPEGQuality->setMaxLength(5);
  FitNumberEdit(FJPEGQuality);
  AcceptNumberKeys(FJPEGQuality);
  imageForm->addRow(FExportImageFormatLabel, FExportImageFormat);
  imageForm->addRow(FJPEGQualityLabel, FJPEGQuality);
  layout->addWidget(FImageGroup);

  auto* textForm = new QFormLayout;
  FAuthor = new QLineEdit(FContentTab);
  FAuthor->setObjectName(QStringLiteral("Author"));
  FKeywords = new QLineEdit(FContentTab);
  FKeywords->setObjectName(QStringLiteral("Keywords"));
  textForm->addRow(DialogText("Author"), FAuthor);
  textForm->addRow(DialogText("Keywords"), FKeywords);
  layout->addLayout(textForm);
  layout->addStretch(1);

  // The hookups come after every widget exists. The direct call below makes the first state match
  // the group's initial check without waiting for a signal.
  connect(FImageGroup, &QGroupBox::toggled, this, [this] { UpdateImageGroupState(); });
  connect(FExportImageFormat, &QComboBox::currentIndexChanged, this, [this] { UpdateImageGroupState(); });
  UpdateImageGroupState();
}

TLxRenderDocumentDlg::~TLxRenderDocumentDlg() = default;

void TLxRenderDocumentDlg::UpdateImageGroupState() {
  // The group's own check box drives everything inside it; EnableControls takes that flag for the
  // group's contents.
  const bool images = FImageGroup->isChecked();
  EnableControls(FImageGroup, images);
  // The quality needs both conditions: with images on and GIF chosen it is greyed, and so it is
  // with JPG chosen but images off. When nothing is selected, SelectedValue falls back to -1.
  const bool jpeg = images && SelectedValue(FExportImageFormat, -1) == ifJPG;
  FJPEGQualityLabel->setEnabled(jpeg);
  FJPEGQuality->setEnabled(jpeg);
}

void TLxRenderDocumentDlg::LoadControls() {
  // When the tab is hidden, the render is left untouched and its author is not filled in.
  if (TabShown(FContentTab)) {
    TLxRenderDocument* render = Render();
    // The login name is written into the render itself, before the dialog can be confirmed or
    // cancelled.
    if (render->Author().empty()) render->SetAuthor(AuthorUserName());
    FIncludeLines->setChecked(render->IncludeLines());
    FIncludeNonRectShapes->setChecked(render->IncludeNonRectShapes());
    FImageGroup->setChecked(render->IncludeImages());
    SelectItem(FExportImageFormat, render->ExportImageFormat());
    FJPEGQuality->setText(QString::number(render->JPEGQuality()));
    FAuthor->setText(AnsiToQString(render->Author()));
    FKeywords->setText(AnsiToQString(render->Keywords()));
    // setChecked emits no toggled signal when the state does not change, so the enabled states are
    // refreshed here explicitly.
    UpdateImageGroupState();
  }
  TLxRenderMainDlg::LoadControls();
}

bool TLxRenderDocumentDlg::ReadJPEGQuality(int& Quality) const {
  // Whether the edit is enabled is passed through, so the shared helper receives the same flag
  // that CheckControls tests.
  return pagepress::ReadJPEGQuality(FJPEGQuality, Quality, FJPEGQuality->isEnabled());
}

bool TLxRenderDocumentDlg::CheckControls() {
  int quality = 0;
  // A greyed quality is not asked for: what cannot be edited cannot be refused.
  if (TabShown(FContentTab) && FJPEGQuality->isEnabled() && !ReadJPEGQuality(quality)) {
    // Brings the Content tab forward with the focus on the quality edit, and returns false so the
    // dialog stays open.
    FocusControl(FContentTab, FJPEGQuality);
    return false;
  }
  return TLxRenderMainDlg::CheckControls();
}

bool TLxRenderDocumentDlg::ApplyCheckedSettings(TLxRenderRollback& Rollback) {
  if (TabShown(FContentTab)) {
    // The writers that accept fewer formats refuse the others in the setter.
    TLxRenderDocument* render = Render();
    const TLxImageFormat previous = render->ExportImageFormat();
    // With nothing selected, the previous format comes back and nothing changes.
    const auto format = static_cast<TLxImageFormat>(SelectedValue(FExportImageFormat, previous));
    if (format != previous) {
      render->SetExportImageFormat(format);
      // The setter may refuse the format silently, so the value is read back. On refusal no
      // rollback step is added, because nothing changed.
      if (render->ExportImageFormat() != format) {
        FocusControl(FContentTab, FExportImageFormat);
        return false;
      }
      // The undo step captures the format from before the change, so undoing restores exactly what
      // the render held.
      Rollback.Add([render, previous] { render->SetExportImageFormat(previous); });
    }
  }
  return TLxRenderMainDlg::ApplyCheckedSettings(Rollback);
}

void TLxRenderDocumentDlg::StoreControls() {
  if (TabShown(FContentTab)) {
    TLxRenderDocument* render = Render();
    render->SetIncludeLines(FIncludeLines->isChecked());
    render->SetIncludeNonRectShapes(FIncludeNonRectShapes->isChecked());
    render->SetIncludeImages(FImageGroup->isChecked());
    int quality = 0;
    // A quality that does not read as a whole number from 1 to 100 leaves the render's quality as
    // it was. For example, a greyed edit holding "abc" changes nothing.
    if (ReadJPEGQuality(quality)) render->SetJPEGQuality(quality);
    render->SetAuthor(EditText(FAuthor));
    render->SetKeywords(EditText(FKeywords));
  }
  TLxRenderMainDlg::StoreControls();
}

}  // namespace pagepress
