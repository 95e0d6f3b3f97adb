// The command line as a user meets it: every mistake is refused before anything is opened,
// with a message that names the file and says what is wrong, a non-zero exit, and no file
// left behind or changed in the folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "ToolRunner.h"
#include "render/RenderTestSupport.h"
#include "support/ExternalTools.h"

using namespace pagepress;

namespace {

// A three-page snapshot "report.vsn", a link to it named like a PDF, and an empty folder.
class TToolFolder {
public:
  // Records a three-page report straight to report.vsn in file mode, then adds link.pdf and an
  // empty out folder; the input's bytes are kept so each test can show that the command left its
  // input unchanged.
  TToolFolder() {
    TReportFiler filer;
    filer.SetStreamMode(smFile);
    filer.SetFileName(Input());
    filer.OnPrint = [&](TObject*) {
      for (int page = 1; page <= 3; ++page) {
        if (page > 1) filer.NewPage();
        filer.PrintXY(1, 1, "Body of page " + std::to_string(page));
      }
      // Printed after the loop, so this non-ASCII line lands on page 3, where the UTF-8 text case
      // looks for it.
      filer.PrintXY(1, 2, "Grüße von Müller");
    };
    filer.Execute();
    // The link target is relative, so it resolves to report.vsn in the same folder;
    // OutputIsALinkToTheInput expects the tool to see through it and refuse.
    std::filesystem::create_symlink("report.vsn", FFolder.File("link.pdf"));
    std::filesystem::create_directory(FFolder.File("out"));
    FInputBytes = ReadFileBytes(Input());
  }
  const TTempFolder& Folder() const { return FFolder; }
  std::string Input() const { return FFolder.File("report.vsn"); }
  std::string File(const std::string& Name) const { return FFolder.File(Name); }
  const std::string& InputBytes() const { return FInputBytes; }

private:
  TTempFolder FFolder;
  std::string FInputBytes;
};

// One run of the tool and what it must say and leave; across the cases, exit 2 marks a refused
// argument, 1 a file that cannot be read or written, 3 a print without printers, and 0 success.
struct TCommandCase {
  std::string Name;
  // The arguments; {dir} stands for the folder (with its final slash).
  std::string Arguments;
  int ExitCode;
  // What standard error (or, for exit 0, standard output) says.
  std::string Says;
  // Files the command leaves in the folder besides the three it started with.
  std::set<std::string> NewFiles;
  // More checks on the folder after a successful run.
  std::function<void(const TToolFolder&)> Check;
};

// Replaces each {dir} (5 characters) with the folder path; the search resumes after the inserted
// path, so a path that itself contains {dir} is not expanded again.
std::string Expand(std::string Text, const TToolFolder& Folder) {
  const std::string dir = Folder.Folder().Path();
  for (size_t at = Text.find("{dir}"); at != std::string::npos; at = Text.find("{dir}", at + dir.size()))
    Text.replace(at, 5, dir);
  return Text;
}

// Merges standard error into the captured output so a check sees both streams in one string.
std::string RunShell(const std::string& Command) {
  return testtools::RunCommand(Command + " 2>&1").Output;
}

// Built once and shared by every instantiated test; each Says is a fragment searched for in the
// output, not the whole message.
const std::vector<TCommandCase>& Cases() {
  static const std::vector<TCommandCase> cases = {
      {"PagesSelectingNothing",
       "convert {dir}report.vsn {dir}out.pdf --pages 99-100",
       2,
       "--pages 99-100 selects no page of '{dir}report.vsn' (3 pages)",
       {},
       {}},
      {"PagesSelectingNothingAsText",
       "convert {dir}report.vsn {dir}out.txt --pages=99-100",
       2,
       "(3 pages)",
       {},
       {}},
      {"OutputIsTheInput",
       "convert {dir}report.vsn {dir}report.vsn --format pdf",
       2,
       "'{dir}report.vsn' is the input file",
       {},
       {}},
      {"OutputIsALinkToTheInput",
       "convert {dir}report.vsn {dir}link.pdf",
       2,
       "'{dir}link.pdf' is the input file",
       {},
       {}},
      {"OutputFolderMissing",
       "convert {dir}report.vsn {dir}missing/out.pdf",
       1,
       "cannot write '{dir}missing/out.pdf': the folder '{dir}missing' does not exist",
       {},
       {}},
      {"OutputFolderNotWritable",
       "convert {dir}report.vsn /proc/self/out.pdf",
       1,
       "cannot write '/proc/self/out.pdf': ",
       {},
       {}},
      {"FormatAgainstTheExtension",
       "convert {dir}report.vsn {dir}out.pdf --format txt",
       2,
       "--format txt writes Text Document",
       {},
       {}},
      {"OutputIsAFolderWithSlash", "convert {dir}report.vsn {dir}out/", 2, "'{dir}out/' is a folder", {}, {}},
      {"OutputIsAFolder",
       "convert {dir}report.vsn {dir}out --format pdf",
       2,
       "'{dir}out' is a folder",
       {},
       {}},
      {"OptionWithoutValue",
       "convert {dir}report.vsn {dir}out.pdf -o Author",
       2,
       "'Author' is not NAME=VALUE",
       {},
       {}},
      {"OptionWithBadValue",
       "convert {dir}report.vsn {dir}out.pdf -o IncludeLines=maybe",
       2,
       "IncludeLines: 'maybe' is not yes or no",
       {},
       {}},
      {"UnknownOptionListsTheValidOnes",
       "convert {dir}report.vsn {dir}out.pdf -o Colour=red",
       2,
       "has no option 'Colour' (it has OpenAfterGenerate, Author,",
       {},
       {}},
      {"UnknownCommandLineOption",
       "convert {dir}report.vsn {dir}out.pdf --colour red",
       2,
       "unknown option '--colour'",
       {},
       {}},
      {"MissingOutput", "convert {dir}report.vsn", 2, "missing INPUT.vsn and OUTPUT", {}, {}},
      {"MissingInputNamesIt", "convert {dir}none.vsn {dir}out.pdf", 1, "cannot read '{dir}none.vsn'", {}, {}},
      {"DumpBeyondTheLastPage",
       "dump {dir}report.vsn --page=4",
       1,
       "'{dir}report.vsn' has 3 pages; there is no page 4",
       {},
       {}},
      {"DumpWithEqualsSign", "dump {dir}report.vsn --page=2", 0, "Body of page 2", {}, {}},
      {"Version", "--version", 0, "pagepress 4.", {}, {}},
      {"ConvertHelp", "convert --help", 0, "-o NAME=VALUE", {}, {}},
      {"DumpHelp", "dump --help", 0, "--page N", {}, {}},
      {"SampleHelp", "sample --help", 0, "usage: pagepress sample", {}, {}},
      {"FormatsHelp", "formats --help", 0, "usage: pagepress formats", {}, {}},
      {"FormatsListsEachRendersOptions", "formats", 0, "-o UseCompression=yes|no", {}, {}},
      // The test programs see a print service without printers.
      {"PrintWithoutPrinters",
       "print {dir}report.vsn",
       3,
       "No printers are defined, aborting print job.",
       {},
       {}},
      {"PrintSampleWithoutPrinters", "print --sample lines", 3, "No printers are defined", {}, {}},
      {"PrintersWithoutPrinters", "printers", 0, "No printers are defined.", {}, {}},
      {"PrintPagesSelectingNothing",
       "print {dir}report.vsn --pages 4-9,R",
       2,
       "--pages 4-9,R selects no page of '{dir}report.vsn' (3 pages)",
       {},
       {}},
      {"PrintPagesNotARange",
       "print {dir}report.vsn --pages 2,x",
       2,
       "--pages 2,x: 'X' is not a valid",
       {},
       {}},
      {"PrintCopiesNotANumber",
       "print {dir}report.vsn --copies none",
       2,
       "--copies needs a number from 1 on, not 'none'",
       {},
       {}},
      {"PrintMissingInputNamesIt", "print {dir}none.vsn", 1, "cannot read '{dir}none.vsn'", {}, {}},
      {"PrintFileAndSample",
       "print {dir}report.vsn --sample lines",
       2,
       "unexpected argument '{dir}report.vsn'",
       {},
       {}},
      {"PrintUnknownSample", "print --sample nosuch", 2, "no example named 'nosuch'", {}, {}},
      {"PrintHelp", "print --help", 0, "--pages RANGE", {}, {}},
      {"PrintersHelp", "printers --help", 0, "usage: pagepress printers", {}, {}},
      {"Utf8OptionValues",
       "convert {dir}report.vsn {dir}out.pdf -o Author=Zoë",
       0,
       "wrote {dir}out.pdf",
       {"out.pdf"},
       [](const TToolFolder& F) {
         // The expected text follows pdfinfo's padded Author line; finding it shows the UTF-8
         // option value reached the PDF's metadata intact.
         EXPECT_NE(RunShell("pdfinfo " + Quote(F.File("out.pdf"))).find("Author:          Zoë"),
                   std::string::npos);
       }},
      {"Utf8TextRender",
       "convert {dir}report.vsn {dir}out.txt -o Encoding=UTF-8",
       0,
       "wrote {dir}out.txt",
       {"out.txt"},
       [](const TToolFolder& F) {
         const std::string text = ReadFileBytes(F.File("out.txt"));
         // With UTF-8 encoding, lines end without a carriage return.
         EXPECT_EQ(text.find('\r'), std::string::npos);
         EXPECT_NE(text.find("Body of page 3"), std::string::npos);
         // The umlauts and ß must come through as the same UTF-8 bytes they were recorded with.
         EXPECT_NE(text.find("Grüße von Müller"), std::string::npos) << "UTF-8 in, UTF-8 out";
       }},
  };
  return cases;
}

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const TCommandCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// Fixture for the cases above; each test receives one TCommandCase as its parameter.
class ToolCommandLineTest : public testing::TestWithParam<TCommandCase> {};

TEST_P(ToolCommandLineTest, RefusesMistakesAndLeavesNothingBehind) {
  // Each case builds its own folder, so no case sees another's output.
  const TCommandCase& c = GetParam();
  TToolFolder folder;
  const std::vector<std::string> before = folder.Folder().Files();
  const TToolResult result = RunTool(Expand(c.Arguments, folder), folder.Folder());
  EXPECT_EQ(result.ExitCode, c.ExitCode) << result.Errors;
  // A success is judged by standard output, any failure by standard error.
  const std::string& said = c.ExitCode == 0 ? result.Output : result.Errors;
  // Says is expanded as well, so an expected message can name the folder.
  EXPECT_NE(said.find(Expand(c.Says, folder)), std::string::npos) << said;
  if (c.ExitCode != 0) {
    // The message comes first, on one line; a usage line may follow.
    EXPECT_EQ(result.Errors.rfind("pagepress ", 0), 0u) << result.Errors;
    EXPECT_LE(LineCount(result.Errors), 2u) << result.Errors;
  }
  // The folder must end with exactly its starting files plus the case's NewFiles, so a refused
  // command that created or removed anything fails here.
  std::set<std::string> expected(before.begin(), before.end());
  expected.insert(c.NewFiles.begin(), c.NewFiles.end());
  const std::vector<std::string> after = folder.Folder().Files();
  EXPECT_EQ(std::set<std::string>(after.begin(), after.end()), expected);
  // No case writes into out, so it stays empty, including the cases that name out itself as the
  // output.
  EXPECT_TRUE(std::filesystem::is_empty(folder.File("out")));
  // Compared with the bytes saved at construction, so writing over the input, by its own name or
  // through the link, is caught.
  EXPECT_EQ(ReadFileBytes(folder.Input()), folder.InputBytes()) << "the input was changed";
  if (c.Check) c.Check(folder);
}

// Each case's Name becomes its test name, so names must be unique and usable as gtest names.
INSTANTIATE_TEST_SUITE_P(Cases, ToolCommandLineTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TCommandCase>& Info) { return Info.param.Name; });

