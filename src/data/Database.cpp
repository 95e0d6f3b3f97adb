/*
 * Manages one database connection for its datasets. The name, alias, driver and session can only
 * change while disconnected. Open builds connection settings either from a session alias or from
 * the driver name and Params, and keeps them in an owned TSqlConnections; Connected simply reports
 * whether that object exists. Each TDatabase registers with its session on construction and on
 * every session change, and unregisters on destruction. Datasets attach themselves so that Close
 * can close them before the connections are dropped. Catalogue and transaction calls go through
 * Connections(), which fails through DatabaseError when there is no connection.
 */
#include "data/Database.h"

#include <QSqlDatabase>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>

#include "data/DBDataSet.h"
#include "data/DBErrors.h"
#include "data/Session.h"
#include "data/SqlConnections.h"
#include "platform/Conversions.h"
#include "platform/FileUtils.h"
#include "platform/StringUtils.h"

namespace pagepress {

// Starts in the default session and registers there at once; SetSession keeps this registration in
// step with FSession.
TDatabase::TDatabase(TComponent* AOwner) : TComponent(AOwner), FSession(pagepress::Session) {
  FSession->AddDatabase(this);
}

TDatabase::~TDatabase() {
  // Close runs first, so attached datasets are closed and the connections dropped before this
  // database leaves its session.
  Close();
  if (FSession) FSession->RemoveDatabase(this);
}

// Every setter that changes how Open connects calls this guard; a change while connected would
// leave the live connection out of step with the properties.
void TDatabase::CheckDisconnected(const char* What) const {
  if (Connected())
    DatabaseError(std::string("Cannot change the ") + What + " of " + Description() +
                  " while it is connected");
}

void TDatabase::SetDatabaseName(const std::string& Value) {
  CheckDisconnected("name");
  FDatabaseName = Value;
}

void TDatabase::SetAliasName(const std::string& Value) {
  CheckDisconnected("alias");
  FAliasName = Value;
  // Alias and driver name exclude each other: a non-empty value clears the other one, while an
  // empty value leaves the other one as it was.
  if (!Value.empty()) FDriverName.clear();
}

void TDatabase::SetDriverName(const std::string& Value) {
  CheckDisconnected("driver");
  FDriverName = Value;
  if (!Value.empty()) FAliasName.clear();
}

const std::string& TDatabase::SessionName() const {
  return FSession->SessionName();
}

void TDatabase::SetSessionName(const std::string& Value) {
  // An unknown name fails before anything changes, so the database stays in its current session.
  TSession* session = TSession::FindSession(Value);
  if (!session) DatabaseError("Session '" + Value + "' not found (for " + Description() + ")");
  SetSession(session);
}

void TDatabase::SetSession(TSession* Value) {
  // Setting the current session again is a no-op even while connected. The disconnect check comes
  // before unregistering, so a failure leaves the old registration in place.
  if (Value == FSession) return;
  CheckDisconnected("session");
  if (FSession) FSession->RemoveDatabase(this);
  // A null Value falls back to the default session rather than leaving the database without one.
  FSession = Value ? Value : pagepress::Session;
  FSession->AddDatabase(this);
}

std::string TDatabase::Description() const {
  // Once connected, the text Open built (driver, database file, host, port) is used; before that,
  // the database name or, when it is empty, the alias name.
  if (FConnections) return FConnections->Settings().Description;
  return "database '" + (FDatabaseName.empty() ? FAliasName : FDatabaseName) + "'";
}

void TDatabase::SetConnected(bool Value) {
  if (Value)
    Open();
  else
    Close();
}

void TDatabase::Open() {
  if (Connected()) return;
  TConnectionSettings settings;
  std::string name = FDatabaseName;
  if (!FAliasName.empty()) {
    // Alias branch: driver, database, host, port and user come from the session's alias. The
    // password comes from Params PASSWORD first, then from the session's stored password for that
    // alias. The name defaults to the alias name.
    const TAliasEntry alias = FSession->FindAlias(FAliasName);
    settings.Driver = alias.Driver;
    settings.Database = alias.Database;
    settings.Host = alias.Host;
    settings.Port = alias.Port;
    settings.User = alias.User;
    settings.Password = FParams.Values("PASSWORD");
    if (settings.Password.empty()) settings.Password = FSession->AliasPassword(alias.Name);
    if (name.empty()) name = alias.Name;
  } else if (!FDriverName.empty()) {
    settings.Driver = FDriverName;
    settings.Database = FParams.Values("DATABASE");
    settings.Host = FParams.Values("HOST");
    settings.User = FParams.Values("USER");
    settings.Password = FParams.Values("PASSWORD");
    // An empty PORT leaves settings.Port as it was; a non-numeric one fails.
    const std::string port = FParams.Values("PORT");
    if (!port.empty() && !TryStrToInt(port, settings.Port))
      DatabaseError("'" + port + "' is not a port number (" + Description() + ")");
  } else {
    DatabaseError(Description() + " has neither an alias nor a driver name");
  }
  // Example: name "DBDEMOS", driver QSQLITE, database /path/dbdemos.sqlite, no host, port 0 gives
  // "database 'DBDEMOS' (QSQLITE /path/dbdemos.sqlite)".
  settings.Description = "database '" + name + "' (" + settings.Driver;
  if (!settings.Database.empty()) settings.Description += " " + settings.Database;
  if (!settings.Host.empty()) settings.Description += ", host " + settings.Host;
  if (settings.Port > 0) settings.Description += ", port " + std::to_string(settings.Port);
  settings.Description += ")";
  // Connected becomes true only here, after every earlier check has passed.
  FConnections = std::make_unique<TSqlConnections>(settings);
}

void TDatabase::Close() {
  if (!Connected()) return;
  // Closing a dataset detaches it, so walk a copy.
  const std::vector<TDBDataSet*> dataSets = FDataSets;
  for (TDBDataSet* dataSet : dataSets) dataSet->Close();
  // The connections are dropped only after every dataset has closed.
  FConnections.reset();
}

TSqlConnections& TDatabase::Connections() {
  if (!FConnections) DatabaseError(Description() + " is not connected");
  return *FConnections;
}

TDBDataSet* TDatabase::DataSets(int Index) const {
  if (Index < 0 || Index >= DataSetCount())
    DatabaseError("Dataset index out of range (" + Description() + ")");
  return FDataSets[static_cast<size_t>(Index)];
}

void TDatabase::AttachDataSet(TDBDataSet* DataSet) {
  // Attaching the same dataset twice keeps a single entry.
  if (std::find(FDataSets.begin(), FDataSets.end(), DataSet) == FDataSets.end()) FDataSets.push_back(DataSet);
}

void TDatabase::DetachDataSet(TDBDataSet* DataSet) {
  // Removes every occurrence of the dataset; an unknown dataset is ignored.
  FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), DataSet), FDataSets.end());
}

