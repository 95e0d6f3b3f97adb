#pragma once
// TVXScrollArea: a Qt scroll area as the preview engine's scroll box. Part of the widgets
// library: the preview window puts one in its client area and hands it to its TFilePreview.
// The page image is a label inside the scrolled content; the scrolled range is the content's
// size. Scroll bars show as needed; the client size follows the same rule, so that the engine
// can measure it whether or not the window is on screen yet.
#include <memory>

#include "stream/VXScrollBox.h"

class QScrollArea;
class QWidget;

namespace pagepress {

class TVXScrollArea : public TVXScrollBox {
public:
  // Creates the scroll area as a child of Parent (a window of its own without one). Needs the
  // widget application (InstallWidgetDialogService makes it).
  explicit TVXScrollArea(QWidget* Parent = nullptr, TComponent* AOwner = nullptr);
  ~TVXScrollArea() override;
  std::string ClassName() const override { return "TVXScrollArea"; }
  QScrollArea* Area() const;

  int Width() const override;
  int Height() const override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  int HorzRange() const override;
  int VertRange() const override;
  void SetHorzRange(int Value) override;
  void SetVertRange(int Value) override;
  int HorzPosition() const override;
  int VertPosition() const override;
  void SetHorzPosition(int Value) override;
  void SetVertPosition(int Value) override;
  TColor Color() const override;
  void CreateImage() override;
  void SetImageBounds(const TRect& Bounds) override;
  void ShowPicture(TBitmap* Picture) override;
  void FreeImage() override;

private:
  struct TWidgets;
  int Frame() const;
  int BarExtent() const;
  bool HorzBarShown() const;
  bool VertBarShown() const;
  void UpdateBars();

  std::unique_ptr<TWidgets> FWidgets;
};

}  // namespace pagepress
