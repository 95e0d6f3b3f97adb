// Every catalogue entry through each of the ten renders the demonstration offers, set up as
// its main window sets them up, each output read back by an independent reader: poppler and
// qpdf for PDF, tidy and python's HTML parser for HTML, LibreOffice for RTF, EMF and WMF,
// python3-xlrd for Excel, ImageMagick for the pictures. Each reader starts once per format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "CatalogueCases.h"
#include "DemoTestSupport.h"
#include "writers/LxRender_BMP.h"
#include "writers/LxRender_Excel.h"
#include "writers/LxRender_GIF.h"
#include "writers/LxRender_HTML.h"
#include "writers/LxRender_JPEG.h"
#include "writers/LxRender_Metafile.h"
#include "writers/LxRender_PDF.h"
#include "writers/LxRender_RTF.h"
#include "writers/OfficeReaders.h"
#include "writers/ReaderTools.h"

using namespace pagepress;
using officereaders::Quoted;
using officereaders::TRun;

namespace {

// Chooses the branch of the single test that reads the output back. Several renders share a
// branch: GIF, JPEG and BMP all use rePicture.
enum TReader { rePdf, reHtml, reRtf, reExcel, reText, rePicture, reMetafile };

// One render under test. Make builds a fresh render for every catalogue entry, and Extension is
// appended to each entry's two-digit file name.
struct TRenderCase {
  std::string Name;
  std::function<std::unique_ptr<TLxRender>()> Make;
  std::string Extension;
  TReader Reader;
  // SetUp skips the parameter when any of these is missing. An empty list, as for Text, never
  // causes a skip.
  std::vector<std::string> Tools;  // the reader's programs
};

// Printing only Name keeps gtest's parameter output readable instead of dumping the std::function.
std::ostream& operator<<(std::ostream& Out, const TRenderCase& Case) {
  return Out << Case.Name;
}

// Shared factory for the GIF, JPEG, BMP, EMF and WMF renders. With scale 1, the picture branch
// expects a letter page of 816 by 1056 pixels, which is 8.5 by 11 inches at 96 pixels an inch.
template <class TRender>
std::unique_ptr<TLxRender> Picture() {
  auto render = std::make_unique<TRender>();
  render->SetScaleX(1);
  render->SetScaleY(1);
  return render;
}

// The renders as the main window sets them up.
const std::vector<TRenderCase>& RenderCases() {
  // Ten renders. Each Name becomes the test-name suffix, and gtest needs those suffixes to be
  // unique and made only of letters, digits and underscores.
  static const std::vector<TRenderCase> cases = {
      {"PDF", [] { return std::make_unique<TLxRenderPDF>(); }, ".pdf", rePdf, {"pdftotext", "qpdf"}},
      {"HTML", [] { return std::make_unique<TLxRenderHTML>(); }, ".htm", reHtml, {"tidy", "python3"}},
      {"RTF", [] { return std::make_unique<TLxRenderRTF>(); }, ".rtf", reRtf, {"soffice", "pdftotext"}},
      {"Excel", [] { return std::make_unique<TLxRenderExcel>(); }, ".xls", reExcel, {"python3"}},
      {"Text",
       [] {
         // Page breaks and page-end lines are off, so the text branch can require that the file
         // holds no form feed.
         auto render = std::make_unique<TLxRenderText>();
         render->SetPageBreaks(false);
         render->SetPageEndLines(false);
         return render;
       },
       ".txt",
       reText,
       {}},
      {"GIF", Picture<TLxRenderGIF>, ".gif", rePicture, {"identify"}},
      {"JPEG", Picture<TLxRenderJPEG>, ".jpg", rePicture, {"identify"}},
      {"BMP", Picture<TLxRenderBMP>, ".bmp", rePicture, {"identify"}},
      {"EMF", Picture<TLxRenderEMF>, ".emf", reMetafile, {"soffice", "identify"}},
      {"WMF", Picture<TLxRenderWMF>, ".wmf", reMetafile, {"soffice", "identify"}},
  };
  return cases;
}

// One entry rendered: the files the render wrote.
struct TRendered {
  // Points into the static CatalogueCases vector, so the pointer stays valid for the whole test.
  const TCatalogueCase* Entry;
  // The files in the order OutputFiles lists them. Picture renders write one per page, and HTML
  // may write several.
  std::vector<std::string> Files;
};

class CatalogueRendersTest : public ::testing::TestWithParam<TRenderCase> {
protected:
  // A missing tool skips the parameter before anything is rendered; GTEST_SKIP in SetUp also skips
  // the test body.
  void SetUp() override {
    for (const std::string& tool : GetParam().Tools)
      if (!officereaders::Have(tool)) GTEST_SKIP() << tool << " is not installed (./test installs it)";
  }

