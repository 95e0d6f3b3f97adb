// TTablePrinter: columns and sections, the row source, and the run of a whole table with its
// sections and page hooks. The row engine (laying out and printing one row) is in
// VXTableRow.cpp.
#include "tables/VXTablePrinter.h"

#include <algorithm>

#include "engine/VXBase.h"
#include "platform/Canvas.h"
#include "tables/VXFinally.h"

namespace pagepress {

namespace {

// Heading sections printed again at the top of every new page.
constexpr TSectionType HeadingSections[] = {stReportHeader, stBodyHeader, stGroupHeader};

}  // namespace

TTablePrinter::TTablePrinter(TComponent* AOwner)
    : TBaseShell(AOwner), FFont(NewTableFont()), FPen(std::make_unique<TPen>()) {
  FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TTablePrinter::~TTablePrinter() {
  // Clearing the detail first drops its free notification, so a destroyed detail no longer reports
  // back to this printer.
  SetDetailTablePrinter(nullptr);
  // Columns from the last to the first, then the sections; each detaches itself as it goes.
  while (!FColumns.empty()) {
    // The temporary unique_ptr deletes the last column, and nothing here pops it, so the loop ends
    // only because the column's own detach shrinks FColumns.
    std::unique_ptr<TTableColumn> doomed(FColumns.back());
  }
  while (!FSectionItems.empty()) {
    std::unique_ptr<TTableSection> doomed(FSectionItems.back());
  }
}

void TTablePrinter::SetDetailTablePrinter(TBaseShell* Value) {
  // Self and the current detail are ignored; self as its own detail would make every chain walk
  // revisit this printer.
  if (Value == this || Value == FDetailTablePrinter) return;
  if (FDetailTablePrinter != nullptr) RemoveFreeNotification(FDetailTablePrinter);
  FDetailTablePrinter = Value;
  // Registering for free notification lets Notification clear FDetailTablePrinter when that
  // component is destroyed.
  if (FDetailTablePrinter != nullptr) FreeNotification(FDetailTablePrinter);
}

void TTablePrinter::Notification(TComponent* AComponent, TOperation Operation) {
  TBaseShell::Notification(AComponent, Operation);
  // Only removals matter: a destroyed detail or master must not be left as a dangling pointer.
  if (Operation != opRemove) return;
  if (AComponent == FDetailTablePrinter) FDetailTablePrinter = nullptr;
  if (AComponent == FMasterPrinter) FMasterPrinter = nullptr;
}

// ===== Columns and sections =====

TTableColumn* TTablePrinter::Column(int Index) const {
  // Indexes run from 1 to ColumnCount: with three columns, Column(1) is FColumns[0] and Column(0)
  // or Column(4) throws.
  if (Index < 1 || Index > ColumnCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FColumns[static_cast<size_t>(Index - 1)];
}

TTableSection* TTablePrinter::SectionOf(TSectionType Type) const {
  // FSections holds one slot per type below stNone, so stNone or anything out of that range is
  // refused rather than read past the array.
  if (Type < stReportHeader || Type >= stNone) return nullptr;
  return FSections[Type];
}

void TTablePrinter::AttachColumn(TTableColumn* Column) {
  // A second attach of the same column is ignored, so no column prints twice.
  if (std::find(FColumns.begin(), FColumns.end(), Column) == FColumns.end()) FColumns.push_back(Column);
}

void TTablePrinter::DetachColumn(TTableColumn* Column) {
  std::erase(FColumns, Column);
}

void TTablePrinter::AttachSection(TTableSection* Section) {
  if (std::find(FSectionItems.begin(), FSectionItems.end(), Section) == FSectionItems.end())
    FSectionItems.push_back(Section);
  // A section of type stNone stays in FSectionItems without a slot; a later section of the same
  // type takes over the slot while the earlier one stays in the list.
  if (Section->SectionType() != stNone) FSections[Section->SectionType()] = Section;
}

void TTablePrinter::DetachSection(TTableSection* Section) {
  std::erase(FSectionItems, Section);
  // Every slot holding this section is emptied, so SectionOf never returns a detached section.
  for (TTableSection*& slot : FSections) {
    if (slot == Section) slot = nullptr;
  }
}

void TTablePrinter::FontChanged() {
  // Runs from the font's OnChange handler set in the constructor, so editing the table font
  // reaches every column and section.
  for (TTableColumn* column : FColumns) column->CopyParentFont();
  for (TTableSection* section : FSectionItems) section->CopyParentFont();
}

TComponent* TTablePrinter::ItemOwner() {
  // Without an owner the printer itself owns the items it creates.
  return Owner() != nullptr ? Owner() : this;
}

std::string TTablePrinter::ItemName(const std::string& Description) const {
  return Name() + NamePart(Description);
}

TTableColumn* TTablePrinter::CreateColumn(const std::string& Description) {
  // Nothing here deletes the column; its owner component does, or the printer's destructor if it
  // is still attached.
  auto* column = new TTableColumn(ItemOwner());  // owned by ItemOwner()
  column->SetDescription(Description);
  column->SetName(ItemName(Description));
  column->SetParent(this);
  return column;
}

TTableSection* TTablePrinter::CreateSection(const std::string& Description, TSectionType SectionType) {
  auto* section = new TTableSection(ItemOwner());  // owned by ItemOwner()
  section->SetDescription(Description);
  section->SetName(ItemName(Description));
  section->SetParent(this);
  section->SetSectionType(SectionType);
  return section;
}

// ===== Row source =====

void TTablePrinter::DoInitTable(bool& Valid) {
  // With no handler Valid is returned as the caller set it.
  if (OnInitTable) OnInitTable(this, Valid);
}

void TTablePrinter::DoInitMaster(bool& Valid) {
  if (OnInitMaster) OnInitMaster(this, Valid);
}

void TTablePrinter::DoValidateRow(bool& Valid) {
  if (OnValidateRow) OnValidateRow(this, Valid);
}

void TTablePrinter::DoGetNextRow(bool& Valid) {
  if (OnGetNextRow) OnGetNextRow(this, Valid);
}

void TTablePrinter::InitMaster(bool& Valid, TTablePrinter* Master) {
  // A null Master keeps the previous MasterPrinter.
  if (Master != nullptr) FMasterPrinter = Master;
  DoInitMaster(Valid);
  for (TTableColumn* column : FColumns) {
    // Only a column without its own OnInitMaster handler has its sub total reset to 0;
    // DoInitMaster runs for every column.
    if (!column->OnInitMaster) column->SetSubTotal(0);
    column->DoInitMaster();
  }
}

void TTablePrinter::InitTable(bool& Valid) {
  DoInitTable(Valid);
}

void TTablePrinter::ValidateRow(bool& Valid) {
  DoValidateRow(Valid);
}

void TTablePrinter::GetNextRow(bool& Valid) {
  DoGetNextRow(Valid);
}

// ===== The table run =====

TTablePrinter* TTablePrinter::DetailPrinter() const {
  if (FDetailTablePrinter == nullptr) return nullptr;
  auto* detail = dynamic_cast<TTablePrinter*>(FDetailTablePrinter);
  // A detail that is not a TTablePrinter is an error here, not silently skipped.
  if (detail == nullptr) throw EInvalidCast(Trans("Invalid class typecast"));
  return detail;
}

std::vector<TTablePrinter*> TTablePrinter::PrinterChain() {
  std::vector<TTablePrinter*> chain{this};
  for (TTablePrinter* detail = DetailPrinter(); detail != nullptr; detail = detail->DetailPrinter()) {
    // A cycle stops the walk: with A detailing B and B detailing A, the chain is [A, B].
    if (std::find(chain.begin(), chain.end(), detail) != chain.end()) break;
    chain.push_back(detail);
  }
  return chain;
}

void TTablePrinter::Execute(TBaseReport* Report) {
  // When no engine can be bound, nothing prints and there is nothing to clean up.
  if (!BindEngine(Report)) return;
  TBaseReport* engine = this->Report();
  // Records whether the hooks were added, so the cleanup removes only hooks that exist even if an
  // earlier step throws.
  bool hooked = false;
  WithFinally(
      [&] {
        // Every printer of the chain is checked before anything prints.
        for (TTablePrinter* printer : PrinterChain()) {
          for (TTableColumn* column : printer->FColumns) column->ResetTotals();
        }
        // The table starts on the current line.
        engine->AssignFont(FFont.get());
        engine->AdjustLine();
        engine->SetSectionTop(engine->LineTop());
        engine->Home();
        // Hook 0 fires at page start and hook 1 at page end; this printer is passed as the owner
        // both hooks cast back.
        engine->AddPageHook(0, PageStartHook, this);
        engine->AddPageHook(1, PageEndHook, this);
        hooked = true;
        PrintSection(stReportHeader);
        PrintSection(stPageHeader);
        {
          // One scratch layout serves the master and every detail down the chain, reused row after
          // row.
          TTableRowLayout scratch;
          PrintBody(scratch);
        }
        PrintSection(stPageFooter);
        PrintSection(stReportFooter);
      },
      [&] {
        // This cleanup runs whether or not the body threw.
        if (hooked) {
          engine->RemovePageHook(0, PageStartHook, this);
          engine->RemovePageHook(1, PageEndHook, this);
        }
        // The details were bound to this engine while the body printed; they let go of it
        // with the master, so that nothing converts through an engine that may be gone.
        std::vector<TTablePrinter*> details;
        // Unlike DetailPrinter this walk never throws: it stops at the first detail that is not a
        // TTablePrinter, at this printer, or at a repeat.
        for (TBaseShell* shell = FDetailTablePrinter; shell != nullptr;) {
          auto* detail = dynamic_cast<TTablePrinter*>(shell);
          if (detail == nullptr || detail == this ||
              std::find(details.begin(), details.end(), detail) != details.end())
            break;
          details.push_back(detail);
          shell = detail->FDetailTablePrinter;
        }
        for (TTablePrinter* detail : details) {
          detail->SetReport(nullptr);
          detail->FMasterPrinter = nullptr;
        }
        SetReport(nullptr);
      });
}

void TTablePrinter::PageStartHook(TObject* Owner, TBaseReport* /*Report*/) {
  // The cast holds because Execute registered the hooks with this printer as the owner.
  static_cast<TTablePrinter*>(Owner)->PageStarted();
}

void TTablePrinter::PageEndHook(TObject* Owner, TBaseReport* /*Report*/) {
  static_cast<TTablePrinter*>(Owner)->PageEnded();
}

void TTablePrinter::PageStarted() {
  if (SectionOf(stPageHeader) != nullptr) {
    Report()->PushPos();
    PrintSection(stPageHeader);
    Report()->PopPos();
  }
  for (TTableColumn* column : FColumns) {
    // Page totals restart at 0 unless the column handles OnInitPage itself.
    if (!column->OnInitPage) column->SetPageTotal(0);
    column->DoInitPage();
  }
}

void TTablePrinter::PageEnded() {
  if (SectionOf(stPageFooter) == nullptr) return;
  Report()->PushPos();
  PrintSection(stPageFooter);
  Report()->PopPos();
}

void TTablePrinter::PrintBody(TTableRowLayout& Scratch) {
  if (FPrintingBody) return;  // a detail chain that leads back here
  FPrintingBody = true;
  WithFinally(
      [&] {
        // The inner cleanup prints the body footer even if a row throws; the outer one always
        // clears FPrintingBody.
        WithFinally(
            [&] {
              PrintSection(stBodyHeader);
              // A plain table printer without row events prints no rows.
              bool valid = OnInitTable || OnValidateRow || OnGetNextRow;
              InitTable(valid);
              // A row that fails ValidateRow is skipped, not the end of the table: GetNextRow
              // still runs, and only it or InitTable ends the loop.
              while (valid) {
                ValidateRow(valid);
                if (valid) {
                  PrintSection(stGroupHeader);
                  LayoutRow(Scratch, nullptr, otText);
                  // The row was laid out first; it is then given the whole rest of the page, and
                  // PrintRow breaks the page where it must.
                  SectionToPageBottom();
                  PrintRow(Scratch, nullptr, otText);
                  if (TTablePrinter* detail = DetailPrinter()) {
                    // Each detail prints through the master's engine, which Execute releases at
                    // the end.
                    detail->SetReport(Report());
                    // Starting true means a detail without an OnInitMaster handler prints under
                    // every row.
                    bool detailValid = true;
                    detail->InitMaster(detailValid, this);
                    if (detailValid) detail->PrintBody(Scratch);
                  }
                  PrintSection(stGroupFooter);
                }
                GetNextRow(valid);
              }
            },
            [&] { PrintSection(stBodyFooter); });
      },
      [&] { FPrintingBody = false; });
}

void TTablePrinter::SectionToPageBottom() {
  TBaseReport* engine = Report();
  engine->SetSectionTop(engine->LineTop());
  engine->SetSectionBottom(engine->PageHeight() - engine->MarginBottom());
}

void TTablePrinter::PrintSection(TSectionType Type) {
  TTableSection* section = SectionOf(Type);
  if (section == nullptr) return;
  TBaseReport* engine = Report();
  TReportSection* region = section->Section();
  const bool text = section->OutputType() == otText;
  section->DoBefore();
  // Only a section whose TopMethod is dmSpecial moves the cursor; every other section restores it
  // afterward.
  const bool keepCursor = region->TopMethod() != dmSpecial;
  if (keepCursor) engine->PushPos();
  if (text) {
    engine->AssignFont(section->FontInUse());
    engine->AdjustLine();
    // A text section with no height gets one line, except page headers and footers, which fall
    // through to the single-line bottom below.
    if (region->MinHeight() == 0 && Type != stPageHeader && Type != stPageFooter) {
      region->SetMinHeight(1);
      region->SetHeightMethod(hmLines);
    }
    region->Apply(engine);
    const double top = engine->SectionTop();
    if (region->MinHeight() == 0) {
      engine->SetSectionBottom(top + engine->LineHeight());
    } else if (region->HeightMethod() == hmLines) {
      // In lines, MinHeight 3 with LineHeight 0.2 gives a bottom of top + 0.6; otherwise MinHeight
      // is taken in engine units.
      engine->SetSectionBottom(top + engine->LineHeight() * region->MinHeight());
    } else {
      engine->SetSectionBottom(top + region->MinHeight());
    }
    section->DoSetup();
  }
  // The bottom is taken before the handlers run, so the next line starts below the section
  // whatever OnPrint does.
  const double bottom = engine->SectionBottom();
  // An OnPrint handler replaces the default drawing; DoPrint still runs for every section.
  if (!section->OnPrint) {
    if (text) {
      DrawBox(section);
      const double top = engine->SectionTop();
      const double height = engine->SectionBottom() - top;
      switch (section->JustifyVert()) {
        case pjTop:
          engine->SetLineTop(top);
          break;
        case pjMiddle:
          engine->SetLineMiddle(top + height / 2);
          break;
        case pjBottom:
          engine->SetLineBottom(top + height);
          break;
      }
      const double left = engine->SectionLeft();
      const double width = engine->SectionRight() - left;
      const double margin = section->Margin();
      switch (section->Justify()) {
        case pjCenter:
          engine->PrintCenter(section->Text(), left + width / 2);
          break;
        case pjLeft:
          engine->PrintLeft(section->Text(), left + margin);
          break;
        case pjRight:
          engine->PrintRight(section->Text(), left + width - margin);
          break;
        case pjBlock:
          // Block text is inset by the margin on both sides: left 1, width 3 and margin 0.1 print
          // from 1.1 across 2.8.
          engine->PrintBlock(section->Text(), left + margin, width - 2 * margin);
          break;
      }
    } else {
      // A section whose output is not plain text prints as a row of cells through the column
      // layout.
      PrintSectionRow(section);
    }
  }
  section->DoPrint();
  if (text) engine->SetLineTop(bottom);
  if (keepCursor) engine->PopPos();
  section->DoAfter();
}

void TTablePrinter::PrintSectionRow(TTableSection* Section) {
  TTableRowLayout scratch;
  LayoutRow(scratch, Section, Section->OutputType());
  Section->Section()->Apply(Report());
  // A footer row always fits: the page is turning already.
  if (Section->SectionType() == stPageFooter) Report()->SetSectionBottom(999);
  PrintRow(scratch, Section, Section->OutputType());
}

void TTablePrinter::ReprintHeaders(bool IsHeading) {
  // The master reprints first, with IsHeading false, so outer headings always precede this
  // printer's own.
  if (FMasterPrinter != nullptr) FMasterPrinter->ReprintHeaders(false);
  // A headings row that breaks the page does not reprint this printer's headings, which would
  // repeat them.
  if (!FReprintHeader || IsHeading) return;
  for (const TSectionType type : HeadingSections) {
    TTableSection* section = SectionOf(type);
    // Only heading-type sections return; text sections print once.
    if (section != nullptr && section->OutputType() == otHeadings) PrintSection(type);
  }
}

void TTablePrinter::DrawBox(TTableItem* Item) {
  TBaseReport* engine = Report();
  const double left = engine->SectionLeft();
  const double top = engine->SectionTop();
  const double right = engine->SectionRight();
  const double bottom = engine->SectionBottom();
  TCanvas* canvas = engine->Canvas();
  if (Item->ShadePercent() != 0) {
    TBrush saved;
    saved.Assign(canvas->Brush());
    // Clearing the bitmap makes the fill a solid color.
    canvas->Brush()->SetBitmap(nullptr);
    canvas->Brush()->SetColor(ShadeToColor(Item->ShadeColor(), Item->ShadePercent()));
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Pen()->SetColor(clBlack);
    // A clear pen fills the rectangle without an outline; box lines are drawn below with the
    // item's pen.
    canvas->Pen()->SetStyle(psClear);
    const TBKMode mode = engine->TextBKMode();
    engine->SetTextBKMode(bkTransparent);
    engine->TabRectangle(left, top, right, bottom);
    engine->SetTextBKMode(mode);
    // The shade is the cell's own: whatever the report draws next keeps its brush.
    canvas->Brush()->Assign(&saved);
  }
  canvas->Pen()->Assign(Item->PenInUse());
  // BoxLines is a bit mask; each side is drawn on its own, going round left, bottom, right, then
  // top.
  const int lines = Item->BoxLines();
  if ((lines & blLeft) != 0) {
    engine->MoveTo(left, top);
    engine->LineTo(left, bottom);
  }
  if ((lines & blBottom) != 0) {
    engine->MoveTo(left, bottom);
    engine->LineTo(right, bottom);
  }
  if ((lines & blRight) != 0) {
    engine->MoveTo(right, bottom);
    engine->LineTo(right, top);
  }
  if ((lines & blTop) != 0) {
    engine->MoveTo(right, top);
    engine->LineTo(left, top);
  }
}

}  // namespace pagepress
