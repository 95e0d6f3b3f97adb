/*
 * Lays text runs onto a grid of character cells and turns drawing calls into text flushes. The
 * cell is measured lazily, once, from "W" in 10-point Courier New, and stays until ResetCell
 * zeroes it. ClippedRun builds a left-aligned run whose width comes from points and whose position
 * comes from inches, both converted to 96-dpi pixels, with its text cut to fit. Every graphics
 * override draws nothing and only calls GraphicOperation, which flushes the pending text when the
 * current page is in range, so text before and after a graphic ends up in separate blocks.
 */
#include "render/LxRender_TextGrid.h"

#include <algorithm>

#include "platform/Font.h"
#include "render/LxRender_Utils.h"
#include "stream/VXRender.h"

namespace pagepress {

TLxRenderTextGrid::TLxRenderTextGrid(TComponent* AOwner) : TLxRenderDocument(AOwner) {}

TLxRenderTextGrid::~TLxRenderTextGrid() = default;

void TLxRenderTextGrid::MeasureCell(TFontCharset Charset, TFontPitch Pitch) {
  // A positive width marks the cell as measured, so the Charset and Pitch of later calls are
  // ignored until ResetCell.
  if (FCellWidth > 0) return;
  TFont font;
  font.SetName("Courier New");
  font.SetSize(10);
  font.SetCharset(Charset);
  font.SetPitch(Pitch);
  const TSize extent = TextExtent(&font, "W");
  // A font that measures nothing would put every run in column 0 of row 0.
  FCellWidth = std::max(1, extent.cx);
  FCellHeight = std::max(1, extent.cy);
}

void TLxRenderTextGrid::MeasureCell() {
  MeasureCell(DEFAULT_CHARSET, fpDefault);
}

void TLxRenderTextGrid::ResetCell() {
  // Zeroing the width is what makes the next MeasureCell measure again; the height is zeroed with
  // it so both getters read 0 until then.
  FCellWidth = 0;
  FCellHeight = 0;
}

TLxTextDetails TLxRenderTextGrid::ClippedRun(const TRect& Rect, double X, double Y, const std::string& Text) {
  constexpr double PixelsPerInch = 96.0;
  TLxTextDetails run;
  run.Text = Text;
  FillFontAttributes(run);
  run.Alignment = 0;
  // The rectangle is in points; the text is measured in screen pixels.
  // The corners are whole points: their difference is taken in doubles, where it cannot overflow.
  run.Width = (static_cast<double>(Rect.Right) - Rect.Left) * PixelsPerInch / 72.0;
  // The font height is multiplied by 96 like X and Y below, so it is taken to be in inches.
  run.Height = Converter()->FontHeight() * PixelsPerInch;
  const double measured = TextExtent(Converter()->Font(), Text).cx;
  // Only a text wider than the rectangle is cut. For example, a 72-point rectangle is 96 pixels
  // wide, and a 10-character text measuring 150 pixels keeps ceil(96 × 10 ÷ 150) = 7 characters.
  if (run.Width < measured) run.Text = ClipText(Text, run.Width, measured);
  run.X = X * PixelsPerInch;
  run.Y = Y * PixelsPerInch;
  return run;
}

void TLxRenderTextGrid::GraphicOperation() {
  // Graphics on pages outside the filter leave the pending text alone.
  if (CurrentPageInRange() && TextPending()) FlushText();
}

void TLxRenderTextGrid::Arc(double, double, double, double, double, double, double, double) {
  GraphicOperation();
}

void TLxRenderTextGrid::Chord(double, double, double, double, double, double, double, double) {
  GraphicOperation();
}

void TLxRenderTextGrid::Ellipse(double, double, double, double) {
  GraphicOperation();
}

void TLxRenderTextGrid::LineTo(double, double) {
  GraphicOperation();
}

void TLxRenderTextGrid::Pie(double, double, double, double, double, double, double, double) {
  GraphicOperation();
}

void TLxRenderTextGrid::PrintBitmapRect(TBitmap*, double, double, double, double) {
  GraphicOperation();
}

void TLxRenderTextGrid::PrintBitmap(TBitmap*, double, double, double, double) {
  GraphicOperation();
}

void TLxRenderTextGrid::StretchDraw(const TRect&, TGraphic*) {
  GraphicOperation();
}

void TLxRenderTextGrid::Draw(TGraphic*, double, double) {
  GraphicOperation();
}

void TLxRenderTextGrid::Rectangle(double, double, double, double) {
  GraphicOperation();
}

void TLxRenderTextGrid::FillRect(const TRect&) {
  GraphicOperation();
}

void TLxRenderTextGrid::RoundRect(double, double, double, double, double, double) {
  GraphicOperation();
}

}  // namespace pagepress
