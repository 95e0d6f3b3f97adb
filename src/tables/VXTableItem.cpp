/*
 * Implements the formatting shared by table items: width and margin stored in inches and converted
 * through the parent printer's engine, a font and pen that either follow the printer or are the
 * item's own, and renaming by description. The OnChange handlers end following the parent as soon
 * as the item's own font or pen changes, except while FCopying marks a copy taken from the parent.
 */
#include "tables/VXTableItem.h"

#include <algorithm>
#include <cctype>

#include "engine/VXBase.h"
#include "platform/StringUtils.h"
#include "tables/VXTablePrinter.h"

namespace pagepress {

namespace {

// Sets a flag for a scope.
class TFlagScope {
public:
  // The old value is restored on exit rather than false, so a nested scope leaves an outer one in
  // force.
  explicit TFlagScope(bool& Flag) : FFlag(Flag), FOld(Flag) { Flag = true; }
  ~TFlagScope() { FFlag = FOld; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

private:
  bool& FFlag;
  bool FOld;
};

}  // namespace

std::string NamePart(const std::string& Text) {
  std::string part;
  for (const char c : Text) {
    // The cast to unsigned char keeps bytes above 127 valid arguments for std::isalnum.
    if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_') part += c;
  }
  return part;
}

std::unique_ptr<TFont> NewTableFont() {
  auto font = std::make_unique<TFont>();
  // The size is read before the resolution changes and set again after it, so the font keeps its
  // default point size at 72 pixels per inch.
  const int size = font->Size();
  font->SetPixelsPerInch(72);
  font->SetSize(size);
  return font;
}

TTableItem::TTableItem(TComponent* AOwner)
    : TVXBaseComponent(AOwner), FFont(NewTableFont()), FPen(std::make_unique<TPen>()) {
  FFont->OnChange = [this](TObject*) {
    if (!FCopying) FUseParentFont = false;
  };
  FPen->OnChange = [this](TObject*) {
    if (!FCopying) FUseParentPen = false;
  };
}

TTableItem::~TTableItem() {
  // Subclasses detach in their own destructors (the printer's lists hold the full type);
  // this catches an item of no subclass.
  if (FParent != nullptr) TTableItem::SetParent(nullptr);
}

void TTableItem::SetDescription(const std::string& Value) {
  const std::string oldPart = NamePart(FDescription);
  const std::string newPart = NamePart(Value);
  FDescription = Value;
  // Example: Name "Column1Price" with description "Price" changed to "Unit cost" becomes
  // "Column1Unitcost"; a Name not ending with the old part, or an empty part, leaves the Name as
  // it is.
  if (newPart.empty() || oldPart.empty() || oldPart == newPart) return;
  const std::string& name = Name();
  if (name.size() >= oldPart.size() &&
      name.compare(name.size() - oldPart.size(), oldPart.size(), oldPart) == 0)
    SetName(name.substr(0, name.size() - oldPart.size()) + newPart);
}

TBaseReport* TTableItem::BoundEngine() const {
  return FParent != nullptr ? FParent->Report() : nullptr;
}

double TTableItem::Width() const {
  TBaseReport* engine = BoundEngine();
  // Without a printer or engine the stored inches are returned unchanged.
  return engine != nullptr ? engine->XInchToUnits(FWidth) : FWidth;
}

void TTableItem::SetWidth(double Value) {
  TBaseReport* engine = BoundEngine();
  FWidth = engine != nullptr ? engine->XUnitsToInch(Value) : Value;
}

double TTableItem::Margin() const {
  TBaseReport* engine = BoundEngine();
  return engine != nullptr ? engine->XInchToUnits(FMargin) : FMargin;
}

void TTableItem::SetMargin(double Value) {
  TBaseReport* engine = BoundEngine();
  FMargin = engine != nullptr ? engine->XUnitsToInch(Value) : Value;
}

void TTableItem::SetShadePercent(int Value) {
  // E.g. 150 stores 100 and -5 stores 0.
  FShadePercent = static_cast<uint8_t>(std::clamp(Value, 0, 100));
}

void TTableItem::SetFont(TFont* Value) {
  FFont->Assign(Value);
  FUseParentFont = false;
}

void TTableItem::SetUseParentFont(bool Value) {
  FUseParentFont = Value;
  if (Value) CopyParentFont();
}

void TTableItem::SetPen(TPen* Value) {
  FPen->Assign(Value);
  FUseParentPen = false;
}

void TTableItem::SetUseParentPen(bool Value) {
  FUseParentPen = Value;
  if (Value && FParent != nullptr) {
    // FCopying keeps a change notice raised by the copy from clearing the flag just set.
    TFlagScope copying(FCopying);
    FPen->Assign(FParent->Pen());
  }
}

void TTableItem::CopyParentFont() {
  if (FParent == nullptr || !FUseParentFont) return;
  TFlagScope copying(FCopying);
  FFont->Assign(FParent->Font());
}

TFont* TTableItem::FontInUse() const {
  // With no parent the item's own font applies even while UseParentFont is set.
  return FUseParentFont && FParent != nullptr ? FParent->Font() : FFont.get();
}

TPen* TTableItem::PenInUse() const {
  return FUseParentPen && FParent != nullptr ? FParent->Pen() : FPen.get();
}

void TTableItem::SetParent(TTablePrinter* Printer) {
  FParent = Printer;
  // Only the font is copied here; the parent's pen is reached through PenInUse instead.
  CopyParentFont();
}

}  // namespace pagepress
