#pragma once
// Internal: the Qt SQL connections of one open database.
//
// SQLite keeps any number of result sets apart on one connection, so every statement
// shares it. Other drivers stream one result at a time per connection (a second statement
// discards the rows the first has not delivered yet), so each statement that runs while
// another is still reading gets a connection of its own, cloned from the first and kept
// for reuse. Inside a transaction every statement uses the first connection.
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/FieldDef.h"

class QSqlField;

namespace pagepress {

struct TConnectionSettings {
  std::string Driver;
  std::string Database;
  std::string Host;
  int Port = 0;
  std::string User;
  std::string Password;
  // How messages name the database: "database 'DBDEMOS' (QSQLITE /path/dbdemos.sqlite)".
  std::string Description;
};

class TSqlConnections;

// A connection held by one statement; given back when the lease ends.
class TConnectionLease {
public:
  TConnectionLease(TSqlConnections* Owner, QString Name) : FOwner(Owner), FName(std::move(Name)) {}
  TConnectionLease(const TConnectionLease&) = delete;
  TConnectionLease& operator=(const TConnectionLease&) = delete;
  ~TConnectionLease();
  QSqlDatabase Database() const { return QSqlDatabase::database(FName, false); }

private:
  TSqlConnections* FOwner;
  QString FName;
};

class TSqlConnections {
public:
  // Connects; raises EDatabaseError naming the database and the driver's reason.
  explicit TSqlConnections(const TConnectionSettings& Settings);
  ~TSqlConnections();

  const TConnectionSettings& Settings() const { return FSettings; }
  bool IsSQLite() const { return FSQLite; }
  std::unique_ptr<TConnectionLease> Acquire();
  // A table or column name quoted for the driver's SQL (no statement runs for it).
  std::string QuoteName(const std::string& Name) const;

  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const { return FInTransaction; }

  // The field definition of a result column: its type from the catalogue table, the
  // declared column type or the driver's value type, and its display attributes.
  TFieldDef Describe(const QSqlField& Field);

private:
  friend class TConnectionLease;
  struct TStoredField;
  struct TConnection {
    QString Name;
    bool Busy = false;
  };

  void Release(const QString& Name);
  QString OpenClone();
  void LoadCatalogue();
  const TStoredField* StoredField(const std::string& Table, const std::string& Field);
  TFieldType DeclaredType(const std::string& Table, const std::string& Field, int& Size);
  [[noreturn]] void Fail(const std::string& What, const QSqlDatabase& Db) const;

  TConnectionSettings FSettings;
  bool FSQLite = false;
  bool FInTransaction = false;
  std::vector<TConnection> FConnections;  // the first is the main connection
  bool FCatalogueLoaded = false;
  // Display attributes and types stored in the catalogue table, by lower-case
  // "table\tfield" and by lower-case field name alone.
  std::map<std::string, std::shared_ptr<TStoredField>> FStored;
  std::map<std::string, std::vector<std::shared_ptr<TStoredField>>> FStoredByField;
  // Declared SQLite column types, by lower-case table and then field name.
  std::map<std::string, std::map<std::string, std::string>> FDeclared;
};

}  // namespace pagepress
