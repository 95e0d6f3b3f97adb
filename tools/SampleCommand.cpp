// pagepress sample: records one of the example reports with the file engine and renders the
// page stream into OUTPUT, in the format its extension (or --format) names; an OUTPUT ending
// in .vsn is the snapshot itself.
#include <cstdio>

#include "Commands.h"
#include "Examples.h"
#include "OutputTarget.h"
#include "Renders.h"
#include "platform/FileUtils.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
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

}  // namespace

int SampleCommand(const TArguments& Args) {
  const TCommandLine line(Args, RenderOptionSpecs());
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
  if (request.Format.empty() && SameText(ExtractFileExt(request.Output), ".vsn"))
    return KeepSnapshot(*example, request.Output);
  const std::string problem = CheckRenderRequest(request);
  if (!problem.empty()) {
    std::fprintf(stderr, "pagepress sample: %s\n", problem.c_str());
    return 1;
  }
  TMemoryStream stream;
  TReportFiler filer;
  filer.SetStreamMode(smUser);
  filer.SetStream(&stream);
  example->Prepare(filer);
  filer.Execute();
  stream.SetPosition(0);
  return RenderStream("sample", &stream, request);
}
