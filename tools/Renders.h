#pragma once
// The renders the tool offers, and rendering a page stream into a file with one of them,
// headless: no setup dialog, errors as one line on standard error, a progress line on a
// terminal.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pagepress {
class TLxRender;
class TStream;
}  // namespace pagepress

using namespace pagepress;

// One render of every format, registered (and so listed by the render registry) for the
// lifetime of this object.
class TToolRenders {
public:
  TToolRenders();
  ~TToolRenders();

  // The render whose file extension is Format ("txt"), or nullptr.
  TLxRender* FindByFormat(const std::string& Format) const;
  // The render whose file extension matches the extension of FileName, or nullptr.
  TLxRender* FindByFileName(const std::string& FileName) const;

private:
  std::vector<std::unique_ptr<TLxRender>> FRenders;
};

// The format names a render writes: its file-extension patterns without "*.": {"txt"}.
std::vector<std::string> RenderFormats(const TLxRender* Render);

// How to render: the input snapshot (for messages and the same-file check; empty when the
// stream was recorded just now), the output, the render chosen by --format or by the
// output's extension, the page range and NAME=VALUE options of the render, and whether the
// render's setup dialog is shown first (the setup dialogs must be installed then).
struct TRenderRequest {
  std::string Input;
  std::string Output;
  std::string Format;
  std::string Pages;
  std::vector<std::string> Options;
  bool Setup = false;
};

// The options every rendering command takes, for TCommandLine, and the request they make.
struct TOptionRule;
const std::vector<TOptionRule>& RenderOptionRules();
class TCommandLine;
TRenderRequest ReadRenderRequest(const TCommandLine& Line);

// Raises EUsage or returns an error (empty when none) for Request before anything is opened:
// the output file (see CheckOutputFile) and the choice of render.
std::string CheckRenderRequest(const TRenderRequest& Request);

// Renders the page stream Stream as Request says. Prints the files written, or one line
// "pagepress COMMAND: ..." on failure; no output file is left behind on failure. Returns the
// exit code.
int RenderStream(const std::string& Command, TStream* Stream, const TRenderRequest& Request);
// The same with Run handing the chosen render (set up from Request, headless) its stream;
// a failure Run raises is reported after FailureText.
int RenderWith(const std::string& Command, const TRenderRequest& Request, const std::string& FailureText,
               const std::function<void(TLxRender* Render)>& Run);
