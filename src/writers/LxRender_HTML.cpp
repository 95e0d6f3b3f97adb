// TLxRenderHTML: the render operations as page elements, the page and style files, image
// files and the navigator.
#include "writers/LxRender_HTML.h"

#include <algorithm>
#include <cmath>

#include "platform/AnsiCodePage.h"
#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/FileUtils.h"
#include "platform/Font.h"
#include "platform/MathUtils.h"
#include "platform/Pen.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
#include "render/LxRender_Utils.h"
#include "writers/LxHtmlSyntax.h"

namespace pagepress {

namespace {

// Page positions in inches times this give pixels (1.5 in → 144 px); rectangles in points go
// through /72 first (36 pt → 48 px).
constexpr double PixelsPerInch = 96.0;
// StretchDraw renders its picture at this resolution.
constexpr double StretchPixelsPerInch = 400.0;
// Ends the closing BODY and HTML tags.
const std::string CRLF = "\r\n";

// The Wingdings arrowheads: up, left, right, down.
const std::string WingdingsFirst(1, static_cast<char>(217));
const std::string WingdingsPrev(1, static_cast<char>(215));
const std::string WingdingsNext(1, static_cast<char>(216));
const std::string WingdingsLast(1, static_cast<char>(218));

// The text WriteStyleSheet shows when the external style sheet cannot be created.
std::string CssFileMessage() {
  return Trans(
      "CSS File could not be created!\r\n\r\n"
      "Possible cause: It could be in use by some other application.\r\n\r\n"
      "Solution: Re-try the failed operation after closing the other application or specify another file "
      "name.");
}

// The output name without folder and extension, e.g. "C:\out\report.html" → "report"; it prefixes
// the background picture's file name.
std::string BaseName(const std::string& FileName) {
  return ChangeFileExt(ExtractFileName(FileName), "");
}

}  // namespace

// The renderer owns both fonts for its whole life; SetDefaultFont and SetLinkFont only pass Value
// to Assign and never store the caller's pointer.
TLxRenderHTML::TLxRenderHTML(TComponent* AOwner)
    : TLxRenderDocument(AOwner),
      FDefaultFont(std::make_unique<TFont>()),
      FLinkTextFirst(WingdingsFirst),
      FLinkTextPrev(WingdingsPrev),
      FLinkTextNext(WingdingsNext),
      FLinkTextLast(WingdingsLast),
      FLinkFont(std::make_unique<TFont>()) {
  SetDisplayName("HTML Document (*.htm)");
  SetFileExtension("*.html;*.htm");
  FDefaultFont->SetName("Arial");
  FDefaultFont->SetSize(10);
  FLinkFont->SetName("Wingdings");
  FLinkFont->SetSize(18);
  FLinkFont->SetColor(0xFF0000);
}

TLxRenderHTML::~TLxRenderHTML() = default;

void TLxRenderHTML::SetDefaultFont(TFont* Value) {
  FDefaultFont->Assign(Value);
}

void TLxRenderHTML::SetLinkFont(TFont* Value) {
  FLinkFont->Assign(Value);
}

std::string TLxRenderHTML::EncodeText(const std::string& Text) {
  return HtmlEncodeText(Text);
}

// ===== Generation =====

void TLxRenderHTML::PrintRender(TStream* Stream, const std::string& OutputFileName) {
  // The per-run lists are reset after the base steps, so ImageFiles, CSSPath and the e-mail
  // attachments describe only this run.
  TLxRenderDocument::PrintRender(Stream, OutputFileName);
  FImageFiles.clear();
  FCssPath.clear();
  FCssWritten = false;
  if (Cancelled()) return;
  // The first output file is entry 0 of OutputFiles; if it cannot be opened, the converter is
  // never run.
  if (!OpenOutputFile(OutputFiles()->Strings(0))) return;
  RunConverter(Stream);
}

void TLxRenderHTML::DocBegin() {
  if (Cancelled()) return;
  TLxRenderDocument::DocBegin();
  // The prefix is empty with IE optimisation; otherwise every element carries absolute positioning
  // inline.
  if (Cancelled()) return;  // an OnDocBegin handler may have aborted
  FPrefix = FOptimizeForIE ? std::string() : "position:absolute; ";
  FStyles.Clear();
  FClassesClosed = false;
  FPageBuffer.clear();
  FPictureCount = 0;
  FBackgroundSaved = false;
  FBackgroundUrl.clear();
  // The page file names are added before any page is written, so PageEnd can open entry page - 1
  // later.
  NamePageFiles();
  ResolveFolders();
}

void TLxRenderHTML::NamePageFiles() {
  // Only separate-file mode with more than one page in range needs extra names. The first page in
  // range keeps the output name. For pages 3, 5 and 7 in range, AddPageFileName(2, 5) and
  // AddPageFileName(3, 7) are called.
  if (!FSeparateFilePerPage || PagesInRange() == 1) return;
  int ordinal = 0;
  for (int page = 1; page <= Converter()->PageCount(); ++page) {
    if (!IsPageInRange(page)) continue;
    if (++ordinal >= 2) AddPageFileName(ordinal, page);
  }
}

void TLxRenderHTML::ResolveFolders() {
  // Two forms are kept for each file. The reference is what pages write (relative, URL-encoded).
  // The path is where the file goes on disk, resolved against the output folder.
  const std::string outputFolder = ExtractFilePath(ExpandFileName(OutputFileName()));
  if (FOptimizeForIE && FOutputStylesToCSSFile) {
    std::string reference = Trim(FCSSFileName);
    // With no CSSFileName and output "report.html", the reference becomes "report.css".
    if (reference.empty()) reference = ExtractFileName(OutputFileName());
    reference = ChangeFileExt(reference, ".css");
    FCssReference = UrlEncodeFileName(reference);
    FCssPath = ResolveFolder(reference, outputFolder) + ExtractFileName(reference);
  }
  const std::string folder = Trim(FImageFolder);
  FImageReferenceFolder = folder.empty() ? std::string() : IncludeTrailingSeparator(folder);
  // Backslashes become URL slashes, e.g. "img\sub\" → "img/sub/"; an empty folder gives an empty
  // reference.
  FImageReferenceFolder = UrlEncodeFileName(StringReplace(FImageReferenceFolder, "\\", "/", {rfReplaceAll}));
  FImageFolderPath = ResolveFolder(folder.empty() ? folder : IncludeTrailingSeparator(folder), outputFolder);
}

void TLxRenderHTML::PageBegin() {
  // Out-of-range pages skip the base PageBegin too.
  if (!CurrentPageInRange()) return;
  TLxRenderDocument::PageBegin();
  if (!CurrentPageInRange()) return;  // an OnPageBegin handler may have cancelled
  // In single-file mode the buffer is cleared here only for the first page. PageEnd clears it
  // after every page anyway.
  if (RenderedPageNo() == 1 || FSeparateFilePerPage) FPageBuffer.clear();
}

void TLxRenderHTML::PageEnd() {
  if (CurrentPageInRange()) {
    // Text still pending is written before the buffer leaves, so it lands on this page.
    if (TextPending()) FlushText();
    const int page = RenderedPageNo();
    const bool lastPage = page == PagesInRange();
    bool open = true;
    // A later page in separate-file mode opens its own file at OutputFiles index page - 1. If that
    // entry is missing or cannot be opened, the page's buffer is discarded.
    if (page > 1 && FSeparateFilePerPage) {
      open = page - 1 < OutputFiles()->Count() && OpenOutputFile(OutputFiles()->Strings(page - 1));
    }
    // Only the first page, or every page in separate-file mode, gets a file head.
    if (open && (page == 1 || FSeparateFilePerPage)) {
      TLxHtmlHead head;
      head.Title = Converter()->Title();
      head.Charset = HtmlCharset(GetACP());
      head.Keywords = Keywords();
      head.Author = Author();
      head.Creator = Creator();
      if (FOptimizeForIE && FOutputStylesToCSSFile) {
        head.StyleSheet = FCssReference;
      } else {
        // The inline style block carries classes only with IE optimisation.
        head.Rules = Rules(FOptimizeForIE);
      }
      WriteString(HtmlFileHeader(head));
      // One file holds every page: classes that later pages find can no longer be defined.
      if (!FSeparateFilePerPage && head.StyleSheet.empty()) FClassesClosed = true;
    }
    if (open) {
      WriteString(FPageBuffer);
      if (!FSeparateFilePerPage && FPageEndLines) {
        // The rule for page 2 of an 11-inch page sits at 11 × 2 × 96 = 2112 px.
        WriteString(
            HtmlPageEndRule(Placement(), PageHeight() * page * PixelsPerInch, PageWidth() * PixelsPerInch));
      } else if (FSeparateFilePerPage && FShowNavigator && PagesInRange() > 1) {
        WriteString(Navigator());
      }
      // The closing tags and the file close happen once per file: on every page in separate-file
      // mode, on the last page otherwise.
      if (FSeparateFilePerPage || lastPage) WriteString("</BODY>" + CRLF + "</HTML>" + CRLF);
      if (FSeparateFilePerPage || lastPage) CloseOutput();
    }
    FPageBuffer.clear();
  }
  // The base PageEnd runs for every page, in range or not.
  TLxRenderDocument::PageEnd();
}

void TLxRenderHTML::DocEnd() {
  // The style sheet is written only at the end because the classes are collected over all pages;
  // the pages already link to it.
  if (!Cancelled() && FOptimizeForIE && FOutputStylesToCSSFile) WriteStyleSheet();
  FStyles.Clear();
  FPageBuffer.clear();
  TLxRenderDocument::DocEnd();
}

void TLxRenderHTML::WriteStyleSheet() {
  const std::string text = HtmlStyleSheet(Rules(true));
  std::unique_ptr<TStream> file = TryCreateOutputFile(FCssPath);
  if (!file) {
    // The pages stay: they are complete without their styles.
    ShowError(CssFileMessage());
    return;
  }
  // FCssWritten is set only once the data is written, so CreateEMailInfo never attaches a sheet
  // that failed.
  file->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
  FCssWritten = true;
}

void TLxRenderHTML::CreateEMailInfo() {
  TLxRenderDocument::CreateEMailInfo();
  for (const std::string& image : FImageFiles) EMailInfo()->Attachments->Add(image);
  if (FCssWritten) EMailInfo()->Attachments->Add(FCssPath);
}

// ===== Styles =====

TLxHtmlRules TLxRenderHTML::Rules(bool WithClasses) {
  TLxHtmlRules rules;
  // Link rules are only needed where a navigator can appear.
  if (FSeparateFilePerPage && FShowNavigator) rules.Links = HtmlLinkRules(LinkStyle());
  rules.Body = HtmlBodyRule(BackgroundUrl(), ColorToHex(BackgroundColor()), BackgroundImageDisplayType());
  // Without classes there is no default font rule, so every font goes inline (see FontTail).
  if (WithClasses) {
    TLxFontAttrib font;
    font.Name = FDefaultFont->Name();
    font.Size = FDefaultFont->Size();
    font.Color = FDefaultFont->Color();
    font.Style = FDefaultFont->Style();
    rules.DefaultFont = HtmlFontText(font);
    rules.Styles = &FStyles;
  }
  return rules;
}

std::string TLxRenderHTML::BackgroundUrl() {
  // The background picture is saved at most once per document; DocBegin resets the flag. A missing
  // bitmap or a failed save leaves the URL empty and is not retried.
  if (FBackgroundSaved) return FBackgroundUrl;
  FBackgroundSaved = true;
  const std::unique_ptr<TBitmap> bitmap = BackgroundBitmap();
  if (bitmap)
    FBackgroundUrl = SaveImage(bitmap.get(), FImageFolderPath + BaseName(OutputFileName()) + "BgImage");
  return FBackgroundUrl;
}

TLxHtmlLinkStyle TLxRenderHTML::LinkStyle() const {
  TLxHtmlLinkStyle style;
  // The size is taken as its absolute value, matching the comparison in IsDefaultFont.
  style.Font = CeilingText(std::abs(FLinkFont->Size())) + "pt " + CssFontFamily(FLinkFont->Name());
  style.Color = ColorToHex(FLinkFont->Color());
  style.BackColor = ColorToHex(FLinkBackColor);
  style.HoverColor = ColorToHex(FLinkHoverForeColor);
  style.HoverBackColor = ColorToHex(FLinkHoverBackColor);
  return style;
}

std::string TLxRenderHTML::LinkFontText() const {
  const TLxHtmlLinkStyle style = LinkStyle();
  // Escaped so it can sit inside an attribute value.
  return HtmlEscape(style.Font + "; color: #" + style.Color);
}

THtmlStyleTail TLxRenderHTML::StyleTail(const std::string& Style) {
  // The same style text always maps to the same class, so duplicates share one index. A new style
  // found after the single file's style block is written can no longer become a class and goes
  // inline.
  int index = FStyles.Find(Style);
  if (index < 0 && FClassesClosed) return "; " + HtmlEscape(Style);
  if (index < 0) index = FStyles.Add(Style);
  return HtmlClassAttribute(index);
}

bool TLxRenderHTML::IsDefaultFont(const TLxFontAttrib& Font) const {
  // Names match case-insensitively, and colours are compared after ColorToRGB, so two colour
  // values that ColorToRGB maps to the same RGB count as equal.
  return SameText(Font.Name, FDefaultFont->Name()) && Font.Size == std::abs(FDefaultFont->Size()) &&
         Font.Style == FDefaultFont->Style() && ColorToRGB(Font.Color) == ColorToRGB(FDefaultFont->Color());
}

THtmlStyleTail TLxRenderHTML::FontTail(const TLxFontAttrib& Font) {
  // Without IE optimisation fonts are always inline. With it, the default font needs no tail
  // because the DIV default rule covers it.
  if (!FOptimizeForIE) return "; font: " + HtmlEscape(HtmlFontText(Font));
  if (IsDefaultFont(Font)) return std::string();
  return StyleTail("font: " + HtmlFontText(Font));
}

// ===== Elements =====

TLxHtmlPlacement TLxRenderHTML::Placement() const {
  TLxHtmlPlacement placement;
  placement.Prefix = FPrefix;
  if (!FSeparateFilePerPage)
    placement.Offset = Round(PageHeight() * PixelsPerInch + 2) * (RenderedPageNo() - 1);
  return placement;
}

bool TLxRenderHTML::StartDrawing() {
  if (!CurrentPageInRange()) return false;
  if (TextPending()) FlushText();
  return true;
}

void TLxRenderHTML::AddTextElement(const TLxTextDetails& Run, bool Clip) {
  // Turned text becomes an image at the run's rounded position; RotatedRunBitmap receives x and y
  // by reference.
  if (Run.Angle != 0) {
    int x = static_cast<int>(Round(Run.X));
    int y = static_cast<int>(Round(Run.Y));
    std::unique_ptr<TBitmap> bitmap = RotatedRunBitmap(Run, x, y);
    AddImage(std::move(bitmap), x, y);
    return;
  }
  std::string alignment;
  // Alignment 1 is right and 2 is centre; anything else is left, which is omitted under IE
  // optimisation as the default.
  if (Run.Alignment == 1) {
    alignment = "; text-align: right";
  } else if (Run.Alignment == 2) {
    alignment = "; text-align: center";
  } else if (!FOptimizeForIE) {
    alignment = "; text-align: left";
  }
  std::string text = Run.Text;
  // Alignment 3 justifies the text to the run's width, unless the text starts with the three
  // code-1 characters of raw HTML, which must pass unchanged.
  if (Run.Alignment == 3 && text.rfind("\x01\x01\x01", 0) != 0) {
    TFont font;
    AssignFontAttrib(&font, Run.Font);
    text = JustifyText(text, Run.Width, &font);
  }
  FPageBuffer += HtmlTextElement(Placement(), Run.X, Run.Y, Run.Width, Run.Height, alignment, Clip,
                                 FontTail(Run.Font), EncodeText(text));
}

void TLxRenderHTML::FlushText() {
  // Runs are written in recorded order and never clipped; the list and the pending flag are then
  // cleared.
  for (const auto& run : TextRuns()) AddTextElement(*run, false);
  ClearTextRuns();
  SetTextPending(false);
}

void TLxRenderHTML::AddRectangle(double Left, double Top, double Width, double Height) {
  const TBrush* brush = Converter()->Brush();
  const TPen* pen = Converter()->Pen();
  // A clear brush gives no background and a clear pen no border.
  const std::string background =
      brush->Style() == bsClear ? std::string() : "background-color: #" + ColorToHex(brush->Color());
  THtmlStyleTail border;
  if (pen->Style() != psClear) {
    const std::string text = "border: " + CeilingText(PenPixels()) + "px solid #" + ColorToHex(pen->Color());
    // Under IE optimisation the border becomes a shared class.
    border = FOptimizeForIE ? StyleTail(text) : "; " + text;
  }
  FPageBuffer += HtmlRectElement(Placement(), Left, Top, Width, Height, background, border);
}

std::string TLxRenderHTML::SaveImage(TBitmap* Bitmap, const std::string& Name) {
  // The extension is replaced by the export format's, whatever MakeImageFileName chose.
  const std::string fileName = ChangeFileExt(Name, "") + ImageFileExtension(ExportImageFormat());
  std::unique_ptr<TStream> file = CreateOutputFile(fileName);
  if (!file) return std::string();
  WriteImage(Bitmap, ExportImageFormat(), JPEGQuality(), file.get());
  FImageFiles.push_back(fileName);
  // Pages get the reference folder plus the encoded file name, not the disk path.
  return FImageReferenceFolder + UrlEncodeFileName(ExtractFileName(fileName));
}

void TLxRenderHTML::AddImage(TBitmap* Bitmap, double Left, double Top, double Width, double Height) {
  if (!Bitmap || Bitmap->Empty()) return;
  // The counter advances only for non-empty bitmaps, but it also advances when the save then
  // fails.
  std::string name = FImageFolderPath + MakeImageFileName(OutputFileName(), "bmp", ++FPictureCount);
  std::string alt;
  // The handler may change both the file name and the ALT text.
  if (OnMakeImageFileName) OnMakeImageFileName(this, name, alt, Converter()->CurrentPage());
  const std::string source = SaveImage(Bitmap, name);
  if (source.empty()) return;
  FPageBuffer += HtmlImageElement(Placement(), Left, Top, Width, Height, source, alt);
}

void TLxRenderHTML::AddImage(std::unique_ptr<TBitmap> Bitmap, double Left, double Top) {
  if (!Bitmap) return;
  // Shown at the raster's own size; the bitmap is released when this returns.
  AddImage(Bitmap.get(), Left, Top, Bitmap->Width(), Bitmap->Height());
}

void TLxRenderHTML::AddShape(std::unique_ptr<TBitmap> Bitmap, double X1, double Y1, double X2, double Y2) {
  if (!Bitmap) return;
  // The raster may be smaller than the shape (the picture budget): the page shows it at the
  // shape's size.
  const TSize shown = ShapeSize(X1, Y1, X2, Y2);
  // Taking the smaller coordinates lets the corners come in either order: X1 = 2, X2 = 1 gives a
  // left edge of 96 px.
  AddImage(Bitmap.get(), std::min(X1, X2) * PixelsPerInch, std::min(Y1, Y2) * PixelsPerInch, shown.cx,
           shown.cy);
}

void TLxRenderHTML::PlacePicture(const TLxPicturePlacement& Picture) {
  // The image file may hold a smaller raster: the page shows it at the picture's size.
  const std::unique_ptr<TBitmap> bitmap = BudgetedPictureBitmap(Picture);
  if (!bitmap) return;
  // This converts the picture's pixels to page pixels: a 600 px picture at 300 ppi shows 192 px (2
  // in) wide.
  const double scale = PixelsPerInch / Picture.PixelsPerInch;
  AddImage(bitmap.get(), Picture.X * PixelsPerInch, Picture.Y * PixelsPerInch, Picture.Width * scale,
           Picture.Height * scale);
}

// ===== Operations =====

void TLxRenderHTML::FillRect(const TRect& Rect) {
  // Points to pixels per edge without rounding, e.g. a 72-point-wide rectangle is 96 px wide.
  if (!StartDrawing() || !IncludeLines()) return;
  AddRectangle(Rect.Left / 72.0 * PixelsPerInch, Rect.Top / 72.0 * PixelsPerInch,
               (Rect.Right - Rect.Left) / 72.0 * PixelsPerInch,
               (Rect.Bottom - Rect.Top) / 72.0 * PixelsPerInch);
}

void TLxRenderHTML::Rectangle(double X1, double Y1, double X2, double Y2) {
  if (!StartDrawing() || !IncludeLines()) return;
  AddRectangle(X1 * PixelsPerInch, Y1 * PixelsPerInch, (X2 - X1) * PixelsPerInch, (Y2 - Y1) * PixelsPerInch);
}

void TLxRenderHTML::LineTo(double X, double Y) {
  if (!StartDrawing() || !IncludeLines()) return;
  // The bridge sends MoveTo with the start point just before.
  const double left = std::min(X, LastX()) * PixelsPerInch;
  const double top = std::min(Y, LastY()) * PixelsPerInch;
  // Only a line that changes both X and Y becomes an image. A horizontal or vertical line becomes
  // a line element, and so does a zero-length one, with width and height 0.
  if (X != LastX() && Y != LastY()) {
    AddShape(LineBitmap(LastX(), LastY(), X, Y), LastX(), LastY(), X, Y);
    return;
  }
  FPageBuffer += HtmlLineElement(Placement(), left, top, std::abs(X - LastX()) * PixelsPerInch,
                                 std::abs(Y - LastY()) * PixelsPerInch, PenPixels(),
                                 ColorToHex(Converter()->Pen()->Color()));
}

void TLxRenderHTML::RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  // RoundRect is gated by IncludeLines, while the ellipse, arc, chord and pie are gated by
  // IncludeNonRectShapes.
  if (!StartDrawing() || !IncludeLines()) return;
  AddShape(RoundRectBitmap(X1, Y1, X2, Y2, X3, Y3), X1, Y1, X2, Y2);
}

