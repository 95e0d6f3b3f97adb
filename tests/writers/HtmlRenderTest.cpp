// The HTML writer's files byte by byte: names, header, styles, offsets, navigator, escaping,
// image files and the declared character set.
#include <gtest/gtest.h>

#include "EveryOperationReport.h"
#include "platform/Picture.h"
#include "platform/ScriptedDialogService.h"
#include "render/RenderTestSupport.h"
#include "writers/LxHtmlSyntax.h"
#include "writers/LxRender_HTML.h"

using namespace pagepress;

namespace {

// Renders the recorded stream into the temporary folder and returns the bytes of the file at the
// requested name; the same stream can be rendered more than once because its position is reset
// first.
std::string Render(TLxRenderHTML& Render, TMemoryStream& Stream, const TTempFolder& Folder,
                   const std::string& Name = "r.html") {
  Render.SetShowSetupDialog(false);
  // Rewinding is needed because an earlier render leaves the stream at its end; the tests that
  // reuse one stream for a second writer depend on it.
  Stream.SetPosition(0);
  Render.PrintRender(&Stream, Folder.File(Name));
  return ReadFileBytes(Folder.File(Name));
}

// Markup characters are escaped first and spaces then become &nbsp;, so "a b" gives "a&nbsp;b" and
// the & it adds is not escaped again.
TEST(HtmlSyntaxTest, TextIsEscapedBeforeSpacesAndRawHtmlPassesUnchanged) {
  EXPECT_EQ(HtmlEncodeText("a b"), "a&nbsp;b");
  EXPECT_EQ(HtmlEncodeText("Fish & <chips> \"x\""), "Fish&nbsp;&amp;&nbsp;&lt;chips&gt;&nbsp;&quot;x&quot;");
  // Text that starts with three \x01 bytes is passed through as raw HTML with the prefix removed,
  // leaving its & and tags untouched.
  EXPECT_EQ(HtmlEncodeText("\x01\x01\x01<b>raw & bold</b>"), "<b>raw & bold</b>");
  EXPECT_EQ(UrlEncodeFileName("my report_I0001.jpg"), "my%20report_I0001.jpg");
  EXPECT_EQ(UrlEncodeFileName("a&b\"c/d"), "a%26b%22c/d");
  EXPECT_EQ(CssFontFamily("Times New Roman"), "Times New Roman");
  // A family name containing CSS or HTML delimiters is quoted, and each delimiter is written as a
  // CSS hex escape followed by a space, for example } as \7D.
  EXPECT_EQ(CssFontFamily("Evil\"}</style>"), "\"Evil\\22 \\7D \\3C /style\\3E \"");
}

TEST(HtmlSyntaxTest, TheCharsetIsTheCodePagesOwnName) {
  const struct {
    uint32_t CodePage;
    const char* Name;
  } cases[] = {{874, "windows-874"},
               {932, "shift_jis"},
               {936, "gbk"},
               {949, "euc-kr"},
               {950, "big5"},
               {1250, "windows-1250"},
               {1251, "windows-1251"},
               {1252, "windows-1252"},
               {1258, "windows-1258"},
               {437, ""},
               {1200, ""}};
  // The last two cases show that a code page with no name in the table gives an empty string.
  for (const auto& c : cases) EXPECT_EQ(HtmlCharset(c.CodePage), c.Name) << c.CodePage;
}

TEST(HtmlSyntaxTest, FontTextAndWingdingsArrows) {
  TLxFontAttrib font;
  font.Name = "Arial";
  font.Size = 12;
  font.Color = clRed;
  font.Style = TFontStyles{fsBold, fsItalic};
  // Italic comes before bold, the size is in points and the colour is written as #RRGGBB, so red
  // gives #FF0000.
  EXPECT_EQ(HtmlFontText(font), "italic bold 12pt Arial; color: #FF0000");
  font.Style = TFontStyles{fsUnderline, fsStrikeOut};
  // Underline and strike-out share a single text-decoration property, in that order.
  EXPECT_EQ(HtmlFontText(font), "12pt Arial; text-decoration: underline line-through; color: #FF0000");
  // Wingdings bytes 217 and 218 become the Unicode triangles U+25B2 and U+25BC as numeric
  // references, while text in other fonts is only escaped.
  EXPECT_EQ(HtmlLinkText(std::string(1, static_cast<char>(217)), "Wingdings"), "&#x25B2;");
  EXPECT_EQ(HtmlLinkText(std::string(1, static_cast<char>(218)), "Wingdings"), "&#x25BC;");
  EXPECT_EQ(HtmlLinkText("<Next>", "Arial"), "&lt;Next&gt;");
}

TEST(HtmlRenderTest, OnePageWithDefaultsLinksItsStyleSheet) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 1);
  TLxRenderHTML render;
  // A name given without an extension gets .html, and the style sheet takes the same stem with
  // .css.
  const std::string page = Render(render, stream, folder, "r");
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"r.css", "r.html"}));
  const std::string html = ReadFileBytes(folder.File("r.html"));
  EXPECT_NE(html.find("<LINK rel=\"stylesheet\" href=\"r.css\" type=\"text/css\">\r\n</HEAD>"),
            std::string::npos);
  EXPECT_EQ(html.find("<A "), std::string::npos) << "no navigator on a single page";
  // The last 18 bytes are two lines, each ending in CR LF.
  EXPECT_EQ(html.substr(html.size() - 18), "</BODY>\r\n</HTML>\r\n");
  const std::string css = ReadFileBytes(folder.File("r.css"));
  // rfind with position 0 acts as a starts-with check: the style sheet has to begin with the
  // A:link rule.
  EXPECT_EQ(css.rfind("A:link {font: 18pt Wingdings; text-decoration: none; color: #0000FF; "
                      "background-color: #FFFFFF}\r\n"
                      "A:visited",
                      0),
            0u);
  EXPECT_NE(css.find("\r\n  BODY {background: #FFFFFF no-repeat center fixed}\r\n"
                     "  DIV {position:absolute; font: 10pt Arial; color: #000000; text-align: left}"),
            std::string::npos);
}

