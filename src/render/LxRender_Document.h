#pragma once
// TLxRenderDocument: the base of the document writers (PDF, HTML, RTF, Excel, plain text).
// The bridge delivers text one string at a time with an anchor in inches; document formats
// want positioned runs with their font, width and alignment, grouped into blocks (lines of
// one paragraph) or sorted into reading order. This model turns the four text operations
// into runs, keeps the pending block, decides when a block ends (FlushText) and sorts runs
// by Y, then X.
//
// Coordinates of runs are pixels at 96 per inch from the page's top-left corner; widths are
// measured on the screen (96 pixels per inch).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/JPEGImage.h"
#include "render/LxRender_Main.h"

namespace pagepress {

class TBitmap;
class TMemoryStream;

// A font as the text runs carry it.
struct TLxFontAttrib {
  TFontCharset Charset = DEFAULT_CHARSET;
  std::string Name;
  uint8_t Pitch = fpDefault;  // a TFontPitch
  int Size = 0;               // points, never negative
  TColor Color = clBlack;
  TFontStyles Style;
};

// Gives Font the face, character set, pitch, size, colour and style of Attrib.
void AssignFontAttrib(TFont* Font, const TLxFontAttrib& Attrib);
// The attributes of Font as text runs carry them (the size made positive).
TLxFontAttrib FontAttributes(TFont* Font);

// One text run.
struct TLxTextDetails {
  std::string Text;
  TLxFontAttrib Font;
  uint8_t Alignment = 0;  // 0 left, 1 right, 2 centre, 3 justified over Width
  double Width = 0;       // pixels
  double Height = 0;      // font height in pixels
  double X = 0;           // left edge in pixels
  double Y = 0;           // the bottom of the text line in pixels
  int Angle = 0;          // degrees, 0..359
};

using TLxTextRuns = std::vector<std::unique_ptr<TLxTextDetails>>;

enum TLxImageFormat { ifGIF, ifJPG, ifBMP };

// Where a picture operation puts its picture: Graphic drawn into a bitmap of Width by Height
// pixels, whose top-left corner goes to (X, Y) inches and which is Width / PixelsPerInch
// inches wide.
struct TLxPicturePlacement {
  TGraphic* Graphic = nullptr;
  int Width = 0;
  int Height = 0;
  double X = 0;
  double Y = 0;
  double PixelsPerInch = 96;
};

class TLxRenderDocument : public TLxRender {
public:
  explicit TLxRenderDocument(TComponent* AOwner = nullptr);
  ~TLxRenderDocument() override;
  std::string ClassName() const override { return "TLxRenderDocument"; }

  // ===== Properties (published by the writers that offer them) =====
  const std::string& Author() const { return FAuthor; }
  void SetAuthor(const std::string& Value) { FAuthor = Value; }
  const std::string& Creator() const { return FCreator; }
  void SetCreator(const std::string& Value) { FCreator = Value; }
  const std::string& Keywords() const { return FKeywords; }
  void SetKeywords(const std::string& Value) { FKeywords = Value; }
  bool IncludeLines() const { return FIncludeLines; }
  void SetIncludeLines(bool Value) { FIncludeLines = Value; }
  bool IncludeNonRectShapes() const { return FIncludeNonRectShapes; }
  void SetIncludeNonRectShapes(bool Value) { FIncludeNonRectShapes = Value; }
  bool IncludeImages() const { return FIncludeImages; }
  void SetIncludeImages(bool Value) { FIncludeImages = Value; }
  TLxImageFormat ExportImageFormat() const { return FExportImageFormat; }
  // Writers that accept fewer formats refuse the others here.
  virtual void SetExportImageFormat(TLxImageFormat Value) { FExportImageFormat = Value; }
  TJPEGQualityRange JPEGQuality() const { return FJPEGQuality; }
  // Kept within 1..100.
  void SetJPEGQuality(TJPEGQualityRange Value);

  // The runs of the pending block (from DocBegin to DocEnd).
  TLxTextRuns& TextRuns() { return FTextRuns; }

  // ===== Overrides of the bridge =====
  void BrushChanged() override;
  void CenterText(const std::string& Text, double X, double Y) override;
  void FontChanged() override;
  void LeftText(const std::string& Text, double X, double Y) override;
  void RightText(const std::string& Text, double X, double Y) override;
  void PenChanged() override;
  void PrintSpaces(const std::string& Text, double X, double Y, double Width) override;
  void DocBegin() override;
  // Runs still pending are discarded: writers flush at each PageEnd.
  void DocEnd() override;

  // ===== Added virtual operations, in slot order =====
  // A run's text in the target format (the base returns it unchanged).
  virtual std::string EncodeText(const std::string& Text);
  // The smallest integer not less than Value, as text: 12.1 gives "13", -0.5 gives "0".
  virtual std::string FormatNumber(double Value);
  // Writes the pending block. The base does nothing; every writer's version ends with
  // ClearTextRuns and clears TextPending.
  virtual void FlushText();

  // ===== Non-virtual operations =====
  // Adds Run to the pending block, ending the block first (FlushText) when the run has
  // another alignment, lies more than 1.5 line heights below the last run, or has another
  // anchor X. X and Y: the anchor in inches as the bridge gave it.
  void AddTextRun(std::unique_ptr<TLxTextDetails> Run, double X, double Y);
  // Inserts a copy of Run so that List stays ordered by Y, then X; a run equal in both goes
  // after the runs already there.
  static void InsertSorted(const TLxTextDetails& Run, TLxTextRuns& List);
  // The same with Run itself instead of a copy (for a run that is not needed elsewhere).
  static void InsertSorted(std::unique_ptr<TLxTextDetails> Run, TLxTextRuns& List);
  // Font and Angle of Run from the converter's font.
  void FillFontAttributes(TLxTextDetails& Run);
  void ClearTextRuns();

