// The memo buffer: lines broken with the engine's own measuring, paragraph breaks, formatted-
// text codes re-established at every line, justified output, and the guards that make every
// line take text. Lines are checked against the engine's widths and read back through the
// text writer or pdftotext.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "TableTestSupport.h"
#include "engine/VXFormatCodes.h"
#include "platform/Stream.h"
#include "tables/VXMemoBuf.h"

using namespace pagepress;
using namespace tabletest;

namespace {

const std::string Sample =
    "The quick brown fox jumps over the lazy dog while the farmer counts his sheep and the "
    "wind keeps blowing across the empty fields behind the old mill";

// Device pixels of engine text as the engine measures it.
int Pixels(TBaseReport& R, const std::string& Text) {
  return static_cast<int>(std::lround(R.EngineTextWidth(Text) * R.DeviceXDPI()));
}

// The limit a line of the memo's width must keep to, in device pixels.
int LimitPixels(TBaseReport& R, const TMemoBuf& Memo) {
  return R.XUnitsToDevice(Memo.PrintEnd) - R.XUnitsToDevice(Memo.PrintStart) + 1;
}

struct TMemoLine {
  std::string Text;
  bool EndOfParagraph;
};

std::vector<TMemoLine> AllLines(TBaseReport& R, TMemoBuf& Memo) {
  std::vector<TMemoLine> lines;
  while (Memo.Position() < Memo.TextLength()) {
    bool end = false;
    const std::string line = R.GetMemoLine(&Memo, end);
    lines.push_back({line, end});
  }
  return lines;
}

std::vector<std::string> Words(const std::string& Text) {
  std::vector<std::string> words;
  std::istringstream in(Text);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

}  // namespace

TEST(MemoBuf, BreaksPlainTextWhereTheEnginesWidthEnds) {
  std::vector<TMemoLine> lines;
  const auto pages = RecordTextPages([&](TReportFiler& R) {
    R.SetFont("Arial", 10);
    TMemoBuf memo;
    memo.SetText(Sample);
    memo.PrintStart = 1;
    memo.PrintEnd = 3;
    lines = AllLines(R, memo);
    const int limit = LimitPixels(R, memo);
    const std::vector<std::string> words = Words(Sample);
    size_t used = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i].Text);
      EXPECT_LE(Pixels(R, lines[i].Text), limit);
      used += Words(lines[i].Text).size();
      // The next word would not have fitted.
      if (i + 1 < lines.size()) {
        EXPECT_GT(Pixels(R, lines[i].Text + " " + words[used]), limit);
      }
    }
    EXPECT_EQ(used, words.size());
    EXPECT_EQ(R.MemoLines(&memo), 0);  // all read
    memo.Reset();
    EXPECT_EQ(R.MemoLines(&memo), static_cast<int>(lines.size()));
    R.SetYPos(1);
    R.PrintMemo(&memo, 0, false);
  });
  ASSERT_GE(lines.size(), 4u);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> printed;
  for (const std::string& row : Lines(pages[0])) printed.push_back(Trim(row));
  std::vector<std::string> expected;
  for (const TMemoLine& line : lines) expected.push_back(line.Text);
  EXPECT_EQ(printed, expected);
  // Only the last line ends the paragraph.
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_FALSE(lines[i].EndOfParagraph);
  EXPECT_TRUE(lines.back().EndOfParagraph);
}

TEST(MemoBuf, KeepsParagraphsAndTheIndentOfTheirFirstLine) {
  std::vector<TMemoLine> lines;
  RunReport([&](TReportFiler& R) {
    TMemoBuf memo;
    memo.SetText("First paragraph\r\nSecond one");
    memo.PrintEnd = 4;
    EXPECT_EQ(R.MemoLines(&memo), 2);
    lines = AllLines(R, memo);
    // A wrapped line drops its leading blanks; a paragraph keeps its indentation.
    memo.SetText("  Indented start of a paragraph that wraps      onto more lines");
    memo.PrintEnd = 1.2;
    const std::vector<TMemoLine> wrapped = AllLines(R, memo);
    ASSERT_GE(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0].Text.substr(0, 3), "  I");
    for (size_t i = 1; i < wrapped.size(); ++i) EXPECT_NE(wrapped[i].Text.front(), ' ') << wrapped[i].Text;
  });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Text, "First paragraph");
  EXPECT_TRUE(lines[0].EndOfParagraph);
  EXPECT_EQ(lines[1].Text, "Second one");
  EXPECT_TRUE(lines[1].EndOfParagraph);
}

