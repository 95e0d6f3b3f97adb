/*
 * Prints four 16-point lines, each through its own procedure, in four fonts and colours.
 */
#include "reports/ColoredTextLines.h"

#include "engine/VXBase.h"

namespace pagepress {

namespace {

// The font and colour stay set on Report after the call. AdjustLine runs after the new font is
// set, before the text goes out.
void PrintColoredLine(TBaseReport& Report, const char* FontName, TColor Color, const char* Text) {
  Report.SetFont(FontName, 16);
  Report.SetFontColor(Color);
  Report.AdjustLine();
  Report.PrintLn(Text);
}

}  // namespace

void OutputProc1(TBaseReport& Report) {
  PrintColoredLine(Report, "Arial", 0x000000, "This is the output from procedure OutputProc1 !");
}

void OutputProc2(TBaseReport& Report) {
  PrintColoredLine(Report, "Helvetica", 0x008000, "This is the output from procedure OutputProc2 !");
}

void OutputProc3(TBaseReport& Report) {
  PrintColoredLine(Report, "Times New Roman", 0xFF0000, "This is the output from procedure OutputProc3 !");
}

void OutputProc4(TBaseReport& Report) {
  PrintColoredLine(Report, "Courier New", 0x0000FF, "This is the output from procedure OutputProc4 !");
}

// Starts at Home, then each procedure prints its line with PrintLn, so each line goes below the
// one before it.
void PrintColoredTextLines(TBaseReport& Report) {
  Report.Home();
  OutputProc1(Report);
  OutputProc2(Report);
  OutputProc3(Report);
  OutputProc4(Report);
}

}  // namespace pagepress
