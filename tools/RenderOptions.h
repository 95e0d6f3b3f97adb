#pragma once
// The settings of a render that the command line can change with -o NAME=VALUE: one table
// per render class, so that convert applies them and formats lists them from the same rows.
#include <functional>
#include <string>
#include <vector>

namespace pagepress {
class TLxRender;
}

struct TRenderOption {
  std::string Name;    // "Author"
  std::string Values;  // what the value may be: "text", "yes|no", "1..100"
  std::string Help;
  // Sets Value on Render; returns what is wrong with Value, or an empty text.
  std::function<std::string(pagepress::TLxRender* Render, const std::string& Value)> Apply;
};

// The options Render understands (those of its base classes first).
std::vector<TRenderOption> RenderOptions(pagepress::TLxRender* Render);

// Applies "NAME=VALUE" (the name in any letter case); returns what is wrong, or an empty text.
std::string ApplyRenderOption(pagepress::TLxRender* Render, const std::string& Assignment);