void TLxRenderHTML::Ellipse(double X1, double Y1, double X2, double Y2) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  AddShape(EllipseBitmap(X1, Y1, X2, Y2), X1, Y1, X2, Y2);
}

void TLxRenderHTML::Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                        double Y4) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  AddShape(ArcBitmap(X1, Y1, X2, Y2, X3, Y3, X4, Y4), X1, Y1, X2, Y2);
}

void TLxRenderHTML::Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                          double Y4) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  AddShape(ChordBitmap(X1, Y1, X2, Y2, X3, Y3, X4, Y4), X1, Y1, X2, Y2);
}

void TLxRenderHTML::Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                        double Y4) {
  if (!StartDrawing() || !IncludeNonRectShapes()) return;
  AddShape(PieBitmap(X1, Y1, X2, Y2, X3, Y3, X4, Y4), X1, Y1, X2, Y2);
}

void TLxRenderHTML::Draw(TGraphic* Graphic, double X, double Y) {
  if (!StartDrawing() || !IncludeImages()) return;
  PlacePicture(DrawPlacement(Graphic, X, Y));
}

void TLxRenderHTML::PrintBitmap(TBitmap* Bitmap, double X, double Y, double ScaleX, double ScaleY) {
  if (!StartDrawing() || !IncludeImages()) return;
  PlacePicture(PrintBitmapPlacement(Bitmap, X, Y, ScaleX, ScaleY));
}

