#include "reports/DatabaseTables.h"

#include "data/Field.h"
#include "data/Query.h"
#include "platform/Font.h"
#include "reports/DataSetRows.h"
#include "tables/VXTableColumn.h"
#include "tables/VXTablePrinter.h"
#include "tables/VXTableSection.h"

namespace pagepress {

namespace {

void SetFont(TFont* Font, const char* Name, int Size, bool Bold = false) {
  Font->SetName(Name);
  Font->SetSize(Size);
  Font->SetStyle(Bold ? TFontStyles{fsBold} : TFontStyles{});
  Font->SetColor(clBlack);
}

// A column showing the field of that name under a heading of the same name.
TTableColumn* AddFieldColumn(TTablePrinter& Printer, const char* FieldName, double Width) {
  TTableColumn* column = Printer.CreateColumn(FieldName);
  column->SetHeading(FieldName);
  column->SetWidth(Width);
  column->SetMargin(0.05);
  column->SetOverflowReplace("*");
  return column;
}

TTableSection* AddHeadings(TTablePrinter& Printer) {
  TTableSection* section = Printer.CreateSection("Body Header", stBodyHeader);
  section->SetOutputType(otHeadings);
  return section;
}

TTableSection* AddTitle(TTablePrinter& Printer, const char* Text) {
  TTableSection* section = Printer.CreateSection("Report Header", stReportHeader);
  section->SetText(Text);
  section->SetJustify(pjCenter);
  section->SetBoxLines(blNone);
  return section;
}

}  // namespace

void SetUpDatabaseTable(TTablePrinter& DBTablePrinter1, TDataSet& Master) {
  DBTablePrinter1.SetStartPos(0.5);
  SetFont(DBTablePrinter1.Font(), "Arial", 10);
  // The widths add up to 7.5 in.
  AddFieldColumn(DBTablePrinter1, "SYMBOL", 1.07142857142857);
  AddFieldColumn(DBTablePrinter1, "CO_NAME", 3.06122448979592);
  AddFieldColumn(DBTablePrinter1, "EXCHANGE", 1.22448979591837);
  AddFieldColumn(DBTablePrinter1, "CUR_PRICE", 1.53061224489796);
  TTableColumn* rating = AddFieldColumn(DBTablePrinter1, "RATING", 0.612244897959184);
  rating->SetShadePercent(25);
  rating->SetJustify(pjCenter);
  rating->OnRowSetup = DBTablePrinter1RATINGRowSetup;
  TTableSection* headings = AddHeadings(DBTablePrinter1);
  headings->SetShadeColor(clSilver);
  headings->SetShadePercent(100);
  // "RATING" is a little wider than its narrow column: the heading shrinks rather than lose
  // its last letter.
  headings->SetOverflowMethod(omShrink);
  BindDataSetRows(DBTablePrinter1, Master);
}

void DBTablePrinter1RATINGRowSetup(TTableColumn* Column) {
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

void SetUpMasterDetail(TTablePrinter& DBTablePrinter2, TTablePrinter& DBTablePrinter3, TQuery& Customers,
                       TQuery& Orders) {
  DBTablePrinter2.SetStartPos(0.5);
  SetFont(DBTablePrinter2.Font(), "Arial", 10);
  for (auto [name, width] : {std::pair{"CustNo", 1.0}, {"Company", 3.0}, {"Phone", 1.5}, {"Contact", 2.0}}) {
    TTableColumn* column = AddFieldColumn(DBTablePrinter2, name, width);
    SetFont(column->Font(), "Arial", 12, true);
    column->SetJustify(pjCenter);
  }
  SetFont(AddTitle(DBTablePrinter2, "Master-Detail Report using TQuery")->Font(), "Arial", 14, true);
  TTableSection* masterHeadings = AddHeadings(DBTablePrinter2);
  masterHeadings->SetShadeColor(0x80FF00);
  masterHeadings->SetShadePercent(5);
  masterHeadings->SetJustify(pjCenter);
  SetFont(masterHeadings->Font(), "Arial Black", 12);
  BindDataSetRows(DBTablePrinter2, Customers);

  DBTablePrinter3.SetStartPos(1.0);
  SetFont(DBTablePrinter3.Font(), "Arial", 10);
  for (const char* name : {"SaleDate", "ShipDate", "ItemsTotal"})
    AddFieldColumn(DBTablePrinter3, name, 1.33333333333333);
  SetFont(AddHeadings(DBTablePrinter3)->Font(), "Arial Black", 10);
  // DBTablePrinter3InitMaster: the orders of the customer in the master's current row.
  DBTablePrinter3.OnInitMaster = [&Customers, &Orders](TTablePrinter*, bool&) {
    Orders.Close();
    Orders.Params()->Items(0)->SetAsFloat(Customers.FieldByName("CustNo")->AsFloat());
    Orders.Open();
  };
  BindDataSetRows(DBTablePrinter3, Orders);
  DBTablePrinter2.SetDetailTablePrinter(&DBTablePrinter3);
}

}  // namespace pagepress
