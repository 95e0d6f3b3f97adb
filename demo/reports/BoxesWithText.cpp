/*
 * Prints seven titled boxes in a column one inch from the left, each with a row of seven rating
 * cells. BoxTitles and RatingCodes keep their fixed texts in function statics that are built on
 * first call and shared through the header. Every box sets its own fonts and pen before drawing.
 */
#include "reports/BoxesWithText.h"

#include "engine/VXBase.h"

namespace pagepress {

const std::array<std::string, 7>& BoxTitles() {
  static const std::array<std::string, 7> titles = {
      "Special Case",      "Performance",        "Additional Duties",          "Administrative Duties",
      "Handling Officers", "TRAINING PERSONNEL", "HANDLING ENLISTED PERSONNEL"};
  return titles;
}

const std::array<std::string, 7>& RatingCodes() {
  static const std::array<std::string, 7> codes = {"NO", "UN", "BA", "AV", "AA", "EX", "OS"};
  return codes;
}

namespace {

constexpr double CodeCell = 0.125;

void PrintTitleBox(TBaseReport& Report, const std::string& Title, double X, double Y) {
  Report.SetFont("Arial", 7);
  Report.SetPen(clBlack, psSolid, 1, pmCopy);
  Report.Rectangle(X, Y, X + 2, Y + 0.5);
  // The text line's top is set to the box's top edge, so the title sits just inside it.
  Report.SetLineTop(Y);
  Report.PrintLeft(Title, X + 0.05);
}

// Seven code cells spaced 2/7 in apart, the first 1/14 in from the box's left edge; the pen
// width -1 is one hundredth of an inch.
void PrintCodeCells(TBaseReport& Report, double X, double Y) {
  Report.SetFont("Arial", 5);
  const double cellY = Y + 0.25;
  for (size_t i = 0; i < RatingCodes().size(); ++i) {
    // The last cell (i = 6) starts at X + 1/14 + 12/7, about X + 1.786, and ends near X + 1.911,
    // inside the 2-inch box.
    const double cellX = X + 1.0 / 14 + static_cast<double>(i) * 2.0 / 7;
    Report.SetPen(clBlack, psSolid, -1, pmCopy);
    Report.Rectangle(cellX, cellY, cellX + CodeCell, cellY + CodeCell);
    // Centres the code vertically in its cell.
    Report.SetLineMiddle(cellY + CodeCell / 2);
    Report.PrintCenter(RatingCodes()[i], cellX + CodeCell / 2);
  }
}

}  // namespace

void PrintBoxesWithText(TBaseReport& Report) {
  constexpr double X = 1;
  for (size_t k = 0; k < BoxTitles().size(); ++k) {
    // Boxes are 0.5 in apart, the same as their height, so neighbours share an edge; the seventh
    // runs from y 4 to 4.5.
    const double y = 1 + 0.5 * static_cast<double>(k);
    PrintTitleBox(Report, BoxTitles()[k], X, y);
    PrintCodeCells(Report, X, y);
  }
}

}  // namespace pagepress
