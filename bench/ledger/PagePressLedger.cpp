/*
 * Writes the benchmark ledger in two steps. RecordPagePress runs a TReportFiler whose header,
 * footer and print events call the three printers below. RenderPagePress then turns the stream
 * file it wrote into a PDF. Positions, sizes and cell text come from the ledger layout.
 */
#include "PagePressLedger.h"

#include "LedgerLayout.h"
#include "platform/Stream.h"
#include "stream/VXFiler.h"
#include "writers/LxRender_PDF.h"

using namespace pagepress;

namespace ledger {

namespace {

void PrintHeader(TReportFiler& R) {
  R.SetFontName("Arial");
  R.SetFontSize(TitleSize);
  R.SetBold(true);
  R.SetYPos(TitleY);
  R.PrintLeft(Title(), LeftX);
  R.SetFontSize(BodySize);
  R.SetYPos(HeadingY);
  R.PrintLeft(Headings[0], LeftX);
  R.PrintLeft(Headings[1], DescriptionX);
  R.PrintRight(Headings[2], AmountRightX);
  R.SetBold(false);
  R.SetPen(clBlack, psSolid, -1, pmCopy);  // a hundredth of an inch
  R.MoveTo(LeftX, RuleY);
  R.LineTo(AmountRightX, RuleY);
}

void PrintFooter(TReportFiler& R) {
  R.SetFontName("Arial");
  R.SetFontSize(FooterSize);
  R.SetBold(false);
  R.SetYPos(FooterY);
  // The page count is known only when the stream is rendered: the footer carries macros.
  R.PrintCenter("Page " + R.Macro(11) + " of " + R.Macro(10), PageWidth / 2);
}

void PrintRows(TReportFiler& R, int Rows) {
  for (int row = 0; row < Rows; ++row) {
    // onPage restarts at 0 for each page. If RowsPerPage were 50, row 50 would give onPage 0 and
    // so start a new page, while row 0 uses the page the filer already opened.
    const int onPage = row % RowsPerPage;
    if (row > 0 && onPage == 0) R.NewPage();
    // The header and footer set their own fonts, so the body font is set again at the top of each
    // page.
    if (onPage == 0) {
      R.SetFontName("Arial");
      R.SetFontSize(BodySize);
    }
    const TRow cells = MakeRow(row);
    // Each row is placed by its slot on the page, not by the running position, so row spacing
    // depends only on RowY.
    R.SetYPos(RowY(onPage));
    R.PrintLeft(cells.Entry, LeftX);
    R.PrintLeft(cells.Description, DescriptionX);
    R.PrintRight(cells.Amount, AmountRightX);
  }
}

}  // namespace

void RecordPagePress(int Rows, const std::string& StreamFile, bool InMemory) {
  TReportFiler filer;
  filer.SetStreamMode(InMemory ? smMemory : smFile);
  filer.SetFileName(StreamFile);
  filer.SetTitle(Title());
  filer.SetOrientation(poPortrait);
  // The handlers capture filer by reference. That is valid because they only run inside Execute,
  // before filer goes out of scope.
  filer.OnPrintHeader = [&filer](TObject*) { PrintHeader(filer); };
  filer.OnPrintFooter = [&filer](TObject*) { PrintFooter(filer); };
  filer.OnPrint = [&filer, Rows](TObject*) { PrintRows(filer, Rows); };
  filer.Execute();
}

void RenderPagePress(const std::string& StreamFile, const std::string& PdfFile, bool Compress) {
  TLxRenderPDF render;
  render.SetShowSetupDialog(false);
  render.SetShowProgress(false);
  render.SetUseCompression(Compress);
  render.SetCompressionMethod(cmNormal);
  // The stream is read through a file stream opened for reading; it must already exist, as written
  // by RecordPagePress.
  TFileStream input(StreamFile, fmOpenRead);
  render.PrintRender(&input, PdfFile);
}

}  // namespace ledger
