#pragma once
// TDBTablePrinter: a table printer whose rows are the records of a dataset and whose columns
// (TDBTableColumn) show its fields. As the detail of another dataset table printer it limits
// its own table to the records whose DetailKey fields equal the master record's MasterKey
// fields, so a master-detail report needs no code.
//
// Every built-in step gives way to the application: an assigned row-source event
// (OnInitTable, OnInitMaster, OnGetNextRow) replaces the dataset behaviour of that step.
#include <string>
#include <vector>

#include "tables/VXDBTableColumn.h"
#include "tables/VXTablePrinter.h"

namespace pagepress {

class TDataSet;
class TTable;

class TDBTablePrinter : public TTablePrinter {
public:
  explicit TDBTablePrinter(TComponent* AOwner = nullptr);
  ~TDBTablePrinter() override;
  std::string ClassName() const override { return "TDBTablePrinter"; }

  // ===== Properties =====
  // The source of the rows. Not owned; cleared when it is destroyed.
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  // Fields of the master's dataset, separated by ";" (at most 40 characters).
  const std::string& MasterKey() const { return FMasterKey; }
  void SetMasterKey(const std::string& Value);
  // Fields of this dataset in the same order, separated by ";" (at most 40 characters); also
  // the index the range is taken on.
  const std::string& DetailKey() const { return FDetailKey; }
  void SetDetailKey(const std::string& Value);

  // ===== Row source =====
  // As every table printer; then, unless OnInitMaster is assigned, the detail's table is
  // limited to the master record's keys (Valid false when Master is no dataset table
  // printer).
  void InitMaster(bool& Valid, TTablePrinter* Master) override;
  // Unless OnInitTable is assigned: opens the dataset when it is closed and moves to its
  // first record; Valid := there is one.
  void InitTable(bool& Valid) override;
  // Unless OnGetNextRow is assigned: the next record; Valid := there is one.
  void GetNextRow(bool& Valid) override;
  // A new TDBTableColumn, named and attached like every column.
  TTableColumn* CreateColumn(const std::string& Description) override;

  // The dataset; a clear error naming this printer when there is none.
  TDataSet* RequiredDataSet() const;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Limits Detail to the records whose keys equal the master dataset's current ones.
  void ApplyKeyRange(TTable* Detail, TDataSet* MasterRows);
  // The detail fields := the master's, pair by pair while both key lists last.
  void CopyKeys(TTable* Detail, TDataSet* MasterRows) const;

  TDataSet* FDataSet = nullptr;
  std::string FMasterKey;
  std::string FDetailKey;
};

// Dataset as an indexed table, or the platform's invalid type-cast error.
TTable* AsIndexedTable(TDataSet* DataSet);
// Opens DataSet when it is closed.
void EnsureOpen(TDataSet* DataSet);
// The names of a ";"-separated field list, each cut to the longest field name.
std::vector<std::string> KeyFieldNames(const std::string& List);

}  // namespace pagepress
