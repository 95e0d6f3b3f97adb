// Flate compression of the content streams: what qpdf decodes from a compressed file is,
// stream by stream, exactly what the uncompressed file holds, and the compression level
// follows CompressionMethod.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "PdfTestTools.h"
#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "platform/Stream.h"
#include "writers/LxRender_PDF.h"

using namespace pagepress;

namespace {

using pdftest::HaveTool;
using pdftest::Quote;
using pdftest::ReadFileBytes;
using pdftest::RunCommand;

// Joins the test data folder with the pdf subfolder, so "ledger.vsn" becomes
// <data>/pdf/ledger.vsn.
std::string Fixture(const std::string& Name) {
  return std::string(PAGEPRESS_TEST_DATA) + "/pdf/" + Name;
}

class PdfTestCompression : public ::testing::Test {
protected:
  void SetUp() override {
    // A skip in SetUp stops the test body from running, so every test of this fixture is skipped
    // when qpdf is missing.
    if (!HaveTool("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  }
  // The ledger reference stream as PDF; Setup adjusts the render first.
  std::string Render(const std::string& Name, const std::function<void(TLxRenderPDF&)>& Setup) {
    // Dialog and progress are switched off before Setup runs, and Setup runs before PrintRender,
    // so a case can change the compression settings but nothing printed.
    TLxRenderPDF render;
    render.SetShowSetupDialog(false);
    render.SetShowProgress(false);
    Setup(render);
    const std::string pdf = FDir.File(Name);
    TFileStream input(Fixture("ledger.vsn"), fmOpenRead);
    render.PrintRender(&input, pdf);
    return pdf;
  }
  // Temporary folder for the files of one test. It lives as long as the fixture, so the paths that
  // Render returns stay valid for the whole test.
  TTempDir FDir;
};

// Object number and raw data of every stream whose length is an indirect object (the page
// content streams), in file order.
std::vector<std::pair<int, std::string>> ContentStreams(const std::string& Bytes) {
  std::vector<std::pair<int, std::string>> streams;
  // The CRLF line ends and the single-line dictionary must match the writer's layout exactly. A
  // stream with a direct length, or with a dictionary spread over several lines (such as the
  // pattern object), is not picked up.
  static const std::regex head(
      R"((\d+) 0 obj\r\n<< /Length \d+ 0 R( /Filter /FlateDecode)? >>\r\nstream\r\n)");
  for (std::sregex_iterator it(Bytes.begin(), Bytes.end(), head), end; it != end; ++it) {
    // Data starts right after "stream\r\n" and stops before the CRLF that precedes endstream, so
    // neither line end is part of the data.
    const size_t start = static_cast<size_t>(it->position() + it->length());
    const size_t stop = Bytes.find("\r\nendstream\r\n", start);
    // A stream with no closing endstream ends the scan, and that stream and any later ones are
    // dropped.
    if (stop == std::string::npos) break;
    streams.emplace_back(std::stoi((*it)[1]), Bytes.substr(start, stop - start));
  }
  return streams;
}

TEST_F(PdfTestCompression, QpdfDecodesEveryContentStreamToThePlainBytes) {
  const std::string plain = Render("plain.pdf", [](TLxRenderPDF& R) { R.SetUseCompression(false); });
  const std::string packed = Render("packed.pdf", [](TLxRenderPDF& R) { R.SetCompressionMethod(cmNormal); });
  const auto plainStreams = ContentStreams(ReadFileBytes(plain));
  const auto packedStreams = ContentStreams(ReadFileBytes(packed));
  // The ledger fixture has three pages, each with one content stream.
  ASSERT_EQ(plainStreams.size(), 3u) << "one content stream a page";
  ASSERT_EQ(packedStreams.size(), plainStreams.size());
  size_t plainTotal = 0, packedTotal = 0;
  for (size_t i = 0; i < plainStreams.size(); ++i) {
    const auto& [number, data] = plainStreams[i];
    // The plain object numbers are used to query the packed file, so both files must number their
    // streams alike.
    EXPECT_EQ(packedStreams[i].first, number) << "compression does not change the numbering";
    // --filtered-stream-data makes qpdf undo the Flate filter, so its output can be compared byte
    // for byte with the plain stream.
    const auto decoded = RunCommand("qpdf --show-object=" + std::to_string(number) +
                                    " --filtered-stream-data " + Quote(packed));
    ASSERT_EQ(decoded.ExitCode, 0) << decoded.Output;
    EXPECT_EQ(decoded.Output, data) << "object " << number;
    plainTotal += data.size();
    packedTotal += packedStreams[i].second.size();
  }
  // Packed must be under a third of plain: with 9000 plain bytes, the packed total must stay below
  // 3000.
  EXPECT_LT(packedTotal * 3, plainTotal) << "text content compresses well";
  EXPECT_TRUE(pdftest::QpdfAccepts(packed));
  // With compression off, no /Filter appears anywhere in the file, not even on a non-content
  // object.
  EXPECT_EQ(ReadFileBytes(plain).find("/Filter"), std::string::npos);
}

// zlib writes the level it used into the second byte of its header (FLEVEL): 1 for the
// fastest, 0x9C for the default (6), 0xDA for the smallest (9).
TEST_F(PdfTestCompression, TheZlibLevelFollowsTheCompressionMethod) {
  // LevelByte is the expected second zlib header byte for each method.
  const struct {
    const char* Name;
    std::function<void(TLxRenderPDF&)> Setup;
    unsigned char LevelByte;
  } cases[] = {
      {"fastest.pdf", [](TLxRenderPDF& R) { R.SetCompressionMethod(cmFastest); }, 0x01},
      {"normal.pdf", [](TLxRenderPDF& R) { R.SetCompressionMethod(cmNormal); }, 0x9C},
      {"max.pdf", [](TLxRenderPDF& R) { R.SetCompressionMethod(cmMaxCompress); }, 0xDA},
      {"default.pdf", [](TLxRenderPDF&) {}, 0xDA},  // on, at the maximum, unless told otherwise
  };
  for (const auto& c : cases) {
    // Tags every failure inside this iteration with the file name of its case.
    SCOPED_TRACE(c.Name);
    const auto streams = ContentStreams(ReadFileBytes(Render(c.Name, c.Setup)));
    ASSERT_FALSE(streams.empty());
    for (const auto& [number, data] : streams) {
      ASSERT_GE(data.size(), 2u);
      // 0x78 is the zlib first byte for deflate with a 32K window, whatever the level.
      EXPECT_EQ(static_cast<unsigned char>(data[0]), 0x78) << number;
      EXPECT_EQ(static_cast<unsigned char>(data[1]), c.LevelByte) << number;
    }
  }
}

TEST_F(PdfTestCompression, TheBackgroundPatternIsCompressedToo) {
  TPicture background;
  // The tile stays alive until the end of the test, which covers the render that uses the picture.
  auto tile = std::make_unique<TBitmap>(16, 16);
  background.SetGraphic(tile.get());
  const std::string pdf = Render("pattern.pdf", [&](TLxRenderPDF& R) {
    R.SetBackgroundImage(&background);
    R.SetBackgroundImageDisplayType(dtTile);
  });
  EXPECT_TRUE(pdftest::QpdfAccepts(pdf));
  const std::string bytes = ReadFileBytes(pdf);
  // The lambda is called at once so that the match can be const. The match refers into bytes,
  // which must stay alive while it is in use.
  const std::smatch pattern = [&] {
    std::smatch m;
    // The dictionary starts on its own line with /Type /Pattern, which is why ContentStreams does
    // not see this stream.
    std::regex_search(bytes, m, std::regex(R"((\d+) 0 obj\r\n<<\r\n/Type /Pattern\r\n)"));
    return m;
  }();
  ASSERT_FALSE(pattern.empty());
  // The search starts at the pattern header, so it looks for the filter line that follows that
  // object.
  EXPECT_NE(bytes.find("/Filter /FlateDecode\r\n/Length ", static_cast<size_t>(pattern.position())),
            std::string::npos);
  const auto decoded =
      RunCommand("qpdf --show-object=" + pattern[1].str() + " --filtered-stream-data " + Quote(pdf));
  // A 16 x 16 tile at 96 pixels an inch is 16 / 96 * 72 = 12 points each way, hence the 12.0000
  // scale.
  EXPECT_EQ(decoded.Output, "q\r\n12.0000 0 0 12.0000 0 0  cm\r\n/Img0 Do\r\nQ\r\n");
}

}  // namespace
