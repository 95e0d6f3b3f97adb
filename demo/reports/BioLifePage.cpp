#include "reports/BioLifePage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataSet.h"
#include "data/Field.h"
#include "engine/VXBase.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "tables/VXMemoBuf.h"

namespace pagepress {

namespace {

constexpr int MinimumLines = 8;
constexpr int AllCentred = 0;       // TabJustify: every cell centred
constexpr int CellsOwnJustify = 4;  // TabJustify: each cell its own

constexpr double NameWidth = 1.5;
constexpr double Margin = 5;  // hundredths of an inch
constexpr double FontSize = 12;

void DefineColumns(TBaseReport& Report) {
  Report.ClearTabs();
  Report.SetTab(0.5, pjLeft, NameWidth, Margin, blLeftRight, 0);
  Report.SetTab(-32768, pjLeft, 1.5, Margin, blLeftRight, 0);
  Report.SetTab(-32768, pjLeft, 4.5, Margin, blLeftRight, 0);
}

void PrintHeadings(TBaseReport& Report) {
  Report.SetBold(true);
  Report.TabJustify = AllCentred;
  Report.RuleTabs(1);
  Report.PrintTab("Name");
  Report.PrintTab("Picture");
  Report.PrintTab("Description");
  Report.NewLine();
  Report.RuleTabs(1);
  Report.SetBold(false);
  Report.TabJustify = CellsOwnJustify;
}

// The fish's name in its cell; a name too long for the cell is printed smaller rather than cut.
void PrintName(TBaseReport& Report, const std::string& Name) {
  const double room = NameWidth - 2 * Margin / 100;
  const double width = Report.TextWidth(Name);
  if (width > room) Report.SetFontSize(std::floor(FontSize * room / width * 2) / 2);
  Report.PrintTab(Name);
  Report.SetFontSize(FontSize);
}

// The fish's picture as a square as wide as the picture cell, hanging from the line.
void PrintPicture(TBaseReport& Report, TDataSet& Biolife) {
  const std::string bytes = Biolife.FieldByName("Graphic")->AsBytes();
  if (bytes.empty()) return;
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  TBitmap bitmap;
  bitmap.LoadFromStream(&stream);
  const double w = Report.TabWidth(0);
  Report.PrintBitmapRect(Report.XPos(), Report.YPos(), Report.XPos() + w, Report.YPos() + w, &bitmap);
}

}  // namespace

bool PrintBioLifePage(TBaseReport& Report, TDataSet& Biolife) {
  Report.SetSectionTop(1.25);
  Report.SetSectionBottom(10);
  Report.SetFont("Times New Roman", FontSize);
  Report.Home();
  DefineColumns(Report);
  PrintHeadings(Report);

  TMemoBuf notes;
  notes.PrintStart = Report.TabStart(3);
  notes.PrintEnd = Report.TabEnd(3);
  bool pageHasFish = false;
  while (!Biolife.Eof()) {
    notes.SetText(Biolife.FieldByName("Notes")->AsString());
    int lines = std::max(Report.MemoLines(&notes), MinimumLines);
    if (Report.LinesLeft() < lines) {
      if (pageHasFish) break;  // the fish goes whole to the next page
      // Notes longer than an empty page: cut them rather than start empty pages for ever.
      lines = std::max(Report.LinesLeft(), 1);
    }
    PrintName(Report, Biolife.FieldByName("Common_Name")->AsString());
    Report.PrintTab("");
    PrintPicture(Report, Biolife);
    Report.PrintMemo(&notes, lines, true);
    Report.RuleTabs(1);
    pageHasFish = true;
    Biolife.Next();
  }
  return !Biolife.Eof();
}

}  // namespace pagepress
