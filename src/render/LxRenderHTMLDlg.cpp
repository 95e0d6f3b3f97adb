/*
 * Builds the HTML render's two extra tabs and moves their values between the widgets and the
 * render. The fonts are edited on private copies: LoadControls copies them from the render, the
 * font buttons change the copies in place, and StoreControls hands the copies back. The four
 * navigator links are handled through the LinkProperties table, indexed by TLinkSlot, so every
 * loop over the slots reads and writes the matching render property. UpdateDependencies derives
 * the enabled states of dependent controls from the check boxes. It runs after building, on each
 * toggle and after each load.
 */
#include "render/LxRenderHTMLDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/Font.h"
#include "platform/QtBridge.h"
#include "platform/WidgetFonts.h"
#include "render/LxColorSwatch.h"
#include "render/LxRenderDialogUtils.h"

namespace pagepress {

namespace {

// The render's properties behind one slot of the navigator's links.
struct TLinkProperties {
  // The link's name as shown, passed through DialogText for the row label.
  const char* Caption;
  // Getter and setter of the caption text for this link.
  const std::string& (TLxRenderHTML::*Text)() const;
  void (TLxRenderHTML::*SetText)(const std::string&);
  // Getter and setter of the image source for this link.
  const std::string& (TLxRenderHTML::*Image)() const;
  void (TLxRenderHTML::*SetImage)(const std::string&);
};

// The order must match TLinkSlot: row i serves slot i, because the loops index this table by slot
// number.
constexpr TLinkProperties LinkProperties[] = {
    {"First", &TLxRenderHTML::LinkTextFirst, &TLxRenderHTML::SetLinkTextFirst,
     &TLxRenderHTML::LinkImgSRCFirst, &TLxRenderHTML::SetLinkImgSRCFirst},
    {"Previous", &TLxRenderHTML::LinkTextPrev, &TLxRenderHTML::SetLinkTextPrev,
     &TLxRenderHTML::LinkImgSRCPrev, &TLxRenderHTML::SetLinkImgSRCPrev},
    {"Next", &TLxRenderHTML::LinkTextNext, &TLxRenderHTML::SetLinkTextNext, &TLxRenderHTML::LinkImgSRCNext,
     &TLxRenderHTML::SetLinkImgSRCNext},
    {"Last", &TLxRenderHTML::LinkTextLast, &TLxRenderHTML::SetLinkTextLast, &TLxRenderHTML::LinkImgSRCLast,
     &TLxRenderHTML::SetLinkImgSRCLast}};

// The filter of the style sheet's file dialog.
constexpr const char* CSSFileFilter = "Cascade Style Sheets (*.css)|*.css";

// A row of an edit box and its "..." button.
QHBoxLayout* BrowseRow(QLineEdit* Edit, QPushButton* Button) {
  // The edit takes all the extra width (stretch 1), so the button keeps its fixed size.
  auto* row = new QHBoxLayout;
  row->addWidget(Edit, 1);
  row->addWidget(Button);
  return row;
}

QPushButton* BrowseButton(QWidget* Parent) {
  auto* button = new QPushButton(QStringLiteral("..."), Parent);
  // The button is as wide as its "..." text plus 24 pixels of padding.
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  return button;
}

// A colour swatch with its label in the next row of Grid.
TLxColorSwatch* AddSwatchRow(QGridLayout* Grid, QWidget* Parent, const char* Caption) {
  // Taking the current row count as the row index places each new swatch below the previous one.
  const int row = Grid->rowCount();
  auto* label = new QLabel(DialogText(Caption), Parent);
  auto* swatch = new TLxColorSwatch(Parent);
  // The swatch receives the raw caption; the label receives the translated one.
  swatch->SetLabelText(Caption);
  // The buddy link lets the label's mnemonic move the focus to the swatch.
  label->setBuddy(swatch);
  Grid->addWidget(label, row, 0);
  Grid->addWidget(swatch, row, 1, Qt::AlignLeft);
  return swatch;
}

}  // namespace

// The working fonts are created before the tabs are built, so the font buttons always have a copy
// to edit.
TLxRenderHTMLDlg::TLxRenderHTMLDlg(QWidget* Parent)
    : TLxRenderDocumentDlg(Parent),
      FLinkFont(std::make_unique<TFont>()),
      FDefaultFont(std::make_unique<TFont>()) {
  setWindowTitle(DialogText("HTML Render Setup"));
  BuildLocationsTab();
  BuildNavigatorTab();
  // Sets the first enabled states from the check boxes' initial values, before any load.
  UpdateDependencies();
}

TLxRenderHTMLDlg::~TLxRenderHTMLDlg() = default;

// ===== Building =====

void TLxRenderHTMLDlg::BuildLocationsTab() {
  QVBoxLayout* layout = nullptr;
  // The doubled ampersand is shown as a single "&" rather than being taken as a mnemonic marker.
  FLocationsTab = AddTab("File Locations && Optimization", layout);

  auto* fontGroup = new QGroupBox(DialogText("Default Report Font"), FLocationsTab);
  auto* fontRow = new QHBoxLayout(fontGroup);
  FDefaultFontSample = new QLabel(QStringLiteral("AaBbYyZz"), fontGroup);
  FDefaultFontSample->setObjectName(QStringLiteral("DefaultFontSample"));
  FDefaultFontSample->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  FDefaultFontSample->setAlignment(Qt::AlignCenter);
  // The sample is at least two lines of the dialog's font high, plus 4 pixels.
  FDefaultFontSample->setMinimumHeight(fontMetrics().height() * 2 + 4);
  FDefaultFontButton = BrowseButton(fontGroup);
  fontRow->addWidget(FDefaultFontSample, 1);
  fontRow->addWidget(FDefaultFontButton);
  layout->addWidget(fontGroup);

  auto* folderGroup = new QGroupBox(DialogText("Image Folder"), FLocationsTab);
  FImageFolder = new QLineEdit(folderGroup);
  FImageFolder->setObjectName(QStringLiteral("ImageFolder"));
  FImageFolderButton = BrowseButton(folderGroup);
  auto* folderLayout = new QVBoxLayout(folderGroup);
  folderLayout->addLayout(BrowseRow(FImageFolder, FImageFolderButton));
  layout->addWidget(folderGroup);

  FOptimizeForIE = new QCheckBox(DialogText("Optimize for IE"), FLocationsTab);
  FOutputStylesToCSSFile = new QCheckBox(DialogText("Output Styles to CSS File"), FLocationsTab);
  layout->addWidget(FOptimizeForIE);
  layout->addWidget(FOutputStylesToCSSFile);

  FCSSFileGroup = new QGroupBox(DialogText("CSS File"), FLocationsTab);
  FCSSFileName = new QLineEdit(FCSSFileGroup);
  FCSSFileName->setObjectName(QStringLiteral("CSSFileName"));
  FCSSFileButton = BrowseButton(FCSSFileGroup);
  auto* cssLayout = new QVBoxLayout(FCSSFileGroup);
  cssLayout->addLayout(BrowseRow(FCSSFileName, FCSSFileButton));
  layout->addWidget(FCSSFileGroup);

  FPageEndLines = new QCheckBox(DialogText("Page End Lines"), FLocationsTab);
  layout->addWidget(FPageEndLines);
  layout->addStretch(1);

  connect(FDefaultFontButton, &QPushButton::clicked, this, [this] { SelectDefaultFont(); });
  connect(FImageFolderButton, &QPushButton::clicked, this, [this] { SelectImageFolder(); });
  connect(FCSSFileButton, &QPushButton::clicked, this, [this] { SelectCSSFile(); });
  // Both check boxes feed the chain that decides whether the CSS controls can be used.
  connect(FOptimizeForIE, &QCheckBox::toggled, this, [this] { UpdateDependencies(); });
  connect(FOutputStylesToCSSFile, &QCheckBox::toggled, this, [this] { UpdateDependencies(); });
}

void TLxRenderHTMLDlg::BuildNavigatorTab() {
  QVBoxLayout* layout = nullptr;
  FNavigatorTab = AddTab("File && Navigator Options", layout);
  FSeparateFilePerPage = new QCheckBox(DialogText("Separate File Per Page"), FNavigatorTab);
  FShowNavigator = new QCheckBox(DialogText("Show Navigator"), FNavigatorTab);
  layout->addWidget(FSeparateFilePerPage);
  layout->addWidget(FShowNavigator);

  FNavigatorGroup = new QGroupBox(FNavigatorTab);
  auto* groupLayout = new QVBoxLayout(FNavigatorGroup);
  auto* colors = new QGridLayout;
  FLinkBackColor = AddSwatchRow(colors, FNavigatorGroup, "Navigator Background Color");
  FLinkHoverForeColor = AddSwatchRow(colors, FNavigatorGroup, "Navigator Hover Foreground Color");
  FLinkHoverBackColor = AddSwatchRow(colors, FNavigatorGroup, "Navigator Hover Background Color");
  // The empty third column takes the extra width, so the swatches stay on the left.
  colors->setColumnStretch(2, 1);
  groupLayout->addLayout(colors);

  auto* linkKinds = new QHBoxLayout;
  FUseTextLinks = new QRadioButton(DialogText("Use Text Links"), FNavigatorGroup);
  FUseGraphicLinks = new QRadioButton(DialogText("Use Graphic Links"), FNavigatorGroup);
  // Text links are checked from the start so the radio choice matches the stack's first page.
  FUseTextLinks->setChecked(true);
  linkKinds->addWidget(FUseTextLinks);
  linkKinds->addWidget(FUseGraphicLinks);
  linkKinds->addStretch(1);
  groupLayout->addLayout(linkKinds);

  FLinkPages = new QStackedWidget(FNavigatorGroup);
  FTextLinksPage = BuildTextLinksPage();
  FGraphicLinksPage = BuildGraphicLinksPage();
  FLinkPages->addWidget(FTextLinksPage);
  FLinkPages->addWidget(FGraphicLinksPage);
  // The stack starts on the text page, matching the radio buttons' initial choice.
  FLinkPages->setCurrentWidget(FTextLinksPage);
  groupLayout->addWidget(FLinkPages);
  layout->addWidget(FNavigatorGroup);
  layout->addStretch(1);

  connect(FSeparateFilePerPage, &QCheckBox::toggled, this, [this] { UpdateDependencies(); });
  connect(FShowNavigator, &QCheckBox::toggled, this, [this] { UpdateDependencies(); });
  // The two radio buttons share a parent and exclude each other, so one of them toggles whenever
  // the other does. Hooking only the text button is enough to switch the page.
  connect(FUseTextLinks, &QRadioButton::toggled, this,
          [this](bool Text) { FLinkPages->setCurrentWidget(Text ? FTextLinksPage : FGraphicLinksPage); });
}

QWidget* TLxRenderHTMLDlg::BuildTextLinksPage() {
  // The group is created without a parent; it gets one when it is added to the stack.
  auto* group = new QGroupBox(DialogText("Link Captions"));
  auto* grid = new QGridLayout(group);
  // Loops over the four slots, lkFirst through lkLast, each indexing both the edit array and the
  // LinkProperties table.
  for (int slot = lkFirst; slot <= lkLast; ++slot) {
    auto* label = new QLabel(DialogText(LinkProperties[slot].Caption), group);
    FLinkText[slot] = new QLineEdit(group);
    FLinkText[slot]->setObjectName(QStringLiteral("LinkText%1").arg(slot));
    label->setBuddy(FLinkText[slot]);
    // Lays the slots out two per row, with a label and edit pair taking two columns. For example,
    // lkPrevious (1) goes to row 0, columns 2 and 3, and lkNext (2) goes to row 1, columns 0 and
    // 1.
    const int row = slot / 2;
    const int column = (slot % 2) * 2;
    grid->addWidget(label, row, column);
    grid->addWidget(FLinkText[slot], row, column + 1);
  }
  FLinkFontButton = new QPushButton(DialogText("Font"), group);
  // The font button sits in column 4 and spans both rows, centred vertically.
  grid->addWidget(FLinkFontButton, 0, 4, 2, 1, Qt::AlignVCenter);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  connect(FLinkFontButton, &QPushButton::clicked, this, [this] { SelectLinkFont(); });
  return group;
}

QWidget* TLxRenderHTMLDlg::BuildGraphicLinksPage() {
  auto* group = new QGroupBox(DialogText("Image Source"));
  auto* grid = new QGridLayout(group);
  // One row per slot: label, file name edit, then a browse button.
  for (int slot = lkFirst; slot <= lkLast; ++slot) {
    auto* label = new QLabel(DialogText(LinkProperties[slot].Caption), group);
    FLinkImage[slot] = new QLineEdit(group);
    FLinkImage[slot]->setObjectName(QStringLiteral("LinkImage%1").arg(slot));
    FLinkImageButton[slot] = BrowseButton(group);
    label->setBuddy(FLinkImage[slot]);
    grid->addWidget(label, slot, 0);
    grid->addWidget(FLinkImage[slot], slot, 1);
    grid->addWidget(FLinkImageButton[slot], slot, 2);
    // The slot is captured by value, so each browse button opens the picture dialog for its own
    // row.
    const auto linkSlot = static_cast<TLinkSlot>(slot);
    connect(FLinkImageButton[slot], &QPushButton::clicked, this,
            [this, linkSlot] { SelectLinkImage(linkSlot); });
  }
  grid->setColumnStretch(1, 1);
  return group;
}

// ===== States =====

void TLxRenderHTMLDlg::UpdateDependencies() {
  // Styles can go to a CSS file only with "Optimize for IE" checked.
  FOutputStylesToCSSFile->setEnabled(FOptimizeForIE->isChecked());
  // The file name group needs its check box both enabled and checked. With IE unchecked, the group
  // is greyed even if "Output Styles to CSS File" is still checked.
  FCSSFileGroup->setEnabled(FOutputStylesToCSSFile->isEnabled() && FOutputStylesToCSSFile->isChecked());
  const bool separate = FSeparateFilePerPage->isChecked();
  // A separate file per page makes the navigator option available and greys "Page End Lines".
  // Unchecking it does the reverse.
  FShowNavigator->setEnabled(separate);
  FPageEndLines->setEnabled(!separate);
  // The navigator's colours and links can be used only while "Show Navigator" is both available
  // and checked.
  FNavigatorGroup->setEnabled(FShowNavigator->isEnabled() && FShowNavigator->isChecked());
}

// The link captions show in the link font's face and colour, as the navigator shows them.
void TLxRenderHTMLDlg::ShowLinkFont() {
  for (QLineEdit* edit : FLinkText) {
    // Only the face and colour are taken from the link font; each edit keeps its own size and
    // style.
    QFont font = edit->font();
    font.setFamily(AnsiToQString(FLinkFont->Name()));
    edit->setFont(font);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, ColorToQColor(FLinkFont->Color()));
    edit->setPalette(palette);
  }
}

