#pragma once
// The dataset table printers of the demonstration: "Database Table" (DBTablePrinter1: five
// columns of the stock master table, the rating shown as a coloured word) and "Master-Detail
// Report" (DBTablePrinter2: every customer, with DBTablePrinter3 printing the dates and totals
// of its orders below it). The printers are configured here; the caller points their Engine at
// the report system (or engine) that runs them.
#include <string>

namespace pagepress {

class TDBTableColumn;
class TDBTablePrinter;
class TTableColumn;
class TdmMain;

// A column showing the field FieldName under a heading of the same name.
TDBTableColumn* AddFieldColumn(TDBTablePrinter& Printer, const std::string& FieldName);

// DBTablePrinter1 over Data.tblMaster.
void ConfigureDBTablePrinter1(TDBTablePrinter& DBTablePrinter1, TdmMain& Data);
// The rating cell: "A", "B" and "C" become "HIGH", "MED" and "LOW" on green, blue and red;
// any other rating prints unchanged.
void DBTablePrinter1RATINGRowSetup(TTableColumn* Column);

// DBTablePrinter2 over Data.qryCustomer with DBTablePrinter3 over Data.qryOrders as its
// detail; the orders query runs again for every customer with the customer's number.
void ConfigureDBTablePrinter2(TDBTablePrinter& DBTablePrinter2, TDBTablePrinter& DBTablePrinter3,
                              TdmMain& Data);
// The detail's master step: the orders of the customer in the master's current row.
void DBTablePrinter3InitMaster(TdmMain& Data);

}  // namespace pagepress
