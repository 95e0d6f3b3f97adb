// Fixed page streams rendered to PDF and read back with poppler: the text as
// `pdftotext -layout` lays it out and every word's box (`pdftotext -bbox`) must match what
// is stored beside the stream, so no change to the writer can move, lose or alter text
// without this test noticing. tests/data/pdf/README.md tells how the streams were recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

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
  bool Compress;
  TPDFCompressionMethod Method;
};

std::string CaseName(const TReferenceCase& Case) {
  static const char* const methods[] = {"fastest", "normal", "max"};
  return std::string(Case.Stream) +
         (Case.Compress ? std::string("_flate_") + methods[Case.Method] : "_plain");
}

void PrintTo(const TReferenceCase& Case, std::ostream* Out) {
  *Out << CaseName(Case);
}

class PdfTestReference : public ::testing::TestWithParam<TReferenceCase> {
protected:
  void SetUp() override {
    if (!HaveTool("qpdf") || !HaveTool("pdftotext")) GTEST_SKIP() << "qpdf or poppler-utils is not installed";
  }
  // The case's stream rendered with the case's compression.
  std::string Render() {
    TLxRenderPDF render;
    render.SetShowSetupDialog(false);
    render.SetShowProgress(false);
    render.SetUseCompression(GetParam().Compress);
    render.SetCompressionMethod(GetParam().Method);
    const std::string pdf = FDir.File(CaseName(GetParam()) + ".pdf");
    TFileStream input(Fixture(std::string(GetParam().Stream) + ".vsn"), fmOpenRead);
    render.PrintRender(&input, pdf);
    return pdf;
  }
  TTempDir FDir;
};

TEST_P(PdfTestReference, TextAndWordPositionsMatchTheStoredReading) {
  const std::string name = GetParam().Stream;
  const std::string pdf = Render();
  EXPECT_TRUE(pdftest::QpdfAccepts(pdf));
  EXPECT_EQ(pdftest::PdfToText(pdf), ReadFileBytes(Fixture(name + ".layout.txt")));
  EXPECT_EQ(WordBoxes(pdf), ReadFileBytes(Fixture(name + ".words.txt")));
  const std::string bytes = ReadFileBytes(pdf);
  EXPECT_EQ(bytes.find("/Filter /FlateDecode") != std::string::npos, GetParam().Compress);
}

std::vector<TReferenceCase> ReferenceCases() {
  std::vector<TReferenceCase> cases;
  for (const char* stream : {"ledger", "lines", "table", "styles"}) {
    cases.push_back({stream, false, cmMaxCompress});
    for (const TPDFCompressionMethod method : {cmFastest, cmNormal, cmMaxCompress})
      cases.push_back({stream, true, method});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Streams, PdfTestReference, ::testing::ValuesIn(ReferenceCases()),
                         [](const ::testing::TestParamInfo<TReferenceCase>& Info) {
                           return CaseName(Info.param);
                         });

}  // namespace
