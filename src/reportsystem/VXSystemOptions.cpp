// The report system's option records and how each is applied to an engine.
#include "reportsystem/VXSystemOptions.h"

#include <algorithm>

#include "engine/VXBase.h"
#include "engine/VXDevice.h"
#include "platform/Pen.h"
#include "platform/StringList.h"
#include "stream/VXFPreview.h"
#include "stream/VXFPrint.h"
#include "stream/VXFiler.h"

namespace pagepress {

namespace {

// Status lines are copied; nullptr empties them.
void CopyLines(TStringList& Target, TStrings* Source) {
  // Assigning the list to itself is skipped, so its lines stay as they are.
  if (Source == &Target) return;
  // A null source empties the list, so SetStatusText(nullptr) clears the status lines.
  if (Source == nullptr) {
    Target.Clear();
  } else {
    Target.Assign(Source);
  }
}

}  // namespace

// ===== TSystemPrinter =====

TSystemPrinter::TSystemPrinter()
    : FStatusFormat(Trans("Printing page %p")),
      FStatusText(std::make_unique<TStringList>()),
      FTitle(Trans("PagePress Report")),
      FDuplex(GlobalDevice()->GetDuplex()) {}

// The destructor is defined here, where TStringList is complete, so the unique_ptr can delete the
// owned list.
TSystemPrinter::~TSystemPrinter() = default;

TStrings* TSystemPrinter::StatusText() const {
  // The record keeps ownership; edits made through the returned pointer change the record's own
  // lines.
  return FStatusText.get();
}

void TSystemPrinter::SetStatusText(TStrings* Value) {
  CopyLines(*FStatusText, Value);
}

void TSystemPrinter::SetTabShade(int Value) {
  // For example, 150 becomes 100 and -5 becomes 0.
  FTabShade = std::clamp(Value, 0, 100);
}

void TSystemPrinter::SetUnits(TPrintUnits Value) {
  FUnits = Value;
  // For unUser the previous factor is kept, because a user unit has no fixed factor to look up.
  if (Value != unUser) FUnitsFactor = UnitsFactorOf(Value);
}

void TSystemPrinter::SetUnitsFactor(double Value) {
  // A zero or negative factor changes nothing. Because the unit is derived from the factor, the
  // unit and the factor stay in step whichever setter runs last.
  if (Value <= 0) return;
  FUnitsFactor = Value;
  FUnits = UnitsOfFactor(Value);
}

void TSystemPrinter::ApplyTo(TBaseReport* Engine) const {
  Engine->SetCopies(FCopies);
  Engine->SetFirstPage(FFirstPage);
  Engine->SetLastPage(FLastPage);
  Engine->SetLineHeightMethod(FLineHeightMethod);
  Engine->SetLinesPerInch(FLinesPerInch);
  // The unit first: the margins are given in it.
  Engine->SetUnits(FUnits);
  // Only a user unit sends its factor, which mirrors the record's SetUnits, where named units
  // derive theirs.
  if (FUnits == unUser) Engine->SetUnitsFactor(FUnitsFactor);
  Engine->SetMarginBottom(FMarginBottom);
  Engine->SetMarginLeft(FMarginLeft);
  Engine->SetMarginRight(FMarginRight);
  Engine->SetMarginTop(FMarginTop);
  Engine->SetOrientation(FOrientation);
  Engine->SetScaleX(FScaleX);
  Engine->SetScaleY(FScaleY);
  Engine->SetStatusFormat(FStatusFormat);
  Engine->SetStatusText(FStatusText.get());
  Engine->SetTabShade(FTabShade);
  Engine->SetTextBKMode(FTextBKMode);
  Engine->SetTitle(FTitle);
  // Without printers, every setting above is still applied; only collation and duplex are left
  // out.
  if (Engine->NoPrinters()) return;
  Engine->SetCollate(FCollate);
  Engine->SetDuplex(FDuplex);
}

// ===== TSystemPreview =====

TSystemPreview::TSystemPreview() : FGridPen(std::make_unique<TPen>()) {}

TSystemPreview::~TSystemPreview() = default;

void TSystemPreview::SetGridPen(TPen* Value) {
  // Only the pen's properties are copied into the owned pen, so Value stays the caller's.
  FGridPen->Assign(Value);
}

void TSystemPreview::SetMonochrome(bool Value) {
  // Only switching monochrome on is checked against the current shadow depth; switching it off is
  // never refused.
  if (Value && !MonochromeAllowed(FShadowDepth)) return;
  FMonochrome = Value;
}

void TSystemPreview::SetShadowDepth(int Value) {
  // The new depth is checked against the current monochrome flag; a refused depth leaves the old
  // one in place.
  if (!ShadowAllowed(FMonochrome, Value)) return;
  FShadowDepth = Value;
}

void TSystemPreview::SetZoomFactor(double Value) {
  // For example, 5 becomes 10 and 250 becomes 200.
  FZoomFactor = std::clamp(Value, 10.0, 200.0);
}

void TSystemPreview::ApplyTo(TFilePreview* Preview) const {
  Preview->SetGridHoriz(FGridHoriz);
  Preview->SetGridPen(FGridPen.get());
  Preview->SetGridVert(FGridVert);
  Preview->SetMarginMethod(FMarginMethod);
  Preview->SetMarginPercent(FMarginPercent);
  // The record never holds both; going through colour first means the engine's own
  // settings cannot refuse the pair.
  Preview->SetMonochrome(false);
  Preview->SetShadowDepth(FShadowDepth);
  Preview->SetMonochrome(FMonochrome);
  Preview->SetPageInc(FPageInc);
  Preview->SetRulerType(FRulerType);
  Preview->SetZoomFactor(FZoomFactor);
  Preview->SetZoomInc(FZoomInc);
}

// ===== TSystemFiler =====

TSystemFiler::TSystemFiler()
    : FStatusFormat(Trans("Generating page %p")), FStatusText(std::make_unique<TStringList>()) {}

TSystemFiler::~TSystemFiler() = default;

TStrings* TSystemFiler::StatusText() const {
  return FStatusText.get();
}

void TSystemFiler::SetStatusText(TStrings* Value) {
  CopyLines(*FStatusText, Value);
}

void TSystemFiler::ApplyTo(TBaseReport* Engine) const {
  Engine->SetIgnoreFormatCodes(FIgnoreFormatCodes);
  // The type test picks what is copied. The file engine receives every stream setting, along with
  // its own status format and lines.
  if (auto* filer = dynamic_cast<TReportFiler*>(Engine)) {
    filer->SetAccuracyMethod(FAccuracyMethod);
    filer->SetFileName(FFileName);
    filer->SetStatusFormat(FStatusFormat);
    filer->SetStatusText(FStatusText.get());
    filer->SetStreamMode(EngineStreamMode());
    filer->SetStream(FStream);
  } else if (auto* replay = dynamic_cast<TFilePrinter*>(Engine)) {
    replay->SetFileName(FFileName);
    replay->SetStreamMode(EngineStreamMode());
    // A replay engine keeps its own stream when the record holds none, whereas the file engine is
    // always handed FStream, even when it is null.
    if (FStream != nullptr) replay->SetStream(FStream);
  }
}

}  // namespace pagepress
