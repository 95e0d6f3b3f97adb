// The ledger written with libharu, a program of its own that links nothing of PagePress, so
// that its time and memory are libharu's alone: the standard Helvetica fonts, one text
// object per page, the rule as a stroked path.
//
//   pagepress_ledger_haru ROWS OUTPUT.pdf 0|1     (1: HPDF_COMP_ALL, 0: HPDF_COMP_NONE)
#include <hpdf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LedgerLayout.h"

using namespace ledger;

namespace {

// libharu is C: nothing may unwind through it. The benchmark's child process just ends.
void OnHaruError(HPDF_STATUS Error, HPDF_STATUS Detail, void*) {
  std::fprintf(stderr, "libharu error 0x%04X (detail %u)\n", static_cast<unsigned>(Error),
               static_cast<unsigned>(Detail));
  std::exit(2);
}

double X(double Inches) {
  return Inches * 72.0;
}

// PDF user space has its origin at the bottom left.
double Y(double Inches) {
  return (PageHeight - Inches) * 72.0;
}

void TextLeft(HPDF_Page Page, const char* Text, double Left, double Baseline) {
  HPDF_Page_TextOut(Page, static_cast<HPDF_REAL>(X(Left)), static_cast<HPDF_REAL>(Y(Baseline)), Text);
}

void TextRight(HPDF_Page Page, const char* Text, double Right, double Baseline) {
  const double width = HPDF_Page_TextWidth(Page, Text);
  HPDF_Page_TextOut(Page, static_cast<HPDF_REAL>(X(Right) - width), static_cast<HPDF_REAL>(Y(Baseline)),
                    Text);
}

void TextCenter(HPDF_Page Page, const char* Text, double Center, double Baseline) {
  const double width = HPDF_Page_TextWidth(Page, Text);
  HPDF_Page_TextOut(Page, static_cast<HPDF_REAL>(X(Center) - width / 2), static_cast<HPDF_REAL>(Y(Baseline)),
                    Text);
}

void WriteLedger(int Rows, const std::string& PdfFile, bool Compress) {
  HPDF_Doc pdf = HPDF_New(OnHaruError, nullptr);
  if (!pdf) OnHaruError(0, 0, nullptr);
  HPDF_SetCompressionMode(pdf, Compress ? HPDF_COMP_ALL : HPDF_COMP_NONE);
  HPDF_SetInfoAttr(pdf, HPDF_INFO_TITLE, Title());
  HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
  HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "WinAnsiEncoding");
  const int pages = PageCount(Rows);
  int row = 0;
  for (int page = 1; page <= pages; ++page) {
    HPDF_Page p = HPDF_AddPage(pdf);
    HPDF_Page_SetSize(p, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);

    HPDF_Page_SetLineWidth(p, 0.72f);
    HPDF_Page_MoveTo(p, static_cast<HPDF_REAL>(X(LeftX)), static_cast<HPDF_REAL>(Y(RuleY)));
    HPDF_Page_LineTo(p, static_cast<HPDF_REAL>(X(AmountRightX)), static_cast<HPDF_REAL>(Y(RuleY)));
    HPDF_Page_Stroke(p);

    HPDF_Page_BeginText(p);
    HPDF_Page_SetFontAndSize(p, bold, static_cast<HPDF_REAL>(TitleSize));
    TextLeft(p, Title(), LeftX, TitleY);
    HPDF_Page_SetFontAndSize(p, bold, static_cast<HPDF_REAL>(BodySize));
    TextLeft(p, Headings[0], LeftX, HeadingY);
    TextLeft(p, Headings[1], DescriptionX, HeadingY);
    TextRight(p, Headings[2], AmountRightX, HeadingY);
    HPDF_Page_SetFontAndSize(p, regular, static_cast<HPDF_REAL>(BodySize));
    for (int onPage = 0; onPage < RowsPerPage && row < Rows; ++onPage, ++row) {
      const TRow cells = MakeRow(row);
      TextLeft(p, cells.Entry, LeftX, RowY(onPage));
      TextLeft(p, cells.Description, DescriptionX, RowY(onPage));
      TextRight(p, cells.Amount, AmountRightX, RowY(onPage));
    }
    HPDF_Page_SetFontAndSize(p, regular, static_cast<HPDF_REAL>(FooterSize));
    TextCenter(p, Footer(page, pages).c_str(), PageWidth / 2, FooterY);
    HPDF_Page_EndText(p);
  }
  HPDF_SaveToFile(pdf, PdfFile.c_str());
  HPDF_Free(pdf);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: pagepress_ledger_haru ROWS OUTPUT.pdf 0|1\n");
    return 64;
  }
  WriteLedger(std::atoi(argv[1]), argv[2], std::strcmp(argv[3], "1") == 0);
  return 0;
}