  // Every entry recorded and rendered into the folder as "NN" plus the render's extension.
  std::vector<TRendered> RenderAll() {
    std::vector<TRendered> all;
    for (const TCatalogueCase& entry : CatalogueCases()) {
      // Records the entry from the shared data module into a stream that the render then replays.
      TRecordedEntry recorded(entry.Index, FData);
      // Kept for the whole PrintRender call. Afterwards its dkShowError count must be zero, and
      // Last().Text shows the message if it is not.
      TScriptedDialogService dialogs;
      std::unique_ptr<TLxRender> render = GetParam().Make();
      // No setup dialog and no progress window, so the render needs no interaction.
      render->SetShowSetupDialog(false);
      render->SetShowProgress(false);
      // Rewound so the render reads the recording from its first byte.
      recorded.Stream.SetPosition(0);
      // Zero-padded to two digits: entry 3 gives "03" and entry 10 gives "10". The converted files
      // later take these same base names.
      const std::string name = (entry.Index < 10 ? "0" : "") + std::to_string(entry.Index);
      render->PrintRender(&recorded.Stream, FFolder.File(name + GetParam().Extension));
      EXPECT_EQ(dialogs.Count(dkShowError), 0) << entry << ": " << dialogs.Last().Text;
      TRendered rendered{&entry, {}};
      // Copied out now because the render is destroyed at the end of this iteration.
      for (int i = 0; i < render->OutputFiles()->Count(); ++i)
        rendered.Files.push_back((*render->OutputFiles())[i]);
      // EXPECT rather than ASSERT, so an entry that wrote nothing is reported and the loop goes on
      // to the next entry.
      EXPECT_FALSE(rendered.Files.empty()) << entry;
      all.push_back(rendered);
    }
    return all;
  }

