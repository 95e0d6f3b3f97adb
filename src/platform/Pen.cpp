/*
 * TPen keeps four line attributes and fires Changed only when a value really differs; Assign
 * copies all four from another pen with one notification.
 */
#include "platform/Pen.h"

namespace pagepress {

void TPen::Assign(TPersistent* Source) {
  auto* pen = dynamic_cast<TPen*>(Source);
  if (!pen) {
    // Anything but a pen goes to the base, which lets the source's AssignTo try or raises
    // EConvertError.
    TPersistent::Assign(Source);
    return;
  }
  if (pen == this) return;
  const bool same =
      FColor == pen->FColor && FStyle == pen->FStyle && FWidth == pen->FWidth && FMode == pen->FMode;
  if (same) return;
  FColor = pen->FColor;
  FStyle = pen->FStyle;
  FWidth = pen->FWidth;
  FMode = pen->FMode;
  Changed();
}

void TPen::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

void TPen::SetWidth(int Value) {
  // A pen is never thinner than one pixel: zero and negative widths mean "thinnest".
  if (Value < 1) Value = 1;
  // Clamping comes first, so setting 0 on a width-1 pen notifies no one.
  if (FWidth == Value) return;
  FWidth = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (FMode == Value) return;
  FMode = Value;
  Changed();
}

}  // namespace pagepress