TEST(MemoBuf, BreaksAWordWiderThanTheLineAtTheLastCharacterThatFits) {
  RunReport([](TReportFiler& R) {
    TMemoBuf memo;
    memo.SetText("Donaudampfschifffahrtsgesellschaftskapitaen");
    memo.PrintEnd = 1;
    const int limit = LimitPixels(R, memo);
    const std::vector<TMemoLine> lines = AllLines(R, memo);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      joined += lines[i].Text;
      EXPECT_LE(Pixels(R, lines[i].Text), limit);
      if (i + 1 < lines.size()) {
        EXPECT_GT(Pixels(R, lines[i].Text + lines[i + 1].Text.substr(0, 1)), limit);
      }
    }
    EXPECT_EQ(joined, "Donaudampfschifffahrtsgesellschaftskapitaen");
  });
}

TEST(MemoBuf, StartsEveryLineWithTheFullCodeOfItsFormat) {
  const std::string bold = std::string{FormatCodeStart} + "B1" + FormatCodeEnd;
  const std::string fullBold =
      std::string{FormatCodeStart} + "R" + FormatCodeSeparator + "B1" + FormatCodeEnd;
  RunReport([&](TReportFiler& R) {
    TMemoBuf memo;
    memo.SetText(bold + Sample);
    EXPECT_TRUE(memo.HasCodes());
    EXPECT_EQ(memo.Text(), Sample);  // the codes are out of the text
    memo.PrintEnd = 2;
    const int limit = LimitPixels(R, memo);
    const std::vector<TMemoLine> lines = AllLines(R, memo);
    ASSERT_GE(lines.size(), 3u);
    for (const TMemoLine& line : lines) {
      SCOPED_TRACE(line.Text);
      EXPECT_EQ(line.Text.rfind(fullBold, 0), 0u);
      // Measured in the coded font (Arial 12 bold): each line fits by itself.
      EXPECT_LE(Pixels(R, line.Text), limit);
    }
    // A size change in the middle applies from there on, and the lines after it start in it.
    memo.SetText("Small words " + std::string{FormatCodeStart} + "Z20" + FormatCodeEnd + Sample);
    const std::vector<TMemoLine> sized = AllLines(R, memo);
    ASSERT_GE(sized.size(), 3u);
    EXPECT_NE(sized[0].Text.find(std::string{FormatCodeStart} + "Z20" + FormatCodeEnd), std::string::npos);
    EXPECT_EQ(sized[1].Text.rfind(std::string{FormatCodeStart} + "R" + FormatCodeSeparator + "Z20", 0), 0u);
    for (const TMemoLine& line : sized) EXPECT_LE(Pixels(R, line.Text), limit) << line.Text;
  });
}

TEST(MemoBuf, IndentsFromCodesMoveTheLinesAndNarrowThem) {
  // Left indent half an inch, first line a further quarter inch.
  const std::string indents =
      std::string{FormatCodeStart} + "L0.5" + FormatCodeSeparator + "F0.25" + FormatCodeEnd;
  TMemoryStream stream;
  double widest = 0;
  RecordReport(stream, [&](TReportFiler& R) {
    R.SetYPos(0.5);
    R.PrintLeft("|", 1);  // where the memo's PrintStart lies on the text grid
    R.SetYPos(1);
    TMemoBuf memo;
    memo.SetText(indents + Sample);
    memo.PrintStart = 1;
    memo.PrintEnd = 4;
    memo.Reset();
    TMemoBuf copy;
    copy.SetText(indents + Sample);
    copy.PrintStart = 1;
    copy.PrintEnd = 4;
    for (const TMemoLine& line : AllLines(R, copy)) widest = std::max(widest, R.EngineTextWidth(line.Text));
    R.PrintMemo(&memo, 0, false);
  });
  EXPECT_LE(widest, 2.5 + 0.01);  // three inches less the indents
  const std::vector<std::string> rows = Lines(TextPages(stream).at(0));
  ASSERT_GE(rows.size(), 4u);
  // Text-writer columns are twelve to the inch: the first line 0.75 in right of the start,
  // the others 0.5 in.
  const size_t start = rows[0].find('|');
  EXPECT_EQ(rows[1].find_first_not_of(' '), start + 9) << rows[1];
  for (size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i].find_first_not_of(' '), start + 6) << rows[i];
}

