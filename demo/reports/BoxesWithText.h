#pragma once
// "Boxes with Text": a column of seven 2 x 0.5 in boxes, each with its title at the top left
// and a row of seven 1/8-inch rating cells in its lower half.
#include <array>
#include <string>

namespace pagepress {

class TBaseReport;

const std::array<std::string, 7>& BoxTitles();
const std::array<std::string, 7>& RatingCodes();

void PrintBoxesWithText(TBaseReport& Report);

}  // namespace pagepress
