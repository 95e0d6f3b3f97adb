/*
 * Builds the common render setup dialog: a tab widget with the Main and Background tabs, then a
 * row with the library link, OK and Cancel. A non-spontaneous show with a render set loads the
 * controls from that render. The background picture is edited in the working copy
 * FBackgroundPicture and reaches the render only in StoreControls. OK runs CheckControls, then
 * ApplyCheckedSettings with a TLxRenderRollback, then StoreControls, and accepts only when no step
 * refused. TLxRenderRollback keeps the undo steps that put a refused OK back to the render's
 * earlier state.
 */
#include "render/LxRenderMainDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/BitmapImage.h"
#include "platform/Exceptions.h"
#include "platform/Picture.h"
#include "platform/QtBridge.h"
#include "render/LxColorSwatch.h"
#include "render/LxRenderDialogUtils.h"

namespace pagepress {

namespace {

// The picture files a background can be loaded from.
constexpr const char* BackgroundPictureFilter =
    "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// The display types in list order.
constexpr std::pair<const char*, TLxBackgroundDisplayType> DisplayTypes[] = {{"Tile", dtTile},
                                                                             {"TopLeft", dtTopLeft},
                                                                             {"TopCenter", dtTopCenter},
                                                                             {"TopRight", dtTopRight},
                                                                             {"CenterLeft", dtCenterLeft},
                                                                             {"Center", dtCenter},
                                                                             {"CenterRight", dtCenterRight},
                                                                             {"BottomLeft", dtBottomLeft},
                                                                             {"BottomCenter", dtBottomCenter},
                                                                             {"BottomRight", dtBottomRight}};

// The library's name, shown as a link to its maker.
QString LibraryLink() {
  return QStringLiteral("<a href=\"%1\" style=\"color:#000080; text-decoration:underline;\">%2</a>")
      .arg(QString::fromLatin1(LxRenderMakerAddress), DialogText("LxVellumRenders\xAE").toHtmlEscaped());
}

}  // namespace

// Undo steps run from the last added to the first, so each property goes back in the reverse of
// the order it was assigned. Clearing the list afterwards makes a second Run do nothing.
void TLxRenderRollback::Run() {
  for (auto undo = FUndo.rbegin(); undo != FUndo.rend(); ++undo) (*undo)();
  FUndo.clear();
}

// The working picture exists before any widget is built. The tabs and buttons are built before the
// two Update calls, which read and change those widgets to set the starting enabled states.
TLxRenderMainDlg::TLxRenderMainDlg(QWidget* Parent)
    : QDialog(Parent), FBackgroundPicture(std::make_unique<TPicture>()) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  FPageControl = new QTabWidget(this);
  // Every tab's caption shows: the dialog is as wide as its tabs.
  FPageControl->setUsesScrollButtons(false);
  FPageControl->setElideMode(Qt::ElideNone);
  layout->addWidget(FPageControl);
  BuildMainTab();
  BuildBackgroundTab();
  BuildButtons(layout);
  FPageControl->setCurrentWidget(FMainTab);
  UpdatePageRangeState();
  UpdateBackgroundState();
  // With an average character width of 7 px, for example, the minimum width is 406 px.
  setMinimumWidth(fontMetrics().averageCharWidth() * 58);
}

TLxRenderMainDlg::~TLxRenderMainDlg() = default;

// Layout is an out parameter that receives the new page's layout. The page is appended after the
// existing tabs.
QWidget* TLxRenderMainDlg::AddTab(const char* Caption, QVBoxLayout*& Layout) {
  auto* tab = new QWidget(FPageControl);
  Layout = new QVBoxLayout(tab);
  FPageControl->addTab(tab, DialogText(Caption));
  return tab;
}

// Boxes goes above Fields, and the stretch added after them keeps both at the top of the page.
TLxRenderMainDlg::TOptionsTab TLxRenderMainDlg::AddOptionsTab(const char* Caption) {
  TOptionsTab tab;
  QVBoxLayout* layout = nullptr;
  tab.Page = AddTab(Caption, layout);
  tab.Boxes = new QVBoxLayout;
  tab.Fields = new QFormLayout;
  layout->addLayout(tab.Boxes);
  layout->addLayout(tab.Fields);
  layout->addStretch(1);
  return tab;
}

QCheckBox* TLxRenderMainDlg::AddCheckBox(const TOptionsTab& Tab, const char* Caption) {
  auto* box = new QCheckBox(DialogText(Caption), Tab.Page);
  Tab.Boxes->addWidget(box);
  return box;
}

