/*
 * Keeps a section's four edge distances and its minimum height, clamping a negative distance to 0
 * wherever its method makes it a distance from the page edge, a width or a height. Changing a
 * method checks the stored distance again under the new rule. Apply sets the engine's section and
 * cursor, and when the minimum height does not fit it starts a new page and sets the section again
 * there.
 */
#include "tables/VXReportSection.h"

#include "engine/VXBase.h"

namespace pagepress {

void TReportSection::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TReportSection*>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  FLeft = source->FLeft;
  FRight = source->FRight;
  FTop = source->FTop;
  FBottom = source->FBottom;
  FMinHeight = source->FMinHeight;
  FLeftMethod = source->FLeftMethod;
  FRightMethod = source->FRightMethod;
  FTopMethod = source->FTopMethod;
  FBottomMethod = source->FBottomMethod;
  FHeightMethod = source->FHeightMethod;
  FEnabled = source->FEnabled;
  FTabIndex = source->FTabIndex;
  FFontIndex = source->FFontIndex;
}

void TReportSection::SetLeft(double Value) {
  // Only a left edge measured from the page is kept non-negative; a margin-relative left may be
  // negative.
  FLeft = Checked(Value, FLeftMethod == dmPage);
}

void TReportSection::SetRight(double Value) {
  // The right edge is clamped for dmPage and for dmSpecial, where it is a width, but may be
  // negative from the margin; e.g. -2 with dmSpecial stores 0.
  FRight = Checked(Value, FRightMethod != dmMargin);
}

void TReportSection::SetTop(double Value) {
  FTop = Checked(Value, FTopMethod == dmPage);
}

void TReportSection::SetBottom(double Value) {
  FBottom = Checked(Value, FBottomMethod != dmMargin);
}

void TReportSection::SetMinHeight(double Value) {
  FMinHeight = Checked(Value, true);
}

void TReportSection::SetLeftMethod(TDistMethod Value) {
  if (Value == dmSpecial) return;
  FLeftMethod = Value;
  // The stored left goes through SetLeft again so it meets the new method's rule: -0.5 kept under
  // dmMargin becomes 0 once the method is dmPage.
  SetLeft(FLeft);
}

void TReportSection::SetRightMethod(TDistMethod Value) {
  FRightMethod = Value;
  SetRight(FRight);
}

void TReportSection::SetTopMethod(TDistMethod Value) {
  FTopMethod = Value;
  SetTop(FTop);
}

void TReportSection::SetBottomMethod(TDistMethod Value) {
  FBottomMethod = Value;
  SetBottom(FBottom);
}

void TReportSection::SetTabIndex(int Value) {
  if (Value >= 0 && Value <= 10) FTabIndex = Value;
}

void TReportSection::SetFontIndex(int Value) {
  if (Value >= 0 && Value <= 10) FFontIndex = Value;
}

void TReportSection::ApplyEdges(TBaseReport* Engine) const {
  TBaseReport& e = *Engine;
  e.SetSectionLeft(FLeftMethod == dmPage ? FLeft : e.MarginLeft() + FLeft);
  switch (FRightMethod) {
    case dmPage:
      e.SetSectionRight(e.PageWidth() - FRight);
      break;
    case dmMargin:
      e.SetSectionRight(e.PageWidth() - (e.MarginRight() + FRight));
      break;
    case dmSpecial:
      // This uses the left edge set just above: a margin-relative left of 0.5 with MarginLeft 1
      // gives 1.5, and a width of 3 then gives a right edge of 4.5.
      e.SetSectionRight(e.SectionLeft() + FRight);
      break;
  }
  switch (FTopMethod) {
    case dmPage:
      e.SetSectionTop(FTop);
      break;
    case dmMargin:
      e.SetSectionTop(e.MarginTop() + FTop);
      break;
    case dmSpecial:
      e.SetSectionTop(e.LineTop() + FTop);
      break;
  }
  switch (FBottomMethod) {
    case dmPage:
      e.SetSectionBottom(e.PageHeight() - FBottom);
      break;
    case dmMargin:
      e.SetSectionBottom(e.PageHeight() - (e.MarginBottom() + FBottom));
      break;
    case dmSpecial:
      e.SetSectionBottom(e.SectionTop() + FBottom);
      break;
  }
}

bool TReportSection::Apply(TBaseReport* Engine) const {
  if (!FEnabled) return false;
  if (FFontIndex > 0) Engine->RestoreFont(FFontIndex);
  if (FTabIndex > 0) Engine->RestoreTabs(FTabIndex);
  Engine->AdjustLine();
  ApplyEdges(Engine);
  Engine->Home();
  // A MinHeight of 0 or less asks for no room, so the section stays on the current page.
  if (FMinHeight <= 0) return false;
  const bool room = FHeightMethod == hmLines ? Engine->LinesLeft() >= FMinHeight
                                             : Engine->SectionBottom() - Engine->SectionTop() >= FMinHeight;
  if (room) return false;
  Engine->NewPage();
  // The edges are set again on the new page, where a dmSpecial top takes the new current line; the
  // height is not checked a second time.
  ApplyEdges(Engine);
  Engine->Home();
  return true;
}

}  // namespace pagepress
