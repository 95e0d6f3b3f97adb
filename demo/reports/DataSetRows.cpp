/*
 * Binds a table printer's events to a dataset's cursor. DataSet is captured by reference, so it
 * must outlive the printing.
 */
#include "reports/DataSetRows.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "tables/VXTableColumn.h"
#include "tables/VXTablePrinter.h"

namespace pagepress {

void BindDataSetRows(TTablePrinter& Printer, TDataSet& DataSet) {
  // An empty dataset sets Valid to false, so the table gets no rows.
  Printer.OnInitTable = [&DataSet](TTablePrinter*, bool& Valid) {
    if (!DataSet.Active()) DataSet.Open();
    DataSet.First();
    Valid = !DataSet.Eof();
  };
  Printer.OnGetNextRow = [&DataSet](TTablePrinter*, bool& Valid) {
    DataSet.Next();
    Valid = !DataSet.Eof();
  };
  for (int i = 1; i <= Printer.ColumnCount(); ++i) {
    TTableColumn* column = Printer.Column(i);
    // The column's earlier handler is copied into the lambda before it is replaced, so it still
    // runs after the text is set. A description that names no field leaves an empty cell.
    column->OnRowSetup = [&DataSet, own = column->OnRowSetup](TTableColumn* Column) {
      TField* field = DataSet.FindField(Column->Description());
      Column->MemoBuf()->SetText(field != nullptr ? field->DisplayText() : std::string());
      if (own) own(Column);
    };
  }
}

}  // namespace pagepress
