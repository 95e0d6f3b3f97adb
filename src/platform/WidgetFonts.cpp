/*
 * Converts a platform TFont to a toolkit QFont and back, so the font dialog can start from a font
 * and then write the user's choice into it. Face name, point size and the four style flags are
 * carried over both ways; colour is never touched.
 */
#include "platform/WidgetFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Font.h"
#include "platform/Forms.h"
#include "platform/QtBridge.h"

namespace pagepress {

QFont FontToQFont(TFont* Font) {
  QFont font(AnsiToQString(Font->Name()));
  // The sign of Size is dropped, and the point size is at least 1: Size -12 gives 12 points and 0
  // gives 1.
  font.setPointSize(std::max(1, std::abs(Font->Size())));
  TFontStyles style = Font->Style();
  font.setBold(style.Contains(fsBold));
  font.setItalic(style.Contains(fsItalic));
  font.setUnderline(style.Contains(fsUnderline));
  font.setStrikeOut(style.Contains(fsStrikeOut));
  return font;
}

void AssignQFont(const QFont& Source, TFont* Font) {
  Font->SetName(QStringToAnsi(Source.family()));
  double points = Source.pointSizeF();
  // A font set in pixels reports a point size of -1; its pixel size is then converted at the
  // screen's resolution, so 16 px at 96 pixels per inch gives 12 points.
  if (points <= 0) points = Source.pixelSize() * 72.0 / Screen->PixelsPerInch();
  Font->SetSize(static_cast<int>(std::lround(points)));
  // The style is rebuilt from nothing, so styles not in the source font are cleared.
  TFontStyles style;
  if (Source.bold()) style.Include(fsBold);
  if (Source.italic()) style.Include(fsItalic);
  if (Source.underline()) style.Include(fsUnderline);
  if (Source.strikeOut()) style.Include(fsStrikeOut);
  Font->SetStyle(style);
}

}  // namespace pagepress