void TLxRenderHTML::PrintBitmapRect(TBitmap* Bitmap, double X1, double Y1, double X2, double Y2) {
  if (!StartDrawing() || !IncludeImages()) return;
  PlacePicture(PrintBitmapRectPlacement(Bitmap, X1, Y1, X2, Y2));
}

void TLxRenderHTML::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!StartDrawing() || !IncludeImages()) return;
  // Rendered at 400 ppi; PlacePicture then scales the size back by 96 / 400.
  PlacePicture(StretchDrawPlacement(Rect, Graphic, StretchPixelsPerInch));
}

void TLxRenderHTML::TextRect(const TRect& Rect, double X, double Y, const std::string& Text) {
  if (!StartDrawing()) return;
  // The outline is drawn only when the pen is not clear, and IncludeLines is not checked here.
  if (Converter()->Pen()->Style() != psClear) {
    AddRectangle(Rect.Left / 72.0 * PixelsPerInch, Rect.Top / 72.0 * PixelsPerInch,
                 (Rect.Right - Rect.Left) / 72.0 * PixelsPerInch,
                 (Rect.Bottom - Rect.Top) / 72.0 * PixelsPerInch);
  }
  TLxTextDetails run;
  run.Text = Text;
  FillFontAttributes(run);
  run.Alignment = 0;
  // The text is clipped to the rectangle's width, with a height of one font height.
  run.Width = (Rect.Right - Rect.Left) / 72.0 * PixelsPerInch;
  run.Height = Converter()->FontHeight() * PixelsPerInch;
  run.X = X * PixelsPerInch;
  run.Y = Y * PixelsPerInch;
  AddTextElement(run, true);
}

