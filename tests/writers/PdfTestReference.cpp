// Fixed page streams rendered to PDF and read back with poppler: the text as
// `pdftotext -layout` lays it out and every word's box (`pdftotext -bbox`) must match what
// is stored beside the stream, so no change to the writer can move, lose or alter text
// without this test noticing. tests/data/pdf/README.md tells how the streams were recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <regex>
#include <string>

#include "PdfTestTools.h"
#include "platform/Stream.h"
#include "writers/LxRender_PDF.h"

using namespace pagepress;

namespace {

using pdftest::HaveTool;
using pdftest::Quote;
using pdftest::ReadFileBytes;
using pdftest::RunCommand;

std::string Fixture(const std::string& Name) {
  return std::string(PAGEPRESS_TEST_DATA) + "/pdf/" + Name;
}

// One line per page ("page W H") and per word ("xMin yMin xMax yMax text", points with two
// decimals) from poppler's bounding-box output.
std::string WordBoxes(const std::string& Pdf) {
  const std::string html = RunCommand("pdftotext -bbox -enc UTF-8 " + Quote(Pdf) + " -").Output;
  static const std::regex item(
      R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::string boxes;
  char line[128];
  for (std::sregex_iterator it(html.begin(), html.end(), item), end; it != end; ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      std::snprintf(line, sizeof line, "page %.2f %.2f\n", std::stod(m[1]), std::stod(m[2]));
      boxes += line;
    } else {
      std::snprintf(line, sizeof line, "%.2f %.2f %.2f %.2f ", std::stod(m[3]), std::stod(m[4]),
                    std::stod(m[5]), std::stod(m[6]));
      boxes += line + m[7].str() + "\n";
    }
  }
  return boxes;
}

struct TReferenceCase {
  const char* Stream;  // tests/data/pdf/<Stream>.vsn with .layout.txt and .words.txt
};

void PrintTo(const TReferenceCase& Case, std::ostream* Out) {
  *Out << Case.Stream;
}

class PdfTestReference : public ::testing::TestWithParam<TReferenceCase> {
protected:
  void SetUp() override {
    if (!HaveTool("qpdf") || !HaveTool("pdftotext")) GTEST_SKIP() << "qpdf or poppler-utils is not installed";
  }
  std::string Render(TLxRenderPDF& Render) {
    const std::string pdf = FDir.File(std::string(GetParam().Stream) + ".pdf");
    TFileStream input(Fixture(std::string(GetParam().Stream) + ".vsn"), fmOpenRead);
    Render.PrintRender(&input, pdf);
    return pdf;
  }
  static std::unique_ptr<TLxRenderPDF> QuietRender() {
    auto render = std::make_unique<TLxRenderPDF>();
    render->SetShowSetupDialog(false);
    render->SetShowProgress(false);
    return render;
  }
  TTempDir FDir;
};

TEST_P(PdfTestReference, TextAndWordPositionsMatchTheStoredReading) {
  const std::string name = GetParam().Stream;
  auto render = QuietRender();
  render->SetUseCompression(false);
  const std::string pdf = Render(*render);
  EXPECT_TRUE(pdftest::QpdfAccepts(pdf));
  EXPECT_EQ(pdftest::PdfToText(pdf), ReadFileBytes(Fixture(name + ".layout.txt")));
  EXPECT_EQ(WordBoxes(pdf), ReadFileBytes(Fixture(name + ".words.txt")));
}

const TReferenceCase ReferenceCases[] = {{"ledger"}, {"lines"}, {"table"}, {"styles"}};

INSTANTIATE_TEST_SUITE_P(Streams, PdfTestReference, ::testing::ValuesIn(ReferenceCases),
                         [](const ::testing::TestParamInfo<TReferenceCase>& Info) {
                           return std::string(Info.param.Stream);
                         });

}  // namespace
