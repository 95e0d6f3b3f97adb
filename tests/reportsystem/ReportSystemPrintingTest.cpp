// The report system printing on a real queue: a private CUPS scheduler with a cups-pdf
// printer, whose PDF output is read back with poppler.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Examples.h"
#include "engine/VXBase.h"
#include "engine/VXPrinterDevice.h"
#include "reportsystem/VXSystem.h"
#include "support/CupsPdfQueue.h"
#include "support/ExternalTools.h"

using namespace pagepress;

namespace {

// Appending "2>&1" folds the tool's error output into the returned text, so when pdftotext or
// pdfinfo fails, its message appears in the failing assertion's output.
std::string CommandOutput(const std::string& Command) {
  return testtools::RunCommand(Command + " 2>&1").Output;
}

}  // namespace

// The test is skipped, not failed, when no private queue can start. The global device is then
// replaced by a printer device selected by the queue's name.
TEST(ReportSystemPrintingTest, TheStatementReachesTheQueueThroughTheStream) {
  std::string reason;
  std::unique_ptr<TCupsPdfQueue> queue = TCupsPdfQueue::Start(reason);
  if (!queue) GTEST_SKIP() << "printing cannot be tested on this machine: " << reason;
  SetGlobalDevice(std::make_unique<TVXPrinterDevice>());
  auto* printer = static_cast<TVXPrinterDevice*>(GlobalDevice());
  ASSERT_TRUE(printer->SelectPrinterByName(queue->Name(), true));

  const TExampleReport* example = FindExampleReport("statement");
  ASSERT_NE(example, nullptr);
  ASSERT_NE(example->PrepareSystem, nullptr);
  // pages is set from the engine's current page after printing. It must then agree with the "Page
  // n of n" text and with pdfinfo's count.
  int pages = 0;
  {
    TReportSystem system;
    example->PrepareSystem(system);
    system.SetDefaultDest(rdPrinter);
    system.SetSystemSetups(TSystemSetups{});
    // soUseFiler sends the report through the stream before it reaches the printer.
    system.SetSystemOptions(TSystemOptions{soUseFiler});
    system.OnAfterPrint = [&pages](TObject* Sender) {
      pages = static_cast<TBaseReport*>(Sender)->CurrentPage();
    };
    system.Execute();
    EXPECT_FALSE(system.Aborted());
  }
  // The system is destroyed by the end of the inner scope before the queue is polled for exactly
  // one output file.
  const std::vector<std::string> files = queue->WaitForOutput(1);
  ASSERT_EQ(files.size(), 1u);
  const std::string text = CommandOutput("pdftotext '" + files[0] + "' -");
  EXPECT_NE(text.find("Account statement"), std::string::npos) << text;
  ASSERT_GT(pages, 1);
  const std::string last = "Page " + std::to_string(pages) + " of " + std::to_string(pages);
  EXPECT_NE(text.find(last), std::string::npos) << text;
  const std::string info = CommandOutput("pdfinfo '" + files[0] + "'");
  const size_t count = info.find("Pages:");
  ASSERT_NE(count, std::string::npos) << info;
  // The text after "Pages:" keeps its padding. stoi skips the leading blanks, so "Pages:    4"
  // gives 4.
  EXPECT_EQ(std::stoi(info.substr(count + 6)), pages);
  SetGlobalDevice(nullptr);
}