// Root may write anywhere, so a folder made read-only only refuses other users.
TEST(ToolCommandLineTest, AReadOnlyFolderIsRefusedWithTheSystemsReason) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which may write into read-only folders";
  TToolFolder folder;
  // Leaves the owner only read and enter rights on out, so creating out/x.pdf fails with the
  // system's permission error.
  std::filesystem::permissions(folder.File("out"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const TToolResult result =
      RunTool("convert " + Quote(folder.Input()) + " " + Quote(folder.File("out/x.pdf")), folder.Folder());
  // Rights are restored right after the run and before the checks, so the folder can be written
  // and removed again.
  std::filesystem::permissions(folder.File("out"), std::filesystem::perms::owner_all);
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Errors.find("Permission denied"), std::string::npos) << result.Errors;
  // The failed conversion must not leave a partial file in out.
  EXPECT_TRUE(std::filesystem::is_empty(folder.File("out")));
}

}  // namespace

namespace {

// On a terminal, a conversion shows which page it is writing; in a pipe or a log it says
// nothing but the files it wrote.
TEST(ToolCommandLineTest, ProgressShowsOnATerminalOnly) {
  TToolFolder folder;
  // PAGEPRESS_TOOL starts the command, which is built as one string because script runs it through
  // a shell with -c.
  const std::string convert =
      std::string(PAGEPRESS_TOOL) + " convert " + Quote(folder.Input()) + " " + Quote(folder.File("out.pdf"));
  // script(1) runs the command on a pseudo-terminal and copies what it printed.
  const std::string onTerminal = RunShell("script -qec " + Quote(convert) + " /dev/null");
  // On the pseudo-terminal, both the page progress and the final wrote line appear.
  EXPECT_NE(onTerminal.find("pagepress convert: page 3 of 3"), std::string::npos) << onTerminal;
  EXPECT_NE(onTerminal.find("wrote " + folder.File("out.pdf")), std::string::npos) << onTerminal;
  const TToolResult inAPipe =
      RunTool("convert " + Quote(folder.Input()) + " " + Quote(folder.File("out2.pdf")), folder.Folder());
  EXPECT_EQ(inAPipe.ExitCode, 0);
  // RunTool's streams are not a terminal, so standard error stays empty, with no progress lines.
  EXPECT_EQ(inAPipe.Errors, "");
}

}  // namespace