TEST(MemoBuf, JustifiesBlockLinesToTheRightEdgeButNotTheLastOfAParagraph) {
  if (!pdftest::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  TMemoryStream stream;
  double lastWidth = 0;
  RecordReport(stream, [&](TReportFiler& R) {
    R.SetFont("Arial", 11);
    R.SetYPos(1);
    TMemoBuf memo;
    memo.Justify = pjBlock;
    memo.SetText(Sample + "\r\n" + Sample);
    memo.PrintStart = 1;
    memo.PrintEnd = 4;
    TMemoBuf copy;
    copy.SetText(Sample);
    copy.PrintStart = 1;
    copy.PrintEnd = 4;
    lastWidth = R.EngineTextWidth(AllLines(R, copy).back().Text);
    R.PrintMemo(&memo, 0, false);
  });
  ASSERT_LT(lastWidth, 2.8);
  TTempFolder folder;
  RenderPdf(stream, folder.File("block.pdf"));
  const std::string boxes =
      pdftest::RunCommand("pdftotext -bbox " + pdftest::Quote(folder.File("block.pdf")) + " -").Output;
  // The right end of every printed line (points), line by line.
  std::map<double, double> lineEnds;
  const std::regex word(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="([\d.]+)")re");
  for (std::sregex_iterator it(boxes.begin(), boxes.end(), word), end; it != end; ++it) {
    const double y = std::round(std::stod((*it)[1]));
    lineEnds[y] = std::max(lineEnds[y], std::stod((*it)[2]));
  }
  ASSERT_GE(lineEnds.size(), 6u) << boxes;
  std::vector<double> ends;
  for (const auto& entry : lineEnds) ends.push_back(entry.second);
  // Two paragraphs of the same text: the last line of each ends short of the edge.
  const size_t perParagraph = ends.size() / 2;
  for (size_t i = 0; i < ends.size(); ++i) {
    const bool last = i + 1 == perParagraph || i + 1 == ends.size();
    if (last) {
      // Its natural width (the PDF measures it again at its own resolution).
      EXPECT_NEAR(ends[i], (1 + lastWidth) * 72, 5.0) << "line " << i;
      EXPECT_LT(ends[i], 4 * 72 - 10) << "line " << i;
    } else {
      EXPECT_NEAR(ends[i], 4 * 72, 2.0) << "line " << i;
    }
  }
}

TEST(MemoBuf, LoadsNoMoreThanAMemoryStreamHolds) {
  TMemoryStream stream;
  const std::string text = "twelve bytes";
  stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
  TMemoBuf memo;
  memo.LoadFromStream(&stream, 1 << 20);
  EXPECT_EQ(memo.Text(), text);
  memo.LoadFromStream(&stream, 6);
  EXPECT_EQ(memo.Text(), "twelve");
  memo.LoadFromStream(&stream, 0);
  EXPECT_EQ(memo.TextLength(), 0);
}

TEST(MemoBuf, LoadsTheRestOfAFileStreamAndNoMore) {
  TTempFolder folder;
  WriteFileBytes(folder.File("memo.txt"), "header|the memo text");
  TFileStream file(folder.File("memo.txt"), fmOpenRead);
  file.SetPosition(7);
  TMemoBuf memo;
  memo.LoadFromStream(&file, 0);
  EXPECT_EQ(memo.Text(), "the memo text");
  file.SetPosition(7);
  memo.LoadFromStream(&file, 1000);
  EXPECT_EQ(memo.Text(), "the memo text");
}

TEST(MemoBuf, ConvertsReportTextOnceAndKeepsEngineTextAsItIs) {
  if (!pdftest::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) {
    R.SetYPos(1);
    TMemoBuf memo;
    memo.PrintStart = 1;
    memo.PrintEnd = 6;
    memo.SetText(
        "Gr\xC3\xB6\xC3\x9F"
        "e: 5 \xE2\x82\xAC");  // UTF-8 report text
    EXPECT_EQ(memo.Text(),
              "Gr\xF6\xDF"
              "e: 5 \x80");  // Windows-1252 engine text
    R.PrintMemo(&memo, 0, false);
    // Engine text that happens to look like UTF-8 stays two characters.
    memo.SetEngineText("\xC3\xA9t\xE9");
    R.PrintMemo(&memo, 0, false);
  });
  TTempFolder folder;
  RenderPdf(stream, folder.File("text.pdf"));
  const std::string text = pdftest::PdfToText(folder.File("text.pdf"));
  EXPECT_NE(text.find("Größe: 5 €"), std::string::npos) << text;
  EXPECT_NE(text.find("Ã©té"), std::string::npos) << text;
}

