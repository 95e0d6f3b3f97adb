// The render bridge: the order of the render's operations, their arguments and units, the
// font, brush and pen the converter keeps, macro and variable placeholders, texts with
// formatting codes, page selection, streams without pages, damaged streams, and the registry.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RenderLog.h"
#include "engine/VXDefine.h"
#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/FontMetrics.h"
#include "platform/Pen.h"
#include "platform/StringList.h"
#include "stream/VXFiler.h"

using namespace pagepress;

namespace {

using TLog = std::vector<std::string>;
// Marker for a stream macro, followed by a two-digit code; the tests below show code 11 expanding
// to the page number, 10 to the page count and 13 to the device name.
const std::string M = std::string(1, '\xFD') + "$VXCM";
// Marker for a report variable; the name follows between a 252 and a 251 byte, as the placeholder
// cases show, and an unrecorded name expands to nothing.
const std::string V = std::string(1, '\xFD') + "$VXCV";

// Record builders (operands in stream order).
TStreamBytes& LeftText(TStreamBytes& Page, const std::string& Text, float X, float Y) {
  // Record 24 stores Y, the text, then X, yet the render receives LeftText(Text, X, Y):
  // LeftText(page, "P1", 1, 2) is logged as LeftText(P1,1,2).
  return Page.Byte(24).Single(Y).ShortString(Text).Single(X);
}

// Serializes a bitmap of the given size in the platform's own format, so picture records hold
// bytes the converter can load back; the brush test reads the sizes back, such as 4x3.
std::vector<uint8_t> BitmapBytes(int Width, int Height) {
  TBitmap bitmap(Width, Height);
  TMemoryStream data;
  bitmap.SaveToStream(&data);
  return std::vector<uint8_t>(data.Memory(), data.Memory() + data.Size());
}

// Appends a picture as a byte 1, the byte count as an Int32 and the raw bytes after the record
// bytes Page already holds; returning Page lets the coordinates that follow be chained on.
TStreamBytes& Graphic(TStreamBytes& Page, const std::vector<uint8_t>& Data) {
  Page.Byte(1).Int32(static_cast<int64_t>(Data.size()));
  Page.Bytes.insert(Page.Bytes.end(), Data.begin(), Data.end());
  return Page;
}

// Round-trips Paged through a memory stream and returns every logged call; PageNo 0 converts all
// pages, and PageCount 0 leaves the header's count in force.
TLog ConvertLog(const TPagedStream& Paged, int PageNo = 0, int PageCount = 0) {
  TMemoryStream stream;
  Paged.SaveTo(stream);
  TLogRender render;
  Convert(stream, render, PageNo, PageCount);
  return render.Log;
}

// ===== Order and pages =====

TEST(RenderBridgeTest, ThreePagesArriveBetweenDocBeginAndDocEndInOrder) {
  TPagedStream paged;
  // Each page's text X is its page number, so a page arriving twice or out of order shows in both
  // the text and the coordinate.
  for (int page = 1; page <= 3; ++page) LeftText(paged.AddPage(), "P" + std::to_string(page), page, 2);
  EXPECT_EQ(ConvertLog(paged), (TLog{"DocBegin()", "PageBegin(1)", "LeftText(P1,1,2)", "PageEnd()",
                                     "PageBegin(2)", "LeftText(P2,2,2)", "PageEnd()", "PageBegin(3)",
                                     "LeftText(P3,3,2)", "PageEnd()", "DocEnd()"}));
}

TEST(RenderBridgeTest, OnePageIsChosenByNumberAndNumbersBeyondTheStreamLandOnItsEnds) {
  TPagedStream paged;
  for (int page = 1; page <= 3; ++page) LeftText(paged.AddPage(), "P" + std::to_string(page), 1, 1);
  const struct {
    int PageNo;
    std::string Text;
  } cases[] = {
      {2, "LeftText(P2,1,1)"}, {7, "LeftText(P3,1,1)"}, {1, "LeftText(P1,1,1)"}, {3, "LeftText(P3,1,1)"}};
  for (const auto& c : cases) {
    const TLog log = ConvertLog(paged, c.PageNo);
    // Five entries mean exactly one page was converted: DocBegin, PageBegin, the text, PageEnd and
    // DocEnd; 7 of 3 pages gives the last page.
    ASSERT_EQ(log.size(), 5u) << c.PageNo;
    EXPECT_EQ(log[2], c.Text) << c.PageNo;
  }
}

TEST(RenderBridgeTest, APageCountGivenWithAPageReplacesTheHeadersCount) {
  TPagedStream paged;
  // Each page's text is the page number, a slash and the page count, both as macros.
  for (int page = 1; page <= 3; ++page) LeftText(paged.AddPage(), M + "11/" + M + "10", 1, 1);
  // Page 2 with a count of 40 prints 2/40; with 0 the header's count of 3 is used, giving 2/3.
  EXPECT_EQ(ConvertLog(paged, 2, 40)[2], "LeftText(2/40,1,1)");
  EXPECT_EQ(ConvertLog(paged, 2, 0)[2], "LeftText(2/3,1,1)");
}

TEST(RenderBridgeTest, AStreamWithoutPagesConvertsNothing) {
  TPagedStream empty;
  EXPECT_EQ(ConvertLog(empty), (TLog{"DocBegin()", "DocEnd()"}));
  // Asking for page 3 of an empty stream still opens and closes the document with nothing between.
  EXPECT_EQ(ConvertLog(empty, 3), (TLog{"DocBegin()", "DocEnd()"}));
  // A page count never patched (a recording that did not end): the page is not read.
  TPagedStream unpatched;
  LeftText(unpatched.AddPage(), "x", 1, 1);
  // The header now claims zero pages, so conversion stops after DocBegin although the page's bytes
  // follow.
  unpatched.PageCount = 0;
  EXPECT_EQ(ConvertLog(unpatched), (TLog{"DocBegin()", "DocEnd()"}));
}

// ===== Arguments and units =====

TEST(RenderBridgeTest, LinesArriveAsMoveToFromThePreviousPenPositionThenLineTo) {
  TPagedStream paged;
  // Record 12 sets the pen position to (1,1); each record 11 then yields a MoveTo to the position
  // the previous record left, then a LineTo, so the second line starts from (2,1).
  paged.AddPage().Byte(12).Single(1).Single(1).Byte(11).Single(2).Single(1).Byte(11).Single(2).Single(2);
  const TLog log = ConvertLog(paged);
  // The slice drops DocBegin and PageBegin at the front and PageEnd and DocEnd at the back.
  EXPECT_EQ(TLog(log.begin() + 2, log.end() - 2),
            (TLog{"MoveTo(1,1)", "LineTo(2,1)", "MoveTo(2,1)", "LineTo(2,2)"}));
}

TEST(RenderBridgeTest, IntegerRectanglesAreWholePointsRoundedHalfToEven) {
  TPagedStream paged;
  // 22.5 points goes down to 22, 49.5 up to 50.
  paged.AddPage().Byte(8).Single(1.0f).Single(0.3125f).Single(0.6875f).Single(0.5625f);
  EXPECT_EQ(ConvertLog(paged)[2], "FillRect(72,22,50,40)");
}

TEST(RenderBridgeTest, ShapesTextsAndPicturesKeepTheirStreamOrderAndValues) {
  TPagedStream paged;
  TStreamBytes& page = paged.AddPage();
  page.Byte(1);
  // Record 1 takes eight singles and arrives as Arc with the values unchanged, in inches.
  for (int i = 1; i <= 8; ++i) page.Single(static_cast<float>(i));
  page.Byte(7).Single(1).Single(2).Single(3).Single(4);
  page.Byte(19).Single(1).Single(1).Single(2).Single(2);
  // Record 20 holds two corners then the two corner sizes, passed to RoundRect unchanged.
  page.Byte(20).Single(1).Single(1).Single(3).Single(2).Single(0.25f).Single(0.5f);
  page.Byte(23).Single(5).ShortString("mid").Single(4.25f);
  page.Byte(25).Single(5).ShortString("end").Single(7.5f);
  // Record 33 stores Y, the text, X and the width, and arrives as PrintSpaces(text, X, Y, width).
  page.Byte(33).Single(6).ShortString("a b").Single(1).Single(3);
  // Record 22's rectangle is scaled to whole points (1 to 72, 2 to 144) while its X and Y stay in
  // inches, and its text reaches the render with the formatting codes still in it.
  page.Byte(22).Single(1).Single(1).Single(2).Single(2).Single(1.5f).Single(1.75f).ShortString(
      "in\x01"
      "B1\x04"
      "box");
  // An 8-byte image with its type; the log's 8 is the size of the stream handed to PrintImageRect.
  page.Byte(36).Int32(8).Raw("JPEGDATA").ShortString("JPG").Single(1).Single(2).Single(3).Single(4);
  // Record 17 holds a bitmap then its rectangle, which arrives as PrintBitmapRect unchanged.
  Graphic(page.Byte(17), BitmapBytes(4, 3)).Single(1).Single(1).Single(2).Single(2);
  const TLog log = ConvertLog(paged);
  EXPECT_EQ(
      TLog(log.begin() + 2, log.end() - 2),
      (TLog{"Arc(1,2,3,4,5,6,7,8)", "Ellipse(1,2,3,4)", "Rectangle(1,1,2,2)", "RoundRect(1,1,3,2,0.25,0.5)",
            "CenterText(mid,4.25,5)", "RightText(end,7.5,5)", "PrintSpaces(a b,1,6,3)",
            "TextRect(in\x01"
            "B1\x04"
            "box,72,72,144,144,1.5,1.75)",
            "PrintImageRect(JPG,8,1,2,3,4)", "PrintBitmapRect(1,1,2,2)"}));
}

TEST(RenderBridgeTest, PolygonsAndPrinterRecordsAreConsumedWithoutACall) {
  TPagedStream paged;
  TStreamBytes& page = paged.AddPage();
  page.Byte(14).Int16(2);
  for (int i = 0; i < 6; ++i) page.Single(static_cast<float>(i));
  // Records 30, 31 and 83 carry a string, a counted block of raw bytes and three singles.
  page.Byte(30).ShortString("raw").Byte(31).Int32(3).Raw("abc").Byte(83).Single(1).Single(1).Single(1);
  // The FillRect arriving intact shows each skipped record, the polygon included, was read to its
  // exact end.
  page.Byte(8).Single(1).Single(1).Single(2).Single(2);
  EXPECT_EQ(ConvertLog(paged),
            (TLog{"DocBegin()", "PageBegin(1)", "FillRect(72,72,144,144)", "PageEnd()", "DocEnd()"}));
}

// ===== Font, brush and pen =====

TEST(RenderBridgeTest, AFontHeightRecordSetsTheExactHeightAndAWholePointSize) {
  TPagedStream paged;
  // Record 54 gives the height in inches: 0.1389 times 72 is 10.0008, so the size rounds to 10
  // points while FontHeight keeps the exact value.
  paged.AddPage().Byte(54).Single(0.1389f).Single(1.5f);
  TMemoryStream stream;
  paged.SaveTo(stream);
  TLogRender render;
  double height = 0;
  int size = 0;
  // OnFont runs inside FontChanged, while the converter holds the new font.
  render.OnFont = [&](TVXConverter* C) {
    height = C->FontHeight();
    size = C->Font()->Size();
  };
  Convert(stream, render);
  EXPECT_NEAR(height, 0.1389, 1e-6);
  EXPECT_EQ(size, 10);
}

TEST(RenderBridgeTest, AWholeFontRecordSetsEveryAttribute) {
  TPagedStream paged;
  // Name, colour, pitch, charset (2018 streams only: this one is 2017), height, bold, italic,
  // underline, strike-out, rotation.
  paged.AddPage()
      .Byte(50)
      .ShortString("Times New Roman")
      .Int32(clRed)
      .Byte(2)
      .Single(0.25f)
      .Byte(1)
      .Byte(0)
      .Byte(1)
      .Byte(1)
      .Int16(-90);
  TMemoryStream stream;
  paged.SaveTo(stream);
  TLogRender render;
  render.OnFont = [&](TVXConverter* C) {
    EXPECT_EQ(C->Font()->Name(), "Times New Roman");
    EXPECT_EQ(C->Font()->Color(), clRed);
    EXPECT_EQ(C->Font()->Pitch(), fpFixed);
    // No charset byte is written in a 2017 record, so this 1 is what the converter leaves in
    // place.
    EXPECT_EQ(C->Font()->Charset(), 1);
    // 0.25 inches times 72 gives 18 points.
    EXPECT_EQ(C->Font()->Size(), 18);
    EXPECT_EQ(C->Font()->Style(), (TFontStyles{fsBold, fsUnderline, fsStrikeOut}));
    EXPECT_EQ(C->FontRotation(), -90);
  };
  Convert(stream, render);
  // The whole record brings one font change, not one per attribute.
  EXPECT_EQ(render.Only("FontChanged").size(), 1u);
}

// Notes the brush as each text arrives.
class TBrushLogRender : public TLogRender {
public:
  // Logs text:colour,style and the pattern bitmap's WxH, or none when the brush has no bitmap.
  void LeftText(const std::string& Text, double, double) override {
    TBrush* b = Converter()->Brush();
    Log.push_back(Text + ":" + std::to_string(b->Color()) + "," + std::to_string(b->Style()) + "," +
                  (b->Bitmap()
                       ? std::to_string(b->Bitmap()->Width()) + "x" + std::to_string(b->Bitmap()->Height())
                       : "none"));
  }
};

TEST(RenderBridgeTest, WholeBrushAndPatternRecordsAreAppliedLikeTheReplayEngine) {
  TPagedStream paged;
  TStreamBytes& page = paged.AddPage();
  // Record 40 is the whole brush: colour, style, a flag of 1 and then the pattern picture.
  Graphic(page.Byte(40).Int32(clRed).Byte(bsCross).Byte(1), BitmapBytes(4, 3));
  LeftText(page, "a", 1, 1);
  page.Byte(41).Int32(clBlue);  // a colour keeps the style and drops the pattern
  LeftText(page, "b", 1, 1);
  // Record 43 with flag 1 sets only the pattern, and with flag 0 removes it; neither changes
  // colour or style.
  Graphic(page.Byte(43).Byte(1), BitmapBytes(2, 5));
  LeftText(page, "c", 1, 1);
  page.Byte(43).Byte(0);
  LeftText(page, "d", 1, 1);
  // A whole brush record with flag 0 sets colour and style and leaves no pattern.
  page.Byte(40).Int32(clLime).Byte(bsClear).Byte(0);
  LeftText(page, "e", 1, 1);
  TMemoryStream stream;
  paged.SaveTo(stream);
  TBrushLogRender render;
  Convert(stream, render);
  const auto entry = [](const char* Text, TColor Color, TBrushStyle Style, const char* Bitmap) {
    return std::string(Text) + ":" + std::to_string(Color) + "," + std::to_string(Style) + "," + Bitmap;
  };
  EXPECT_EQ(TLog(render.Log.begin() + 2, render.Log.end() - 2),
            (TLog{entry("a", clRed, bsCross, "4x3"), entry("b", clBlue, bsCross, "none"),
                  entry("c", clBlue, bsCross, "2x5"), entry("d", clBlue, bsCross, "none"),
                  entry("e", clLime, bsClear, "none")}));
}

TEST(RenderBridgeTest, PenRecordsSetThePenAndTheRendersPenWidthAndFrameMode) {
  TPagedStream paged;
  // Record 70 holds colour, mode, style and a width in inches; record 35 sets frame mode 2; the
  // FillRect after them is where both are checked.
  paged.AddPage()
      .Byte(70)
      .Int32(clGreen)
      .Byte(pmXor)
      .Byte(psDash)
      .Single(0.02f)
      .Byte(35)
      .Byte(2)
      .Byte(8)
      .Single(0)
      .Single(0)
      .Single(1)
      .Single(1);
  TMemoryStream stream;
  paged.SaveTo(stream);
  struct TPenRender : TLogRender {
    // The checks run inside the render call, where pen and frame mode must already hold.
    void FillRect(const TRect&) override {
      TPen* p = Converter()->Pen();
      EXPECT_EQ(p->Color(), clGreen);
      EXPECT_EQ(p->Mode(), pmXor);
      EXPECT_EQ(p->Style(), psDash);
      EXPECT_NEAR(PenWidth(), 0.02, 1e-7);
      EXPECT_EQ(FrameMode(), 2);
      Log.push_back("checked");
    }
  } render;
  Convert(stream, render);
  // Entry 2, after DocBegin and PageBegin, shows FillRect ran and its checks were reached.
  EXPECT_EQ(render.Log[2], "checked");
}

// ===== Texts =====

TEST(RenderBridgeTest, PageMacrosShowTheRecordedPageAndTheStreamsPageCount) {
  TPagedStream paged;
  for (int page = 1; page <= 12; ++page)
    paged.AddPage().Byte(23).Single(10.5f).ShortString("Page " + M + "11 of " + M + "10").Single(4.25f);
  const TLog log = ConvertLog(paged);
  TLog texts;
  for (const std::string& entry : log) {
    if (entry.rfind("CenterText(", 0) == 0) texts.push_back(entry);
  }
  ASSERT_EQ(texts.size(), 12u);
  // Index 2 is the third page.
  EXPECT_EQ(texts[2], "CenterText(Page 3 of 12,4.25,10.5)");
  EXPECT_EQ(texts[11], "CenterText(Page 12 of 12,4.25,10.5)");
}

TEST(RenderBridgeTest, MalformedPlaceholdersExpandToNothingAndNeverHang) {
  TMemoryStream none;
  TLogRender render;
  // Built over an empty stream only to call ExpandMacros; Generate is never called.
  TVXConverter converter(&none, &render);
  const struct {
    std::string Text;
    std::string Expanded;
  } cases[] = {
      {"a" + M + "xyb", "ab"},        // a code that is not two digits
      {"a" + M + "1", "a"},           // cut off
      {"a" + M, "a"},                 // nothing after the marker
      {"a" + M + "99b", "ab"},        // a code without a value
      {"a" + M + "16b", "ab"},        // application texts are not in the stream
      {"a" + V + "Xb", "ab"},         // no 252: the marker and one character go
      {"a" + V, "a"},                 // nothing after the marker
      {"a" + V + "\xFCName", "a"},    // no 251: the name runs to the end
      {"a" + M + "13b", "aRenderb"},  // device name
      {"<" + V +
           "\xFC"
           "Unknown\xFB>",
       "<>"},  // a variable the stream never recorded
  };
  // A case that did not move past its placeholder would hang here instead of failing.
  for (const auto& c : cases) EXPECT_EQ(converter.ExpandMacros(c.Text), c.Expanded) << c.Text;
}

TEST(RenderBridgeTest, ReportVariablesRecordedByTheFilerExpandToTheirFinalValues) {
  TMemoryStream stream;
  TReportFiler filer;
  filer.SetStreamMode(smUser);
  filer.SetStream(&stream);
  filer.OnPrint = [&](TObject*) {
    // Total is used on page 1 but only given a value on page 3; page 1 still prints 42, the value
    // it ends with.
    filer.PrintXY(1, 1, "Total " + filer.VariableCode("Total"));
    filer.NewPage();
    filer.PrintXY(1, 1, "Count " + filer.VariableCode("Count"));
    // Count is set after its use on the same page, and the value is still found.
    filer.SetVariable("Count", "7");
    filer.NewPage();
    filer.SetVariable("Total", "42");
    // Never is never set, so it expands to nothing and leaves the trailing space.
    filer.PrintXY(1, 1, "Total " + filer.VariableCode("Total") + " " + filer.VariableCode("Never"));
  };
  filer.Execute();
  TLogRender render;
  Convert(stream, render);
  TLog texts;
  for (const std::string& entry : render.Log) {
    // Cutting at the first comma drops the coordinates and keeps operation and text.
    if (entry.rfind("LeftText(", 0) == 0) texts.push_back(entry.substr(0, entry.find(',')));
  }
  EXPECT_EQ(texts, (TLog{"LeftText(Total 42", "LeftText(Count 7", "LeftText(Total 42 "}));
}

// Width in inches of Text in a font, measured directly from the font at a high resolution.
double InchWidth(const std::string& Name, double Points, bool Bold, const std::string& Text) {
  TLogFont logFont;
  logFont.lfFaceName = Name;
  // A negative lfHeight asks for a character height in pixels; at 100 pixels a point, 10 points
  // asks for -1000, and dividing the extent by 7200 gives inches.
  logFont.lfHeight = -static_cast<int>(std::lround(Points * 100));  // 7200 pixels per inch
  logFont.lfWeight = Bold ? FW_BOLD : FW_NORMAL;
  return CreateFontIndirect(logFont)->TextExtent(Text).cx / 7200.0;
}

// Reads the X coordinate, the number after the first comma; the text itself must hold no comma.
double TextX(const std::string& Entry) {
  const size_t comma = Entry.find(',');
  return std::stod(Entry.substr(comma + 1));
}

TEST(RenderBridgeTest, SegmentsOfCodedTextFollowEachOtherByTheirOwnWidths) {
  const std::string text =
      "Plain \x01"
      "B1\x02Z20\x04"
      "Bold \x01r\x04"
      "end";
  // The page's font: Arial, 10 points.
  const double plain = InchWidth("Arial", 10, false, "Plain ");
  // The codes make the second segment 20-point bold; after the reset the third stays 20 points but
  // is no longer bold, and is measured that way.
  const double bold = InchWidth("Arial", 20, true, "Bold ");
  const double end = InchWidth("Arial", 20, false, "end");
  const double total = plain + bold + end;
  // LeftText starts at 2 and each segment follows the previous width; RightText ends the last at
  // 2; CenterText centres the whole run on 2 and passes each segment's own centre.
  const struct {
    uint8_t Code;
    const char* Operation;
    double Starts[3];
  } cases[] = {
      {24, "LeftText", {2, 2 + plain, 2 + plain + bold}},
      {25, "RightText", {2 - bold - end, 2 - end, 2}},
      {23,
       "CenterText",
       {2 - total / 2 + plain / 2, 2 - total / 2 + plain + bold / 2, 2 + total / 2 - end / 2}},
  };
  for (const auto& c : cases) {
    TPagedStream paged;
    // Record 51 sets the font name and 54 the height, 10/72 inches for 10 points, before the coded
    // text.
    paged.AddPage()
        .Byte(51)
        .ShortString("Arial")
        .Byte(54)
        .Single(10.0f / 72)
        .Single(0)
        .Byte(c.Code)
        .Single(3)
        .ShortString(text)
        .Single(2);
    TMemoryStream stream;
    paged.SaveTo(stream);
    TLogRender render;
    std::vector<int> sizes;
    render.OnFont = [&](TVXConverter* C) { sizes.push_back(C->Font()->Size()); };
    Convert(stream, render);
    const TLog texts = render.Only(c.Operation);
    ASSERT_EQ(texts.size(), 3u) << c.Operation;
    EXPECT_EQ(texts[0].substr(0, texts[0].find(',')), std::string(c.Operation) + "(Plain ");
    EXPECT_EQ(texts[1].substr(0, texts[1].find(',')), std::string(c.Operation) + "(Bold ");
    // 0.002 inches absorbs rounding between the converter's measures and these high-resolution
    // ones.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(TextX(texts[i]), c.Starts[i], 0.002) << c.Operation << " " << i;
    // The codes reach the font: 20 points from the first code on ("r" keeps the size).
    EXPECT_EQ(sizes, (std::vector<int>{10, 10, 20, 20})) << c.Operation;
  }
}

// ===== Failures =====

TEST(RenderBridgeTest, ADamagedPageEndsTheDocumentAsFailedAndTheErrorReachesTheCaller) {
  TPagedStream unknownCode;
  // Code 99 after a valid text is unknown, so the page fails after LeftText was already delivered.
  LeftText(unknownCode.AddPage(), "x", 1, 1).Byte(99);
  TPagedStream missingPages;  // the header promises three
  LeftText(missingPages.AddPage(), "x", 1, 1);
  // The header promises three pages but only one follows.
  missingPages.PageCount = 3;
  for (const TPagedStream* paged : {&unknownCode, &missingPages}) {
    TMemoryStream stream;
    paged->SaveTo(stream);
    TLogRender render;
    EXPECT_THROW(Convert(stream, render), Exception);
    ASSERT_GE(render.Log.size(), 2u);
    // Whatever came before, the last two entries are GenerationFailed then the failed DocEnd,
    // which appears just once.
    EXPECT_EQ(TLog(render.Log.end() - 2, render.Log.end()), (TLog{"GenerationFailed()", "DocEnd.Failed()"}));
    EXPECT_EQ(render.Only("DocEnd.Failed").size(), 1u);
  }
}

TEST(RenderBridgeTest, AnUnknownSignatureFailsBeforeTheDocumentBegins) {
  TMemoryStream stream;
  // A wrong signature byte, then version 2017, and nothing more.
  TStreamBytes().Byte('X').Int16(2017).SaveTo(stream);
  TLogRender render;
  try {
    Convert(stream, render);
    FAIL() << "no error";
  } catch (const EPagePress& e) {
    EXPECT_EQ(e.Message(), "Unexpected header code found in report file.");
  }
  // The signature fails before DocBegin, so the render is never called.
  EXPECT_TRUE(render.Log.empty());
}

// ===== Registry and stream output =====

TEST(RenderRegistryTest, ListsActiveRendersInOrderOfRegistrationAndForgetsDestroyedOnes) {
  {
    // Each render registers itself on construction; c is made inactive and so is left out.
    TVXRender a, b, c;
    a.SetDisplayName("Alpha (*.a)");
    a.SetFileExtension("*.a");
    b.SetDisplayName("Beta (*.b)");
    b.SetFileExtension("*.b;*.bb");
    c.SetDisplayName("Gamma");
    c.SetActive(false);
    // The filter joins display name and extension pairs with |, in registration order.
    EXPECT_EQ(GetRenderFilter(), "Alpha (*.a)|*.a|Beta (*.b)|*.b;*.bb");
    TStringList list;
    list.Add("stale");
    // The list is cleared first, so "stale" goes; each entry carries its render as the object.
    GetRenderList(&list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "Alpha (*.a)");
    EXPECT_EQ(list.Objects(1), &b);
    // A new name moves the render to the end.
    a.SetDisplayName("Alpha again");
    EXPECT_EQ(GetRenderFilter(), "Beta (*.b)|*.b;*.bb|Alpha again|*.a");
    {
      TVXRender d;
      // An unnamed render is listed as VXRender with an empty extension.
      EXPECT_EQ(GetRenderFilter(), "Beta (*.b)|*.b;*.bb|Alpha again|*.a|VXRender|");
    }
    // Leaving the scope destroys d and removes it from the registry.
    EXPECT_EQ(GetRenderFilter(), "Beta (*.b)|*.b;*.bb|Alpha again|*.a");
  }
  // All renders are destroyed, so the filter is empty.
  EXPECT_EQ(GetRenderFilter(), "");
}

TEST(RenderStreamTest, PrintHelpersWriteBytesAndCloseIsHarmlessTwice) {
  TMemoryStream output;
  TVXRenderStream render;
  render.OutputToStream(&output);
  // An empty Print writes no bytes.
  render.Print("");
  render.PrintLn("one");
  render.PrintF("%d-%s", {2, "two"});
  render.PrintLnF("|%.2f", {3.0});
  // PrintLn ends a line with CR LF; PrintF formats its arguments as printf does.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(output.Memory()), output.Size()),
            "one\r\n2-two|3.00\r\n");
  render.CloseOutput();
  render.CloseOutput();
  render.Print("ignored");
  // 17 bytes: one with CR LF is 5, 2-two is 5, |3.00 with CR LF is 7; the second close raises
  // nothing and the later Print adds nothing.
  EXPECT_EQ(output.Size(), 17);
}

}  // namespace