// ===== Navigator =====

std::string TLxRenderHTML::Navigator() const {
  const int page = RenderedPageNo();
  const int count = PagesInRange();
  const auto target = [this](int Index) {
    // An index outside OutputFiles gives an empty target.
    if (Index < 0 || Index >= OutputFiles()->Count()) return std::string();
    return UrlEncodeFileName(ExtractFileName(OutputFiles()->Strings(Index)));
  };
  // The first page has no First or Previous target and the last has no Next or Last. On page 3 of
  // 5 the targets are files 0, 1, 3 and 4.
  const bool back = page != 1;
  const bool forward = page != count;
  const std::string& fontName = FLinkFont->Name();
  const TLxHtmlLink links[4] = {
      {back ? target(0) : "", "First", HtmlLinkText(FLinkTextFirst, fontName), FLinkImgSRCFirst},
      {back ? target(page - 2) : "", "Previous", HtmlLinkText(FLinkTextPrev, fontName), FLinkImgSRCPrev},
      {forward ? target(page) : "", "Next", HtmlLinkText(FLinkTextNext, fontName), FLinkImgSRCNext},
      {forward ? target(count - 1) : "", "Last", HtmlLinkText(FLinkTextLast, fontName), FLinkImgSRCLast},
  };
  return HtmlNavigatorElement(Placement(), PageHeight() * PixelsPerInch, LinkFontText(), links,
                              FUseTextLinks);
}

}  // namespace pagepress
