/*
 * Connects a section to its table printer and runs its four event hooks. The printer's
 * AttachSection is called when a parent is set and again when a type is set under a parent, and
 * DetachSection runs before the parent changes.
 */
#include "tables/VXTableSection.h"

#include "tables/VXTablePrinter.h"

namespace pagepress {

TTableSection::TTableSection(TComponent* AOwner) : TTableItem(AOwner) {}

TTableSection::~TTableSection() {
  // Leaves through SetParent, so DetachSection runs before the section is gone.
  SetParent(nullptr);
}

void TTableSection::SetSectionType(TSectionType Value) {
  // A section's place is given once.
  if (FSectionType != stNone || Value == stNone) return;
  FSectionType = Value;
  if (Parent() != nullptr) Parent()->AttachSection(this);
}

void TTableSection::SetParent(TTablePrinter* Printer) {
  if (Parent() == Printer) return;
  if (Parent() != nullptr) Parent()->DetachSection(this);
  TTableItem::SetParent(Printer);
  if (Printer != nullptr) Printer->AttachSection(this);
}

void TTableSection::DoBefore() {
  if (OnBefore) OnBefore(this);
}

void TTableSection::DoSetup() {
  if (OnSetup) OnSetup(this);
}

void TTableSection::DoPrint() {
  if (OnPrint) OnPrint(this);
}

void TTableSection::DoAfter() {
  if (OnAfter) OnAfter(this);
}

}  // namespace pagepress
