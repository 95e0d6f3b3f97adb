#pragma once
// A scroll box without a window for the preview tests: fixed borders and scroll bars that
// appear when the scrolled range is larger than the space inside the borders, as a desktop
// scroll box behaves. It remembers where the image was put and which picture it shows.
#include "platform/Bitmap.h"
#include "stream/VXScrollBox.h"

using namespace pagepress;

class TTestScrollBox : public TVXScrollBox {
public:
  static constexpr int Border = 2;
  static constexpr int Bar = 17;

  TTestScrollBox(int AWidth, int AHeight, TComponent* AOwner = nullptr)
      : TVXScrollBox(AOwner), FWidth(AWidth), FHeight(AHeight) {}
  std::string ClassName() const override { return "TTestScrollBox"; }

  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  int ClientWidth() const override { return FWidth - 2 * Border - (VertBarShown() ? Bar : 0); }
  int ClientHeight() const override { return FHeight - 2 * Border - (HorzBarShown() ? Bar : 0); }
  int HorzRange() const override { return FHorzRange; }
  int VertRange() const override { return FVertRange; }
  void SetHorzRange(int Value) override { FHorzRange = Value; }
  void SetVertRange(int Value) override { FVertRange = Value; }
  int HorzPosition() const override { return FHorzPosition; }
  int VertPosition() const override { return FVertPosition; }
  void SetHorzPosition(int Value) override { FHorzPosition = Value; }
  void SetVertPosition(int Value) override { FVertPosition = Value; }
  TColor Color() const override { return BackColor; }

  void CreateImage() override {
    ++ImagesCreated;
    HasImage = true;
    ImageBounds = TRect{};
    Picture = nullptr;
  }
  void SetImageBounds(const TRect& Bounds) override { ImageBounds = Bounds; }
  void ShowPicture(TBitmap* Value) override {
    Picture = Value;
    ++PicturesShown;
  }
  void FreeImage() override {
    HasImage = false;
    Picture = nullptr;
  }

  TColor BackColor = clGray;
  int ImagesCreated = 0;
  int PicturesShown = 0;
  bool HasImage = false;
  TRect ImageBounds;
  TBitmap* Picture = nullptr;

private:
  bool HorzBarShown() const { return FHorzRange > FWidth - 2 * Border; }
  bool VertBarShown() const { return FVertRange > FHeight - 2 * Border; }

  int FWidth;
  int FHeight;
  int FHorzRange = 0;
  int FVertRange = 0;
  int FHorzPosition = 0;
  int FVertPosition = 0;
};