  TdmMain FData;
  // Holds every rendered and converted file.
  TTempFolder FFolder;
};

// The files of Rendered whose name ends with one of Extensions.
std::vector<std::string> FilesEndingWith(const TRendered& Rendered,
                                         const std::vector<std::string>& Extensions) {
  // Each file's extension is lowered and compared exactly, so Extensions must be given in lower
  // case with the dot, as in ".htm".
  std::vector<std::string> files;
  for (const std::string& file : Rendered.Files)
    for (const std::string& extension : Extensions)
      if (LowerCase(ExtractFileExt(file)) == extension) files.push_back(file);
  return files;
}

// A plain substring search with no normalising of spaces or case. On failure, only the first 2000
// characters of the text are shown.
void ExpectTexts(const std::string& Text, const TCatalogueCase& Entry, const std::string& Reader) {
  for (const std::string& expected : Entry.Texts)
    EXPECT_NE(Text.find(expected), std::string::npos)
        << Entry << ": \"" << expected << "\" is not in what " << Reader << " read:\n"
        << Text.substr(0, 2000);
}

std::string PdfText(const std::string& Pdf) {
  // -layout keeps column positions, so phrases set on one line stay together. The trailing "-"
  // sends the text to standard output, which Run captures.
  const TRun run = officereaders::Run("pdftotext -layout " + Quoted(Pdf) + " -");
  EXPECT_EQ(run.ExitCode, 0) << Pdf << ": " << run.Output;
  return run.Output;
}

// The text of each file, read by a python script that prints one file's text after another,
// each followed by a line holding only "@@END@@". The script is passed in single quotes: it
// holds none.
std::vector<std::string> PythonTexts(const std::string& Script, const std::vector<std::string>& Files) {
  // Every file is passed as another argument, so a single python process reads all the files of a
  // format.
  std::string command = std::string(officereaders::Python) + " -c " + Quoted(Script);
  for (const std::string& file : Files) command += " " + Quoted(file);
  const TRun run = officereaders::Run(command);
  EXPECT_EQ(run.ExitCode, 0) << run.Output.substr(0, 2000);
  std::vector<std::string> texts;
  const std::string end = "@@END@@\n";
  // Splits at each marker. For example, "a\n@@END@@\nb\n@@END@@\n" gives "a\n" and "b\n"; anything
  // after the last marker is dropped.
  for (size_t start = 0, at; (at = run.Output.find(end, start)) != std::string::npos; start = at + end.size())
    texts.push_back(run.Output.substr(start, at - start));
  // resize keeps later indexing in range when the counts differ, padding with empty texts or
  // cutting off extras. The EXPECT above still reports the mismatch.
  EXPECT_EQ(texts.size(), Files.size()) << run.Output.substr(0, 2000);
  texts.resize(Files.size());
  return texts;
}

// Joins all text nodes of a file with spaces and turns non-breaking spaces into plain ones, so the
// expected phrases can match. Files are decoded as windows-1252, and bad bytes are replaced rather
// than raising an error.
const char* const HtmlTextScript =
    "import sys, html.parser\n"
    "class P(html.parser.HTMLParser):\n"
    "  def __init__(s):\n"
    "    super().__init__(); s.t=[]\n"
    "  def handle_data(s, d): s.t.append(d)\n"
    "for f in sys.argv[1:]:\n"
    "  p=P(); p.feed(open(f, encoding=\"windows-1252\", errors=\"replace\").read())\n"
    "  print(\" \".join(p.t).replace(\"\\xa0\",\" \")); print(\"@@END@@\")\n";

// Prints each sheet row as its non-empty cell values joined by single spaces, one line per row,
// across all sheets of the workbook.
const char* const XlsTextScript =
    "import sys, xlrd\n"
    "for f in sys.argv[1:]:\n"
    "  wb=xlrd.open_workbook(f)\n"
    "  for s in wb.sheets():\n"
    "    for r in range(s.nrows):\n"
    "      print(\" \".join(str(v) for v in s.row_values(r) if v!=\"\"))\n"
    "  print(\"@@END@@\")\n";

TEST_P(CatalogueRendersTest, EveryEntryIsReadBackWithItsPagesAndTexts) {
  const std::vector<TRendered> all = RenderAll();
  // ASSERT because the branches below pair every result with its entry.
  ASSERT_EQ(all.size(), CatalogueCases().size());
  switch (GetParam().Reader) {
    case rePdf:
      for (const TRendered& r : all) {
        // One PDF per entry. qpdf --check tests its structure, and --show-npages must print
        // exactly Pages followed by a newline.
        ASSERT_EQ(r.Files.size(), 1u);
        EXPECT_EQ(officereaders::Run("qpdf --check " + Quoted(r.Files[0])).ExitCode, 0) << *r.Entry;
        EXPECT_EQ(officereaders::Run("qpdf --show-npages " + Quoted(r.Files[0])).Output,
                  std::to_string(r.Entry->Pages) + "\n")
            << *r.Entry;
        ExpectTexts(PdfText(r.Files[0]), *r.Entry, "pdftotext");
      }
      break;
    case reHtml: {
      std::vector<std::string> pages;
      for (const TRendered& r : all) {
        const std::vector<std::string> files = FilesEndingWith(r, {".htm", ".html"});
        EXPECT_GE(files.size(), 1u) << *r.Entry;
        for (const std::string& file : files) {
          const TRun tidy = officereaders::Run("tidy -quiet -errors " + Quoted(file));
          // tidy exits with 0 when the file is clean, 1 for warnings and 2 for errors, so warnings
          // pass.
          EXPECT_LT(tidy.ExitCode, 2) << file << ":\n" << tidy.Output;
        }
        pages.insert(pages.end(), files.begin(), files.end());
      }
      // A single python run reads every page of every entry, in the order the pages were
      // collected.
      const std::vector<std::string> texts = PythonTexts(HtmlTextScript, pages);
      size_t next = 0;
      for (const TRendered& r : all) {
        std::string text;
        // Consumes texts in collection order, joining each entry's files. This depends on
        // FilesEndingWith returning the same list on both calls.
        for (size_t n = FilesEndingWith(r, {".htm", ".html"}).size(); n > 0; --n) text += texts[next++];
        ExpectTexts(text, *r.Entry, "python's HTML parser");
      }
      break;
    }
    case reRtf: {
      std::vector<std::string> files;
      for (const TRendered& r : all) files.push_back(r.Files.at(0));
      // All RTF files are converted in one LibreOffice call. Each PDF keeps its RTF's base name,
      // so 03.rtf becomes converted/03.pdf.
      ASSERT_TRUE(readers::LibreOfficeToPdf(FFolder.Path(), files, FFolder.Path() + "converted"))
          << "LibreOffice did not convert every RTF file";
      for (const TRendered& r : all) {
        const std::string pdf =
            FFolder.Path() + "converted/" + ChangeFileExt(ExtractFileName(r.Files[0]), ".pdf");
        ExpectTexts(PdfText(pdf), *r.Entry, "LibreOffice");
      }
      break;
    }
    case reExcel: {
      std::vector<std::string> files;
      for (const TRendered& r : all) files.push_back(r.Files.at(0));
      const std::vector<std::string> texts = PythonTexts(XlsTextScript, files);
      // After the resize in PythonTexts, texts has one element per entry, so texts[i] belongs to
      // all[i].
      for (size_t i = 0; i < all.size(); ++i) ExpectTexts(texts[i], *all[i].Entry, "xlrd");
      break;
    }
    case reText:
      for (const TRendered& r : all) {
        ASSERT_EQ(r.Files.size(), 1u);
        const std::string text = ReadFileBytes(r.Files[0]);
        // The bytes are searched as they were read, while the expected texts go through Engine
        // first, as in the recording tests.
        EXPECT_EQ(text.find('\f'), std::string::npos) << "no page breaks were asked for";
        for (const std::string& expected : r.Entry->Texts)
          EXPECT_NE(text.find(Engine(expected)), std::string::npos) << *r.Entry << ": " << expected;
      }
      break;
    case rePicture:
      for (const TRendered& r : all) {
        // For example, the 55 envelope pages must give 55 files. Only the first and last files are
        // identified; for a one-page entry these are the same file, so it is checked twice.
        EXPECT_EQ(r.Files.size(), static_cast<size_t>(r.Entry->Pages)) << *r.Entry << ": one picture a page";
        // A page at 96 pixels an inch, with something on it. Without a printer a paper code
        // names no size, so the envelopes too are letter pages.
        const std::string size = "816x1056";
        for (const std::string& file : {r.Files.front(), r.Files.back()}) {
          // "[0]" selects the first frame. The fx expression prints 1 when the pixel standard
          // deviation is above 0.01, which means the page is not blank.
          const TRun run = officereaders::Run("identify -format '%wx%h %[fx:standard_deviation>0.01]' " +
                                              Quoted(file + "[0]"));
          EXPECT_EQ(run.Output, size + " 1") << file;
        }
      }
      break;
    case reMetafile: {
      std::vector<std::string> firstPages;
      for (const TRendered& r : all) {
        EXPECT_EQ(r.Files.size(), static_cast<size_t>(r.Entry->Pages)) << *r.Entry << ": one picture a page";
        // Only each entry's first page is converted, all in one LibreOffice call.
        firstPages.push_back(r.Files.at(0));
      }
      const std::string out = FFolder.Path() + "converted";
      ForceDirectories(out);
      const TRun converted = officereaders::LibreOfficeConvert(firstPages, "png", out);
      for (const std::string& file : firstPages) {
        const std::string png = out + "/" + ChangeFileExt(ExtractFileName(file), ".png");
        const TRun run =
            officereaders::Run("identify -format '%[fx:standard_deviation>0.01]' " + Quoted(png));
        // A PNG that LibreOffice did not write gives no "1" either, so a failed conversion fails
        // here. The conversion's output is shown only on failure.
        EXPECT_EQ(run.Output, "1") << file << " as LibreOffice draws it: " << run.Output << converted.Output;
      }
      break;
    }
  }
}

// Names each test after its render, as in
// Renders/CatalogueRendersTest.EveryEntryIsReadBackWithItsPagesAndTexts/PDF.
INSTANTIATE_TEST_SUITE_P(Renders, CatalogueRendersTest, ::testing::ValuesIn(RenderCases()),
                         [](const ::testing::TestParamInfo<TRenderCase>& Info) { return Info.param.Name; });

}  // namespace
