// pagepress convert: renders a snapshot file (a page stream on disk) into another format,
// chosen by the output's extension or by --format.
#include <cstdio>
#include <memory>

#include "Commands.h"
#include "Renders.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "platform/WidgetDialogService.h"
#include "render/LxRenderSetupDialogs.h"

using namespace pagepress;

namespace {

std::vector<TOptionRule> ConvertOptionRules() {
  std::vector<TOptionRule> rules = RenderOptionRules();
  rules.push_back({"--setup", "", false});
  return rules;
}

// The windows of the setup dialog, made before anything else creates the GUI application.
// False (after saying why) when there is no display to show them on.
bool InstallSetupWindows() {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "pagepress convert: --setup shows the render's setup dialog and needs a display "
                 "(neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    return false;
  }
  return InstallWidgetDialogService() && InstallRenderSetupDialogs();
}

}  // namespace

int ConvertCommand(const TArguments& Args) {
  const TCommandLine line(Args, ConvertOptionRules());
  if (line.HelpAsked()) {
    PrintCommandHelp(*FindToolCommand("convert"));
    return 0;
  }
  line.ExpectPositionals(2, 2, "INPUT.vsn and OUTPUT");
  TRenderRequest request = ReadRenderRequest(line);
  request.Input = line.Positionals()[0];
  request.Output = line.Positionals()[1];
  request.Setup = line.Has("--setup");
  if (request.Setup && !InstallSetupWindows()) return 2;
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
