// The tool's renders and headless rendering of a page stream.
#include "Renders.h"

#include <cstdio>
#include <functional>

#include "CommandLine.h"
#include "OutputTarget.h"
#include "RenderOptions.h"
#include "TerminalProgress.h"
#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/ScriptedDialogService.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
#include "stream/VXStreamReader.h"
#include "writers/LxRender_BMP.h"
#include "writers/LxRender_Excel.h"
#include "writers/LxRender_GIF.h"
#include "writers/LxRender_HTML.h"
#include "writers/LxRender_JPEG.h"
#include "writers/LxRender_Metafile.h"
#include "writers/LxRender_PDF.h"
#include "writers/LxRender_RTF.h"
#include "writers/LxRender_Text.h"

using namespace pagepress;

namespace {

// One line of a message that may hold line breaks.
std::string OneLine(const std::string& Text) {
  std::string line;
  for (char c : Text) {
    if (c == '\r' || c == '\n') {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  return Trim(line);
}

// The render Request names: by --format, else by the output's extension. Raises EUsage when
// none fits or when the two disagree.
TLxRender* ChooseRender(const TToolRenders& Renders, const TRenderRequest& Request) {
  TLxRender* byName = Renders.FindByFileName(Request.Output);
  if (Request.Format.empty()) {
    if (byName == nullptr)
      throw EUsage("no render writes files like '" + ExtractFileName(Request.Output) +
                   "' (name the output by a format's extension or give --format; see pagepress formats)");
    return byName;
  }
  TLxRender* byFormat = Renders.FindByFormat(Request.Format);
  if (byFormat == nullptr) throw EUsage("no render writes '" + Request.Format + "' (see pagepress formats)");
  if (byName != nullptr && byName != byFormat)
    throw EUsage("--format " + Request.Format + " writes " + byFormat->DisplayName() + ", but the output '" +
                 Request.Output + "' is named like " + byName->DisplayName() +
                 "; rename the output or drop --format");
  return byFormat;
}

// Pages of the stream the render's page filter selects; reads the header and puts the stream
// back where it was.
int SelectedPages(TStream* Stream, const TLxRender* Render, int& PageCount) {
  const int64_t start = Stream->Position();
  TPageStreamReader reader(Stream);
  PageCount = reader.ReadHeader().PageCount;
  Stream->SetPosition(start);
  int selected = 0;
  for (int page = 1; page <= PageCount; ++page)
    if (Render->IsPageInRange(page)) ++selected;
  return selected;
}

// What a render's error box says, as one line: for a file it could not create, the system's
// reason (the box's last paragraph) rather than the box's general advice.
std::string RenderErrorLine(const std::string& Text) {
  const size_t reason = Text.rfind("\r\n\r\n");
  if (Text.rfind("File could not be created!", 0) == 0 && reason != std::string::npos)
    return OneLine(Text.substr(reason + 4));
  return OneLine(Text);
}

std::string InputName(const TRenderRequest& Request) {
  return Request.Input.empty() ? std::string("the recorded report") : "'" + Request.Input + "'";
}

}  // namespace

// ===== The renders =====

TToolRenders::TToolRenders() {
  FRenders.push_back(std::make_unique<TLxRenderText>());
  FRenders.push_back(std::make_unique<TLxRenderPDF>());
  FRenders.push_back(std::make_unique<TLxRenderHTML>());
  FRenders.push_back(std::make_unique<TLxRenderRTF>());
  FRenders.push_back(std::make_unique<TLxRenderExcel>());
  FRenders.push_back(std::make_unique<TLxRenderBMP>());
  FRenders.push_back(std::make_unique<TLxRenderJPEG>());
  FRenders.push_back(std::make_unique<TLxRenderGIF>());
  FRenders.push_back(std::make_unique<TLxRenderEMF>());
  FRenders.push_back(std::make_unique<TLxRenderWMF>());
}

TToolRenders::~TToolRenders() = default;

std::vector<std::string> RenderFormats(const TLxRender* Render) {
  std::vector<std::string> formats;
  const std::string& patterns = Render->FileExtension();
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string pattern = Trim(patterns.substr(start, end - start));
    const size_t dot = pattern.find('.');
    if (dot != std::string::npos && dot + 1 < pattern.size()) formats.push_back(pattern.substr(dot + 1));
    start = end + 1;
  }
  return formats;
}

TLxRender* TToolRenders::FindByFormat(const std::string& Format) const {
  for (const auto& render : FRenders) {
    for (const std::string& format : RenderFormats(render.get())) {
      if (SameText(format, Format)) return render.get();
    }
  }
  return nullptr;
}

TLxRender* TToolRenders::FindByFileName(const std::string& FileName) const {
  const std::string extension = ExtractFileExt(FileName);
  if (extension.size() < 2) return nullptr;
  return FindByFormat(extension.substr(1));
}

// ===== Arguments =====

const std::vector<TOptionRule>& RenderOptionRules() {
  static const std::vector<TOptionRule> rules = {
      {"--format", "", true}, {"--pages", "", true}, {"-o", "--option", true}};
  return rules;
}

TRenderRequest ReadRenderRequest(const TCommandLine& Line) {
  TRenderRequest request;
  request.Format = Line.Value("--format");
  request.Pages = Line.Value("--pages");
  request.Options = Line.Values("-o");
  return request;
}

std::string CheckRenderRequest(const TRenderRequest& Request) {
  const std::string problem = CheckOutputFile(Request.Output, Request.Input);
  TToolRenders renders;
  ChooseRender(renders, Request);
  return problem;
}

// ===== Rendering =====

namespace {

// Sets Render up from Request, headless: no setup dialog; options and pages that do not fit
// raise EUsage (their errors arrive through Dialogs).
void SetUpRender(TLxRender* Render, const TScriptedDialogService& Dialogs, const TRenderRequest& Request) {
  Render->SetShowSetupDialog(false);
  for (const std::string& option : Request.Options) {
    const std::string error = ApplyRenderOption(Render, option);
    if (!error.empty()) throw EUsage(error);
  }
  if (!Request.Pages.empty()) {
    Render->SetPages(Request.Pages);
    if (Dialogs.Count(dkShowError) > 0)
      throw EUsage("--pages " + Request.Pages + ": " + OneLine(Dialogs.Last(dkShowError).Text));
  }
}

// With --setup, shows the render's setup dialog through the dialogs in force before the tool
// went headless (Interactive); false when the user cancelled it.
bool ConfirmSetup(TLxRender* Render, TScriptedDialogService& Dialogs, TDialogService* Interactive,
                  const TRenderRequest& Request) {
  if (!Request.Setup) return true;
  SetDialogService(Interactive);
  const bool confirmed = Render->ExecuteSetupDialog() == mrOk;
  SetDialogService(&Dialogs);
  return confirmed;
}

// Runs Generate with a progress line and reports the outcome: the files written, or one line
// on standard error (a failure Generate raises after FailureText). Returns the exit code.
int GenerateAndReport(const std::string& Prefix, TLxRender* Render, const TScriptedDialogService& Dialogs,
                      TDialogService* Interactive, const TRenderRequest& Request,
                      const std::string& FailureText, const std::function<void()>& Generate) {
  TTerminalProgressScope progress(Prefix);
  Render->SetShowProgress(true);
  try {
    Generate();
  } catch (const EWriteError& e) {
    std::fprintf(stderr, "%scannot write '%s': %s\n", Prefix.c_str(), Request.Output.c_str(),
                 OneLine(e.Message()).c_str());
    return 1;
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s%s%s\n", Prefix.c_str(), FailureText.c_str(), OneLine(e.Message()).c_str());
    return 1;
  }
  if (Dialogs.Count(dkShowError) > 0) {
    const std::string text = Dialogs.Last(dkShowError).Text;
    if (Render->Cancelled()) {
      std::fprintf(stderr, "%scannot write '%s': %s\n", Prefix.c_str(), Request.Output.c_str(),
                   RenderErrorLine(text).c_str());
      return 1;
    }
    // A render that finished its files reported something it left out: a warning.
    std::fprintf(stderr, "%swarning: %s\n", Prefix.c_str(), OneLine(text).c_str());
  }
  if (Render->Cancelled()) {
    std::fprintf(stderr, "%sthe render was cancelled\n", Prefix.c_str());
    return 1;
  }
  for (int i = 0; i < Render->OutputFiles()->Count(); ++i)
    std::printf("wrote %s\n", Render->OutputFiles()->Strings(i).c_str());
  // "Open After Generate" chosen in the setup dialog opens the file on the desktop.
  if (Request.Setup) {
    for (const TDialogCall& call : Dialogs.Calls())
      if (call.Kind == dkShellOpen) Interactive->ShellOpen(call.Text);
  }
  return 0;
}

}  // namespace

int RenderStream(const std::string& Command, TStream* Stream, const TRenderRequest& Request) {
  const std::string prefix = "pagepress " + Command + ": ";
  TToolRenders renders;
  TLxRender* render = ChooseRender(renders, Request);
  // The setup dialog asks the user through the dialogs in force until now.
  TDialogService* interactive = DialogService();
  // Headless: every question the render would ask is answered here, and errors it would
  // show in a box are collected.
  TScriptedDialogService dialogs;
  SetUpRender(render, dialogs, Request);
  if (!ConfirmSetup(render, dialogs, interactive, Request)) {
    std::fprintf(stderr, "%sthe render was cancelled\n", prefix.c_str());
    return 1;
  }
  const std::string readFailure = "cannot read " + InputName(Request) + ": ";
  try {
    int pageCount = 0;
    if (SelectedPages(Stream, render, pageCount) == 0) {
      const std::string pages = Format("%d page%s", {pageCount, pageCount == 1 ? "" : "s"});
      // The range may come from the setup dialog rather than from --pages.
      const std::string& range = render->Pages();
      const std::string named = range == Request.Pages ? "--pages " + range : "the page range " + range;
      throw EUsage(range.empty() ? InputName(Request) + " holds no page"
                                 : named + " selects no page of " + InputName(Request) + " (" + pages + ")");
    }
  } catch (const EUsage&) {
    throw;
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s%s%s\n", prefix.c_str(), readFailure.c_str(), OneLine(e.Message()).c_str());
    return 1;
  }
  return GenerateAndReport(prefix, render, dialogs, interactive, Request, readFailure,
                           [&] { render->PrintRender(Stream, Request.Output); });
}

int RenderWith(const std::string& Command, const TRenderRequest& Request, const std::string& FailureText,
               const std::function<void(TLxRender* Render)>& Run) {
  const std::string prefix = "pagepress " + Command + ": ";
  TToolRenders renders;
  TLxRender* render = ChooseRender(renders, Request);
  TDialogService* interactive = DialogService();
  TScriptedDialogService dialogs;
  SetUpRender(render, dialogs, Request);
  if (!ConfirmSetup(render, dialogs, interactive, Request)) {
    std::fprintf(stderr, "%sthe render was cancelled\n", prefix.c_str());
    return 1;
  }
  return GenerateAndReport(prefix, render, dialogs, interactive, Request, FailureText, [&] { Run(render); });
}