TEST(MemoBuf, IndentsNeverWidenALineBeyondANarrowCell) {
  // One inch of indents on a half-inch line: the lines stay within the half inch.
  const std::string indents =
      std::string{FormatCodeStart} + "L0.5" + FormatCodeSeparator + "G0.5" + FormatCodeEnd;
  RunReport([&](TReportFiler& R) {
    TMemoBuf memo;
    memo.SetText(indents + Sample);
    memo.PrintEnd = 0.5;
    const int limit = LimitPixels(R, memo);
    const std::vector<TMemoLine> lines = AllLines(R, memo);
    ASSERT_GT(lines.size(), 5u);
    for (const TMemoLine& line : lines) EXPECT_LE(Pixels(R, line.Text), limit) << line.Text;
  });
}

// A width narrower than one character still takes one character per line, with its codes.
TEST(MemoBuf, TakesOneCharacterALineWhenNoneFits) {
  const std::string bold = std::string{FormatCodeStart} + "B1" + FormatCodeEnd;
  TMemoryStream stream;
  RecordReport(stream, [&](TReportFiler& R) {
    R.SetYPos(1);
    TMemoBuf memo;
    memo.SetText("ab cd");
    memo.PrintStart = 1;
    memo.PrintEnd = 1.001;
    EXPECT_EQ(R.MemoLines(&memo), 4);
    const std::vector<TMemoLine> lines = AllLines(R, memo);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Text, "a");
    EXPECT_EQ(lines[3].Text, "d");
    memo.SetText(bold + "WW");
    const std::vector<TMemoLine> coded = AllLines(R, memo);
    ASSERT_EQ(coded.size(), 2u);
    for (const TMemoLine& line : coded) EXPECT_EQ(VisibleLength(line.Text), 1) << line.Text;
    EXPECT_EQ(coded[1].Text.rfind(std::string{FormatCodeStart} + "R" + FormatCodeSeparator + "B1", 0), 0u);
    memo.Reset();
    R.PrintMemo(&memo, 0, false);
  });
  const std::vector<std::string> rows = Lines(TextPages(stream).at(0));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Trim(rows[0]), "W");
  EXPECT_EQ(Trim(rows[1]), "W");
}

TEST(MemoBuf, PrintsNothingForNegativeLinesAndAdvancesOnceForAnEmptyBuffer) {
  RunReport([](TReportFiler& R) {
    TMemoBuf memo;
    memo.SetText("text");
    memo.PrintEnd = 2;
    const double before = R.YPos();
    EXPECT_EQ(R.PrintMemo(&memo, -1, false), 0);
    EXPECT_EQ(R.YPos(), before);
    EXPECT_EQ(memo.Position(), 0);
    TMemoBuf empty;
    empty.PrintEnd = 2;
    EXPECT_EQ(R.PrintMemo(&empty, 0, false), 0);
    EXPECT_NEAR(R.YPos() - before, R.LineHeight(), 1e-9);
    empty.StayOnLastLine = true;
    R.PrintMemo(&empty, 0, false);
    EXPECT_NEAR(R.YPos() - before, R.LineHeight(), 1e-9);
  });
}

TEST(MemoBuf, RaisesForAMissingEngineAndAnEmptyWidth) {
  TMemoBuf memo;
  memo.SetText("text");
  bool end = false;
  EXPECT_THROW(
      {
        try {
          memo.GetLine(end);
        } catch (const EPagePress& e) {
          EXPECT_EQ(e.Message(), "TMemoBuf.BaseReport not assigned.");
          throw;
        }
      },
      EPagePress);
  RunReport([&](TReportFiler& R) {
    memo.PrintStart = 2;
    memo.PrintEnd = 2;
    try {
      R.PrintMemo(&memo, 0, false);
      ADD_FAILURE() << "no error";
    } catch (const EPagePress& e) {
      EXPECT_EQ(e.Message(), "TMemoBuf.PrintEnd must be greater than TMemoBuf.PrintStart");
    }
  });
}

