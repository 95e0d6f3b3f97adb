// Numbers in a page stream: the reader refuses values that are not numbers or lie beyond the
// bounds of VXStreamBounds.h as damage, and the writer never records such a value.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "FilerRun.h"
#include "StreamBytes.h"
#include "engine/VXDefine.h"
#include "stream/VXStreamWriter.h"

using namespace pagepress;

namespace {

// Float NaN and infinity, written through TStreamBytes::Single so their exact bit patterns reach
// the reader instead of passing through the writer, which would replace them.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// A version-2017 stream of one page; Header, PageSize and Records may replace their parts.
struct TStreamParts {
  // The defaults make an ordinary 8.5 x 11 page with no margin and a page header of the same
  // width. Each hostile case changes one field, so a failure names the number at fault.
  float PageWidth = 8.5f;
  float PageHeight = 11.0f;
  float Margin = 0;
  float PageHeaderWidth = 8.5f;
  // Bytes placed between the page header and the closing pcPageEnd; left empty, the page holds
  // only that closing opcode.
  std::function<void(TStreamBytes&)> Records;
};

// Lays out the same bytes as TStreamBytes::Header(2017, 1) followed by Page(0, 0, 1), except that
// the page size, the first margin and the page header's width come from Parts. It writes by hand
// rather than through TPageStreamWriter because the writer never records values beyond the bounds,
// and these cases need such values to reach the reader.
TMemoryStream& Build(const TStreamParts& Parts, TMemoryStream& Stream) {
  TStreamBytes b;
  b.Byte('Z').Int16(2017).ShortString("").Int16(1).Int16(1).Int16(9999);
  b.Single(Parts.PageWidth).Single(Parts.PageHeight);
  b.Single(Parts.Margin).Single(0).Single(0).Single(0);
  b.Byte(0).Int16(265).Byte(0).Byte(0).Int16(1).Int16(1).Int16(0).Int16(0).ShortString("");
  // The page header: previous and next offsets 0, page number 1, then the width from Parts and a
  // fixed height of 11.
  b.Byte(pcPageBegin).Int32(0).Int32(0).Int16(1).Single(Parts.PageHeaderWidth).Single(11.0f);
  if (Parts.Records) Parts.Records(b);
  b.Byte(pcPageEnd);
  // SaveTo clears Stream and rewinds it to 0, so the returned stream is ready for a reader.
  b.SaveTo(Stream);
  return Stream;
}

// Reads the whole stream: header, page header and records.
void ReadAll(TMemoryStream& Stream) {
  // The order is fixed: the header, then the page header, then the records. A hostile value may be
  // refused at whichever step first reads it.
  TPageStreamReader reader(&Stream);
  reader.ReadHeader();
  reader.ReadPageHeader();
  ReadPageRecords(reader);
}

// Name becomes the generated test's name; Parts builds the stream.
struct THostileNumberCase {
  const char* Name;
  TStreamParts Parts;
};

class HostileNumberTest : public ::testing::TestWithParam<THostileNumberCase> {};

// FAIL() records a fatal failure and returns from the test without throwing, so the catch below
// never sees it. Any exception other than EPagePress escapes, and gtest reports it as an error.
TEST_P(HostileNumberTest, IsDamage) {
  TMemoryStream stream;
  Build(GetParam().Parts, stream);
  try {
    ReadAll(stream);
    FAIL() << "read without a failure";
  } catch (const EPagePress& e) {
    // Numbers that are not finite or lie out of bounds give the same message as an unknown opcode.
    // There is no separate text for bad numbers.
    EXPECT_EQ(e.Message(), "Unexpected code found in report file.");
  }
}

// The default 8.5 x 11 page, with only the records replaced.
TStreamParts WithRecords(std::function<void(TStreamBytes&)> Records) {
  TStreamParts parts;
  parts.Records = std::move(Records);
  return parts;
}

// The page header's width stays 8.5 even when the stream header's width changes.
TStreamParts WithPage(float Width, float Height) {
  TStreamParts parts;
  parts.PageWidth = Width;
  parts.PageHeight = Height;
  return parts;
}

// Text at (X, Y): Y, the text, X.
std::function<void(TStreamBytes&)> TextAt(float X, float Y) {
  // The order is Y, the text, then X. ValuesAtTheBoundsAreRead shows the reader keeps X in
  // Singles[1].
  return [X, Y](TStreamBytes& b) { b.Byte(pcPrintLeft).Single(Y).ShortString("x").Single(X); };
}

// A one-by-one bitmap record's graphic: kind 1, an empty picture (the reader does not decode it).
void EmptyGraphic(TStreamBytes& b) {
  // A size of 0 means no picture bytes follow, so the record's own singles start right after these
  // five bytes.
  b.Byte(gkBitmap).Int32(0);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, HostileNumberTest,
    ::testing::Values(
        THostileNumberCase{"PageWidthNaN", WithPage(NaN, 11)},
        THostileNumberCase{"PageHeightInfinite", WithPage(8.5f, Infinity)},
        THostileNumberCase{"PageAMillionInchesWide", WithPage(1e6f, 11)},
        THostileNumberCase{"PageLargerThanPdfAllows", WithPage(200.5f, 11)},
        THostileNumberCase{"PageWidthNegative", WithPage(-1, 11)},
        THostileNumberCase{"MarginHuge",
                           [] {
                             // The margin is the first of the four singles after the page size.
                             // 1e20 is finite, but it lies far beyond any bound.
                             TStreamParts parts;
                             parts.Margin = 1e20f;
                             return parts;
                           }()},
        THostileNumberCase{"PageHeaderWidthHuge",
                           [] {
                             TStreamParts parts;
                             // Only the page header's width is bad here; the stream header is
                             // ordinary.
                             parts.PageHeaderWidth = 7.2e21f;
                             return parts;
                           }()},
        THostileNumberCase{"TextXNaN", WithRecords(TextAt(NaN, 1))},
        THostileNumberCase{"TextYInfinite", WithRecords(TextAt(1, Infinity))},
        THostileNumberCase{"TextFarOutsideThePage", WithRecords(TextAt(1e6f, 1))},
        THostileNumberCase{"LineToNegativeInfinity", WithRecords([](TStreamBytes& b) {
                             // Negative infinity as X. The Y of 1 is ordinary, so the refusal can
                             // come only from the first single.
                             b.Byte(pcLineTo).Single(-Infinity).Single(1);
                           })},
        THostileNumberCase{"RectangleCornerHuge", WithRecords([](TStreamBytes& b) {
                             // Only the third single is bad. The other three corners lie well
                             // inside the page.
                             b.Byte(pcRectangle).Single(1).Single(1).Single(1e20f).Single(2);
                           })},
        THostileNumberCase{"FillRectNaN", WithRecords([](TStreamBytes& b) {
                             b.Byte(pcFillRect).Single(1).Single(NaN).Single(2).Single(2);
                           })},
        THostileNumberCase{"PolygonPointNaN", WithRecords([](TStreamBytes& b) {
                             // The Int16 of 1 is followed by two points (four singles), and the
                             // NaN is the second point's X.
                             b.Byte(pcPolygon).Int16(1).Single(1).Single(1).Single(NaN).Single(2);
                           })},
        THostileNumberCase{"PenWidthHuge",
                           WithRecords([](TStreamBytes& b) { b.Byte(pcPenWidth).Single(1e20f); })},
        THostileNumberCase{"FontHeightInfinite", WithRecords([](TStreamBytes& b) {
                             // The height is infinite while the second single, the reference
                             // width, is ordinary.
                             b.Byte(pcFontHeight).Single(Infinity).Single(1);
                           })},
        THostileNumberCase{"ReferenceWidthNaN", WithRecords([](TStreamBytes& b) {
                             // The height of 0.1 is ordinary. The NaN sits in the reference width,
                             // which the reader keeps as Font.RefWidth.
                             b.Byte(pcFontHeight).Single(0.1f).Single(NaN);
                           })},
        THostileNumberCase{"ScalePercentHuge",
                           WithRecords([](TStreamBytes& b) { b.Byte(pcScaleX).Single(1e9f); })},
        THostileNumberCase{"LineMetricsNaN", WithRecords([](TStreamBytes& b) {
                             // Three singles, with only the middle one not a number.
                             b.Byte(pcLineMetrics).Single(0.1f).Single(NaN).Single(0.2f);
                           })},
        THostileNumberCase{
            "RoundRectCornerHuge", WithRecords([](TStreamBytes& b) {
              // The fifth single, 1e6, is the bad one. The rectangle itself and the last single
              // are ordinary.
              b.Byte(pcRoundRect).Single(1).Single(1).Single(2).Single(2).Single(1e6f).Single(0.1f);
            })},
        THostileNumberCase{"PictureScaleHuge", WithRecords([](TStreamBytes& b) {
                             // After the graphic come four singles. Here the third, the scale, is
                             // far beyond the 100000 that ValuesAtTheBoundsAreRead accepts.
                             b.Byte(pcPrintBitmap);
                             EmptyGraphic(b);
                             b.Single(1).Single(1).Single(1e20f).Single(1);
                           })},
        THostileNumberCase{"PicturePositionInfinite", WithRecords([](TStreamBytes& b) {
                             // The same layout as the case above, with an infinite third single in
                             // the rectangle form.
                             b.Byte(pcPrintBitmapRect);
                             EmptyGraphic(b);
                             b.Single(1).Single(1).Single(Infinity).Single(2);
                           })},
        THostileNumberCase{"BlockWidthNaN", WithRecords([](TStreamBytes& b) {
                             // One single, the text "a b", then two singles; the last one, the
                             // width, is NaN.
                             b.Byte(pcPrintBlock).Single(1).ShortString("a b").Single(1).Single(NaN);
                           })}),
    [](const ::testing::TestParamInfo<THostileNumberCase>& Info) { return std::string(Info.param.Name); });

// Each value sits exactly on a bound that a hostile case crosses, so the bounds are inclusive. A
// page of 200 is read while 200.5 is refused, and coordinates may reach ±400. Pen width and font
// height may reach 200, the reference width and picture scale 100000, and the scale percentage
// 10000.
TEST(StreamBoundsTest, ValuesAtTheBoundsAreRead) {
  TStreamParts parts = WithPage(200, 200);
  parts.Records = [](TStreamBytes& b) {
    // Y of -400 and X of 400: both ends of the coordinate range in one record.
    b.Byte(pcPrintLeft).Single(-400).ShortString("x").Single(400);
    b.Byte(pcPenWidth).Single(200);
    b.Byte(pcFontHeight).Single(200).Single(100000);
    b.Byte(pcScaleX).Single(10000);
    b.Byte(pcPrintBitmap);
    EmptyGraphic(b);
    // A picture scale of 100000 and -100000, so negative scales down to the bound are also
    // accepted.
    b.Single(0).Single(0).Single(100000).Single(-100000);
  };
  TMemoryStream stream;
  Build(parts, stream);
  TPageStreamReader reader(&stream);
  EXPECT_FLOAT_EQ(reader.ReadHeader().PageWidth, 200);
  reader.ReadPageHeader();
  const std::vector<TStreamRecord> records = ReadPageRecords(reader);
  // Five records written plus the closing pcPageEnd, which ReadPageRecords keeps.
  ASSERT_EQ(records.size(), 6u);
  EXPECT_FLOAT_EQ(records[0].Singles[1], 400);
  EXPECT_FLOAT_EQ(reader.State().Font.RefWidth, 100000);
  // records[4] is the bitmap record; its third single is the scale written as 100000.
  EXPECT_FLOAT_EQ(records[4].Singles[2], 100000);
}

// ===== The writer =====

struct TWrittenCase {
  // Value is a double, as report code passes it. Range picks the bound, and Written is the float
  // expected in the four bytes.
  const char* Name;
  double Value;
  TStreamRange Range;
  float Written;
};

class BoundedWriteTest : public ::testing::TestWithParam<TWrittenCase> {};

// A single WriteSingle with no header or opcode, so the stream should hold exactly the four bytes
// of one float.
TEST_P(BoundedWriteTest, WritesWhatAReaderAccepts) {
  TMemoryStream stream;
  {
    TPageStreamWriter writer(&stream);
    writer.WriteSingle(GetParam().Value, GetParam().Range);
    // Flush before the checks, so the size counts only bytes that have reached stream.
    writer.Flush();
  }
  ASSERT_EQ(stream.Size(), 4);
  float written = 0;
  // The float is read back in host byte order.
  std::memcpy(&written, stream.Memory(), 4);
  EXPECT_EQ(written, GetParam().Written);
  // The reader's own range check, so whatever the writer emits is something a reader takes.
  EXPECT_TRUE(InStreamRange(written, GetParam().Range));
}

// A NaN becomes 0. Infinity and -1e300, which overflows a float, become the coordinate bound ±400.
// A page size of -3 becomes 0 and one of 1e6 becomes 200, and a picture scale of 1e20 becomes
// 100000.
INSTANTIATE_TEST_SUITE_P(
    Values, BoundedWriteTest,
    ::testing::Values(TWrittenCase{"InRange", 2.5, srCoordinate, 2.5f},
                      TWrittenCase{"NaNBecomesZero", std::nan(""), srLength, 0},
                      TWrittenCase{"InfinityBecomesTheBound", HUGE_VAL, srCoordinate, 400},
                      TWrittenCase{"BeyondFloatBecomesTheBound", -1e300, srCoordinate, -400},
                      TWrittenCase{"NegativePageSizeBecomesZero", -3, srPageSize, 0},
                      TWrittenCase{"HugePageBecomesTheLargestPage", 1e6, srPageSize, 200},
                      TWrittenCase{"PictureScale", 1e20, srPictureScale, 100000}),
    [](const ::testing::TestParamInfo<TWrittenCase>& Info) { return std::string(Info.param.Name); });

// Report calls with NaN, infinities and huge values still produce a page whose every recorded
// single is finite.
TEST(StreamBoundsTest, AReportWithWildNumbersRecordsAStreamThatReadsBack) {
  TFilerRun run;
  const double nan = std::nan("");
  const auto pages = run.Run([nan](TReportFiler& F) {
    F.SetScaleX(1e9);
    // A pen width of 2e9 must come out of the writer clamped.
    F.Canvas()->Pen()->SetWidth(2000000000);
    // Neither coordinate is usable, yet the text must still be recorded (checked at the end).
    F.PrintXY(nan, HUGE_VAL, "somewhere");
    F.MoveTo(1e12, -1e12);
    F.LineTo(nan, 2);
    F.Rectangle(-1e300, 1, 1e300, 2);
    F.RoundRect(1, 1, 2, 2, 1e9, nan);
  });
  ASSERT_EQ(pages.size(), 1u);
  size_t singles = 0;
  for (const TStreamRecord& record : pages[0]) {
    for (float value : record.Singles) {
      EXPECT_TRUE(std::isfinite(value)) << StreamOpcodeName(record.Code);
      ++singles;
    }
  }
  // More than ten singles, so the finiteness check cannot pass on an almost empty page.
  EXPECT_GT(singles, 10u);
  // The text appears once among the records after the state block, even though its position was
  // NaN and infinity.
  EXPECT_EQ(TextsOf(AfterStateBlock(pages[0])), (std::vector<std::string>{"somewhere"}));
}

}  // namespace
