// pagepress convert: renders a snapshot file (a page stream on disk) into another format,
// chosen by the output's extension or by --format.
#include <cstdio>
#include <memory>

#include "Commands.h"
#include "Renders.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

using namespace pagepress;

int ConvertCommand(const TArguments& Args) {
  const TCommandLine line(Args, RenderOptionSpecs());
  if (line.HelpAsked()) {
    PrintCommandHelp(*FindToolCommand("convert"));
    return 0;
  }
  line.ExpectPositionals(2, 2, "INPUT.vsn and OUTPUT");
  TRenderRequest request = ReadRenderRequest(line);
  request.Input = line.Positionals()[0];
  request.Output = line.Positionals()[1];
  // Nothing is opened before the command line is known to be sound.
  const std::string problem = CheckRenderRequest(request);
  if (!problem.empty()) {
    std::fprintf(stderr, "pagepress convert: %s\n", problem.c_str());
    return 1;
  }
  std::unique_ptr<TFileStream> stream;
  try {
    stream = std::make_unique<TFileStream>(request.Input, fmOpenRead | fmShareDenyWrite);
  } catch (const Exception& e) {
    std::fprintf(stderr, "pagepress convert: cannot read '%s': %s\n", request.Input.c_str(),
                 e.Message().c_str());
    return 1;
  }
  return RenderStream("convert", stream.get(), request);
}
