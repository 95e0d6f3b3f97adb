#pragma once
// TLxRenderText: a report as a plain text file. Every text run of a page is laid onto a grid
// of fixed-width character cells (the size of "W" in 10-point Courier New on the screen), one
// text line per grid row; pages are written as lines ending in CR LF. Graphics are not
// output. The writer puts all pages into one file or each page into its own file, can close
// the vertical gaps to a fixed number of blank lines, and can end each page with a dashed line
// and a form-feed line.
#include <memory>
#include <string>
#include <vector>

#include "render/LxRender_TextGrid.h"

namespace pagepress {

// Blank lines between two distinct text rows: none kept as on the page (lsActual), or 0 to 5.
enum TTextLineSpacing { lsActual, lsNoBlank, lsOneBlank, lsTwoBlank, lsThreeBlank, lsFourBlank, lsFiveBlank };

// The bytes of the file: the code page with CR LF line ends (teAnsi, what programs on the
// report's original platform read), or UTF-8 with LF line ends (teUtf8, for Linux tools).
enum TLxTextEncoding { teAnsi, teUtf8 };

class TLxRenderText : public TLxRenderTextGrid {
public:
  explicit TLxRenderText(TComponent* AOwner = nullptr);
  ~TLxRenderText() override;
  std::string ClassName() const override { return "TLxRenderText"; }

  // ===== Published properties =====
  TTextLineSpacing LineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(TTextLineSpacing Value) { FLineSpacing = Value; }
  // End every page with a line holding the form-feed character alone.
  bool PageBreaks() const { return FPageBreaks; }
  void SetPageBreaks(bool Value) { FPageBreaks = Value; }
  // End every page with a line of "-" as wide as the page.
  bool PageEndLines() const { return FPageEndLines; }
  void SetPageEndLines(bool Value) { FPageEndLines = Value; }
  // Each page into its own file: report.txt, report0002.txt, report0003.txt...
  bool SeparateFilePerPage() const { return FSeparateFilePerPage; }
  void SetSeparateFilePerPage(bool Value) { FSeparateFilePerPage = Value; }

  TLxTextEncoding Encoding() const { return FEncoding; }
  void SetEncoding(TLxTextEncoding Value) { FEncoding = Value; }

  // ===== Overrides =====
  void TextRect(const TRect& Rect, double X, double Y, const std::string& Text) override;
  void DocBegin() override;
  void DocEnd() override;
  void PageBegin() override;
  void PageEnd() override;
  void PrintRender(TStream* Stream, const std::string& OutputFileName) override;
  void FlushText() override;

private:
  int BlankLinesBetweenRows() const;
  std::string BlankLine() const;
  void PlaceText(int Line, int Column, const std::string& Text);
  void LayOutPage();
  void WritePage();

  TTextLineSpacing FLineSpacing = lsOneBlank;
  bool FPageBreaks = true;
  bool FPageEndLines = true;
  bool FSeparateFilePerPage = false;
  TLxTextEncoding FEncoding = teAnsi;
  // The runs of the current page ordered by Y then X, each X replaced by its column.
  TLxTextRuns FPageRuns;
  std::vector<std::string> FPageLines;
};

}  // namespace pagepress
