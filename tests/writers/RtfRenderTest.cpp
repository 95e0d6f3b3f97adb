// The RTF writer's document byte by byte: runs as positioned frames, drawing objects, page
// ends, tables, escaping, refused settings and the body's temporary file.
#include <gtest/gtest.h>

#include "EveryOperationReport.h"
#include "platform/FileUtils.h"
#include "platform/ScriptedDialogService.h"
#include "platform/Stream.h"
#include "render/RenderTestSupport.h"
#include "writers/LxRender_RTF.h"

using namespace pagepress;

namespace {

// Counts matches that may overlap, since each search resumes one byte after the last hit; for
// example "aaa" holds "aa" twice.
int CountOf(const std::string& Haystack, const std::string& Needle) {
  int count = 0;
  for (size_t at = Haystack.find(Needle); at != std::string::npos; at = Haystack.find(Needle, at + 1))
    ++count;
  return count;
}

std::string Render(TLxRenderRTF& Render, TMemoryStream& Stream, const TTempFolder& Folder) {
  // Rewinds the shared recorded stream so it can be read again, and turns off the setup dialog so
  // the run needs no input; the result is the bytes written to r.rtf in Folder.
  Render.SetShowSetupDialog(false);
  Stream.SetPosition(0);
  Render.PrintRender(&Stream, Folder.File("r.rtf"));
  return ReadFileBytes(Folder.File("r.rtf"));
}

TEST(RtfRenderTest, ARunIsAFramePositionedFromThePageCorner) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) {
    R.SetFontName("Arial");
    R.SetFontSize(12);
    R.SetBold(true);
    everyop::TextLine(R, 2.0, "Total");
    everyop::TextLine(R, 3.0, "");
  });
  TLxRenderRTF render;
  const std::string rtf = Render(render, stream, folder);
  // Baseline 192 px less the 16-pixel line: 176 px = 2640 twips; left 96 px = 1440 twips.
  EXPECT_NE(
      rtf.find("{\\par\\pard\\pvpg\\phpg\\posy2640\\posx1440\\f0\\cf1\\fs24 \\b\\ql Total  \\b0\\par}}"),
      std::string::npos)
      << rtf;
  // One black entry follows the empty slot 0 of the colour table, which is why the run above
  // selects its colour with \cf1.
  EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue0;}"), std::string::npos);
  // rfind with a start of 0 can only match at the beginning, so this checks that the header and
  // the one-font table open the document.
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0 Arial;}}", 0), 0u);
}

TEST(RtfRenderTest, PagesEndWithABreakInAPlainParagraphExceptTheLast) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 3);
  TLxRenderRTF render;
  const std::string rtf = Render(render, stream, folder);
  // Three pages give two breaks; the last page closes its paragraph and the document with \par}}
  // instead of a break.
  EXPECT_EQ(CountOf(rtf, "\\par\\pard\\page}\r\n"), 2);
  EXPECT_EQ(rtf.substr(rtf.size() - 6), "\\par}}");
}

TEST(RtfRenderTest, ShapesAreDrawingObjectsWithOrderedCorners) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) {
    R.SetPen(clBlack, psSolid, 1, pmCopy);
    R.MoveTo(3, 2);
    R.LineTo(1, 1);
    R.Ellipse(4, 3, 2, 1);
  });
  TLxRenderRTF render;
  const std::string rtf = Render(render, stream, folder);
  // At 1440 twips an inch, the line from (3,2) to (1,1) gets its top-left corner at (1440,1440)
  // and points relative to it, (0,0) to (2880,1440); each size is the span plus one.
  EXPECT_NE(
      rtf.find("\\dpline\\dpptx0\\dppty0\\dpptx2880\\dppty1440\\dpx1440\\dpy1440\\dpxsize2881\\dpysize1441"),
      std::string::npos)
      << rtf;
  // The ellipse's corners arrive reversed, (4,3) then (2,1), and come out ordered as x 2880, y
  // 1440 with both spans 2880 plus one.
  EXPECT_NE(rtf.find("\\dpellipse\\dpx2880\\dpy1440\\dpxsize2881\\dpysize2881"), std::string::npos) << rtf;
}

TEST(RtfRenderTest, TitleAuthorKeywordsAndFontNamesAreEscaped) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordReport(
      stream,
      [](TReportFiler& R) {
        R.SetFontName("Odd;Font{x}");
        everyop::TextLine(R, 1.0, "a\\b{c}");
      },
      [](TReportFiler& R) { R.SetTitle("T\\{x}"); });
  TLxRenderRTF render;
  render.SetAuthor("A}");
  render.SetKeywords("{k");
  const std::string rtf = Render(render, stream, folder);
  // A semicolon ends an entry in the font table, so it is written as the hex escape \'3b, while
  // braces only take a backslash.
  EXPECT_NE(rtf.find("{\\f0 Odd\\'3bFont\\{x\\};}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\title T\\\\\\{x\\}}{\\author A\\}}{\\keywords \\{k}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" a\\\\b\\{c\\} "), std::string::npos) << rtf;
}

TEST(RtfRenderTest, GifAndTilesAreRefused) {
  TScriptedDialogService dialogs;
  TLxRenderRTF render;
  render.SetExportImageFormat(ifGIF);
  // A refused format is replaced by JPEG and reported as an error rather than kept.
  EXPECT_EQ(render.ExportImageFormat(), ifJPG);
  EXPECT_EQ(dialogs.Last(dkShowError).Text, "The RTF export supports only JPEG and BMP image formats");
  render.SetBackgroundImageDisplayType(dtTile);
  EXPECT_EQ(render.BackgroundImageDisplayType(), dtCenter);
  EXPECT_EQ(dialogs.Last(dkShowError).Text, "The RTF export does not support Tile display type");
  render.SetExportImageFormat(ifBMP);
  EXPECT_EQ(render.ExportImageFormat(), ifBMP);
  EXPECT_EQ(dialogs.Count(dkShowError), 2);
}

TEST(RtfBodyTest, ABodyBeyondItsMemoryGoesToATemporaryFileThatIsRemoved) {
  std::string spill;
  TMemoryStream out;
  {
    // The body holds 10 bytes in memory: the first 7 stay there, and adding 6 more makes 13, which
    // moves the body to a temporary file whose name starts with LxV.
    TLxRtfBody body(10);
    body.Append("0123456");
    EXPECT_TRUE(body.SpillFileName().empty());
    body.Append("789abc");
    spill = body.SpillFileName();
    ASSERT_FALSE(spill.empty());
    EXPECT_EQ(ExtractFileName(spill).rfind("LxV", 0), 0u);
    EXPECT_TRUE(FileExists(spill));
    // Bytes appended after the spill go to the file, and WriteTo copies the whole body in order,
    // all 16 bytes.
    body.Append("def");
    body.WriteTo(&out);
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size())),
            "0123456789abcdef");
  // The block ended the body's lifetime, and the temporary file went with it.
  EXPECT_FALSE(FileExists(spill));
}

}  // namespace