void TLxRenderHTMLDlg::ShowDefaultFont() {
  // Unlike the link captions, the sample takes the whole font, including size and style.
  FDefaultFontSample->setFont(FontToQFont(FDefaultFont.get()));
  QPalette palette = FDefaultFontSample->palette();
  palette.setColor(QPalette::WindowText, ColorToQColor(FDefaultFont->Color()));
  FDefaultFontSample->setPalette(palette);
}

// ===== Buttons =====

void TLxRenderHTMLDlg::SelectDefaultFont() {
  // The dialog edits the working copy in place; the render changes only when StoreControls runs.
  if (DialogService()->FontDialog(FDefaultFont.get())) ShowDefaultFont();
}

void TLxRenderHTMLDlg::SelectLinkFont() {
  if (DialogService()->FontDialog(FLinkFont.get())) ShowLinkFont();
}

void TLxRenderHTMLDlg::SelectImageFolder() {
  // The browser starts from whatever folder is typed, and the edit changes only when a folder is
  // chosen.
  std::string folder = FImageFolder->text().toStdString();
  if (DialogService()->SelectDirectory(Trans("Image Folder"), "", folder))
    FImageFolder->setText(FileNameToQString(folder));
}

void TLxRenderHTMLDlg::SelectCSSFile() {
  TFileDialogOptions options;
  options.Title = Trans("CSS File");
  options.Filter = Trans(CSSFileFilter);
  options.DefaultExt = "css";
  options.FileName = FCSSFileName->text().toStdString();
  // The save dialog starts from the typed name; the edit is updated only when the dialog returns
  // true.
  if (DialogService()->SaveFileDialog(options)) FCSSFileName->setText(FileNameToQString(options.FileName));
}

