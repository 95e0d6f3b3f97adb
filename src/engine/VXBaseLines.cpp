// TBaseReport: the cursor, line metrics, lines and columns.
#include <cmath>
#include <numbers>

#include "engine/VXBase.h"

namespace pagepress {

// Outside printing the metrics are left untouched. Otherwise the ascent and descent always come
// from the font record, and the line height is recomputed for the lines-per-inch and font methods
// only; lhmUser keeps whatever SetLineHeight stored.
void TBaseReport::UpdateLineMetrics() {
  if (!FPrinting) return;
  // A changed font is measured first, so that the line takes its real ascent and descent.
  RefreshFontMetrics();
  FLineAscent = FFont.Ascent;
  FLineDescent = FFont.Descent;
  switch (FLineHeightMethod) {
    case lhmLinesPerInch:
      FLineHeight = 1.0 / FLinesPerInch;
      break;
    // For example, a 12 point font gives 12 / 60 = 0.2 inch.
    case lhmFont:
      FLineHeight = FFont.Size / 60.0;  // 1.2 times the font size, in inches
      break;
    case lhmUser:
      break;
  }
}

void TBaseReport::AfterNewLine() {}

// The metrics are brought up to date first, so that later line positioning uses the current font's
// descent.
void TBaseReport::SetYPos(double Value) {
  UpdateLineMetrics();
  FYPos = YUnitsToInch(Value);
}

void TBaseReport::SetLineTop(double Y) {
  UpdateLineMetrics();
  // FYPos is the baseline, so the bottom of the line is FYPos + FLineDescent. For example, top
  // 1.0, height 0.2 and descent 0.05 give a baseline at 1.15.
  FYPos = YUnitsToInch(Y) + FLineHeight - FLineDescent;
}

void TBaseReport::SetLineMiddle(double Y) {
  UpdateLineMetrics();
  FYPos = YUnitsToInch(Y) + FLineHeight / 2.0 - FLineDescent;
}

void TBaseReport::SetLineBottom(double Y) {
  UpdateLineMetrics();
  FYPos = YUnitsToInch(Y) - FLineDescent;
}

void TBaseReport::SetLineHeight(double Value) {
  // A height of 0 or less would divide LinesLeft by zero: keep the current height.
  if (Value <= 0) return;
  // Switching to lhmUser stops UpdateLineMetrics from overwriting this height.
  FLineHeightMethod = lhmUser;
  FLineHeight = YUnitsToInch(Value);
}

void TBaseReport::SetLineHeightMethod(TLineHeightMethod Value) {
  // Nothing is recomputed here; the method takes effect at the next UpdateLineMetrics.
  FLineHeightMethod = Value;
}

void TBaseReport::SetLinesPerInch(int Value) {
  // A count of 0 or less would make 1.0 / FLinesPerInch divide by zero.
  if (Value <= 0) return;
  FLinesPerInch = Value;
  UpdateLineMetrics();
}

void TBaseReport::AdjustLine() {
  if (!FPrinting) return;
  // The top of the line as the old metrics place it stays where it is.
  SetLineTop(LineTop());
}

void TBaseReport::CarriageReturn() {
  // Only X moves. The tab walk is reset by NextLineOrColumn, not here.
  FXPos = ColumnLeftInch();
}

void TBaseReport::LineFeed() {
  UpdateLineMetrics();
  ++FLineNum;
  // The step uses the height of the font current at the time of the feed.
  FYPos += FLineHeight;
}

void TBaseReport::SetLineNum(int Value) {
  FLineNum = Value;
  UpdateLineMetrics();
  ResetTabs();
  FXPos = ColumnLeftInch();
  // Line N's bottom lies N line heights below the section top.
  FYPos = Value * FLineHeight + FSectionTop - FLineDescent;
}

void TBaseReport::SetColumnNum(int Value) {
  FColumnNum = Value;
  // Value is not range-checked here.
  FXPos = ColumnLeft(Value);
  ResetTabs();
}

void TBaseReport::Home() {
  // The column is set first, so that SetLineNum's ColumnLeftInch already sees column 1.
  SetColumnNum(1);
  SetLineNum(1);
}

void TBaseReport::GotoFooter() {
  UpdateLineMetrics();
  FXPos = ColumnLeftInch();
  // The bottom of the line lands exactly on the section bottom.
  FYPos = FSectionBottom - FLineDescent;
}

void TBaseReport::NewLine() {
  // AfterNewLine does nothing in this class.
  NextLineOrColumn();
  AfterNewLine();
}

void TBaseReport::NextLineOrColumn() {
  if (FColumnNum >= FColumns || LinesLeft() > 1) {
    CarriageReturn();
    LineFeed();
  } else {
    SetLineNum(1);
    SetColumnNum(FColumnNum + 1);
    DoNewColumn();
  }
  ResetTabs();
  // The engine never starts a page by itself; reports react to OnEndOfSection.
  if (!(FSectionBottom > FYPos + FLineDescent)) DoEndOfSection();
}

int TBaseReport::LinesLeft() const {
  const double lineBottom = FYPos + FLineDescent;
  if (lineBottom > FSectionBottom) return 0;
  // This counts the current line plus whole heights below it. For example, section bottom 10,
  // baseline 9.45 and descent 0.05 give (10 - 9.5) / 0.2 = 2.5, truncated to 2, plus 1 = 3.
  return static_cast<int>(std::trunc((FSectionBottom - lineBottom) / FLineHeight)) + 1;
}

int TBaseReport::PageLinesLeft() const {
  const double lineBottom = FYPos + FLineDescent;
  if (lineBottom > FSectionBottom && FColumnNum >= FColumns) return 0;
  int lines = LinesLeft();
  if (FColumnNum < FColumns) {
    // Each column to the right adds a full column of lines, even when the current column has
    // overflowed.
    lines +=
        (FColumns - FColumnNum) * static_cast<int>(std::trunc((FSectionBottom - FSectionTop) / FLineHeight));
  }
  return lines;
}

void TBaseReport::AdvanceCursor(double D) {
  // FScaleX and FZoomPercent are percentages, so at 100 and 100 the factor is 1.
  const double dx = XUnitsToInch(D) * 10000.0 / (FScaleX * FZoomPercent);
  if (FFont.Rotation == 0) {
    FXPos += dx;
    return;
  }
  const double radians = FFont.Rotation * std::numbers::pi / 180.0;
  FXPos += dx * std::cos(radians);
  // A positive angle moves the cursor up the page, because Y grows downward.
  FYPos -= YUnitsToInch(D) * 10000.0 / (FScaleY * FZoomPercent) * std::sin(radians);
}

bool TBaseReport::PushPos() {
  // The stack has no limit, so the method always succeeds.
  FPosStack.emplace_back(FXPos, FYPos);
  return true;
}

bool TBaseReport::PopPos() {
  if (FPosStack.empty()) return false;
  FXPos = FPosStack.back().first;
  FYPos = FPosStack.back().second;
  FPosStack.pop_back();
  return true;
}

bool TBaseReport::SavePos(int Index) {
  if (Index < 1 || Index > 10) return false;
  FPosSlots[Index - 1] = {FXPos, FYPos};
  return true;
}

// Slots are numbered 1 to 10; a slot is restored whatever it holds.
bool TBaseReport::RestorePos(int Index) {
  if (Index < 1 || Index > 10) return false;
  FXPos = FPosSlots[Index - 1].first;
  FYPos = FPosSlots[Index - 1].second;
  return true;
}

void TBaseReport::SetColumns(int Count, double Between) {
  if (Count <= 0) Count = 1;
  FColumnBetween = XUnitsToInch(Between);
  // The width includes one gap, so Count columns with Count - 1 gaps fill the section. For
  // example, a 7.5 inch section with a 0.5 gap and 2 columns gives 4.0 each.
  FColumnWidth = (FSectionRight - FSectionLeft + FColumnBetween) / Count;
  FColumns = Count;
  SetColumnNum(1);
  DoNewColumn();
}

void TBaseReport::ClearColumns() {
  // Unlike SetColumns, this does not call DoNewColumn.
  FColumnWidth = FSectionRight - FSectionLeft;
  FColumnBetween = 0;
  FColumns = 1;
  SetColumnNum(1);
}

}  // namespace pagepress
