#pragma once
// A device for the canvas engine tests: each page is a white bitmap at a chosen resolution,
// kept when the page ends; the document and page protocol and the raw data the engines send
// are noted, as a printer would receive them.
#include <QImage>
#include <string>
#include <vector>

#include "engine/BitmapReport.h"
#include "platform/BitmapImage.h"

using namespace pagepress;

class TPageCaptureDevice : public TBitmapDevice {
public:
  explicit TPageCaptureDevice(int Dpi = 100) : TBitmapDevice(Dpi) { Clear(); }
  std::string ClassName() const override { return "TPageCaptureDevice"; }

  void BeginDoc() override {
    Log.push_back("BeginDoc");
    FPageOpen = false;
  }
  void NewPageOutput(bool Print) override {
    KeepPage();
    Log.push_back(Print ? "Page" : "Skip");
    FPageOpen = Print;
    Clear();
  }
  void EndDoc() override {
    KeepPage();
    Log.push_back("EndDoc");
  }
  // An aborted document reaches no paper.
  void AbortDoc() override {
    FPageOpen = false;
    Pages.clear();
    Log.push_back("AbortDoc");
  }
  void PrintData(const void* Buffer, int Length) override {
    Data.emplace_back(static_cast<const char*>(Buffer), static_cast<size_t>(Length));
  }

  // The pages of the document in the order they ended.
  std::vector<QImage> Pages;
  std::vector<std::string> Log;
  // Every block of raw data, as it arrived.
  std::vector<std::string> Data;

  // The page as it stands.
  QImage& Image() { return Bitmap().Image()->Image; }

private:
  void Clear() { Image().fill(Qt::white); }
  void KeepPage() {
    if (FPageOpen) Pages.push_back(Image().copy());
    FPageOpen = false;
  }
  bool FPageOpen = false;
};