namespace {

QStringList TableList(TSqlConnections& Connections, bool SystemTables) {
  // The lease is held only for the tables() call.
  auto lease = Connections.Acquire();
  QSql::TableType types =
      QSql::TableType(QSql::Tables | QSql::Views | (SystemTables ? QSql::SystemTables : 0));
  return lease->Database().tables(types);
}

}  // namespace

void TDatabase::GetTableNames(TStrings* List, bool SystemTables) {
  // Unlike the other catalogue calls, this one opens the database itself if needed.
  Open();
  QStringList tables = TableList(Connections(), SystemTables);
  tables.sort(Qt::CaseInsensitive);
  // BeginUpdate and EndUpdate bracket the clear and refill, so the list is rebuilt as one change.
  List->BeginUpdate();
  List->Clear();
  for (const QString& table : tables) List->Add(table.toStdString());
  List->EndUpdate();
}

// Tries an exact match, then the first case-insensitive match, then the name with its extension
// stripped. Example: "ORDERS.DB" against a table "orders" finds no exact or case match, so
// "ORDERS" is tried next and returns "orders". The recursion stops once stripping changes nothing
// or leaves an empty name.
std::string TDatabase::FindTableName(const std::string& TableName) {
  const QStringList tables = TableList(Connections(), true);
  const QString wanted = QString::fromStdString(TableName);
  if (tables.contains(wanted)) return TableName;
  for (const QString& table : tables)
    if (table.compare(wanted, Qt::CaseInsensitive) == 0) return table.toStdString();
  const std::string bare = ChangeFileExt(TableName, "");
  if (!bare.empty() && bare != TableName) return FindTableName(bare);
  return "";
}

std::vector<std::string> TDatabase::ColumnNames(const std::string& TableName) {
  auto lease = Connections().Acquire();
  // QSqlDatabase::record returns an empty record for an unknown table, so the result is then an
  // empty vector.
  const QSqlRecord record = lease->Database().record(QString::fromStdString(TableName));
  std::vector<std::string> names;
  for (int i = 0; i < record.count(); ++i) names.push_back(record.fieldName(i).toStdString());
  return names;
}

std::vector<std::string> TDatabase::PrimaryKeyNames(const std::string& TableName) {
  auto lease = Connections().Acquire();
  // A table without a primary key, or an unknown table, gives an empty index and so an empty
  // vector.
  const QSqlIndex index = lease->Database().primaryIndex(QString::fromStdString(TableName));
  std::vector<std::string> names;
  for (int i = 0; i < index.count(); ++i) names.push_back(index.fieldName(i).toStdString());
  return names;
}

std::string TDatabase::QuoteName(const std::string& Name) {
  return Connections().QuoteName(Name);
}

void TDatabase::StartTransaction() {
  Connections().StartTransaction();
}

void TDatabase::Commit() {
  Connections().Commit();
}

void TDatabase::Rollback() {
  Connections().Rollback();
}

bool TDatabase::InTransaction() const {
  // Returns false when disconnected, instead of failing like the other transaction calls.
  return FConnections && FConnections->InTransaction();
}

}  // namespace pagepress
