// pagepress sample: records one of the example reports with the file engine and renders the
// page stream into OUTPUT, in the format its extension (or --format) names; an OUTPUT ending
// in .vsn is the snapshot itself. An example written for the report system runs through it,
// with the file destination and the chosen render (or the snapshot format).
#include <cstdio>

#include "Commands.h"
#include "Examples.h"
#include "OutputTarget.h"
#include "Renders.h"
#include "platform/FileUtils.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
#include "render/LxRender_Main.h"
#include "reportsystem/VXSystem.h"
#include "stream/VXFiler.h"

using namespace pagepress;

namespace {

void ListExamples() {
  std::printf("Examples (pagepress sample NAME OUTPUT):\n");
  for (const TExampleReport& example : ExampleReports())
    std::printf("  %-12s %s\n", example.Name, example.Description);
}

int KeepSnapshot(const TExampleReport& Example, const std::string& Output) {
  const std::string problem = CheckOutputFile(Output, std::string());
  if (!problem.empty()) {
    std::fprintf(stderr, "pagepress sample: %s\n", problem.c_str());
    return 1;
  }
  TReportFiler filer;
  filer.SetStreamMode(smFile);
  filer.SetFileName(Output);
  Example.Prepare(filer);
  filer.Execute();
  std::printf("wrote %s\n", Output.c_str());
  return 0;
}

bool WantsSnapshot(const TRenderRequest& Request) {
  return Request.Format.empty() && SameText(ExtractFileExt(Request.Output), ".vsn");
}

// The report system's file destination, headless: no setup step, no status window.
int RunThroughReportSystem(const TExampleReport& Example, const TRenderRequest& Request) {
  TReportSystem system;
  Example.PrepareSystem(system);
  system.SetSystemSetups(TSystemSetups{});
  system.SetSystemOptions(TSystemOptions{});
  system.SetDefaultDest(rdFile);
  system.SetOutputFileName(Request.Output);
  system.SetPrinterFile(false);
  if (WantsSnapshot(Request)) {
    system.Execute();
    std::printf("wrote %s\n", system.OutputFileName().c_str());
    return 0;
  }
  return RenderWith("sample", Request, "", [&](TLxRender* Render) {
    system.SetRenderObject(Render);
    system.Execute();
  });
}

}  // namespace

int SampleCommand(const TArguments& Args) {
  const TCommandLine line(Args, RenderOptionRules());
  if (line.HelpAsked()) {
    PrintCommandHelp(*FindToolCommand("sample"));
    return 0;
  }
  if (line.Positionals().empty()) {
    ListExamples();
    return 0;
  }
  line.ExpectPositionals(2, 2, "OUTPUT");
  const TExampleReport* example = FindExampleReport(line.Positionals()[0]);
  if (example == nullptr) {
    std::fprintf(stderr, "pagepress sample: no example named '%s'\n", line.Positionals()[0].c_str());
    ListExamples();
    return 2;
  }
  TRenderRequest request = ReadRenderRequest(line);
  request.Output = line.Positionals()[1];
  // A snapshot name keeps the recorded page stream itself.
  if (WantsSnapshot(request) && example->PrepareSystem == nullptr)
    return KeepSnapshot(*example, request.Output);
  const std::string problem =
      WantsSnapshot(request) ? CheckOutputFile(request.Output, std::string()) : CheckRenderRequest(request);
  if (!problem.empty()) {
    std::fprintf(stderr, "pagepress sample: %s\n", problem.c_str());
    return 1;
  }
  if (example->PrepareSystem != nullptr) return RunThroughReportSystem(*example, request);
  TMemoryStream stream;
  TReportFiler filer;
  filer.SetStreamMode(smUser);
  filer.SetStream(&stream);
  example->Prepare(filer);
  filer.Execute();
  stream.SetPosition(0);
  return RenderStream("sample", &stream, request);
}