void TLxRenderHTMLDlg::SelectLinkImage(TLinkSlot Slot) {
  std::string fileName = FLinkImage[Slot]->text().toStdString();
  // Opens the picture dialog on the typed file name and updates the edit only when the dialog
  // returns true.
  if (DialogService()->PictureDialog(fileName)) FLinkImage[Slot]->setText(FileNameToQString(fileName));
}

// ===== Load and store =====

void TLxRenderHTMLDlg::LoadControls() {
  TLxRenderHTML* render = Render();
  // Copies the fonts rather than sharing them, so edits made before Cancel never reach the render.
  FDefaultFont->Assign(render->DefaultFont());
  FLinkFont->Assign(render->LinkFont());
  ShowDefaultFont();
  FImageFolder->setText(FileNameToQString(render->ImageFolder()));
  FOptimizeForIE->setChecked(render->OptimizeForIE());
  FOutputStylesToCSSFile->setChecked(render->OutputStylesToCSSFile());
  FCSSFileName->setText(FileNameToQString(render->CSSFileName()));
  FPageEndLines->setChecked(render->PageEndLines());
  FSeparateFilePerPage->setChecked(render->SeparateFilePerPage());
  FShowNavigator->setChecked(render->ShowNavigator());
  FLinkBackColor->SetColor(render->LinkBackColor());
  FLinkHoverForeColor->SetColor(render->LinkHoverForeColor());
  FLinkHoverBackColor->SetColor(render->LinkHoverBackColor());
  (render->UseTextLinks() ? FUseTextLinks : FUseGraphicLinks)->setChecked(true);
  for (int slot = lkFirst; slot <= lkLast; ++slot) {
    const TLinkProperties& link = LinkProperties[slot];
    FLinkText[slot]->setText(AnsiToQString((render->*link.Text)()));
    FLinkImage[slot]->setText(AnsiToQString((render->*link.Image)()));
  }
  // Runs after the link texts are filled, so they show in the freshly copied link font.
  ShowLinkFont();
  // A setChecked that leaves a box unchanged emits no signal, so the dependent states are
  // recalculated explicitly.
  UpdateDependencies();
  // The base dialog's load runs last, after this dialog's tabs are filled.
  TLxRenderDocumentDlg::LoadControls();
}

