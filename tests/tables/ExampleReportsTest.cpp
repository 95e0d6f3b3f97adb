// The table examples a user copies: recorded with the file engine, rendered to PDF and read
// back with pdftotext. Every figure they print is checked against the other figures on the
// pages: each line's amount against its quantity and price, every group, order and invoice
// total against the rows above it, and the headings on every page.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>

#include "Examples.h"
#include "TableTestSupport.h"
#include "stream/VXFiler.h"

using namespace pagepress;
using namespace tabletest;

namespace {

// The pages of an example as pdftotext lays them out.
std::vector<std::string> ExamplePages(void (*Prepare)(TBaseReport&)) {
  TMemoryStream stream;
  {
    TReportFiler filer;
    filer.SetStreamMode(smUser);
    filer.SetStream(&stream);
    Prepare(filer);
    filer.Execute();
  }
  TTempFolder folder;
  RenderPdf(stream, folder.File("example.pdf"));
  const std::string text = pdftest::PdfToText(folder.File("example.pdf"));
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', start)) {
    pages.push_back(text.substr(start, feed - start));
    start = feed + 1;
  }
  if (start < text.size() && !Trim(text.substr(start)).empty()) pages.push_back(text.substr(start));
  return pages;
}

// "1,234.50" as a number.
double Figure(const std::string& Text) {
  std::string plain;
  for (const char c : Text) {
    if (c != ',') plain += c;
  }
  return std::stod(plain);
}

double Cents(double Value) {
  return std::round(Value * 100) / 100;
}

class ExampleReports : public ::testing::Test {
protected:
  void SetUp() override {
    if (!pdftest::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  }
};

}  // namespace

// Product rows in groups: each group's rows share a code prefix and end in a total row that
// adds them up; the grand total adds every row; every page starts with the column headings.
TEST_F(ExampleReports, TheLongTableAddsUpItsGroupsAndRepeatsItsHeadings) {
  const std::vector<std::string> pages = ExamplePages(PrepareLongTableReport);
  ASSERT_GE(pages.size(), 3u);
  const std::regex headings(R"(^Code\s+Product\s+Description\s+In stock\s+Unit price\s+Value\s*$)");
  const std::regex product(R"(^\s*(\d\d)-\d{3}\s.*\s(\d[\d,]*)\s+(\d[\d,]*\.\d\d)\s+(\d[\d,]*\.\d\d)\s*$)");
  const std::regex groupTotal(R"(^\s*Total (\S.*?)\s{2,}(\d[\d,]*)\s+(\d[\d,]*\.\d\d)\s*$)");
  const std::regex grandTotal(R"(^\s*Grand total\s+(\d[\d,]*)\s+(\d[\d,]*\.\d\d)\s*$)");
  std::string group;  // the code prefix of the group being added up
  double groupStock = 0;
  double groupValue = 0;
  double allStock = 0;
  double allValue = 0;
  int products = 0;
  int groups = 0;
  bool grandPrinted = false;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    bool headingsSeen = false;
    bool rowBeforeHeadings = false;
    for (const std::string& line : Lines(pages[p])) {
      std::smatch match;
      if (std::regex_match(line, headings)) {
        headingsSeen = true;
      } else if (std::regex_match(line, match, product)) {
        rowBeforeHeadings = rowBeforeHeadings || !headingsSeen;
        if (group.empty()) group = match[1];
        EXPECT_EQ(match[1], group) << "a row of another group before its total: " << line;
        const double stock = Figure(match[2]);
        const double value = Figure(match[4]);
        EXPECT_NEAR(value, Cents(stock * Figure(match[3])), 0.001) << line;
        groupStock += stock;
        groupValue += value;
        ++products;
      } else if (std::regex_match(line, match, groupTotal)) {
        EXPECT_FALSE(group.empty()) << "a total without rows: " << line;
        EXPECT_EQ(Figure(match[2]), groupStock) << line;
        EXPECT_NEAR(Figure(match[3]), groupValue, 0.005) << line;
        allStock += groupStock;
        allValue += groupValue;
        groupStock = 0;
        groupValue = 0;
        group.clear();
        ++groups;
      } else if (std::regex_match(line, match, grandTotal)) {
        EXPECT_EQ(Figure(match[1]), allStock) << line;
        EXPECT_NEAR(Figure(match[2]), allValue, 0.005) << line;
        grandPrinted = true;
      }
    }
    EXPECT_TRUE(headingsSeen) << pages[p];
    EXPECT_FALSE(rowBeforeHeadings) << pages[p];
  }
  EXPECT_GE(groups, 3);
  EXPECT_GT(products, 3 * groups);
  EXPECT_TRUE(group.empty()) << "the last group has no total";
  EXPECT_TRUE(grandPrinted);
}

