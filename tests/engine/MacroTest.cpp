// Macros, report variables, the status line and the message hook.
#include <gtest/gtest.h>

#include <memory>

#include "engine/RecordingReport.h"
#include "platform/Forms.h"
#include "platform/StringList.h"
#include "platform/SysUtils.h"

using namespace pagepress;

namespace {

// Every placeholder the engine writes starts with this marker, so the expected texts below are
// built from it rather than from spelled-out bytes.
const std::string Marker = std::string(1, '\xFD') + "$VXC";

// Builds the text that Macro gives when the engine defers a macro: the marker, "M" and the code as
// two digits. For example, code 11 gives the marker followed by "M11", and code 0 gives it
// followed by "M00".
std::string MacroPlaceholder(const std::string& TwoDigits) {
  return Marker + "M" + TwoDigits;
}
// A variable placeholder puts its name between two single-byte delimiters after "V". The expansion
// table at 117 covers what happens when the end delimiter or the start delimiter is missing.
std::string VariablePlaceholder(const std::string& Name) {
  return Marker + "V" + '\xFC' + Name + '\xFB';
}

// Keeps every caption it is given, in order, so a test can check the whole sequence of status
// texts and not just the last one.
class TTestLabel : public TVXStatusLabel {
public:
  using TVXStatusLabel::TVXStatusLabel;
  std::string Caption() const override { return FCaption; }
  void SetCaption(const std::string& Value) override {
    FCaption = Value;
    Captions.push_back(Value);
  }
  std::vector<std::string> Captions;

private:
  std::string FCaption;
};

// Installs a TranslateHook for one test and puts the previous one back.
class TScopedTranslateHook {
public:
  // Saves the hook that is installed now before replacing it. The destructor restores it even when
  // an expectation fails, so later tests still see the previous hook.
  explicit TScopedTranslateHook(TTranslateHook Hook) : FSaved(TranslateHook) {
    TranslateHook = std::move(Hook);
  }
  ~TScopedTranslateHook() { TranslateHook = FSaved; }

private:
  TTranslateHook FSaved;
};

// Kind 2 makes this the file engine. Macros 10 and 11 come back as placeholders while printing,
// but macro 12 gives its value at once. Two NewPage calls from page 1 make that value 3.
TEST(MacroTest, FileEngineDefersMacrosExceptTwelve) {
  TRecordingReport report;
  report.Kind = 2;
  std::string footer;
  report.OnPrint = [&](TObject*) {
    report.NewPage();
    report.NewPage();
    footer = "Page " + report.Macro(11) + " of " + report.Macro(10) + " now " + report.Macro(12);
  };
  report.Execute();
  EXPECT_EQ(footer, "Page " + MacroPlaceholder("11") + " of " + MacroPlaceholder("10") + " now 3");
  // A deferred one-digit code is still written with two digits.
  EXPECT_EQ(report.Macro(0), MacroPlaceholder("00"));
  // The replay knows the page and the page count: expansion fills both in.
  report.SetCurrentPage(3);
  report.SetPageCount(12);
  // Rewrites the text in place, filling in the current page (3) and the page count (12) that were
  // set just above.
  report.ExpandMacros(footer);
  EXPECT_EQ(footer, "Page 3 of 12 now 3");
}

// At the default Kind 0, Macro returns values directly. Page 3 comes from the two NewPage calls,
// and the page count reads 9999 while printing.
TEST(MacroTest, DirectEnginePrintsValuesAtOnce) {
  TRecordingReport report;
  std::string footer;
  report.OnPrint = [&](TObject*) {
    report.NewPage();
    report.NewPage();
    footer = "Page " + report.Macro(11) + " of " + report.Macro(10);
  };
  report.Execute();
  EXPECT_EQ(footer, "Page 3 of 9999");
}

// In the table, codes 8 and 9 give the first and last page, and 10 gives the page count. Codes 11
// and 12 both give the current page. Codes 13 to 15 give names that the render device answers as
// "Render". Code 16 gives macro string 0 and 17 gives string 1. Code 18, which points past the two
// strings, and the unused codes 35, 36 and -1 give empty text.
TEST(MacroTest, MacroValues) {
  TRecordingReport report;
  report.SetFirstPage(2);
  report.SetLastPage(8);
  report.SetPageCount(5);
  report.SetCurrentPage(4);
  report.SetReportDateTime(EncodeDateTime(2024, 3, 7, 15, 4, 5, 0));
  TStringList strings;
  strings.Add("first");
  strings.Add("second");
  report.SetMacroStrings(&strings);
  const std::vector<std::pair<int, std::string>> table{
      {8, "2"},       {9, "8"},       {10, "5"},      {11, "4"},     {12, "4"},
      {13, "Render"}, {14, "Render"}, {15, "Render"}, {16, "first"}, {17, "second"},
      {18, ""},       {35, ""},       {36, ""},       {-1, ""},      {7, "15:04"},
  };
  // Streaming the code names the failing entry in the output.
  for (const auto& [code, value] : table) EXPECT_EQ(report.MacroValue(code), value) << code;
  // The date and time formats come from the platform's settings.
  EXPECT_EQ(report.MacroValue(0), FormatDateTime("ddddd", report.ReportDateTime()));
  EXPECT_EQ(report.MacroValue(2), FormatDateTime("mm/dd/yy", report.ReportDateTime()));
  EXPECT_EQ(report.MacroValue(3), FormatDateTime("dd/mm/yy", report.ReportDateTime()));
  // Code 6 is the 12-hour form of 15:04:05, so it gives 03:04 with the PM string. Code 7 gives the
  // 24-hour "15:04".
  EXPECT_EQ(report.MacroValue(6), "03:04 " + FormatSettings.TimePMString);
  // As a preview the engine names itself: device and driver become "Preview" and the port becomes
  // "Screen".
  report.Kind = 1;
  EXPECT_EQ(report.MacroValue(13), "Preview");
  EXPECT_EQ(report.MacroValue(14), "Preview");
  EXPECT_EQ(report.MacroValue(15), "Screen");
}

TEST(MacroTest, ExpandMacrosReplacesMacrosAndVariables) {
  TRecordingReport report;
  report.SetCurrentPage(7);
  struct TCase {
    std::string Text;
    std::string Expanded;
  };
  // With current page 7, each code-11 placeholder becomes "7". Code 99 has no value, so its
  // placeholder disappears and leaves "xy".
  const std::vector<TCase> table{
      {"no placeholders", "no placeholders"},
      {"p" + MacroPlaceholder("11") + "/" + MacroPlaceholder("11"), "p7/7"},
      // Without variable support a variable is replaced by its name.
      {"[" + VariablePlaceholder("Total") + "]", "[Total]"},
      {VariablePlaceholder("A") + MacroPlaceholder("11") + VariablePlaceholder("B"), "A7B"},
      // A name without its end runs to the end of the text.
      {"x" + Marker + "V" + '\xFC' + "Open", "xOpen"},
      // Without the name start the marker and one more character go.
      {"x" + Marker + "VQrest", "xrest"},
      {"x" + MacroPlaceholder("99") + "y", "xy"},
  };
  for (const auto& c : table) {
    // The text is copied because ExpandMacros rewrites its argument in place.
    std::string text = c.Text;
    report.ExpandMacros(text);
    EXPECT_EQ(text, c.Expanded);
  }
}

// Macro string 16 itself holds a code-11 placeholder. The first pass inserts it and a later pass
// turns it into "5".
TEST(MacroTest, ExpandedValuesAreSearchedAgainInTheNextPass) {
  TRecordingReport report;
  report.SetCurrentPage(5);
  TStringList strings;
  strings.Add("page " + MacroPlaceholder("11"));
  report.SetMacroStrings(&strings);
  std::string text = MacroPlaceholder("16");
  report.ExpandMacros(text);
  EXPECT_EQ(text, "page 5");
}

// A string that expands to itself would loop forever. The expansion stops after a bounded number
// of passes and leaves the placeholder as it is.
TEST(MacroTest, ExpansionThatNeverEndsIsCutOff) {
  TRecordingReport report;
  TStringList strings;
  strings.Add(MacroPlaceholder("16"));  // expands to itself
  report.SetMacroStrings(&strings);
  std::string text = MacroPlaceholder("16");
  report.ExpandMacros(text);
  EXPECT_EQ(text, MacroPlaceholder("16"));
}

// %p, %l and %f give the current, last and first page, and %c and %s give the copy number and the
// total copies. A digit picks a line of StatusText, and a missing line gives empty text. %n gives
// "\r" and "%%" gives one "%". Upper-case codes act like lower-case ones. An unknown code comes
// back as an error marker with the code upper-cased. A "%" at the very end stays as it is.
TEST(StatusTest, FormatCodes) {
  TRecordingReport report;
  report.SetCurrentPage(2);
  report.SetFirstPage(1);
  report.SetLastPage(5);
  report.SetCurrentCopy(2);
  report.SetTotalCopies(3);
  report.StatusText()->Add("zero");
  report.StatusText()->Add("one");
  const std::vector<std::pair<std::string, std::string>> table{
      {"Printing page %p of %l%", "Printing page 2 of 5%"},
      {"%P/%L", "2/5"},
      {"100%%", "100%"},
      {"%0 and %1 and %2.", "zero and one and ."},
      {"copy %c of %s", "copy 2 of 3"},
      {"%f-%l", "1-5"},
      {"a%nb", "a\rb"},
      {"%d %r %t", "Render Render Render"},
      {"%x", "<ERROR-%X>"},
      {"%?", "<ERROR-%?>"},
      {"%", "%"},
      {"no codes", "no codes"},
      // Inserted text is not read again as codes.
      {"%0%1", "zeroone"},
  };
  for (const auto& [format, expected] : table) EXPECT_EQ(report.FormatStatus(format), expected) << format;
  // Only the line "%p" is left, to show that text inserted by %0 is not read again as a code.
  report.StatusText()->Clear();
  report.StatusText()->Add("%p");
  EXPECT_EQ(report.FormatStatus("%0"), "%p");
}

// Execute starts page 1 and the single NewPage starts page 2. The label is written at each page
// start with the default format, and every update processes messages once, so both the caption
// count and the call count are 2.
TEST(StatusTest, UpdateStatusWritesTheLabelAtEveryPageAndProcessesMessages) {
  TRecordingReport report;
  TTestLabel label;
  report.SetStatusLabel(&label);
  int processed = 0;
  // The global handler is saved so that it can be restored before the expectations run.
  const TNotifyEvent saved = Application->OnProcessMessages;
  Application->OnProcessMessages = [&](TObject*) { ++processed; };
  report.OnPrint = [&](TObject*) { report.NewPage(); };
  report.Execute();
  Application->OnProcessMessages = saved;
  EXPECT_EQ(label.Captions, (std::vector<std::string>{"Printing page 1", "Printing page 2"}));
  EXPECT_EQ(processed, 2);
}

// Destroying the label clears the engine's pointer to it. The later Execute therefore finds no
// label and touches no freed memory.
TEST(StatusTest, EngineForgetsADestroyedLabel) {
  TRecordingReport report;
  {
    TTestLabel label;
    report.SetStatusLabel(&label);
    EXPECT_EQ(report.StatusLabel(), &label);
  }
  EXPECT_EQ(report.StatusLabel(), nullptr);
  report.Execute();  // no label: nothing to update
}

// Destroying the engine first leaves the label whole and still usable.
TEST(StatusTest, LabelOutlivesTheEngine) {
  TTestLabel label;
  {
    TRecordingReport report;
    report.SetStatusLabel(&label);
  }
  label.SetCaption("still alive");
  EXPECT_EQ(label.Caption(), "still alive");
}

// The hook upper-cases its input, so the upper-case results show that titles, the status format,
// device names and exception messages are all passed through it.
TEST(TranslateHookTest, EveryMessageGoesThroughTheHook) {
  TScopedTranslateHook hook(
      [](const std::string& Source, std::string& Result) { Result = UpperCase(Source); });
  TRecordingReport report;
  EXPECT_EQ(report.Title(), "PAGEPRESS REPORT");
  EXPECT_EQ(report.StatusFormat(), "PRINTING PAGE %P");
  EXPECT_EQ(report.DeviceName(), "RENDER");
  report.Kind = 1;
  EXPECT_EQ(report.PortName(), "SCREEN");
  EXPECT_EQ(report.DriverName(), "PREVIEW");
  report.Kind = 0;
  // Returns the message of an EPagePress that Call throws, or "no error" if it throws none.
  auto messageOf = [](const std::function<void()>& Call) {
    try {
      Call();
    } catch (const EPagePress& e) {
      return e.Message();
    }
    return std::string("no error");
  };
  EXPECT_EQ(messageOf([&] { report.CheckPrinting(); }), "INVALID METHOD CALL.  PAGEPRESS IS NOT PRINTING.");
  EXPECT_EQ(messageOf([&] { report.TextWidth("Arial"); }),
            "INVALID METHOD CALL.  PAGEPRESS IS NOT PRINTING.");
  // Inside OnPrint the engine is printing, so the opposite check raises the opposite message.
  report.OnPrint = [&](TObject*) {
    EXPECT_EQ(messageOf([&] { report.CheckNotPrinting(); }),
              "INVALID METHOD CALL.  PAGEPRESS ALREADY PRINTING.");
  };
  report.Execute();
  // A device that is not printing has no canvas.
  class TIdleDevice : public TVXBaseDevice {
  public:
    TCanvas* Canvas() override { return nullptr; }
  } idle;
  report.SetDevice(&idle);
  EXPECT_EQ(messageOf([&] { report.Canvas(); }), "ERROR!  CANVAS NOT YET ACTIVE.");
  // idle was declared after report and is destroyed before it. Switching back to the engine's own
  // device stops report from pointing at a destroyed device.
  report.SetDevice(report.OwnDevice());
}

// Changing the captured language between calls changes the result, so the name is translated on
// each call and never cached.
TEST(TranslateHookTest, TheHookIsAskedAtTheMomentOfUse) {
  TRecordingReport report;
  std::string language = "en";
  TScopedTranslateHook hook([&language](const std::string& Source, std::string& Result) {
    Result = language == "en" ? Source : "[" + Source + "]";
  });
  EXPECT_EQ(report.DeviceName(), "Render");
  language = "xx";
  EXPECT_EQ(report.DeviceName(), "[Render]");
}

}  // namespace
