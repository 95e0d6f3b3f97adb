#pragma once
// TDatabase: a connection to one database, reached through an alias of its session or
// through a driver name and parameters. Datasets name it by its DatabaseName.
//
// Params hold NAME=VALUE lines: DATABASE, HOST, PORT, USER and PASSWORD. With an alias,
// the alias gives them and Params may add the password.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/StringList.h"

namespace pagepress {

class TDBDataSet;
class TSession;
class TSqlConnections;

class TDatabase : public TComponent {
public:
  explicit TDatabase(TComponent* AOwner = nullptr);
  ~TDatabase() override;
  std::string ClassName() const override { return "TDatabase"; }

  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& Value);
  const std::string& AliasName() const { return FAliasName; }
  // Setting an alias clears the driver name and the other way round.
  void SetAliasName(const std::string& Value);
  const std::string& DriverName() const { return FDriverName; }
  void SetDriverName(const std::string& Value);
  TStrings* Params() { return &FParams; }

  // The session that knows the aliases; the default session unless set.
  TSession* Session() const { return FSession; }
  const std::string& SessionName() const;
  // Raises EDatabaseError when no session has that name.
  void SetSessionName(const std::string& Value);
  void SetSession(TSession* Value);

  bool Connected() const { return FConnections != nullptr; }
  void SetConnected(bool Value);
  // Raises EDatabaseError naming the alias and the reason: an unknown alias, a driver that
  // is not installed, a missing database file, a file that is not a database, a server
  // that refuses the connection.
  void Open();
  // Closes the datasets reading from this database first.
  void Close();
  // A database the session made for a dataset that named an alias directly.
  bool Temporary() const { return FTemporary; }
  void SetTemporary(bool Value) { FTemporary = Value; }

  // Sorted names of the tables and views (with SystemTables also the database's own).
  void GetTableNames(TStrings* List, bool SystemTables = false);

  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const;

  int DataSetCount() const { return static_cast<int>(FDataSets.size()); }
  TDBDataSet* DataSets(int Index) const;

  // "database 'DBDEMOS' (QSQLITE /path/dbdemos.sqlite)"; what messages name.
  std::string Description() const;

  // Services for the datasets, while connected.
  // The name under which the database knows TableName (matched without regard to case,
  // then without a file extension such as ".db" or ".dbf"); empty when there is none.
  std::string FindTableName(const std::string& TableName);
  // The column names of a table the database knows, in table order.
  std::vector<std::string> ColumnNames(const std::string& TableName);
  // The columns of the primary key of a table the database knows.
  std::vector<std::string> PrimaryKeyNames(const std::string& TableName);
  // A table or column name quoted for the database's SQL.
  std::string QuoteName(const std::string& Name);
  TSqlConnections& Connections();
  void AttachDataSet(TDBDataSet* DataSet);
  void DetachDataSet(TDBDataSet* DataSet);

private:
  void CheckDisconnected(const char* What) const;

  std::string FDatabaseName;
  std::string FAliasName;
  std::string FDriverName;
  TStringList FParams;
  TSession* FSession;
  bool FTemporary = false;
  std::unique_ptr<TSqlConnections> FConnections;
  std::vector<TDBDataSet*> FDataSets;
};

}  // namespace pagepress
