#pragma once
// TVXScrollBox: the scrolling area a preview engine shows its page in, as the engine sees it.
// A host window adapts its own scroll widget to this interface (the widgets library adapts a
// scroll area); tests and headless programs implement it with a plain object. The scroll box
// holds one image control that shows a picture at a place inside the scrolled area.
//
// Destroying the scroll box is reported to every component that asked for free notification,
// so an engine that shows its pages there forgets it.
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Types.h"

namespace pagepress {

class TBitmap;

class TVXScrollBox : public TComponent {
public:
  using TComponent::TComponent;
  std::string ClassName() const override { return "TVXScrollBox"; }

  // The outer size in pixels, borders and scroll bars included.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // The visible area inside the borders and the scroll bars that are shown at the moment.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // The size of the scrolled area: a range larger than the client size shows a scroll bar.
  virtual int HorzRange() const = 0;
  virtual int VertRange() const = 0;
  virtual void SetHorzRange(int Value) = 0;
  virtual void SetVertRange(int Value) = 0;
  // How far the scrolled area is moved (pixels from its left or top edge).
  virtual int HorzPosition() const = 0;
  virtual int VertPosition() const = 0;
  virtual void SetHorzPosition(int Value) = 0;
  virtual void SetVertPosition(int Value) = 0;
  // The background the scrolled area shows where no image covers it.
  virtual TColor Color() const = 0;

  // Replaces any earlier image control by a new, empty one.
  virtual void CreateImage() = 0;
  // Places the image control in the scrolled area (pixels from its top left corner).
  virtual void SetImageBounds(const TRect& Bounds) = 0;
  // The picture the image control shows (not owned; nullptr shows nothing). The scroll box
  // shows its pixels as they are now: a picture drawn again is shown again.
  virtual void ShowPicture(TBitmap* Picture) = 0;
  // Removes the image control.
  virtual void FreeImage() = 0;
};

}  // namespace pagepress
