#pragma once
// TLxRenderHTML: a report as HTML 4.0 pages in which every text run, rectangle and picture
// is an absolutely positioned DIV at its place on the page. It writes one file per page,
// with a navigator of First / Previous / Next / Last links under each page, or all pages
// stacked in one file. Pictures, shapes HTML cannot draw (ellipses, arcs, diagonal lines,
// rounded rectangles) and rotated text become image files. Styles are written inline, or
// (optimised for Internet Explorer) collected as numbered classes in the page's style block
// or an external CSS file. The page background (colour, picture and placement) is a BODY
// style rule.
#include <memory>
#include <string>
#include <vector>

#include "render/LxRender_Document.h"
#include "writers/LxHtmlElements.h"
#include "writers/LxHtmlHead.h"

namespace pagepress {

class TFont;

class TLxRenderHTML : public TLxRenderDocument {
public:
  explicit TLxRenderHTML(TComponent* AOwner = nullptr);
  ~TLxRenderHTML() override;
  std::string ClassName() const override { return "TLxRenderHTML"; }

  // ===== Published properties (Author, Creator, Keywords, the background, the Include
  // switches, ExportImageFormat and JPEGQuality are inherited) =====
  // The external style sheet's name; empty: the output name with ".css". A relative name
  // is taken relative to the output folder.
  const std::string& CSSFileName() const { return FCSSFileName; }
  void SetCSSFileName(const std::string& Value) { FCSSFileName = Value; }
  // The font of the DIV default rule: text in it needs no class. Arial, 10 points.
  TFont* DefaultFont() const { return FDefaultFont.get(); }
  void SetDefaultFont(TFont* Value);
  // The folder image files go to, relative to the output folder or absolute; empty: the
  // output folder.
  const std::string& ImageFolder() const { return FImageFolder; }
  void SetImageFolder(const std::string& Value) { FImageFolder = Value; }
  // The navigator's link texts; by default the Wingdings arrowheads (codes 217, 215, 216,
  // 218), which pages show as the matching Unicode arrows.
  const std::string& LinkTextFirst() const { return FLinkTextFirst; }
  void SetLinkTextFirst(const std::string& Value) { FLinkTextFirst = Value; }
  const std::string& LinkTextPrev() const { return FLinkTextPrev; }
  void SetLinkTextPrev(const std::string& Value) { FLinkTextPrev = Value; }
  const std::string& LinkTextNext() const { return FLinkTextNext; }
  void SetLinkTextNext(const std::string& Value) { FLinkTextNext = Value; }
  const std::string& LinkTextLast() const { return FLinkTextLast; }
  void SetLinkTextLast(const std::string& Value) { FLinkTextLast = Value; }
  // The navigator's font: Wingdings, 18 points, blue.
  TFont* LinkFont() const { return FLinkFont.get(); }
  void SetLinkFont(TFont* Value);
  TColor LinkBackColor() const { return FLinkBackColor; }
  void SetLinkBackColor(TColor Value) { FLinkBackColor = Value; }
  TColor LinkHoverForeColor() const { return FLinkHoverForeColor; }
  void SetLinkHoverForeColor(TColor Value) { FLinkHoverForeColor = Value; }
  TColor LinkHoverBackColor() const { return FLinkHoverBackColor; }
  void SetLinkHoverBackColor(TColor Value) { FLinkHoverBackColor = Value; }
  // Image sources of graphic navigator links.
  const std::string& LinkImgSRCFirst() const { return FLinkImgSRCFirst; }
  void SetLinkImgSRCFirst(const std::string& Value) { FLinkImgSRCFirst = Value; }
  const std::string& LinkImgSRCPrev() const { return FLinkImgSRCPrev; }
  void SetLinkImgSRCPrev(const std::string& Value) { FLinkImgSRCPrev = Value; }
  const std::string& LinkImgSRCNext() const { return FLinkImgSRCNext; }
  void SetLinkImgSRCNext(const std::string& Value) { FLinkImgSRCNext = Value; }
  const std::string& LinkImgSRCLast() const { return FLinkImgSRCLast; }
  void SetLinkImgSRCLast(const std::string& Value) { FLinkImgSRCLast = Value; }
  // Style classes, and the box model of Internet Explorer.
  bool OptimizeForIE() const { return FOptimizeForIE; }
  void SetOptimizeForIE(bool Value) { FOptimizeForIE = Value; }
  // With OptimizeForIE: the style rules go to an external CSS file.
  bool OutputStylesToCSSFile() const { return FOutputStylesToCSSFile; }
  void SetOutputStylesToCSSFile(bool Value) { FOutputStylesToCSSFile = Value; }
  // Single-file mode: a horizontal rule after each page.
  bool PageEndLines() const { return FPageEndLines; }
  void SetPageEndLines(bool Value) { FPageEndLines = Value; }
  // One file per page: report.html, report0002.html, ...
  bool SeparateFilePerPage() const { return FSeparateFilePerPage; }
  void SetSeparateFilePerPage(bool Value) { FSeparateFilePerPage = Value; }
  // Separate-file mode: the navigator under each page.
  bool ShowNavigator() const { return FShowNavigator; }
  void SetShowNavigator(bool Value) { FShowNavigator = Value; }
  // The navigator shows the link texts (else the link images).
  bool UseTextLinks() const { return FUseTextLinks; }
  void SetUseTextLinks(bool Value) { FUseTextLinks = Value; }

