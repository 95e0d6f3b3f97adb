/*
 * Writes a PDF file through FFile in an order fixed by its object numbers. BeginDocument writes
 * the header and catalogue; each BeginPage/EndPage pair reserves the page, content and length
 * objects, draws the page through FContent and writes those objects; EndDocument writes the page
 * tree, resources, background pattern, proc set, fonts, info and cross-reference table. Page
 * objects refer to the shared page tree and resources by fixed numbers that are written only at
 * the end, while FKids collects the page references. FFonts and FImages gather fonts and images
 * across all pages, and the optional Flate compressor applies to every content stream.
 */
#include "writers/LxPdfDocument.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Font.h"
#include "platform/Graphic.h"
#include "platform/RasterCanvas.h"
#include "writers/LxPdfSyntax.h"

namespace pagepress {

namespace {

const std::string Eol = PdfEol;

std::string N(double Value) {
  return PdfNumber(Value);
}

double PixelsToPoints(double Pixels) {
  return Pixels / 96.0 * 72.0;
}

// A document without any text still names one font.
void DefaultFont(TFont& Font) {
  // Used only when no font was registered, so that the resources' font dictionary still has an
  // entry.
  Font.SetName("Arial");
  Font.SetCharset(1);
  Font.SetPitch(fpDefault);
  Font.SetSize(10);
  Font.SetColor(clBlack);
  Font.SetStyle({});
}

}  // namespace

TLxPdfDocument::TLxPdfDocument(TStream* Output) : FFile(Output) {}

TLxPdfDocument::~TLxPdfDocument() = default;

void TLxPdfDocument::SetCompressionLevel(int Level) {
  // A level of 0 or below removes the compressor, and streams are then written uncompressed.
  if (Level <= 0)
    FFlate.reset();
  else
    FFlate = std::make_unique<TLxPdfFlate>(Level);
}

const std::string& TLxPdfDocument::StreamData(const std::string& Bytes) {
  // Without a compressor the caller's own bytes come back, so the reference is valid only as long
  // as Bytes is.
  return FFlate ? FFlate->Compress(Bytes) : Bytes;
}

bool TLxPdfDocument::HasBackgroundPicture() const {
  return FBackgroundPicture && !FBackgroundPicture->Empty();
}

// ---- Document and pages -------------------------------------------------------------------

void TLxPdfDocument::BeginDocument() {
  FFile.WriteHeader();
  // The catalogue points at the fixed page tree number; the page tree itself is written only in
  // EndDocument, once the page count and kids are known.
  FFile.WriteObject(PdfCatalogObject, "/Type /Catalog" + Eol + "/Pages " + PdfReference(PdfPagesObject),
                    true);
}

void TLxPdfDocument::BeginPage(double Width, double Height, const TLxPdfBackgroundBox& Box) {
  FImages.BeginPage();
  FContent.BeginPage(Width, Height);
  // Three numbers are reserved before any drawing: the page, its content stream and the stream's
  // length, whose object is written after the stream.
  FPageObject = FFile.NewObject();
  FContentsObject = FFile.NewObject();
  FKids += " " + PdfReference(FPageObject);
  FLengthObject = FFile.NewObject();
  ++FPageCount;
  // The background goes first so that every later piece of the page paints over it.
  WriteBackground(Box);
}

void TLxPdfDocument::WriteBackground(const TLxPdfBackgroundBox& Box) {
  FContent.Background(FBackgroundColor);
  if (!HasBackgroundPicture()) return;
  if (FBackgroundImageIndex < 0) {
    // The picture is written once, with the first page, and every page's pattern shows it.
    TBitmap bitmap(FBackgroundPicture->Width(), FBackgroundPicture->Height());
    bitmap.Canvas()->Draw(0, 0, FBackgroundPicture);
    FBackgroundImageIndex = FImages.WriteImageObject(&bitmap, FJPEGQuality, FFile);
  }
  // The pattern cell is the picture's size in points: 192 x 96 pixels make 144 x 72.
  FBackgroundWidth = PixelsToPoints(FBackgroundPicture->Width());
  FBackgroundHeight = PixelsToPoints(FBackgroundPicture->Height());
  FBackgroundX = Box.Left;
  // Box.Top counts from the top of the page; the pattern needs the PDF y of the box's top edge.
  // The values stored here, from the last page, set the pattern's matrix in EndDocument.
  FBackgroundY = FContent.PageHeightPoints() - Box.Top;
  FContent.BackgroundPattern(Box.Left, FBackgroundY, Box.Width, Box.Height);
}

void TLxPdfDocument::EndPage() {
  // Each page carries its own media box, so pages of other sizes and orientations keep
  // their place; the page tree's box stays as the default.
  FFile.WriteObject(FPageObject,
                    "/Type /Page" + Eol + "/Parent " + PdfReference(PdfPagesObject) + Eol + "/Contents " +
                        PdfReference(FContentsObject) + Eol + "/MediaBox [0 0 " +
                        N(FContent.PageWidthPoints()) + " " + N(FContent.PageHeightPoints()) + "]",
                    true);
  const std::string& content = StreamData(FContent.Bytes());
  FFile.WriteObject(
      FContentsObject,
      "<< /Length " + PdfReference(FLengthObject) + (FFlate ? " /Filter /FlateDecode" : "") + " >>", false);
  FFile.Write("stream" + Eol);
  FFile.Write(content);
  FFile.Write(Eol + "endstream" + Eol + "endobj" + Eol);
  // The byte count is that of the data actually written, whether compressed or not.
  FFile.WriteObject(FLengthObject, std::to_string(content.size()), true);
  FImages.WritePage(FFile);
}

int TLxPdfDocument::FontIndex(const TFont& Font) {
  return FFonts.FontIndex(Font, FFile);
}

void TLxPdfDocument::PlaceImage(TBitmap* Bitmap, double X, double Y, double Width, double Height) {
  if (!Bitmap || Bitmap->Empty()) return;
  const int index = FImages.WriteImageObject(Bitmap, FJPEGQuality, FFile);
  FContent.PlaceImage(index, X, Y, Width, Height);
}

void TLxPdfDocument::PlacePicture(TGraphic* Graphic, int RasterWidth, int RasterHeight, double X, double Y,
                                  double Width, double Height) {
  const int index = FImages.PictureImage(Graphic, RasterWidth, RasterHeight, FJPEGQuality, FFile);
  FContent.PlaceImage(index, X, Y, Width, Height);
}

// ---- Document end -------------------------------------------------------------------------

void TLxPdfDocument::EndDocument(const TLxPdfInfo& Info, double PageWidth, double PageHeight) {
  FFile.WriteObject(PdfPagesObject, PageTreeBody(PageWidth, PageHeight), true);
  // The pattern exists only when its picture was written, that is when a page was rendered.
  const int patternObject = FBackgroundImageIndex >= 0 ? FFile.NewObject() : 0;
  FFile.WriteObject(PdfResourcesObject, ResourcesBody(patternObject), true);
  if (patternObject) WriteBackgroundPattern(patternObject);
  // The image procedure set is named only when FIncludeImages is set.
  FFile.WriteObject(PdfProcSetObject, FIncludeImages ? "[/PDF /Text /ImageC]" : "[/PDF /Text]", true);
  FFonts.WriteObjects(FFile, FEncoding);
  FFile.WriteObject(PdfInfoObject, InfoBody(Info), true);
  FFile.WriteXrefAndTrailer();
}

std::string TLxPdfDocument::PageTreeBody(double PageWidth, double PageHeight) const {
  std::string kids = FKids;
  const size_t first = kids.find_first_not_of(' ');
  // Each FKids entry starts with a blank, so leading and trailing blanks are trimmed: " a b"
  // becomes "a b", and an empty list stays empty.
  kids = first == std::string::npos ? "" : kids.substr(first, kids.find_last_not_of(' ') - first + 1);
  return "/Type /Pages" + Eol + "/Count " + std::to_string(FPageCount) + Eol + "/MediaBox [0 0 " +
         N(PageWidth * 72.0) + " " + N(PageHeight * 72.0) + "]" + Eol + "/Kids [" + kids + "]" + Eol +
         "/Resources " + PdfReference(PdfResourcesObject);
}

std::string TLxPdfDocument::ResourcesBody(int PatternObject) {
  std::string body;
  if (PatternObject) body += "/Pattern << /P1 " + PdfReference(PatternObject) + " >>" + Eol;
  // Registering the default font here puts it into FFonts before its resource entries are read and
  // before EndDocument writes the font objects.
  if (FFonts.Count() == 0) {
    TFont arial;
    DefaultFont(arial);
    FontIndex(arial);
  }
  body += "/Font <<" + Eol + FFonts.ResourceEntries() + ">>" + Eol;
  body += "/ProcSet " + PdfReference(PdfProcSetObject);
  if (FImages.Count() > 0) body += Eol + "/XObject <<" + FImages.ResourceEntries() + " >>";
  return body;
}

void TLxPdfDocument::WriteBackgroundPattern(int PatternObject) {
  // The cell draws the picture once at its size in points. XStep and YStep equal to that size
  // repeat it edge to edge, and the Matrix anchors the tiling at (FBackgroundX, FBackgroundY).
  const std::string content = "q" + Eol + N(FBackgroundWidth) + " 0 0 " + N(FBackgroundHeight) + " 0 0 " +
                              " cm" + Eol + "/Img0" + " Do" + Eol + "Q" + Eol;
  const int resources = FFile.NewObject();
  const std::string& data = StreamData(content);
  FFile.WriteObject(
      PatternObject,
      "/Type /Pattern" + Eol + "/PatternType 1" + Eol + "/PaintType 1" + Eol + "/Resources " +
          PdfReference(resources) + Eol + "/TilingType 1" + Eol + "/BBox [0 0 " + N(FBackgroundWidth) + " " +
          N(FBackgroundHeight) + "]" + Eol + "/Matrix [1 0 0 1 " + N(FBackgroundX) + " " + N(FBackgroundY) +
          "]" + Eol + "/XStep " + N(FBackgroundWidth) + Eol + "/YStep " + N(FBackgroundHeight) + Eol +
          (FFlate ? "/Filter /FlateDecode" + Eol : std::string()) + "/Length " + std::to_string(data.size()),
      false);
  // The plain content ends with a line end of its own; compressed data needs one before
  // "endstream".
  FFile.Write("stream" + Eol + data + (FFlate ? Eol : std::string()) + "endstream" + Eol + "endobj" + Eol);
  // Inside the pattern the picture is always /Img0, whatever its number in the document.
  FFile.WriteObject(resources,
                    "/ProcSet [/PDF /ImageC]" + Eol + "/XObject" + Eol + "<< /Img0 " +
                        PdfReference(FImages.ObjectOf(FBackgroundImageIndex)) + Eol + ">>",
                    true);
}

std::string TLxPdfDocument::InfoBody(const TLxPdfInfo& Info) const {
  // Each text is escaped for a PDF literal string, and the date comes from PdfDate with the time
  // zone bias. The parentheses around the address are written already escaped, so they stay inside
  // the Producer string.
  return "/Author (" + PdfEscapeText(Info.Author) + ")" + Eol + "/CreationDate (" +
         PdfDate(Info.CreationDate, Info.TimeZoneBias) + ")" + Eol + "/Keywords (" +
         PdfEscapeText(Info.Keywords) + ")" + Eol + "/Creator (" + PdfEscapeText(Info.Creator) + ")" + Eol +
         "/Title (" + PdfEscapeText(Info.Title) + ")" + Eol + "/Producer (LxVellumRenders V1.0" +
         " for Vellum Reports \\(" + PdfEscapeText(PdfProducerAddress) + "\\))";
}

}  // namespace pagepress