void TLxRenderHTMLDlg::StoreControls() {
  TLxRenderHTML* render = Render();
  // Hands the working fonts to the render's font setters.
  render->SetDefaultFont(FDefaultFont.get());
  render->SetLinkFont(FLinkFont.get());
  // Values of greyed controls are still written as they stand.
  render->SetImageFolder(FImageFolder->text().toStdString());
  render->SetOptimizeForIE(FOptimizeForIE->isChecked());
  render->SetOutputStylesToCSSFile(FOutputStylesToCSSFile->isChecked());
  render->SetCSSFileName(FCSSFileName->text().toStdString());
  render->SetPageEndLines(FPageEndLines->isChecked());
  render->SetSeparateFilePerPage(FSeparateFilePerPage->isChecked());
  render->SetShowNavigator(FShowNavigator->isChecked());
  render->SetLinkBackColor(FLinkBackColor->Color());
  render->SetLinkHoverForeColor(FLinkHoverForeColor->Color());
  render->SetLinkHoverBackColor(FLinkHoverBackColor->Color());
  render->SetUseTextLinks(FUseTextLinks->isChecked());
  // Writes each slot's caption and image source through the setters named in the table.
  for (int slot = lkFirst; slot <= lkLast; ++slot) {
    const TLinkProperties& link = LinkProperties[slot];
    (render->*link.SetText)(EditText(FLinkText[slot]));
    (render->*link.SetImage)(EditText(FLinkImage[slot]));
  }
  TLxRenderDocumentDlg::StoreControls();
}

}  // namespace pagepress