  // Lets the application rename each image file and give it an ALT text.
  TMakeImageFileNameEvent OnMakeImageFileName;

  // ===== State of the current (or last) generation =====
  // Full paths of the image files written, the background picture's included.
  const std::vector<std::string>& ImageFiles() const { return FImageFiles; }
  // Full path of the external style sheet (empty without one).
  const std::string& CSSPath() const { return FCssPath; }

  // ===== Render operations =====
  void Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void Ellipse(double X1, double Y1, double X2, double Y2) override;
  void LineTo(double X, double Y) override;
  void Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void PrintBitmapRect(TBitmap* Bitmap, double X1, double Y1, double X2, double Y2) override;
  void PrintBitmap(TBitmap* Bitmap, double X, double Y, double ScaleX, double ScaleY) override;
  void StretchDraw(const TRect& Rect, TGraphic* Graphic) override;
  void Draw(TGraphic* Graphic, double X, double Y) override;
  void Rectangle(double X1, double Y1, double X2, double Y2) override;
  void FillRect(const TRect& Rect) override;
  void TextRect(const TRect& Rect, double X, double Y, const std::string& Text) override;
  void RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3) override;
  void DocBegin() override;
  void DocEnd() override;
  void PageBegin() override;
  void PageEnd() override;
  void PrintRender(TStream* Stream, const std::string& OutputFileName) override;
  // The base request, then every image file and the style sheet this run wrote.
  void CreateEMailInfo() override;
  // Raw HTML (three code-1 characters first) unchanged; other text escaped, spaces as &nbsp;.
  std::string EncodeText(const std::string& Text) override;
  void FlushText() override;

private:
  // Page in range: pending text is written first so that elements keep the recorded order.
  bool StartDrawing();
  TLxHtmlPlacement Placement() const;
  // A style as a class (or, once the page's style block is written, inline).
  THtmlStyleTail StyleTail(const std::string& Style);
  THtmlStyleTail FontTail(const TLxFontAttrib& Font);
  bool IsDefaultFont(const TLxFontAttrib& Font) const;
  void AddTextElement(const TLxTextDetails& Run, bool Clip);
  void AddRectangle(double Left, double Top, double Width, double Height);
  // Saves Bitmap as the next image file and places it; Left and Top in pixels.
  void AddImage(TBitmap* Bitmap, double Left, double Top, double Width, double Height);
  void AddImage(std::unique_ptr<TBitmap> Bitmap, double Left, double Top);
  // A shape's bitmap shown over the box of two corners (inches).
  void AddShape(std::unique_ptr<TBitmap> Bitmap, double X1, double Y1, double X2, double Y2);
  void PlacePicture(const TLxPicturePlacement& Picture);
  // Writes Bitmap as image file Name (extension replaced by the format's); the URL a page
  // gives it, or empty when it could not be written (the run is then aborted).
  std::string SaveImage(TBitmap* Bitmap, const std::string& Name);
  void NamePageFiles();
  void ResolveFolders();
  TLxHtmlRules Rules(bool WithClasses);
  std::string BackgroundUrl();
  TLxHtmlLinkStyle LinkStyle() const;
  std::string LinkFontText() const;
  std::string Navigator() const;
  void WriteStyleSheet();

  std::string FCSSFileName;
  std::unique_ptr<TFont> FDefaultFont;
  std::string FImageFolder;
  std::string FLinkTextFirst;
  std::string FLinkTextPrev;
  std::string FLinkTextNext;
  std::string FLinkTextLast;
  std::unique_ptr<TFont> FLinkFont;
  TColor FLinkBackColor = 0xFFFFFF;
  TColor FLinkHoverForeColor = 0xFFFFFF;
  TColor FLinkHoverBackColor = 0xFF0000;
  std::string FLinkImgSRCFirst;
  std::string FLinkImgSRCPrev;
  std::string FLinkImgSRCNext;
  std::string FLinkImgSRCLast;
  bool FOptimizeForIE = true;
  bool FOutputStylesToCSSFile = true;
  bool FPageEndLines = true;
  bool FSeparateFilePerPage = true;
  bool FShowNavigator = true;
  bool FUseTextLinks = true;

  // One generation.
  std::string FPrefix;
  TLxHtmlStyles FStyles;
  // Set once the single file's style block is written: later styles go inline.
  bool FClassesClosed = false;
  std::string FCssReference;
  std::string FCssPath;
  bool FCssWritten = false;
  std::string FImageReferenceFolder;
  std::string FImageFolderPath;
  std::string FPageBuffer;
  std::vector<std::string> FImageFiles;
  int FPictureCount = 0;
  bool FBackgroundSaved = false;
  std::string FBackgroundUrl;
};

}  // namespace pagepress
