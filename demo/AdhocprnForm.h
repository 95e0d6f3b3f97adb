#pragma once
// TfrmAdhocprn: the demonstration's ad hoc table report window. The user picks a database
// alias, one of its tables and any of the table's fields; "Generate Report" prints the table
// with one column per chosen field, the columns sharing 7.5 in in the proportion of the
// fields' display widths, under the header text the user typed. Part of the demonstration's
// windows.
//
// Database errors (an alias that cannot be reached, a table that cannot be opened) end the
// handler that met them and are shown by the application's error display; the window stays.
#include <QDialog>
#include <string>

#include "data/Database.h"
#include "data/Table.h"
#include "platform/Object.h"
#include "reportsystem/VXSystem.h"
#include "tables/VXDBTablePrinter.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pagepress {

class TTableSection;

class TfrmAdhocprn : public QDialog, public TObject {
public:
  explicit TfrmAdhocprn(QWidget* Owner = nullptr);
  ~TfrmAdhocprn() override;
  std::string ClassName() const override { return "TfrmAdhocprn"; }

  // ===== Components =====
  QComboBox* ComboBox1 = nullptr;   // "Alias Name"
  QComboBox* ComboBox2 = nullptr;   // "Table Name"
  QListWidget* ListBox1 = nullptr;  // "Fields", several may be chosen
  QLineEdit* Edit1 = nullptr;       // "Report Header"
  QPushButton* Button1 = nullptr;   // "Generate Report"
  // The connection the table list is read through ("VXProDB" of the default session).
  TDatabase Database1;
  TTable Table1;
  TReportSystem ReportSystem1;
  TDBTablePrinter DBTablePrinter1;
  TTableSection* DBTablePrinter1ReportHeader = nullptr;
  TTableSection* DBTablePrinter1BodyHeader = nullptr;

  // ===== Handlers =====
  // The alias names of the session into ComboBox1.
  void FormCreate();
  // A new alias: its tables into ComboBox2, no fields.
  void ComboBox1Change();
  // A new table: Table1 opened on it, its fields into ListBox1.
  void ComboBox2Change();
  // Columns for the chosen fields, the header text, and the report.
  void Button1Click();
  void ReportSystem1BeforePrint(TObject* Sender);

private:
  void CreateControls();
  void ConfigureComponents();
  // Runs a handler for the user: what it raises goes to the application's error display.
  void Guarded(void (TfrmAdhocprn::*Handler)());
};

}  // namespace pagepress
