/*
 * Sets up the demonstration's dataset table printers. Each Configure function gives a printer its
 * start position, font and dataset, then adds columns and sections through the small helpers here.
 * Catalogue columns share one margin and one overflow text. The rating column's row handler
 * rewrites each cell after the field's text is in its memo buffer. The master-detail pair is
 * linked through the detail's master step, which reruns the orders query for the customer in the
 * master's current row.
 */
#include "reports/DatabaseTables.h"

#include "MainDataMod.h"
#include "data/Field.h"
#include "data/Params.h"
#include "platform/Font.h"
#include "tables/VXDBTablePrinter.h"
#include "tables/VXTableSection.h"

namespace pagepress {

namespace {

// Replaces the whole style: a call without Bold clears bold and any other style the font had, and
// the colour is reset to black on each call.
void SetFont(TFont* Font, const char* Name, int Size, bool Bold = false) {
  Font->SetName(Name);
  Font->SetSize(Size);
  Font->SetStyle(Bold ? TFontStyles{fsBold} : TFontStyles{});
  Font->SetColor(clBlack);
}

// A catalogue column: the field under its own name, Width inches wide, with the catalogue's
// margin and overflow text.
TDBTableColumn* AddCatalogueColumn(TDBTablePrinter& Printer, const char* FieldName, double Width) {
  TDBTableColumn* column = AddFieldColumn(Printer, FieldName);
  column->SetWidth(Width);
  column->SetMargin(0.05);
  column->SetOverflowReplace("*");
  return column;
}

TTableSection* AddHeadings(TDBTablePrinter& Printer) {
  TTableSection* section = Printer.CreateSection("Body Header", stBodyHeader);
  section->SetOutputType(otHeadings);
  return section;
}

TTableSection* AddTitle(TDBTablePrinter& Printer, const char* Text) {
  TTableSection* section = Printer.CreateSection("Report Header", stReportHeader);
  section->SetText(Text);
  section->SetJustify(pjCenter);
  section->SetBoxLines(blNone);
  return section;
}

}  // namespace

TDBTableColumn* AddFieldColumn(TDBTablePrinter& Printer, const std::string& FieldName) {
  auto* column = static_cast<TDBTableColumn*>(Printer.CreateColumn(FieldName));
  column->SetFieldName(FieldName);
  column->SetHeading(FieldName);
  return column;
}

void ConfigureDBTablePrinter1(TDBTablePrinter& DBTablePrinter1, TdmMain& Data) {
  DBTablePrinter1.SetStartPos(0.5);
  SetFont(DBTablePrinter1.Font(), "Arial", 10);
  DBTablePrinter1.SetDataSet(&Data.tblMaster);
  // The widths add up to 7.5 in.
  AddCatalogueColumn(DBTablePrinter1, "SYMBOL", 1.07142857142857);
  AddCatalogueColumn(DBTablePrinter1, "CO_NAME", 3.06122448979592);
  AddCatalogueColumn(DBTablePrinter1, "EXCHANGE", 1.22448979591837);
  AddCatalogueColumn(DBTablePrinter1, "CUR_PRICE", 1.53061224489796);
  // Only the rating column is shaded and centred; its row handler replaces the letter with a word
  // on each row.
  TDBTableColumn* rating = AddCatalogueColumn(DBTablePrinter1, "RATING", 0.612244897959184);
  rating->SetShadePercent(25);
  rating->SetJustify(pjCenter);
  rating->OnRowSetup = DBTablePrinter1RATINGRowSetup;
  TTableSection* headings = AddHeadings(DBTablePrinter1);
  // The heading row is filled solidly (100 percent) in silver.
  headings->SetShadeColor(clSilver);
  headings->SetShadePercent(100);
  // "RATING" is a little wider than its narrow column: the heading shrinks rather than lose
  // its last letter.
  headings->SetOverflowMethod(omShrink);
}

void DBTablePrinter1RATINGRowSetup(TTableColumn* Column) {
  // The memo buffer already holds this row's field text. The match is exact and case-sensitive, so
  // "a" or "A " matches no branch and is left as it is.
  const std::string rating = Column->MemoBuf()->Text();
  if (rating == "A") {
    Column->SetShadeColor(0x008000);
    Column->MemoBuf()->SetText("HIGH");
  } else if (rating == "B") {
    Column->SetShadeColor(0xFF0000);
    Column->MemoBuf()->SetText("MED");
  } else if (rating == "C") {
    Column->SetShadeColor(0x0000FF);
    Column->MemoBuf()->SetText("LOW");
  }
}

void ConfigureDBTablePrinter2(TDBTablePrinter& DBTablePrinter2, TDBTablePrinter& DBTablePrinter3,
                              TdmMain& Data) {
  DBTablePrinter2.SetStartPos(0.5);
  SetFont(DBTablePrinter2.Font(), "Arial", 10);
  DBTablePrinter2.SetDataSet(&Data.qryCustomer);
  // The master columns take 1 + 3 + 1.5 + 2 = 7.5 in from the start position at 0.5 in, each with
  // its own bold 12-point font, centred.
  for (auto [name, width] : {std::pair{"CustNo", 1.0}, {"Company", 3.0}, {"Phone", 1.5}, {"Contact", 2.0}}) {
    TDBTableColumn* column = AddCatalogueColumn(DBTablePrinter2, name, width);
    SetFont(column->Font(), "Arial", 12, true);
    column->SetJustify(pjCenter);
  }
  SetFont(AddTitle(DBTablePrinter2, "Master-Detail Report using TQuery")->Font(), "Arial", 14, true);
  TTableSection* masterHeadings = AddHeadings(DBTablePrinter2);
  masterHeadings->SetShadeColor(0x80FF00);
  masterHeadings->SetShadePercent(5);
  masterHeadings->SetJustify(pjCenter);
  SetFont(masterHeadings->Font(), "Arial Black", 12);

  // The detail starts further in, at 1.0 in, and its three columns of 1.333 in make about 4 in.
  DBTablePrinter3.SetStartPos(1.0);
  SetFont(DBTablePrinter3.Font(), "Arial", 10);
  DBTablePrinter3.SetDataSet(&Data.qryOrders);
  for (const char* name : {"SaleDate", "ShipDate", "ItemsTotal"})
    AddCatalogueColumn(DBTablePrinter3, name, 1.33333333333333);
  SetFont(AddHeadings(DBTablePrinter3)->Font(), "Arial Black", 10);
  // With its own master step the detail takes no key range: the reopened query is its range.
  DBTablePrinter3.OnInitMaster = [&Data](TTablePrinter*, bool&) { DBTablePrinter3InitMaster(Data); };
  // The master step's lambda holds Data by reference, so Data must outlive the run.
  DBTablePrinter2.SetDetailTablePrinter(&DBTablePrinter3);
}

void DBTablePrinter3InitMaster(TdmMain& Data) {
  // The query is closed before its parameter changes and opened again after, so each customer gets
  // a fresh result set; the first parameter takes CustNo, as a float, from the master's current
  // row.
  Data.qryOrders.Close();
  Data.qryOrders.Params()->Items(0)->SetAsFloat(Data.qryCustomer.FieldByName("CustNo")->AsFloat());
  Data.qryOrders.Open();
}

}  // namespace pagepress
