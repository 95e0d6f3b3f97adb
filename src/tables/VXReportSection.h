#pragma once
// TReportSection: a rectangular region of the page placed relative to the page, the margins or
// the current line, with a minimum height that must be available (a new page starts when it
// is not). Shells and table printers apply one before they print a part of their layout.
// All distances are in the engine's current units.
#include "platform/Object.h"

namespace pagepress {

class TBaseReport;

// dmPage: from the page edge; dmMargin: from the margin; dmSpecial: relative — the top from
// the current line, the right edge as a width, the bottom as a height.
enum TDistMethod { dmPage, dmMargin, dmSpecial };
// hmUnits: MinHeight in units; hmLines: MinHeight in lines.
enum THeightMethod { hmUnits, hmLines };

class TReportSection : public TPersistent {
public:
  std::string ClassName() const override { return "TReportSection"; }
  // Copies every value of another section.
  void Assign(TPersistent* Source) override;

  double Left() const { return FLeft; }
  double Right() const { return FRight; }
  double Top() const { return FTop; }
  double Bottom() const { return FBottom; }
  double MinHeight() const { return FMinHeight; }
  // A negative distance measured from the page edge (or a negative width or height) is
  // stored as 0; so is a negative MinHeight.
  void SetLeft(double Value);
  void SetRight(double Value);
  void SetTop(double Value);
  void SetBottom(double Value);
  void SetMinHeight(double Value);
  TDistMethod LeftMethod() const { return FLeftMethod; }
  TDistMethod RightMethod() const { return FRightMethod; }
  TDistMethod TopMethod() const { return FTopMethod; }
  TDistMethod BottomMethod() const { return FBottomMethod; }
  // dmSpecial is not a left edge: setting it changes nothing.
  void SetLeftMethod(TDistMethod Value);
  void SetRightMethod(TDistMethod Value);
  void SetTopMethod(TDistMethod Value);
  void SetBottomMethod(TDistMethod Value);
  THeightMethod HeightMethod() const { return FHeightMethod; }
  void SetHeightMethod(THeightMethod Value) { FHeightMethod = Value; }
  // A disabled section is never applied.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  // The saved tab set (1..10) and saved font (1..10) to restore; 0 for none. Other values
  // are ignored.
  int TabIndex() const { return FTabIndex; }
  void SetTabIndex(int Value);
  int FontIndex() const { return FFontIndex; }
  void SetFontIndex(int Value);

  // Sets the engine's section from the four distances, in the order left, right, top,
  // bottom (so the relative right and bottom use the edges just set).
  void ApplyEdges(TBaseReport* Engine) const;
  // Restores font and tabs, sets the section, moves the cursor to its first line and
  // checks the minimum height; true when that started a new page.
  bool Apply(TBaseReport* Engine) const;

private:
  static double Checked(double Value, bool NonNegative) { return NonNegative && Value < 0 ? 0 : Value; }

  double FLeft = 0;
  double FRight = 0;
  double FTop = 0;
  double FBottom = 0;
  double FMinHeight = 0;
  TDistMethod FLeftMethod = dmMargin;
  TDistMethod FRightMethod = dmMargin;
  TDistMethod FTopMethod = dmSpecial;
  TDistMethod FBottomMethod = dmMargin;
  THeightMethod FHeightMethod = hmLines;
  bool FEnabled = true;
  int FTabIndex = 0;
  int FFontIndex = 0;
};

}  // namespace pagepress
