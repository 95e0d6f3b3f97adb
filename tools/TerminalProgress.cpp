#include "TerminalProgress.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "render/LxRender_Main.h"

using namespace pagepress;

namespace {

class TTerminalProgress : public TLxRenderProgress {
public:
  explicit TTerminalProgress(std::string Prefix) : FPrefix(std::move(Prefix)) {}
  ~TTerminalProgress() override {
    // Clear the line so that what follows starts on a clean one.
    if (FShown) std::fprintf(stderr, "\r\033[K");
  }
  void SetTotal(int Value) override { FTotal = Value; }
  void SetCurrent(int Value) override {
    if (Value == FCurrent) return;
    FCurrent = Value;
    if (FTotal > 0)
      std::fprintf(stderr, "\r%spage %d of %d", FPrefix.c_str(), FCurrent, FTotal);
    else
      std::fprintf(stderr, "\r%spage %d", FPrefix.c_str(), FCurrent);
    std::fflush(stderr);
    FShown = true;
  }
  void Show() override {}

private:
  std::string FPrefix;
  int FTotal = 0;
  int FCurrent = -1;
  bool FShown = false;
};

}  // namespace

TTerminalProgressScope::TTerminalProgressScope(const std::string& Prefix) {
  if (::isatty(STDERR_FILENO) == 0) return;
  SetRenderProgressHook([Prefix](TLxRender*) -> std::unique_ptr<TLxRenderProgress> {
    return std::make_unique<TTerminalProgress>(Prefix);
  });
  FInstalled = true;
}

TTerminalProgressScope::~TTerminalProgressScope() {
  if (FInstalled) SetRenderProgressHook(nullptr);
}
