// Every catalogue entry, recorded on a file engine the way the demonstration's report systems
// run it, gives the number of pages its description states and the texts it is made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "CatalogueCases.h"
#include "DemoTestSupport.h"
#include "ReportCatalogue.h"
#include "data/Field.h"
#include "platform/StringUtils.h"
#include "reports/BoxesWithText.h"
#include "reports/SimpleTable.h"

using namespace pagepress;

namespace {

// Each test gets a data module of its own, built fresh.
class CatalogueTest : public ::testing::TestWithParam<TCatalogueCase> {
protected:
  TdmMain Data;
};

TEST_P(CatalogueTest, GivesTheStatedPagesAndTexts) {
  const TCatalogueCase& entry = GetParam();
  // A single recording yields both the engine's page count and the text render's pages, and both
  // are compared with the same stated count.
  TRecordedEntry recorded(entry.Index, Data);
  EXPECT_EQ(recorded.PageCount(), entry.Pages);
  const std::vector<std::string> pages = recorded.PageTexts();
  EXPECT_EQ(pages.size(), static_cast<size_t>(entry.Pages)) << "pages the text render wrote";
  std::string all;
  // Pages are joined with nothing between them; no text is expected to span a page.
  for (const std::string& page : pages) all += page;
  for (const std::string& text : entry.Texts)
    EXPECT_NE(all.find(Engine(text)), std::string::npos) << text << " is not in:\n" << all;
}

TEST_P(CatalogueTest, StatesItsPageCountInItsDescription) {
  const TCatalogueCase& entry = GetParam();
  const std::string& description = CatalogueDescriptions().at(static_cast<size_t>(entry.Index));
  // Only multi-page entries state a count, as in "Report has 2 pages." for Pages 2. A one-page
  // description must not contain " pages." anywhere.
  if (entry.Pages > 1) {
    EXPECT_NE(description.find("Report has " + std::to_string(entry.Pages) + " pages."), std::string::npos);
  } else {
    EXPECT_EQ(description.find(" pages."), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueTest, ::testing::ValuesIn(CatalogueCases()),
                         [](const ::testing::TestParamInfo<TCatalogueCase>& Info) {
                           // gtest accepts only letters, digits and underscores in names, so every
                           // other character of the catalogue name is dropped.
                           std::string name;
                           for (char c : CatalogueNames().at(static_cast<size_t>(Info.param.Index)))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

// The stock master's company names, in table order, empty ones left out.
std::vector<std::string> CompanyNames(TdmMain& Data) {
  std::vector<std::string> names;
  // Walks tblMaster from First to Eof, so afterwards the cursor stands past the last record.
  for (Data.tblMaster.First(); !Data.tblMaster.Eof(); Data.tblMaster.Next()) {
    const std::string name = Data.tblMaster.FieldByName("CO_NAME")->AsString();
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

TEST(CatalogueTest, ColumnReportsListEveryCompanyOnceAndNoEmptyLine) {
  TdmMain data;
  const std::vector<std::string> names = CompanyNames(data);
  int records = 0;
  for (data.tblMaster.First(); !data.tblMaster.Eof(); data.tblMaster.Next()) ++records;
  // Needs at least one record with an empty company name; otherwise the test could not show that
  // empty names print no line.
  ASSERT_LT(static_cast<int>(names.size()), records)
      << "the data should hold a record without a company name";
  for (int index : {ceTextColumns, ceTextColumnsAsTables}) {
    TRecordedEntry recorded(index, data);
    const std::string all = recorded.AllText();
    for (const std::string& name : names)
      EXPECT_EQ(Occurrences(all, Engine(name)), 1u) << CatalogueNames()[index] << ": " << name;
    // One heading per column begun: both columns of the first page, the first column of the
    // second, where the list ends.
    const std::vector<std::string> pages = recorded.PageTexts();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Occurrences(pages[0], "COMPANY NAME"), 2u) << CatalogueNames()[index];
    EXPECT_EQ(Occurrences(pages[1], "COMPANY NAME"), 1u) << CatalogueNames()[index] << ":\n" << pages[1];
  }
}

TEST(CatalogueTest, EveryEnvelopeHoldsOneCustomerAndTheCountryOnlyAbroad) {
  TdmMain data;
  TRecordedEntry recorded(ceEnvelopes, data);
  const std::vector<std::string> pages = recorded.PageTexts();
  size_t page = 0;
  // Walks customers and pages in step, so page k must hold customer k in table order.
  for (data.tblCustomer.First(); !data.tblCustomer.Eof(); data.tblCustomer.Next(), ++page) {
    ASSERT_LT(page, pages.size());
    const std::string company = data.tblCustomer.FieldByName("COMPANY")->AsString();
    const std::string country = data.tblCustomer.FieldByName("COUNTRY")->AsString();
    EXPECT_NE(pages[page].find(Engine(company)), std::string::npos) << "page " << page + 1;
    if (country == "US") {
      // A US envelope has no country line, so the single "US" is the return address's "Somewhere,
      // US 12345".
      EXPECT_EQ(Occurrences(pages[page], "US"), 1u)
          << "only the return address names the US, page " << page + 1;
    } else {
      EXPECT_NE(pages[page].find(AnsiUpperCase(country)), std::string::npos) << "page " << page + 1;
    }
  }
  // No envelope is left over after the last customer.
  EXPECT_EQ(page, pages.size());
  // Accented letters are capitals too.
  const std::string all = recorded.AllText();
  EXPECT_NE(all.find(Engine("CURAÇAO")), std::string::npos) << "the customer in Curaçao";
  EXPECT_EQ(all.find(Engine("ç")), std::string::npos) << "the country's small letter";
}

TEST(CatalogueTest, BioLifeShowsEveryFishOnceWithItsPicture) {
  TdmMain data;
  std::vector<std::string> fish;
  for (data.tblBiolife.First(); !data.tblBiolife.Eof(); data.tblBiolife.Next())
    fish.push_back(data.tblBiolife.FieldByName("Common_Name")->AsString());
  TRecordedEntry recorded(ceBioLife, data);
  const std::string all = recorded.AllText();
  // The name column: the first 3.5 in of each line (12 characters an inch); the notes, which
  // often name the fish again, begin to its right.
  std::string names;
  // Keeps the first 42 characters of every line, since 3.5 inches at 12 characters an inch is 42.
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\n', start);
    // A final line with no newline runs to the end of the text.
    if (end == std::string::npos) end = all.size();
    names += all.substr(start, std::min<size_t>(end - start, 42)) + "\n";
    start = end + 1;
  }
  for (const std::string& name : fish)
    EXPECT_EQ(Occurrences(names, Engine(name)), 1u) << name << " in:\n" << names;
  // One picture per fish.
  recorded.Stream.SetPosition(0);
  // Reads the recorded stream directly: the stream header once, then each page's header and its
  // records.
  TPageStreamReader reader(&recorded.Stream);
  reader.ReadHeader();
  size_t pictures = 0;
  while (!reader.AtEnd()) {
    reader.ReadPageHeader();
    TStreamRecord record;
    for (bool more = true; more;) {
      // A record read on the call that returns false is still counted, so the last record of each
      // page is included.
      more = reader.ReadRecord(record);
      pictures += record.HasGraphic ? 1 : 0;
    }
  }
  EXPECT_EQ(pictures, fish.size());
}

TEST(CatalogueTest, DatabaseTableTurnsRatingsIntoWords) {
  TdmMain data;
  size_t high = 0, medium = 0, low = 0;
  // Ratings A, B and C count toward HIGH, MED and LOW; any other rating counts toward none.
  for (data.tblMaster.First(); !data.tblMaster.Eof(); data.tblMaster.Next()) {
    const std::string rating = data.tblMaster.FieldByName("RATING")->AsString();
    high += rating == "A";
    medium += rating == "B";
    low += rating == "C";
  }
  const std::string all = TRecordedEntry(ceDatabaseTable, data).AllText();
  EXPECT_EQ(Occurrences(all, "HIGH"), high);
  EXPECT_EQ(Occurrences(all, "MED"), medium);
  EXPECT_EQ(Occurrences(all, "LOW"), low);
}

TEST(CatalogueTest, SimpleTablePrintsExactlyTheFiveSampleRows) {
  TdmMain data;
  const std::string all = TRecordedEntry(ceSimpleTable, data).AllText();
  for (const TSampleRow& row : SampleRows()) {
    // Name and phone must each appear once, so a row that is printed twice or left out fails.
    EXPECT_EQ(Occurrences(all, row.Name), 1u) << row.Name;
    EXPECT_EQ(Occurrences(all, row.Phone), 1u) << row.Phone;
  }
}

TEST(CatalogueTest, BoxesCarryEveryTitleAndSevenCodesEach) {
  TdmMain data;
  const std::string all = TRecordedEntry(ceBoxesWithText, data).AllText();
  for (const std::string& title : BoxTitles()) EXPECT_EQ(Occurrences(all, title), 1u) << title;
  for (const std::string& code : RatingCodes()) EXPECT_GE(Occurrences(all, code), 7u) << code;
}

}  // namespace
