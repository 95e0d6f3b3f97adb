// Report code meets the engine in its own units and in UTF-8: every text operation puts its
// text at the same place whatever the unit, and UTF-8 text is recorded as the code page's
// characters (or passes unchanged with the switch off).
#include <gtest/gtest.h>

#include <cmath>

#include "FilerRun.h"
#include "platform/AnsiCodePage.h"

using namespace pagepress;

namespace {

struct TUnitCase {
  const char* Name;
  TPrintUnits Units;
  double PerInch;  // units per inch
};

void PrintTo(const TUnitCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

const TUnitCase UnitCases[] = {
    {"Inches", unInch, 1.0},   {"Millimetres", unMM, 25.4}, {"Centimetres", unCM, 2.54},
    {"Points", unPoint, 72.0}, {"UserUnits", unUser, 10.0},
};

struct TPlacedText {
  uint8_t Code;
  std::string Text;
  double X;
  double Y;
};

// Every text operation once, each position given as inches times the unit's factor.
std::vector<TPlacedText> RecordInUnits(const TUnitCase& Unit, std::vector<double>& Widths) {
  TFilerRun run;
  run.Filer.SetUnits(Unit.Units);
  if (Unit.Units == unUser) run.Filer.SetUnitsFactor(Unit.PerInch);
  const double u = Unit.PerInch;
  const auto pages = run.Run([&](TReportFiler& R) {
    R.SetFont("Arial", 12);
    R.SetYPos(1.0 * u);
    R.SetXPos(0.75 * u);
    R.Print("at the cursor");
    R.PrintLeft("left", 1.5 * u);
    R.PrintCenter("centre", 4.25 * u);
    R.PrintRight("right", 7.5 * u);
    R.PrintBlock("block of words", 1.0 * u, 3.0 * u);
    R.PrintXY(2.0 * u, 3.0 * u, "xy");
    R.PrintLn(" and a new line");
    R.Print("next line");
    R.PrintJustify("justified in inches", pjRight, 2.0, 0.25, 4.0);
    R.PrintFooter("footer", pjCenter);
    Widths.push_back(R.TextWidth("Width") / u);
    Widths.push_back(R.XPos() / u);
    Widths.push_back(R.ClipText("Clipped text", 0.5 * u).size());
  });
  std::vector<TPlacedText> placed;
  for (const TStreamRecord& record : AfterStateBlock(pages.at(0))) {
    if (record.Text.empty() || record.Singles.size() < 2) continue;
    // Text records hold Y first, then X.
    placed.push_back(
        {record.Code, record.Text, record.Singles.size() > 1 ? record.Singles[1] : 0, record.Singles[0]});
  }
  return placed;
}

class ReportUnitsTest : public testing::TestWithParam<TUnitCase> {};

TEST_P(ReportUnitsTest, EveryTextOperationLandsWhereInchesPutIt) {
  std::vector<double> inchMeasures;
  std::vector<double> unitMeasures;
  const std::vector<TPlacedText> inches = RecordInUnits(UnitCases[0], inchMeasures);
  const std::vector<TPlacedText> units = RecordInUnits(GetParam(), unitMeasures);
  ASSERT_GE(inches.size(), 9u);
  ASSERT_EQ(units.size(), inches.size());
  for (size_t i = 0; i < inches.size(); ++i) {
    EXPECT_EQ(units[i].Code, inches[i].Code) << inches[i].Text;
    EXPECT_EQ(units[i].Text, inches[i].Text);
    EXPECT_NEAR(units[i].X, inches[i].X, 1e-4) << inches[i].Text;
    EXPECT_NEAR(units[i].Y, inches[i].Y, 1e-4) << inches[i].Text;
  }
  ASSERT_EQ(unitMeasures.size(), inchMeasures.size());
  for (size_t i = 0; i < inchMeasures.size(); ++i) EXPECT_NEAR(unitMeasures[i], inchMeasures[i], 1e-6) << i;
}

INSTANTIATE_TEST_SUITE_P(Units, ReportUnitsTest, testing::ValuesIn(UnitCases),
                         [](const testing::TestParamInfo<TUnitCase>& Info) {
                           return std::string(Info.param.Name);
                         });

TEST(ReportUnitsTest, TheRecordedPositionsAreTheInchesGiven) {
  std::vector<double> measures;
  const std::vector<TPlacedText> placed = RecordInUnits(UnitCases[1], measures);
  auto find = [&](const std::string& Text) {
    for (const TPlacedText& p : placed)
      if (p.Text == Text) return p;
    ADD_FAILURE() << "no record of " << Text;
    return TPlacedText{};
  };
  // 38.1 mm from the left edge is 1.5 in; right text ends at 190.5 mm = 7.5 in.
  EXPECT_NEAR(find("left").X, 1.5, 1e-4);
  EXPECT_NEAR(find("right").X, 7.5, 1e-4);
  EXPECT_NEAR(find("xy").X, 2.0, 1e-4);
  EXPECT_NEAR(find("xy").Y, 3.0, 1e-4);
  // PrintJustify alone takes inches: right text ends at 2.0 + 4.0 - 0.25.
  EXPECT_NEAR(find("justified in inches").X, 5.75, 1e-4);
}

// ===== UTF-8 report text =====

class TUtf8Switch {
public:
  explicit TUtf8Switch(bool On) : FOld(Utf8ReportText()) { SetUtf8ReportText(On); }
  ~TUtf8Switch() { SetUtf8ReportText(FOld); }

private:
  bool FOld;
};

std::vector<std::string> RecordedTexts(const std::function<void(TReportFiler&)>& Body) {
  TFilerRun run;
  return TextsOf(AfterStateBlock(run.Run(Body).at(0)));
}

TEST(ReportTextTest, Utf8BecomesTheCodePagesCharacters) {
  const std::vector<std::string> texts = RecordedTexts([](TReportFiler& R) {
    R.PrintXY(1, 1, "Müller € – Ω");
    R.PrintLeft("Straße", 1);
    R.Print("naïve");
    R.PrintCenter("Zoë", 4);
  });
  ASSERT_EQ(texts.size(), 4u);
  // ü, €, the en dash and ß have Windows-1252 bytes; omega has none.
  EXPECT_EQ(texts[0], "M\xFCller \x80 \x96 ?");
  EXPECT_EQ(texts[1],
            "Stra\xDF"
            "e");
  EXPECT_EQ(texts[2], "na\xEFve");
  EXPECT_EQ(texts[3], "Zo\xEB");
}

TEST(ReportTextTest, MarkersPlaceholdersAndCodePageBytesAreKept) {
  const std::string codes = std::string("\x01") + "B" + "\x04" + "bold";
  const std::vector<std::string> texts = RecordedTexts([&](TReportFiler& R) {
    R.PrintXY(1, 1, "Page " + R.Macro(mcCurrentPage) + " of " + R.Macro(mcPageCount));
    R.PrintXY(1, 2, "already code page: M\xFCller");
    R.PrintXY(1, 3, codes);
  });
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Page \xFD$VXCM11 of \xFD$VXCM10");
  EXPECT_EQ(texts[1], "already code page: M\xFCller");
  EXPECT_NE(texts[2].find("bold"), std::string::npos);
}

TEST(ReportTextTest, WithTheSwitchOffBytesPassUnchanged) {
  TUtf8Switch off(false);
  const std::vector<std::string> texts = RecordedTexts([](TReportFiler& R) {
    R.PrintXY(1, 1, "M\xFCller");
    R.PrintXY(1, 2, "Müller");
  });
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "M\xFCller");
  EXPECT_EQ(texts[1], "M\xC3\xBCller");
}

TEST(ReportTextTest, MeasuringAndClippingSeeTheSameCharacters) {
  TFilerRun run;
  run.Run([](TReportFiler& R) {
    EXPECT_DOUBLE_EQ(R.TextWidth("Müller"), R.TextWidth("M\xFCller"));
    // The clip counts characters, not UTF-8 bytes, and gives engine text back.
    const std::string clipped = R.ClipText("Müller", R.TextWidth("M\xFC") + 0.001);
    EXPECT_EQ(clipped, "M\xFC");
  });
}

}  // namespace
