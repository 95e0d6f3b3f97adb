#pragma once
// The two table-printer reports over the demonstration database: "Database Table" (five
// columns of the stock master table, the rating shown as a coloured word) and "Master-Detail
// Report" (every customer with the dates and totals of its orders below it).
namespace pagepress {

class TDataSet;
class TQuery;
class TTableColumn;
class TTablePrinter;

void SetUpDatabaseTable(TTablePrinter& DBTablePrinter1, TDataSet& Master);
// The rating cell: "A", "B" and "C" become "HIGH", "MED" and "LOW" on green, blue and red;
// any other rating prints unchanged.
void DBTablePrinter1RATINGRowSetup(TTableColumn* Column);

// Orders is run again for every customer with the customer's number.
void SetUpMasterDetail(TTablePrinter& DBTablePrinter2, TTablePrinter& DBTablePrinter3, TQuery& Customers,
                       TQuery& Orders);

}  // namespace pagepress
