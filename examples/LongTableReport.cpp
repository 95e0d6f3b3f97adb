// Example "longtable": a product catalogue with stock values over several pages, printed by two
// table printers fed from events. The outer one prints a row for every product group (the
// group header); for each of them the inner one prints the group's products with a wrapped
// description, and its body footer the group's sub totals (the group footer). The column
// headings repeat at the top of every page, rows that do not fit move on under them, and the
// outer body footer ends the table with the grand totals.
#include <vector>

#include "Examples.h"
#include "engine/VXBase.h"
#include "platform/FloatFormat.h"
#include "tables/VXTablePrinter.h"

using namespace pagepress;

namespace {

// This value is both the left and right margin in PrepareLongTableReport and the start position of
// both table printers, so both tables begin exactly at the margin.
constexpr double Left = 0.6;  // the table's left edge (the left margin)

// One catalogue line. Its stock value is not stored; the Value cell computes it as InStock × Price
// during row setup.
struct TProduct {
  std::string Code;
  std::string Name;
  std::string Description;
  int InStock;
  double Price;
};

struct TProductGroup {
  std::string Name;
  std::vector<TProduct> Products;
};

// A catalogue made up from a few parts, the same on every run.
std::vector<TProductGroup> MakeCatalogue() {
  const char* const groups[] = {"Beverages",          "Condiments",       "Confections", "Dairy products",
                                "Grains and cereals", "Meat and poultry", "Produce",     "Seafood"};
  const char* const kinds[] = {"Classic", "Organic", "Premium", "Farmhouse", "Traditional", "Select"};
  const char* const items[][6] = {
      {"lemonade", "black tea", "green tea", "apple juice", "ginger ale", "lager"},
      {"mustard", "chutney", "barbecue sauce", "herb vinegar", "chili paste", "soy sauce"},
      {"chocolate bar", "toffee", "almond biscuits", "marzipan", "fruit gums", "nougat"},
      {"cheddar", "goat cheese", "butter", "yoghurt", "mozzarella", "cream cheese"},
      {"oat flakes", "spelt flour", "basmati rice", "muesli", "couscous", "rye bread"},
      {"smoked ham", "chicken breast", "salami", "beef jerky", "turkey slices", "pork sausages"},
      {"dried apricots", "tomato passata", "tofu", "olives", "dried mushrooms", "pickled beets"},
      {"smoked salmon", "tuna", "anchovies", "shrimps", "herring fillets", "crab meat"}};
  const char* const sentences[] = {
      "Sold in cartons of twelve.",
      "Keep cool and dry; the best-before date is printed on the lid.",
      "Made by a family business that has supplied us for more than twenty years, with ingredients from "
      "the region.",
      "Popular with restaurants and catering customers.",
      "Seasonal item: reorder in good time before the holidays.",
      "Delivered on pallets of 48 cartons; minimum order one layer.",
      "Certified organic.",
      "Price includes the deposit for the returnable packaging."};
  std::vector<TProductGroup> catalogue;
  unsigned seed = 7;
  // A linear congruential generator seeded with 7. next(Range) returns (seed >> 16) % Range, a
  // value from 0 to Range - 1. Each call advances the seed, so every value depends on the order of
  // the calls below: moving or adding a call changes every later product.
  auto next = [&seed](unsigned Range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % Range;
  };
  for (int g = 0; g < 8; ++g) {
    TProductGroup group{groups[g], {}};
    // Each group gets 12 + 0..8 products, so from 12 to 20.
    const int count = 12 + static_cast<int>(next(9));
    for (int p = 0; p < count; ++p) {
      TProduct product;
      // The number after the group part steps by 7 per product. In group 1, product 0 gets
      // "01-101" and product 1 gets "01-108".
      product.Code = FormatFloat("00", g + 1) + "-" + FormatFloat("000", p * 7 + 101);
      product.Name = std::string(kinds[next(6)]) + " " + items[g][next(6)];
      const unsigned first = next(8);
      // A description has 1 to 3 sentences. It starts at a random one and steps by 3 modulo 8:
      // first 6 with three sentences gives sentences 6, 1 and 4.
      const unsigned sentenceCount = 1 + next(3);
      for (unsigned s = 0; s < sentenceCount; ++s) {
        if (s > 0) product.Description += " ";
        product.Description += sentences[(first + s * 3) % 8];
      }
      product.InStock = static_cast<int>(next(480)) + 5;
      // Stock runs from 5 to 484 units. Prices run from 150/100 = 1.50 to 4999/100 = 49.99.
      product.Price = (150 + next(4850)) / 100.0;
      group.Products.push_back(product);
    }
    catalogue.push_back(group);
  }
  return catalogue;
}

std::string Money(double Value) {
  return FormatFloat("#,##0.00", Value);
}

void SetFont(TFont* Font, int Size, bool Bold, TColor Color = clBlack) {
  // Size is an int, so callers pass whole point sizes. The style is assigned in full each time, so
  // bold is cleared when it is not asked for.
  Font->SetName("Arial");
  Font->SetSize(Size);
  Font->SetStyle(Bold ? TFontStyles{fsBold} : TFontStyles{});
  Font->SetColor(Color);
}

TTableColumn* AddColumn(TTablePrinter& Table, const std::string& Heading, double Width,
                        TPrintJustify Justify) {
  // The heading also serves as the column's name. Every column gets a bottom rule and an inner
  // margin of 0.06; the group columns change their box lines afterwards.
  TTableColumn* column = Table.CreateColumn(Heading);
  column->SetHeading(Heading);
  column->SetWidth(Width);
  column->SetJustify(Justify);
  column->SetBoxLines(blBottom);
  column->SetMargin(0.06);
  return column;
}

TTableSection* AddSection(TTablePrinter& Table, TSectionType Type, TOutputType Output) {
  TTableSection* section = Table.CreateSection("Section", Type);
  section->SetOutputType(Output);
  section->SetBoxLines(blNone);
  return section;
}

void PrintCatalogue(TBaseReport& R) {
  // group and product are the cursors that all callbacks share, and current() returns the product
  // they point at. The catalogue and cursors are locals captured by reference, and Execute runs to
  // its end before this function returns.
  const std::vector<TProductGroup> catalogue = MakeCatalogue();
  size_t group = 0;
  size_t product = 0;
  auto current = [&]() -> const TProduct& { return catalogue[group].Products[product]; };

  TTablePrinter groups;
  TTablePrinter products;
  for (TTablePrinter* table : {&groups, &products}) {
    SetFont(table->Font(), 9, false);
    table->Pen()->SetColor(0xB0B0B0);
    table->Pen()->SetWidth(2);
    table->SetStartPos(Left);
  }
  // From here on the products printer runs once for each group row, with group still pointing at
  // that row's group.
  groups.SetDetailTablePrinter(&products);

  // ----- The group rows: one shaded row per product group -----
  groups.OnInitTable = [&](TTablePrinter*, bool& Valid) {
    group = 0;
    // An empty catalogue gives Valid false, so no group rows print.
    Valid = !catalogue.empty();
  };
  // The cursor advances before the check. With 8 groups, the row for group 7 is followed by
  // ++group = 8, which ends the table.
  groups.OnGetNextRow = [&](TTablePrinter*, bool& Valid) { Valid = ++group < catalogue.size(); };
  // The group widths are 4.7, 0.8, 0.8 and 1.0. 4.7 equals Code + Product + Description (0.7 + 1.6
  // + 2.4), so In stock, Unit price and Value stand over the product columns of the same name.
  TTableColumn* groupName = AddColumn(groups, "Group", 4.7, pjLeft);
  TTableColumn* groupStock = AddColumn(groups, "In stock", 0.8, pjRight);
  TTableColumn* groupPrice = AddColumn(groups, "Unit price", 0.8, pjRight);
  TTableColumn* groupValue = AddColumn(groups, "Value", 1.0, pjRight);
  for (TTableColumn* column : {groupName, groupStock, groupPrice, groupValue}) {
    column->SetShadePercent(22);
    column->SetShadeColor(0x803000);
    column->SetBoxLines(blNone);
    SetFont(column->Font(), 10, true, 0x401800);
  }
  groupName->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(catalogue[group].Name); };
  // The grand totals: the label in the group column, the sums of all products beside it.
  TTableColumn* stock = nullptr;
  TTableColumn* value = nullptr;
  groupName->SetTotals(true);
  // The empty OnAddTotal replaces the summing, so this column joins the totals row only to carry
  // its label.
  groupName->OnAddTotal = [](TTableColumn*) {};
  groupName->OnFooterSetup = [](TTableColumn* C) { C->MemoBuf()->SetText("Grand total"); };
  groupStock->SetTotals(true);
  groupStock->OnFooterSetup = [&](TTableColumn* C) {
    C->MemoBuf()->SetText(FormatFloat("#,##0", stock->GrandTotal()));
  };
  groupValue->SetTotals(true);
  groupValue->OnFooterSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(Money(value->GrandTotal())); };
  // An empty cell, so that the shaded band of the grand totals runs on unbroken.
  groupPrice->SetTotals(true);
  groupPrice->OnAddTotal = [](TTableColumn*) {};
  groupPrice->OnFooterSetup = [](TTableColumn* C) { C->MemoBuf()->Clear(); };

  TTableSection* title = AddSection(groups, stReportHeader, otText);
  title->SetText("Product catalogue and stock valuation");
  SetFont(title->Font(), 16, true, 0x401800);
  title->Section()->SetMinHeight(0.45);
  title->Section()->SetHeightMethod(hmUnits);
  title->SetJustifyVert(pjMiddle);
  TTableSection* pageHeader = AddSection(groups, stPageHeader, otText);
  // The header is placed by page position at 0.4, which is less than the 0.75 top margin set in
  // PrepareLongTableReport.
  pageHeader->Section()->SetTopMethod(dmPage);
  pageHeader->Section()->SetTop(0.4);
  SetFont(pageHeader->Font(), 8, false, 0x606060);
  pageHeader->OnPrint = [&R](TTableSection*) {
    // Both texts go straight through R, aligned to the left and right edges of the section.
    R.PrintLeft("Northwind Traders  \xC2\xB7  Stock valuation as of March 31, 2024", R.SectionLeft());
    R.PrintRight("Page " + R.Macro(mcCurrentPage) + " of " + R.Macro(mcPageCount), R.SectionRight());
  };
  TTableSection* pageFooter = AddSection(groups, stPageFooter, otText);
  pageFooter->Section()->SetTopMethod(dmPage);
  // Also placed by page position, at 10.45.
  pageFooter->Section()->SetTop(10.45);
  pageFooter->SetJustify(pjCenter);
  pageFooter->SetText("All amounts in EUR. Stock value = units in stock \xC3\x97 unit price.");
  SetFont(pageFooter->Font(), 7, false, 0x606060);
  TTableSection* grand = AddSection(groups, stBodyFooter, otGrandTotals);
  grand->SetOverflowMethod(omWrap);
  SetFont(grand->Font(), 10, true);
  // Same colour as the group rows, but shaded at 35 rather than 22, so the grand totals stand out
  // from them.
  grand->SetShadePercent(35);
  grand->SetShadeColor(0x803000);
  // A blank line after each group.
  AddSection(groups, stGroupFooter, otText);

  // ----- The products of a group -----
  products.OnInitTable = [&](TTablePrinter*, bool& Valid) {
    product = 0;
    // product restarts at 0 for every group, so each group begins with its first product. An empty
    // group gives Valid false.
    Valid = !catalogue[group].Products.empty();
  };
  products.OnGetNextRow = [&](TTablePrinter*, bool& Valid) {
    Valid = ++product < catalogue[group].Products.size();
  };
  TTableColumn* code = AddColumn(products, "Code", 0.7, pjLeft);
  TTableColumn* name = AddColumn(products, "Product", 1.6, pjLeft);
  TTableColumn* description = AddColumn(products, "Description", 2.4, pjLeft);
  stock = AddColumn(products, "In stock", 0.8, pjRight);
  TTableColumn* price = AddColumn(products, "Unit price", 0.8, pjRight);
  value = AddColumn(products, "Value", 1.0, pjRight);
  // A long description or name makes the row taller instead of being cut.
  description->SetOverflowMethod(omWrap);
  name->SetOverflowMethod(omWrap);
  // Every other product in a light band.
  products.OnValidateRow = [&](TTablePrinter* T, bool&) {
    // Columns are numbered from 1 here. Every column is set on every row, back to 0 on even ones,
    // so that a band does not carry on into the next row. Odd products 1, 3, 5 (the second, fourth
    // and sixth) are banded.
    for (int i = 1; i <= T->ColumnCount(); ++i) T->Column(i)->SetShadePercent(product % 2 == 1 ? 7 : 0);
  };
  code->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(current().Code); };
  name->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(current().Name); };
  description->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(current().Description); };
  stock->OnRowSetup = [&](TTableColumn* C) {
    C->MemoBuf()->SetText(FormatFloat("#,##0", current().InStock));
  };
  price->OnRowSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText(Money(current().Price)); };
  value->OnRowSetup = [&](TTableColumn* C) {
    // For example, 12 in stock at 3.50 gives 42.00.
    C->MemoBuf()->SetText(Money(current().InStock * current().Price));
  };
  // Stock and value feed the group sub totals and, through GrandTotal, the grand totals. Their
  // display formats match the formats of the row texts.
  stock->SetTotals(true);
  stock->SetDisplayFormat("#,##0");
  value->SetTotals(true);
  value->SetDisplayFormat("#,##0.00");
  // The sub totals row names its group.
  name->SetTotals(true);
  name->OnAddTotal = [](TTableColumn*) {};
  // The group cursor still names the current group here, because this body footer prints while
  // that group's row is being run.
  name->OnFooterSetup = [&](TTableColumn* C) { C->MemoBuf()->SetText("Total " + catalogue[group].Name); };

  TTableSection* headings = AddSection(products, stBodyHeader, otHeadings);
  // Headings wrap like the data, so that each takes its column's justification.
  headings->SetOverflowMethod(omWrap);
  headings->SetBoxLines(blAll);
  headings->SetShadePercent(12);
  SetFont(headings->Font(), 9, true);
  // The heading pen width of 3 is heavier than the table pen of 2 set on both printers.
  headings->Pen()->SetWidth(3);
  TTableSection* subTotals = AddSection(products, stBodyFooter, otSubTotals);
  subTotals->SetOverflowMethod(omWrap);
  subTotals->SetBoxLines(blTopBottom);
  SetFont(subTotals->Font(), 9, true);
  subTotals->Pen()->SetWidth(3);

  // The groups printer drives the products printer. All cursors, pointers and events above must be
  // in place before this call.
  groups.Execute(&R);
}

}  // namespace

void PrepareLongTableReport(TBaseReport& Report) {
  Report.SetTitle("Product catalogue");
  Report.SetMarginLeft(Left);
  Report.SetMarginRight(Left);
  Report.SetMarginTop(0.75);
  Report.SetMarginBottom(0.75);
  // The event captures Report by reference, so Report must outlive the printing.
  Report.OnPrint = [&Report](TObject*) { PrintCatalogue(Report); };
}