TEST(MemoBuf, MergesTwoCodesAtOnePositionOrReplacesOnRequest) {
  TMemoBuf memo;
  memo.SetText("plain");
  memo.AddCode(std::string{FormatCodeStart} + "B1" + FormatCodeEnd, 2);
  memo.AddCode(std::string{FormatCodeStart} + "I1" + FormatCodeEnd, 2);
  memo.AddCode(std::string{FormatCodeStart} + "U1" + FormatCodeEnd, 0);
  RunReport([&](TReportFiler& R) {
    memo.PrintEnd = 5;
    bool end = false;
    const std::string line = R.GetMemoLine(&memo, end);
    // Underline from the start (the line's full code, and the code itself at the line's first
    // byte); bold and italic as one code before the third letter.
    const std::string underline = std::string{FormatCodeStart} + "U1" + FormatCodeEnd;
    EXPECT_EQ(line, std::string{FormatCodeStart} + "R" + FormatCodeSeparator + "U1" + FormatCodeEnd +
                        underline + "pl" + FormatCodeStart + "B1" + FormatCodeSeparator + "I1" +
                        FormatCodeEnd + "ain");
    memo.ReplaceCodes = true;
    memo.AddCode(std::string{FormatCodeStart} + "K1" + FormatCodeEnd, 2);
    EXPECT_FALSE(memo.ReplaceCodes);
    memo.Reset();
    EXPECT_NE(R.GetMemoLine(&memo, end).find(std::string{FormatCodeStart} + "K1" + FormatCodeEnd + "ain"),
              std::string::npos);
  });
}

TEST(MemoBuf, LoadsRichTextIntoCodedLines) {
  RunReport([](TReportFiler& R) {
    TMemoBuf memo;
    memo.RichTextNext = true;
    const std::string rtf = R"({\rtf1 Hello {\b bold} world\par second})";
    memo.SetData(rtf.data(), static_cast<int>(rtf.size()));
    EXPECT_FALSE(memo.RichTextNext);
    EXPECT_EQ(memo.Text(), "Hello bold world\r\nsecond");
    memo.PrintEnd = 5;
    EXPECT_EQ(R.MemoLines(&memo), 2);
  });
}

TEST(MemoBuf, PrintsInTheColumnItIsIn) {
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) {
    R.SetColumns(2, 0.5);
    R.SetLineNum(1);
    TMemoBuf memo;
    memo.SetText("left column text");
    memo.PrintStart = 0;
    memo.PrintEnd = 2;
    R.PrintMemo(&memo, 0, false);
    R.SetColumnNum(2);
    R.SetLineNum(1);
    memo.SetText("right column text");
    R.PrintMemo(&memo, 0, false);
    R.SetYPos(2);
    R.PrintLeft("|", 4.5);  // column 2 of 8.5 in with a gap of 0.5 starts at 4.5 in
  });
  const std::vector<std::string> rows = Lines(TextPages(stream).at(0));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].find("left column text"), 0u) << rows[0];
  EXPECT_EQ(rows[0].find("right column text"), rows[1].find('|')) << rows[0] << "\n" << rows[1];
}

// With the line height taken from the font, coded lines are as tall as their tallest font
// and PrintMemo returns the height they took.
TEST(MemoBuf, ReturnsTheHeightItsFontSizedLinesTook) {
  const std::string big = std::string{FormatCodeStart} + "Z20" + FormatCodeEnd;
  RunReport([&](TReportFiler& R) {
    R.SetLineHeightMethod(lhmFont);
    R.SetYPos(1);
    TMemoBuf memo;
    memo.SetText(big + "first line\r\nsecond line\r\nthird line");
    memo.PrintEnd = 5;
    const double top = R.LineTop();
    memo.StayOnLastLine = true;
    const double height = R.PrintMemo(&memo, 0, false);
    EXPECT_NEAR(height, 3 * 20 * 1.2 / 72, 0.005);  // 20 points in whole device pixels
    EXPECT_NEAR(R.LineBottom() - top, height, 0.02);
  });
}