void TLxRenderMainDlg::RemoveTab(QWidget* Tab) {
  // Removed rather than hidden: the tab widget's keyboard navigation would still reach a
  // hidden tab. The page stays a (hidden) child of the dialog.
  const int index = FPageControl->indexOf(Tab);
  // indexOf gives -1 for a page that is not in the tab widget, so removing it twice does nothing.
  if (index >= 0) FPageControl->removeTab(index);
}

bool TLxRenderMainDlg::TabShown(QWidget* Tab) const {
  // This is false after RemoveTab. LoadControls and StoreControls use it to skip the background
  // controls.
  return FPageControl->indexOf(Tab) >= 0;
}

void TLxRenderMainDlg::FocusControl(QWidget* Tab, QWidget* Control) {
  // The tab is made current first, so the control is on the visible page when it takes the focus.
  FPageControl->setCurrentWidget(Tab);
  Control->setFocus();
}

void TLxRenderMainDlg::HideBackgroundColor() {
  // StoreControls tests whether the swatch is hidden and then leaves the render's colour
  // untouched.
  FBackgroundColorLabel->hide();
  FBackgroundColor->hide();
}

// ===== Building =====

void TLxRenderMainDlg::BuildMainTab() {
  QVBoxLayout* layout = nullptr;
  FMainTab = AddTab("Main", layout);
  FEMailAfterGenerate = new QCheckBox(DialogText("E-Mail After Generate"), FMainTab);
  FOpenAfterGenerate = new QCheckBox(DialogText("Open After Generate"), FMainTab);
  layout->addWidget(FEMailAfterGenerate);
  layout->addWidget(FOpenAfterGenerate);

  auto* group = new QGroupBox(DialogText("Page Range"), FMainTab);
  auto* grid = new QGridLayout(group);
  FAllPages = new QRadioButton(DialogText("All Pages"), group);
  FSomePages = new QRadioButton(DialogText("Pages:"), group);
  FPagesEdit = new QLineEdit(group);
  FPagesEdit->setObjectName(QStringLiteral("PagesEdit"));
  AcceptPageRangeKeys(FPagesEdit);
  FPageRangeHint = new QLabel(
      DialogText("Enter page numbers and/or page ranges separated by commas. For example, 1,3,5-12"), group);
  FPageRangeHint->setWordWrap(true);
  // All Pages starts checked. The constructor's later UpdatePageRangeState therefore starts with
  // the pages edit empty and disabled.
  FAllPages->setChecked(true);
  grid->addWidget(FAllPages, 0, 0, 1, 2);
  grid->addWidget(FSomePages, 1, 0);
  grid->addWidget(FPagesEdit, 1, 1);
  grid->addWidget(FPageRangeHint, 2, 0, 1, 2);
  // Column 1 stretches, so the pages edit takes the spare width. All Pages and the hint span both
  // columns.
  grid->setColumnStretch(1, 1);
  layout->addWidget(group);
  layout->addStretch(1);

  // The two radio buttons share a parent, so they are auto-exclusive. Checking Pages unchecks All
  // Pages, and this one toggled connection covers both buttons.
  connect(FAllPages, &QRadioButton::toggled, this, [this] { UpdatePageRangeState(); });
}

void TLxRenderMainDlg::BuildBackgroundTab() {
  QVBoxLayout* layout = nullptr;
  FBackgroundTab = AddTab("Background", layout);

  auto* colorRow = new QHBoxLayout;
  FBackgroundColorLabel = new QLabel(DialogText("Background Color"), FBackgroundTab);
  FBackgroundColor = new TLxColorSwatch(FBackgroundTab);
  FBackgroundColor->setObjectName(QStringLiteral("BackgroundColor"));
  FBackgroundColor->SetLabelText("Background Color");
  FBackgroundColorLabel->setBuddy(FBackgroundColor);
  colorRow->addWidget(FBackgroundColorLabel);
  colorRow->addWidget(FBackgroundColor);
  colorRow->addStretch(1);
  layout->addLayout(colorRow);

  FBackgroundImageGroup = new QGroupBox(DialogText("Background Image"), FBackgroundTab);
  auto* imageRow = new QHBoxLayout(FBackgroundImageGroup);
  FImagePreview = new QLabel(FBackgroundImageGroup);
  FImagePreview->setObjectName(QStringLiteral("ImagePreview"));
  FImagePreview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  FImagePreview->setAlignment(Qt::AlignCenter);
  const int unit = fontMetrics().height();
  // The preview is sized in font-height units. A font height of 16 px gives 128 x 96 px.
  FImagePreview->setFixedSize(unit * 8, unit * 6);
  auto* buttons = new QVBoxLayout;
  FSelectImage = new QPushButton(DialogText("&Select Image"), FBackgroundImageGroup);
  FClearImage = new QPushButton(DialogText("C&lear"), FBackgroundImageGroup);
  buttons->addWidget(FSelectImage);
  buttons->addWidget(FClearImage);
  buttons->addStretch(1);
  imageRow->addWidget(FImagePreview);
  imageRow->addLayout(buttons);
  imageRow->addStretch(1);
  layout->addWidget(FBackgroundImageGroup);

  auto* typeRow = new QHBoxLayout;
  FDisplayTypeLabel = new QLabel(DialogText("Background Display Type"), FBackgroundTab);
  FDisplayType = new QComboBox(FBackgroundTab);
  FDisplayType->setObjectName(QStringLiteral("DisplayType"));
  // Each item carries its enum value, so the list is selected and read by value and not by
  // position.
  for (const auto& [caption, type] : DisplayTypes) AddItem(FDisplayType, caption, type);
  FDisplayTypeLabel->setBuddy(FDisplayType);
  typeRow->addWidget(FDisplayTypeLabel);
  typeRow->addWidget(FDisplayType);
  typeRow->addStretch(1);
  layout->addLayout(typeRow);
  layout->addStretch(1);

  connect(FSelectImage, &QPushButton::clicked, this, [this] { SelectImageClick(); });
  connect(FClearImage, &QPushButton::clicked, this, [this] { ClearImageClick(); });
}

