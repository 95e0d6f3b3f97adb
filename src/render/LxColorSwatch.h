#pragma once
// TLxColorSwatch: a framed patch of colour in a setup dialog. Clicking it (pressing and
// releasing the left button at the same point, or Space with the focus on it) opens the
// colour dialog preset to the swatch's colour; a chosen colour becomes the swatch's.
#include <QFrame>
#include <QPoint>
#include <string>

#include "platform/Color.h"

namespace pagepress {

class TLxColorSwatch : public QFrame {
public:
  explicit TLxColorSwatch(QWidget* Parent = nullptr);

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // The hint "Click to Select " followed by the caption of the swatch's label.
  void SetLabelText(const std::string& Caption);
  // Opens the colour dialog; true when a colour was chosen.
  bool SelectColor();

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  TColor FColor = 0xFFFFFF;
  QPoint FPressedAt;
  bool FPressed = false;
};

}  // namespace pagepress