  // Bitmaps of shapes in the converter's pen (and brush for the filled ones), transparent,
  // at 96 pixels per inch relative to the first corner. Arguments in inches. A shape larger
  // than the picture budget is drawn on a raster within it (PictureRaster), to be shown at
  // ShapeSize.
  std::unique_ptr<TBitmap> ArcBitmap(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                     double X4, double Y4);
  std::unique_ptr<TBitmap> ChordBitmap(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                       double X4, double Y4);
  std::unique_ptr<TBitmap> EllipseBitmap(double X1, double Y1, double X2, double Y2);
  std::unique_ptr<TBitmap> LineBitmap(double X0, double Y0, double X, double Y);
  std::unique_ptr<TBitmap> PieBitmap(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                     double X4, double Y4);
  std::unique_ptr<TBitmap> RoundRectBitmap(double X1, double Y1, double X2, double Y2, double X3, double Y3);
  // The size in pixels (96 per inch) a shape in the box of two corners (inches) is shown at.
  static TSize ShapeSize(double X1, double Y1, double X2, double Y2);
  // A baseline JPEG of Bitmap at Quality (1..100).
  static std::unique_ptr<TMemoryStream> EncodeJPEGStream(TBitmap* Bitmap, TJPEGQualityRange Quality);
  // Writes BaseName + ".jpg" (ifJPG at Quality; ifGIF at quality 90) or + ".bmp" and returns
  // the name it wrote.
  static std::string SaveImageFile(TBitmap* Bitmap, TLxImageFormat Format, const std::string& BaseName,
                                   TJPEGQualityRange Quality);
  // The extension SaveImageFile gives a file of Format (".jpg" or ".bmp").
  static std::string ImageFileExtension(TLxImageFormat Format);
  // The bytes SaveImageFile writes, into Stream.
  static void WriteImage(TBitmap* Bitmap, TLxImageFormat Format, TJPEGQualityRange Quality, TStream* Stream);

  // ===== Pictures, shared by the writers that place them =====
  // The four picture operations: a graphic at its own pixel size; a bitmap scaled by plain
  // factors; a bitmap stretched over a box in inches (96 pixels per inch); a graphic
  // stretched over a box in points at PixelsPerInch.
  static TLxPicturePlacement DrawPlacement(TGraphic* Graphic, double X, double Y);
  static TLxPicturePlacement PrintBitmapPlacement(TBitmap* Bitmap, double X, double Y, double ScaleX,
                                                  double ScaleY);
  static TLxPicturePlacement PrintBitmapRectPlacement(TBitmap* Bitmap, double X1, double Y1, double X2,
                                                      double Y2);
  static TLxPicturePlacement StretchDrawPlacement(const TRect& Rect, TGraphic* Graphic, double PixelsPerInch);
  // A bitmap of Width by Height pixels holding Graphic: drawn at its own size, or, when the
  // sizes differ, drawn at its own size on a scratch bitmap that is stretched over the whole.
  static std::unique_ptr<TBitmap> PictureBitmap(TGraphic* Graphic, int Width, int Height);
  // Picture's graphic drawn at its raster within the picture budget (PictureRaster of its
  // Width and Height), for the writer to show at the placement's size; nullptr when there is
  // nothing to draw or the picture cannot be drawn (then it is left out with a warning).
  std::unique_ptr<TBitmap> BudgetedPictureBitmap(const TLxPicturePlacement& Picture);
  // The background picture in a bitmap of its own size; nullptr without one.
  std::unique_ptr<TBitmap> BackgroundBitmap() const;
  // Run's text turned by its angle, as MakeRotatedTextBitmap draws it; X and Y come in as
  // the run's rounded position and go out as the bitmap's top-left corner (pixels).
  std::unique_ptr<TBitmap> RotatedRunBitmap(const TLxTextDetails& Run, int& X, int& Y);
  // The width of the current pen in screen pixels: the report's line weight, which the page
  // stream carries in inches (the converter's pen keeps the device default of one pixel).
  double PenPixels() const;

private:
  // A run of Text in the converter's font at the given alignment (pixels).
  std::unique_ptr<TLxTextDetails> MakeRun(const std::string& Text, uint8_t Alignment, double Width);
  void AddMeasuredRun(const std::string& Text, double X, double Y, uint8_t Alignment);
  // A shape's raster: a bitmap of the box's size (or within the picture budget) with the
  // converter's pen (and brush when Filled), and the scales that put points of the box on it.
  struct TShapeRaster {
    std::unique_ptr<TBitmap> Bitmap;
    double ScaleX = 1;
    double ScaleY = 1;
    // Inches from the box's first corner to pixels of the raster.
    int X(double Inches) const;
    int Y(double Inches) const;
  };
  TShapeRaster ShapeBitmap(double X1, double Y1, double X2, double Y2, bool Filled);

  std::string FAuthor;
  std::string FCreator = "Vellum Reports";
  std::string FKeywords;
  bool FIncludeLines = true;
  bool FIncludeNonRectShapes = true;
  bool FIncludeImages = true;
  TLxImageFormat FExportImageFormat = ifJPG;
  TJPEGQualityRange FJPEGQuality = 100;
  TLxTextRuns FTextRuns;
};

}  // namespace pagepress
