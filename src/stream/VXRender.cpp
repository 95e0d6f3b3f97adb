// TVXRender, TVXRenderStream and the render registry. The converter is in
// VXRenderConverter.cpp.
#include "stream/VXRender.h"

#include <algorithm>
#include <utility>

#include "platform/Stream.h"
#include "platform/StringList.h"

namespace pagepress {

// ===== Render registry =====

namespace {

struct TRenderEntry {
  std::string Name;
  TVXRender* Render;
};

// Created when the first render registers and destroyed when the last one leaves.
std::unique_ptr<std::vector<TRenderEntry>>& RenderRegistry() {
  // This is null while no render is registered.
  static std::unique_ptr<std::vector<TRenderEntry>> registry;
  return registry;
}

}  // namespace

void RegisterRender(const std::string& Name, TVXRender* Render) {
  auto& registry = RenderRegistry();
  // The list is created on the first registration.
  if (!registry) registry = std::make_unique<std::vector<TRenderEntry>>();
  // Names are not checked for duplicates, so two renders may share a display name.
  registry->push_back({Name, Render});
}

// The name is ignored: the first entry holding this pointer is removed.
void UnregisterRender(const std::string& /*Name*/, TVXRender* Render) {
  auto& registry = RenderRegistry();
  if (!registry) return;
  const auto entry = std::find_if(registry->begin(), registry->end(),
                                  [Render](const TRenderEntry& E) { return E.Render == Render; });
  if (entry != registry->end()) registry->erase(entry);
  // The list is freed once it is empty, and the next registration creates it again.
  if (registry->empty()) registry.reset();
}

void GetRenderList(TStrings* Strings) {
  Strings->Clear();
  const auto& registry = RenderRegistry();
  if (!registry) return;
  for (const TRenderEntry& entry : *registry) {
    // Inactive renders are skipped, so Strings is left empty when none is active.
    if (entry.Render->Active()) Strings->AddObject(entry.Render->DisplayName(), entry.Render);
  }
}

std::string GetRenderFilter() {
  std::string filter;
  const auto& registry = RenderRegistry();
  if (!registry) return filter;
  for (const TRenderEntry& entry : *registry) {
    if (!entry.Render->Active()) continue;
    if (!filter.empty()) filter += '|';
    // For example, active renders "Text" with "*.txt" and "HTML" with "*.html" give
    // "Text|*.txt|HTML|*.html".
    filter += entry.Render->DisplayName() + "|" + entry.Render->FileExtension();
  }
  return filter;
}

// ===== TVXRender =====

TVXRender::TVXRender(TComponent* AOwner) : TVXComponent(AOwner) {
  // Registration goes through SetDisplayName. Its first unregister finds no entry, because this
  // render is not listed yet.
  SetDisplayName("VXRender");
}

TVXRender::~TVXRender() {
  // The entry is removed so that the registry no longer lists a destroyed render.
  UnregisterRender(FDisplayName, this);
}

void TVXRender::SetDisplayName(const std::string& Value) {
  // Unregistering and then registering again places the render at the end of the registry.
  UnregisterRender(FDisplayName, this);
  FDisplayName = Value;
  RegisterRender(FDisplayName, this);
}

// Every operation does nothing by default. A render overrides the ones it writes.
void TVXRender::Arc(double, double, double, double, double, double, double, double) {}
void TVXRender::BrushChanged() {}
void TVXRender::Chord(double, double, double, double, double, double, double, double) {}
void TVXRender::CenterText(const std::string&, double, double) {}
void TVXRender::Ellipse(double, double, double, double) {}
void TVXRender::FontChanged() {}
void TVXRender::LeftText(const std::string&, double, double) {}
void TVXRender::LineTo(double, double) {}
void TVXRender::MoveTo(double, double) {}
void TVXRender::Pie(double, double, double, double, double, double, double, double) {}
void TVXRender::RightText(const std::string&, double, double) {}
void TVXRender::PenChanged() {}
void TVXRender::PrintImageRect(TStream*, const std::string&, double, double, double, double) {}
void TVXRender::PrintBitmapRect(TBitmap*, double, double, double, double) {}
void TVXRender::PrintBitmap(TBitmap*, double, double, double, double) {}
void TVXRender::StretchDraw(const TRect&, TGraphic*) {}
void TVXRender::Draw(TGraphic*, double, double) {}
void TVXRender::PrintSpaces(const std::string&, double, double, double) {}
void TVXRender::Rectangle(double, double, double, double) {}
void TVXRender::FillRect(const TRect&) {}
void TVXRender::TextRect(const TRect&, double, double, const std::string&) {}
void TVXRender::RoundRect(double, double, double, double, double, double) {}
void TVXRender::DocBegin() {}
void TVXRender::DocEnd() {}
void TVXRender::PageBegin() {}
void TVXRender::PageEnd() {}
void TVXRender::PrintRender(TStream*, const std::string&) {}

void TVXRender::GenerationFailed() {
  // FFailed stays set until SetFailed(false), which the converter's Generate calls at its start.
  FFailed = true;
}

void TVXRender::BetweenOperations() {}

void TVXRender::PictureLeftOut(const std::string& /*Reason*/) {}

// ===== TVXRenderStream =====

TVXRenderStream::TVXRenderStream(TComponent* AOwner) : TVXRender(AOwner) {}

TVXRenderStream::~TVXRenderStream() = default;

void TVXRenderStream::Print(const std::string& S) {
  if (S.empty() || FOutputStream == nullptr) return;
  // Bytes are written as they are, with no encoding or terminator added.
  FOutputStream->WriteBuffer(S.data(), static_cast<int64_t>(S.size()));
}

void TVXRenderStream::PrintF(const std::string& Fmt, const std::vector<TVarRec>& Args) {
  Print(Format(Fmt, Args));
}

void TVXRenderStream::PrintLn(const std::string& S) {
  Print(S);
  // The line ending is always CR LF, whatever the platform.
  Print("\r\n");
}

void TVXRenderStream::PrintLnF(const std::string& Fmt, const std::vector<TVarRec>& Args) {
  PrintLn(Format(Fmt, Args));
}

void TVXRenderStream::OutputToFile(const std::string& FileName) {
  // The file is opened before anything is replaced. If opening throws, the earlier output streams
  // stay in place.
  auto file = std::make_unique<TFileStream>(FileName, fmCreate);
  // Any file stream owned from an earlier OutputToFile is released here.
  FOwnStream = std::move(file);
  OutputToStream(FOwnStream.get());
}

void TVXRenderStream::OutputToStream(TStream* Stream) {
  FOutputStream = Stream;
  // An owned file stream from OutputToFile is not released here. It stays owned until CloseOutput
  // or the next OutputToFile.
  FMainStream = Stream;
}

void TVXRenderStream::CloseOutput() {
  FOutputStream = nullptr;
  FMainStream = nullptr;
  // The stream pointers are cleared first, then the owned file is destroyed, which closes it.
  FOwnStream.reset();
}

}  // namespace pagepress
