#pragma once
// Feeds a table printer from a dataset: the table starts at the dataset's first record (it
// is opened when it is closed), every further row is the next record, and each column's cell
// shows the display text of the field its description names. A column's own row setup
// handler runs after the field's text is in the cell, so it can change text and colours.
namespace pagepress {

class TDataSet;
class TTablePrinter;

// Call after the columns are made and their own handlers assigned.
void BindDataSetRows(TTablePrinter& Printer, TDataSet& DataSet);

}  // namespace pagepress