TEST(HtmlRenderTest, SeparateFilesAreNamedByOrdinalAndLinkedByTheNavigator) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordPages(stream, 3);
  TLxRenderHTML render;
  Render(render, stream, folder);
  const std::string first = ReadFileBytes(folder.File("r.html"));
  // On the first page, First and Previous are anchors without an HREF, and Next and Last point to
  // the ordinal-named files r0002.html and r0003.html.
  EXPECT_NE(
      first.find(
          "<A TITLE=\"First\">&#x25B2;</A>&nbsp;<A TITLE=\"Previous\">&#x25C4;</A>&nbsp;"
          "<A HREF=\"r0002.html\" TITLE=\"Next\">&#x25BA;</A>&nbsp;<A HREF=\"r0003.html\" TITLE=\"Last\">"),
      std::string::npos)
      << first;
  const std::string last = ReadFileBytes(folder.File("r0003.html"));
  EXPECT_NE(last.find("<A HREF=\"r0002.html\" TITLE=\"Previous\">"), std::string::npos);
  EXPECT_NE(last.find("<A TITLE=\"Next\">"), std::string::npos);
  // A selection names files by their place in it.
  TTempFolder selected;
  TLxRenderHTML part;
  // Rendering pages 2 to 3 writes only two page files: the first selected page takes the base
  // name, and its footer still shows its own page number.
  part.SetPages("2-3");
  Render(part, stream, selected);
  EXPECT_EQ(selected.Files(), (std::vector<std::string>{"r.css", "r.html", "r0002.html"}));
  EXPECT_NE(ReadFileBytes(selected.File("r.html")).find("Page&nbsp;2"), std::string::npos);
}

TEST(HtmlRenderTest, OneFileStacksPagesAndDefinesEveryClassItUses) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) {
    R.SetFontName("Arial");
    everyop::TextLine(R, 1.0, "Default font");
    R.NewPage();
    R.SetFontName("Courier New");
    everyop::TextLine(R, 1.0, "Only on page two");
  });
  TLxRenderHTML render;
  render.SetSeparateFilePerPage(false);
  render.SetOutputStylesToCSSFile(false);
  const std::string html = Render(render, stream, folder);
  // The rule that closes page one sits at 1056px, two pixels above the 1058-pixel start of page
  // two.
  EXPECT_NE(html.find("<DIV STYLE=\"top: 1056px\"><HR SIZE= 2 WIDTH= 806 NOSHADE></DIV>"), std::string::npos);
  // Page two's text sits 1058 pixels lower; its font, first seen after the style block,
  // is written inline instead of naming a class the file does not define.
  EXPECT_NE(html.find("top: 1141px"), std::string::npos) << html;
  EXPECT_NE(html.find("; font: 10pt Courier New; color: #000000\">Only&nbsp;on&nbsp;page&nbsp;two"),
            std::string::npos)
      << html;
  // With styles written inline, no element may refer to class S0.
  EXPECT_EQ(html.find("CLASS=\"S0\""), std::string::npos) << html;
}

TEST(HtmlRenderTest, ImageFilesFollowTheFormatAndTheBackgroundIsTrackedOnce) {
  TTempFolder folder;
  TMemoryStream stream;
  RecordReport(stream, [](TReportFiler& R) {
    const auto picture = everyop::Checkerboard(16, 16, clBlack, clWhite, 4);
    R.PrintBitmap(1, 1, 1, 1, picture.get());
    R.NewPage();
    R.PrintBitmap(1, 1, 1, 1, picture.get());
  });
  TPicture background;
  background.SetGraphic(everyop::Checkerboard(8, 8, clRed, clWhite, 4).get());
  TLxRenderHTML render;
  render.SetExportImageFormat(ifBMP);
  render.SetBackgroundImage(&background);
  render.SetEMailAfterGenerate(true);
  Render(render, stream, folder);
  // The background image is written once as rBgImage.bmp even though there are two pages, and each
  // printed bitmap gets its own numbered file in the chosen format.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"r.css", "r.html", "r0002.html", "rBgImage.bmp",
                                                      "r_I0001.bmp", "r_I0002.bmp"}));
  EXPECT_EQ(render.ImageFiles().size(), 3u);
  ASSERT_NE(render.EMailInfo(), nullptr);
  // The six attachments are the files listed above: two pages, three images and the style sheet.
  EXPECT_EQ(render.EMailInfo()->Attachments->Count(), 2 + 3 + 1);
  EXPECT_NE(ReadFileBytes(folder.File("r.css")).find("BODY {background: url(rBgImage.bmp) #FFFFFF"),
            std::string::npos);
  TTempFolder gif;
  TLxRenderHTML jpegs;
  jpegs.SetExportImageFormat(ifGIF);
  Render(jpegs, stream, gif);
  EXPECT_TRUE(FileExists(gif.File("r_I0001.jpg")));
}

}  // namespace