// Every customer's orders end in a line that counts them and adds up items and amounts.
TEST_F(ExampleReports, TheMasterDetailTableAddsUpEveryCustomersOrders) {
  const std::vector<std::string> pages = ExamplePages(PrepareMasterDetailReport);
  ASSERT_GE(pages.size(), 2u);
  const std::regex customer(R"(^C-\d{4}\s+\S.*$)");
  const std::regex order(R"(^\s+(\d{5})\s+\d\d\.\d\d\.\d{4}\s+.*\s(\d+)\s+(\d[\d,]*\.\d\d)\s*$)");
  const std::regex footer(R"(^\s+(\d+) orders?\s+(\d+)\s+(\d[\d,]*\.\d\d)\s*$)");
  int customers = 0;
  int footers = 0;
  int orders = 0;
  int items = 0;
  double amount = 0;
  int lastOrder = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_TRUE(std::regex_search(pages[p], std::regex(R"((^|\n)Customer\s+Company\s+City\s+Country)")))
        << "the master's headings on every page:\n"
        << pages[p];
    for (const std::string& line : Lines(pages[p])) {
      std::smatch match;
      if (std::regex_match(line, customer)) {
        EXPECT_EQ(orders, 0) << "a customer before the last one's total: " << line;
        ++customers;
      } else if (std::regex_match(line, match, order)) {
        const int number = std::stoi(match[1]);
        if (lastOrder != 0) {
          EXPECT_EQ(number, lastOrder + 1) << line;
        }
        lastOrder = number;
        ++orders;
        items += std::stoi(match[2]);
        amount += Figure(match[3]);
      } else if (std::regex_match(line, match, footer)) {
        EXPECT_EQ(std::stoi(match[1]), orders) << line;
        EXPECT_EQ(std::stoi(match[2]), items) << line;
        EXPECT_NEAR(Figure(match[3]), amount, 0.005) << line;
        orders = 0;
        items = 0;
        amount = 0;
        ++footers;
      }
    }
  }
  EXPECT_GE(customers, 5);
  EXPECT_EQ(footers, customers);
  EXPECT_EQ(orders, 0) << "the last customer has no total";
}

// The invoice: every line's amount is quantity times price, the lines are numbered without a
// gap across the page break, the headings are printed again on page 2, and the totals add up.
TEST_F(ExampleReports, TheInvoiceAddsUpItsLinesOverTwoPages) {
  const std::vector<std::string> pages = ExamplePages(PrepareInvoiceReport);
  ASSERT_EQ(pages.size(), 2u);
  const std::regex headings(R"((^|\n)\s*Pos\s+Description\s+Qty\s+Unit\s+Unit price\s+Amount\s*\n)");
  const std::regex item(
      R"(^\s*(\d+)\s+\S.*\s(-?[\d.,]+)\s+([a-z]+)\s+(-?\d[\d,]*\.\d\d)\s+(-?\d[\d,]*\.\d\d)\s*$)");
  const std::regex total(R"(^\s*(Subtotal|VAT 19 %|Total EUR)\s+(-?\d[\d,]*\.\d\d)\s*$)");
  int position = 0;
  double net = 0;
  std::map<std::string, double> totals;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_TRUE(std::regex_search(pages[p], headings)) << pages[p];
    EXPECT_NE(pages[p].find("Page " + std::to_string(p + 1) + " of 2"), std::string::npos) << pages[p];
    for (const std::string& line : Lines(pages[p])) {
      std::smatch match;
      if (std::regex_match(line, match, item)) {
        EXPECT_EQ(std::stoi(match[1]), ++position) << line;
        const double amount = Figure(match[5]);
        EXPECT_NEAR(amount, Cents(Figure(match[2]) * Figure(match[4])), 0.001) << line;
        net += amount;
      } else if (std::regex_match(line, match, total)) {
        totals[match[1]] = Figure(match[2]);
      }
    }
  }
  EXPECT_GT(position, 30);
  ASSERT_EQ(totals.size(), 3u);
  EXPECT_NEAR(totals["Subtotal"], net, 0.005);
  EXPECT_NEAR(totals["VAT 19 %"], Cents(net * 0.19), 0.005);
  EXPECT_NEAR(totals["Total EUR"], totals["Subtotal"] + totals["VAT 19 %"], 0.005);
}
