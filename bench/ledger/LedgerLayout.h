#pragma once
// The ledger both libraries write: N rows of three columns, 54 rows a Letter page, a bold
// title, column headings with a rule under them, and "Page x of y" in the footer. Both
// writers take every string and every position from here, so their files hold the same
// text at the same places.
#include <string>

namespace ledger {

constexpr int RowsPerPage = 54;

// Letter, portrait; positions in inches from the page's top-left corner (text: baseline).
constexpr double PageWidth = 8.5;
constexpr double PageHeight = 11.0;
constexpr double LeftX = 0.75;
constexpr double DescriptionX = 1.75;
constexpr double AmountRightX = 7.75;  // amounts end here
constexpr double TitleY = 0.75;
constexpr double HeadingY = 1.15;
constexpr double RuleY = 1.22;
constexpr double FirstRowY = 1.45;
constexpr double RowStep = 0.16;
constexpr double FooterY = 10.5;

constexpr double TitleSize = 14;
constexpr double BodySize = 10;
constexpr double FooterSize = 9;

inline const char* Title() {
  return "General ledger";
}
inline const char* const Headings[] = {"Entry", "Description", "Amount"};

inline int PageCount(int Rows) {
  return Rows <= 0 ? 1 : (Rows + RowsPerPage - 1) / RowsPerPage;
}

inline double RowY(int RowOnPage) {
  return FirstRowY + RowOnPage * RowStep;
}

// The three cells of row Row (from 0), made without the C library's formatting so that
// making them costs both writers next to nothing.
struct TRow {
  char Entry[16];
  char Description[64];
  char Amount[24];
};

inline char* PutNumber(char* Out, long Value, int MinDigits) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + Value % 10);
    Value /= 10;
  } while (Value > 0);
  while (count < MinDigits) digits[count++] = '0';
  while (count > 0) *Out++ = digits[--count];
  return Out;
}

inline char* PutText(char* Out, const char* Text) {
  while (*Text) *Out++ = *Text++;
  return Out;
}

inline TRow MakeRow(int Row) {
  static const char* const Accounts[] = {
      "Office supplies", "Travel expenses", "Customer payment", "Rent",
      "Utilities",       "Consulting fees", "Equipment lease",  "Bank charges"};
  TRow row;
  char* end = PutNumber(PutText(row.Entry, "E"), Row + 1, 6);
  *end = '\0';
  end = PutNumber(PutText(PutText(row.Description, Accounts[Row % 8]), ", invoice "), 40000 + Row, 1);
  *end = '\0';
  const long cents = (static_cast<long>(Row) * 7919 + 1234) % 10000000;
  end = PutNumber(PutText(PutNumber(row.Amount, cents / 100, 1), "."), cents % 100, 2);
  *end = '\0';
  return row;
}

inline std::string Footer(int Page, int Pages) {
  return "Page " + std::to_string(Page) + " of " + std::to_string(Pages);
}

}  // namespace ledger
