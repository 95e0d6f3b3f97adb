// pagepress formats: the renders the tool offers, as the render registry lists them, with the
// settings each takes through -o NAME=VALUE.
#include <cstdio>

#include "Commands.h"
#include "RenderOptions.h"
#include "Renders.h"
#include "platform/StringList.h"
#include "render/LxRender_Main.h"
#include "stream/VXRender.h"

using namespace pagepress;

int FormatsCommand(const TArguments& Args) {
  const TCommandLine line(Args, {});
  if (line.HelpAsked()) {
    PrintCommandHelp(*FindToolCommand("formats"));
    return 0;
  }
  line.ExpectPositionals(0, 0, "");
  TToolRenders renders;
  TStringList list;
  GetRenderList(&list);
  for (int i = 0; i < list.Count(); ++i) {
    // Registry entries whose object is not a TLxRender are skipped.
    auto* render = dynamic_cast<TLxRender*>(list.Objects(i));
    if (render == nullptr) continue;
    std::string formats;
    // A render with several formats shows them joined by commas, e.g. "a,b".
    for (const std::string& format : RenderFormats(render)) formats += (formats.empty() ? "" : ",") + format;
    // The format column is padded to 8 characters; a longer list pushes the render's name to the
    // right.
    std::printf("%-8s %s\n", formats.c_str(), list[i].c_str());
    for (const TRenderOption& option : RenderOptions(render)) {
      const std::string assignment = option.Name + "=" + option.Values;
      // Each setting is indented under its render as "-o NAME=VALUES", padded to 40 characters,
      // then its help.
      std::printf("           -o %-40s %s\n", assignment.c_str(), option.Help.c_str());
    }
  }
  return 0;
}