void TLxRenderMainDlg::BuildButtons(QVBoxLayout* DialogLayout) {
  auto* row = new QHBoxLayout;
  FLibraryLabel = new QLabel(LibraryLink(), this);
  QFont small(QStringLiteral("Arial"), 7);
  small.setUnderline(true);
  FLibraryLabel->setFont(small);
  FLibraryLabel->setCursor(Qt::PointingHandCursor);
  FLibraryLabel->setTextFormat(Qt::RichText);
  // The label shows rich text and does not open links itself. Its linkActivated signal hands the
  // link to the dialog service's ShellOpen, by mouse or keyboard.
  FLibraryLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(FLibraryLabel, &QLabel::linkActivated, this,
          [](const QString& Link) { DialogService()->ShellOpen(Link.toStdString()); });
  FOkButton = new QPushButton(DialogText("&OK"), this);
  FCancelButton = new QPushButton(DialogText("&Cancel"), this);
  // As the default button, OK is pressed by Enter from the edits.
  FOkButton->setDefault(true);
  row->addWidget(FLibraryLabel, 0, Qt::AlignBottom);
  row->addStretch(1);
  row->addWidget(FOkButton);
  row->addWidget(FCancelButton);
  DialogLayout->addLayout(row);

  // OK goes through OkClick's checks, while Cancel rejects at once and writes nothing to the
  // render.
  connect(FOkButton, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// ===== States =====

void TLxRenderMainDlg::UpdatePageRangeState() {
  const bool some = FSomePages->isChecked();
  // Choosing All Pages clears the page text, so switching back to Pages starts from an empty edit.
  if (!some) FPagesEdit->clear();
  FPagesEdit->setEnabled(some);
}

bool TLxRenderMainDlg::HasBackgroundPicture() const {
  TGraphic* graphic = FBackgroundPicture->Graphic();
  // A picture counts only when it has a graphic that is not empty. Otherwise the Clear button and
  // the display type list are disabled.
  return graphic != nullptr && !graphic->Empty();
}

void TLxRenderMainDlg::UpdateBackgroundState() {
  const bool picture = HasBackgroundPicture();
  FClearImage->setEnabled(picture);
  FDisplayTypeLabel->setEnabled(picture);
  FDisplayType->setEnabled(picture);
}

void TLxRenderMainDlg::ShowBackgroundPreview() {
  if (!HasBackgroundPicture()) {
    FImagePreview->clear();
    return;
  }
  TBitmap bitmap;
  // Assigning the graphic to a bitmap gives a QImage whatever format was loaded.
  bitmap.Assign(FBackgroundPicture->Graphic());
  const QImage image = bitmap.Image()->Image;
  // The room is the preview's contents less 4 px each way, with expandedTo keeping it at least 1 x
  // 1. For example, contents of 124 x 92 give a room of 120 x 88, and a 400 x 200 image is shown
  // at 120 x 60.
  const QSize room = FImagePreview->contentsRect().size() - QSize(4, 4);
  FImagePreview->setPixmap(QPixmap::fromImage(
      image.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TLxRenderMainDlg::SelectImageClick() {
  std::string fileName;
  // When the file dialog is cancelled, nothing changes.
  if (!DialogService()->PictureDialog(fileName, BackgroundPictureFilter)) return;
  try {
    TPicture picture;
    // The file is loaded into a local picture first. If the load or the assignment throws an
    // Exception, its message is shown and the working picture, preview and states stay as they
    // were.
    picture.LoadFromFile(fileName);
    FBackgroundPicture->Assign(&picture);
  } catch (const Exception& e) {
    DialogService()->ShowError(e.Message());
    return;
  }
  ShowBackgroundPreview();
  UpdateBackgroundState();
}

void TLxRenderMainDlg::ClearImageClick() {
  // Only the working copy is emptied. The render loses its image only when OK stores it.
  FBackgroundPicture->Assign(nullptr);
  ShowBackgroundPreview();
  UpdateBackgroundState();
}

// ===== Showing =====

TModalResult TLxRenderMainDlg::Execute() {
  // Any result other than Accepted maps to mrCancel, including closing the window.
  return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TLxRenderMainDlg::showEvent(QShowEvent* Event) {
  // Spontaneous show events come from the window system, for example restoring a minimized window.
  // Skipping them keeps the user's unsaved edits from being overwritten.
  if (!Event->spontaneous() && FRender != nullptr) LoadControls();
  QDialog::showEvent(Event);
}

void TLxRenderMainDlg::LoadControls() {
  // A removed Background tab leaves the render's background settings unread here and unwritten in
  // StoreControls.
  if (TabShown(FBackgroundTab)) {
    FBackgroundColor->SetColor(FRender->BackgroundColor());
    FBackgroundPicture->Assign(FRender->BackgroundImage());
    SelectItem(FDisplayType, FRender->BackgroundImageDisplayType());
    ShowBackgroundPreview();
    UpdateBackgroundState();
  }
  FEMailAfterGenerate->setChecked(FRender->EMailAfterGenerate());
  FOpenAfterGenerate->setChecked(FRender->OpenAfterGenerate());
  const bool some = !FRender->Pages().empty();
  (some ? FSomePages : FAllPages)->setChecked(true);
  UpdatePageRangeState();
  if (some) FPagesEdit->setText(AnsiToQString(FRender->Pages()));
  // The E-Mail box is shown only when the render's OnEMail tests true.
  FEMailAfterGenerate->setVisible(static_cast<bool>(FRender->OnEMail));
}

// ===== OK =====

void TLxRenderMainDlg::OkClick() {
  // With no render, OK behaves like Cancel.
  if (FRender == nullptr) return reject();
  // A failed check keeps the dialog open, and nothing has been written yet.
  if (!CheckControls()) return;
  TLxRenderRollback rollback;
  if (!ApplyCheckedSettings(rollback)) {
    // Undoes the properties that were already assigned before the refusal, and keeps the dialog
    // open.
    rollback.Run();
    return;
  }
  // Runs only after every refusable value was accepted, and then closes with OK.
  StoreControls();
  accept();
}

bool TLxRenderMainDlg::CheckControls() {
  // The base dialog has no number texts of its own to check.
  return true;
}

bool TLxRenderMainDlg::ApplyCheckedSettings(TLxRenderRollback& Rollback) {
  // With All Pages chosen nothing is assigned here. StoreControls later writes the empty range.
  if (!FSomePages->isChecked()) return true;
  const std::string pages = EditText(FPagesEdit);
  const std::string previous = FRender->Pages();
  FRender->SetPages(pages);
  // The render refused the range when reading it back does not give the requested text. For
  // example, "1,3,5-12" is accepted only if Pages() then returns "1,3,5-12".
  if (FRender->Pages() != pages) {
    FocusControl(FMainTab, FPagesEdit);
    return false;
  }
  TLxRender* render = FRender;
  // The undo step is added only once the range was accepted. It captures the render pointer and
  // the previous text by value, so it stays valid after this method returns.
  Rollback.Add([render, previous] { render->SetPages(previous); });
  return true;
}

void TLxRenderMainDlg::StoreControls() {
  if (TabShown(FBackgroundTab)) {
    // The render's colour is left alone when HideBackgroundColor has hidden the swatch.
    if (!FBackgroundColor->isHidden()) FRender->SetBackgroundColor(FBackgroundColor->Color());
    FRender->SetBackgroundImage(FBackgroundPicture.get());
    // The current type is the fallback, and the setter is called only when the chosen type
    // differs.
    const int type = SelectedValue(FDisplayType, FRender->BackgroundImageDisplayType());
    if (type != FRender->BackgroundImageDisplayType())
      FRender->SetBackgroundImageDisplayType(static_cast<TLxBackgroundDisplayType>(type));
  }
  FRender->SetEMailAfterGenerate(FEMailAfterGenerate->isChecked());
  FRender->SetOpenAfterGenerate(FOpenAfterGenerate->isChecked());
  // A chosen page range was already written in ApplyCheckedSettings, so only All Pages is written
  // here, as an empty range.
  if (!FSomePages->isChecked()) FRender->SetPages("");
}

}  // namespace pagepress
