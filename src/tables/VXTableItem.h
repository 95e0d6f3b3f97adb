#pragma once
// TTableItem: the formatting that the columns and the sections of a table printer share —
// width and margin, shading, box lines, font and pen, justification, and what happens to text
// wider than its cell.
//
// Width and Margin are kept in inches. While the item's table printer prints (it is bound to
// an engine) they read and write in the engine's current units; at any other time in inches.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/VXDefine.h"
#include "platform/Font.h"
#include "platform/Pen.h"

namespace pagepress {

class TBaseReport;
class TTablePrinter;

// What happens to text wider than its cell.
enum TOverflowMethod {
  omTruncateWord,  // cut after the last whole word that fits, OverflowAppend added
  omTruncateChar,  // cut after the last character that fits, OverflowAppend added
  omReplace,       // replaced by OverflowReplace (one character: as many as fit)
  omWrap,          // wrapped onto as many lines as it needs
  omShrink,        // the font shrinks in 0.1-point steps down to MinFontSize, then it is cut
  omUser           // OnOverflow first, then wrapped
};
// The eight places a section fills; stNone until a section is given its place.
enum TSectionType {
  stReportHeader,
  stPageHeader,
  stBodyHeader,
  stGroupHeader,
  stGroupFooter,
  stBodyFooter,
  stPageFooter,
  stReportFooter,
  stNone
};
// What a row prints: text (a data row, or a section's line), column headings, or totals.
enum TOutputType { otText, otHeadings, otPageTotals, otSubTotals, otGrandTotals };

class TTableItem : public TVXBaseComponent {
public:
  explicit TTableItem(TComponent* AOwner = nullptr);
  ~TTableItem() override;
  std::string ClassName() const override { return "TTableItem"; }

  // ===== Properties =====
  // The display name. A new description also renames the item when its Name ends with the
  // old description (letters, digits and "_" only).
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value);
  // Cell width (1 inch at first); see the unit rule above.
  double Width() const;
  void SetWidth(double Value);
  TColor ShadeColor() const { return FShadeColor; }
  void SetShadeColor(TColor Value) { FShadeColor = Value; }
  // 0..100; larger values are stored as 100; 0 means no shading.
  uint8_t ShadePercent() const { return FShadePercent; }
  void SetShadePercent(int Value);
  // Horizontal inner margin on each side of the text (0.05 inch at first); unit rule above.
  double Margin() const;
  void SetMargin(double Value);
  // The margin in hundredths of an inch, always.
  double Margin100() const { return FMargin * 100.0; }
  void SetMargin100(double Value) { FMargin = Value / 100.0; }
  TOverflowMethod OverflowMethod() const { return FOverflowMethod; }
  void SetOverflowMethod(TOverflowMethod Value) { FOverflowMethod = Value; }
  // Report text: the replacement for omReplace ("*" at first), and what a truncated line
  // ends with (empty at first).
  const std::string& OverflowReplace() const { return FOverflowReplace; }
  void SetOverflowReplace(const std::string& Value) { FOverflowReplace = Value; }
  const std::string& OverflowAppend() const { return FOverflowAppend; }
  void SetOverflowAppend(const std::string& Value) { FOverflowAppend = Value; }
  // The smallest size omShrink goes down to (points).
  uint8_t MinFontSize() const { return FMinFontSize; }
  void SetMinFontSize(uint8_t Value) { FMinFontSize = Value; }
  // The item's own font. Assigning it, or changing it, ends UseParentFont.
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  // Use the table printer's font (set again, the printer's font is copied).
  bool UseParentFont() const { return FUseParentFont; }
  void SetUseParentFont(bool Value);
  // The item's own pen for box lines. Assigning it, or changing it, ends UseParentPen.
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value);
  bool UseParentPen() const { return FUseParentPen; }
  void SetUseParentPen(bool Value);
  // Horizontal placement of each line, vertical placement of the text in the cell.
  TPrintJustify Justify() const { return FJustify; }
  void SetJustify(TPrintJustify Value) { FJustify = Value; }
  TPrintJustifyVert JustifyVert() const { return FJustifyVert; }
  void SetJustifyVert(TPrintJustifyVert Value) { FJustifyVert = Value; }
  TBoxLines BoxLines() const { return FBoxLines; }
  void SetBoxLines(TBoxLines Value) { FBoxLines = Value; }

  // The table printer the item belongs to, or nullptr.
  TTablePrinter* Parent() const { return FParent; }
  // The font and pen that apply: the printer's when the item uses its parent's.
  TFont* FontInUse() const;
  TPen* PenInUse() const;
  // Takes the font of the table printer (while UseParentFont is set).
  void CopyParentFont();

  // ===== Virtual operations, in slot order =====
  // Attaches the item to Printer, or detaches it (nullptr).
  virtual void SetParent(TTablePrinter* Printer);

protected:
  // The parent as it is set, for the overrides of SetParent.
  void StoreParent(TTablePrinter* Printer) { FParent = Printer; }
  // The engine the parent prints with, or nullptr.
  TBaseReport* BoundEngine() const;

private:
  std::string FDescription;
  double FWidth = 1.0;
  TColor FShadeColor = clBlack;
  uint8_t FShadePercent = 0;
  double FMargin = 0.05;
  TOverflowMethod FOverflowMethod = omTruncateChar;
  std::string FOverflowReplace = "*";
  std::string FOverflowAppend;
  uint8_t FMinFontSize = 6;
  std::unique_ptr<TFont> FFont;
  bool FUseParentFont = true;
  std::unique_ptr<TPen> FPen;
  bool FUseParentPen = true;
  TPrintJustify FJustify = pjLeft;
  TPrintJustifyVert FJustifyVert = pjTop;
  TBoxLines FBoxLines = blAll;
  TTablePrinter* FParent = nullptr;
  // Set while the item's font or pen take the parent's, which is no change of the item's own.
  bool FCopying = false;
};

// Letters, digits and "_" of Text: the part of a description that goes into a name.
std::string NamePart(const std::string& Text);
// A font whose point sizes are exact (72 pixels per inch), at the platform's default size.
std::unique_ptr<TFont> NewTableFont();

}  // namespace pagepress
