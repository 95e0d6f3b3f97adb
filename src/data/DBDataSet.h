#pragma once
// TDBDataSet: a dataset whose rows come from a database: the database is named by
// DatabaseName (a TDatabase of the session or an alias), the rows by the statement the
// concrete dataset (table or query) builds.
#include <memory>
#include <string>

#include "data/DataSet.h"
#include "data/SqlStatement.h"

namespace pagepress {

class TDatabase;
class TSession;
class TSqlCursor;

class TDBDataSet : public TDataSet {
public:
  explicit TDBDataSet(TComponent* AOwner = nullptr);
  ~TDBDataSet() override;
  std::string ClassName() const override { return "TDBDataSet"; }

  const std::string& DatabaseName() const { return FDatabaseName; }
  // Raises EDatabaseError while the dataset is open.
  void SetDatabaseName(const std::string& Value);
  const std::string& SessionName() const { return FSessionName; }
  void SetSessionName(const std::string& Value);
  // The database while the dataset is open, else nullptr.
  TDatabase* Database() const { return FDatabase; }
  // The session named by SessionName; raises EDatabaseError when there is none.
  TSession* DBSession() const;

protected:
  // The statement that gives this dataset's rows; the database is connected.
  virtual TSqlStatement SelectStatement() = 0;
  // Runs Statement and tells whether it gives at least one row (the dataset's position
  // does not change).
  bool StatementHasRows(const TSqlStatement& Statement);
  // Runs a statement that gives no rows and returns the number of rows it changed.
  int ExecuteStatement(const TSqlStatement& Statement);
  // Connects the database named by DatabaseName (the dataset stays as it is).
  TDatabase* ConnectDatabase();

  void OpenCursor() override;
  bool FetchRow(std::vector<TFieldValue>& Row) override;
  void CloseCursor() override;

private:
  std::string FDatabaseName;
  std::string FSessionName;
  TDatabase* FDatabase = nullptr;
  std::unique_ptr<TSqlCursor> FCursor;
};

}  // namespace pagepress
