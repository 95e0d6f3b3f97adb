/*
 * Manages the Qt SQL connections of one database. It opens and checks a first connection, pools
 * clones for readers that run at once, runs transactions and works out the type and display
 * attributes of result columns. The first entry of FConnections is the primary: transactions,
 * catalogue reads, quoting and SQLite table info all use it. Acquire hands out leases that mark a
 * connection busy until the lease is destroyed and calls Release. Column types come from the
 * driver, then are overridden by the pagepress_fields catalogue loaded at construction.
 */
#include "data/SqlConnections.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>
#include <atomic>

#include "data/DBErrors.h"
#include "platform/FileUtils.h"
#include "platform/QtBridge.h"
#include "platform/StringUtils.h"

namespace pagepress {

namespace {

// The table where a database keeps the types and display attributes of its fields.
const char* const CatalogueTable = "pagepress_fields";

QString NewConnectionName() {
  // Qt keeps connection names in one process-wide registry, so an atomic counter makes each name
  // unique across instances.
  static std::atomic<int> counter{0};
  return QString("pagepress-%1").arg(++counter);
}

std::string Key(const std::string& Table, const std::string& Field) {
  // Example: Key("Orders", "CustNo") gives "orders\tcustno", so lookups ignore case.
  return LowerCase(Table) + "\t" + LowerCase(Field);
}

// The PostgreSQL type of a result column (its type identifier is the type's oid).
TFieldType PostgresType(int Oid, int Length, int& Size) {
  Size = 0;
  switch (Oid) {
    case 16:
      return ftBoolean;
    case 17:
      return ftBlob;
    case 20:
      return ftLargeint;
    case 21:
      return ftSmallint;
    case 23:
      return ftInteger;
    case 25:
      return ftMemo;
    case 700:
    case 701:
      return ftFloat;
    case 790:
      return ftCurrency;
    case 1042:
      // Only these two types take a size, and only from a positive Length. An unlisted oid gives
      // ftUnknown, which Describe replaces with the value type.
      Size = Length > 0 ? Length : 0;
      return ftFixedChar;
    case 1043:
      Size = Length > 0 ? Length : 0;
      return ftString;
    case 1082:
      return ftDate;
    case 1083:
      return ftTime;
    case 1114:
    case 1184:
      return ftDateTime;
    case 1700:
      return ftBCD;
    default:
      return ftUnknown;
  }
}

// The type the driver delivers values in, when nothing better is known.
TFieldType ValueType(const QSqlField& Field, int& Size) {
  Size = 0;
  switch (Field.metaType().id()) {
    case QMetaType::Bool:
      return ftBoolean;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
      return ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return ftLargeint;
    case QMetaType::Float:
    case QMetaType::Double:
      return ftFloat;
    case QMetaType::QDate:
      return ftDate;
    case QMetaType::QTime:
      return ftTime;
    case QMetaType::QDateTime:
      return ftDateTime;
    case QMetaType::QByteArray:
      return ftBlob;
    default:
      // Any other Qt type, text included, becomes a string sized by the driver's length when that
      // is positive.
      Size = Field.length() > 0 ? Field.length() : 0;
      return ftString;
  }
}

}  // namespace

// One catalogue row. It is shared so the same entry can sit in both lookup maps.
struct TSqlConnections::TStoredField {
  TFieldType Type = ftUnknown;
  int DisplayWidth = 0;
  std::string DisplayFormat;
};

TConnectionLease::~TConnectionLease() {
  FOwner->Release(FName);
}

TSqlConnections::TSqlConnections(const TConnectionSettings& Settings) : FSettings(Settings) {
  EnsureGuiApplication();
  const QString driver = QString::fromStdString(Settings.Driver);
  if (!QSqlDatabase::isDriverAvailable(driver))
    DatabaseError(
        "The database driver '" + Settings.Driver + "' of " + Settings.Description +
        " is not available (available drivers: " + QSqlDatabase::drivers().join(", ").toStdString() + ")");
  FSQLite = driver == "QSQLITE";
  // An in-memory SQLite database has no file, so only other names must exist on disk.
  if (FSQLite && Settings.Database != ":memory:" && !FileExists(Settings.Database))
    DatabaseError("Database file not found: " + Settings.Database + " (" + Settings.Description + ")");

  const QString name = NewConnectionName();
  {
    // The handle lives in its own block because removeDatabase expects no QSqlDatabase copy to be
    // alive. Resetting db on failure serves the same end.
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    db.setDatabaseName(QString::fromStdString(Settings.Database));
    if (!Settings.Host.empty()) db.setHostName(QString::fromStdString(Settings.Host));
    if (Settings.Port > 0) db.setPort(Settings.Port);
    if (!Settings.User.empty()) db.setUserName(QString::fromStdString(Settings.User));
    if (!Settings.Password.empty()) db.setPassword(QString::fromStdString(Settings.Password));
    std::string problem;
    if (!db.open()) {
      problem = "Cannot connect to " + Settings.Description + ": " + db.lastError().text().toStdString();
    } else if (FSQLite) {
      // SQLite opens any file lazily; the first read tells whether it is a database.
      QSqlQuery probe(db);
      // Reading sqlite_master fails when the file is not an SQLite database, so a bad file fails
      // here rather than later.
      if (!probe.exec("SELECT count(*) FROM sqlite_master"))
        problem =
            "Cannot open " + Settings.Description + ": " + probe.lastError().databaseText().toStdString();
    }
    if (!problem.empty()) {
      db.close();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      DatabaseError(problem);
    }
  }
  // The primary is recorded before the catalogue loads, because LoadCatalogue reads through
  // FConnections.front().
  FConnections.push_back({name, false});
  // A throwing constructor runs no destructor, so the connection is closed and removed here before
  // the error goes on.
  try {
    LoadCatalogue();
  } catch (...) {
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    throw;
  }
}

TSqlConnections::~TSqlConnections() {
  for (const TConnection& connection : FConnections) {
    {
      QSqlDatabase db = QSqlDatabase::database(connection.Name, false);
      // Only the primary can hold a transaction, so only it is rolled back. An open transaction is
      // discarded, not committed.
      if (FInTransaction && &connection == &FConnections.front()) db.rollback();
      db.close();
    }
    QSqlDatabase::removeDatabase(connection.Name);
  }
}

std::unique_ptr<TConnectionLease> TSqlConnections::Acquire() {
  // With SQLite every lease shares the primary, and inside a transaction statements must run on
  // the primary. These leases never mark it busy.
  if (FSQLite || FInTransaction) return std::make_unique<TConnectionLease>(this, FConnections.front().Name);
  // Otherwise the first idle connection is leased. When all are busy, a clone is opened and added
  // already busy, so the pool only grows.
  for (TConnection& connection : FConnections)
    if (!connection.Busy) {
      connection.Busy = true;
      return std::make_unique<TConnectionLease>(this, connection.Name);
    }
  FConnections.push_back({OpenClone(), true});
  return std::make_unique<TConnectionLease>(this, FConnections.back().Name);
}

std::string TSqlConnections::QuoteName(const std::string& Name) const {
  const QSqlDatabase db = QSqlDatabase::database(FConnections.front().Name, false);
  // Quotes by the driver's own rules, so a name with spaces or a reserved word can be used in SQL.
  return db.driver()->escapeIdentifier(QString::fromStdString(Name), QSqlDriver::FieldName).toStdString();
}

void TSqlConnections::Release(const QString& Name) {
  for (TConnection& connection : FConnections)
    if (connection.Name == Name) connection.Busy = false;
}

QString TSqlConnections::OpenClone() {
  const QString name = NewConnectionName();
  {
    // The clone copies the primary's settings, password included, under a fresh name.
    QSqlDatabase db = QSqlDatabase::cloneDatabase(FConnections.front().Name, name);
    if (!db.open()) {
      const std::string reason = db.lastError().text().toStdString();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      DatabaseError("Cannot open a further connection to " + FSettings.Description + ": " + reason);
    }
  }
  return name;
}

void TSqlConnections::Fail(const std::string& What, const QSqlDatabase& Db) const {
  DatabaseError(What + " " + FSettings.Description + ": " + Db.lastError().text().toStdString());
}

void TSqlConnections::StartTransaction() {
  if (FInTransaction) DatabaseError("A transaction is already active on " + FSettings.Description);
  // A lease on the primary means a reader is still using it, and the transaction would run on that
  // same connection.
  if (FConnections.front().Busy)
    DatabaseError("Cannot start a transaction on " + FSettings.Description +
                  " while a statement is reading from it");
  QSqlDatabase db = QSqlDatabase::database(FConnections.front().Name, false);
  if (!db.transaction()) Fail("Cannot start a transaction on", db);
  FInTransaction = true;
}

void TSqlConnections::Commit() {
  if (!FInTransaction) DatabaseError("No transaction is active on " + FSettings.Description);
  QSqlDatabase db = QSqlDatabase::database(FConnections.front().Name, false);
  // The flag is cleared before committing, so a failed commit leaves no transaction marked active
  // and a new one can start.
  FInTransaction = false;
  if (!db.commit()) Fail("Cannot commit the transaction on", db);
}

void TSqlConnections::Rollback() {
  if (!FInTransaction) DatabaseError("No transaction is active on " + FSettings.Description);
  QSqlDatabase db = QSqlDatabase::database(FConnections.front().Name, false);
  FInTransaction = false;
  if (!db.rollback()) Fail("Cannot roll back the transaction on", db);
}

void TSqlConnections::LoadCatalogue() {
  QSqlDatabase db = QSqlDatabase::database(FConnections.front().Name, false);
  bool present = false;
  // The catalogue is optional. Without the table, matched without case, no stored attributes
  // apply.
  for (const QString& table : db.tables(QSql::Tables))
    if (table.compare(CatalogueTable, Qt::CaseInsensitive) == 0) present = true;
  if (!present) return;
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec(QString("SELECT table_name, field_name, field_type, display_width, display_format FROM %1")
                      .arg(CatalogueTable)))
    Fail(std::string("Cannot read the field catalogue (") + CatalogueTable + ") of", db);
  while (query.next()) {
    auto stored = std::make_shared<TStoredField>();
    stored->Type = FieldTypeFromName(query.value(2).toString().toStdString());
    stored->DisplayWidth = query.value(3).toInt();
    stored->DisplayFormat = QStringToAnsi(query.value(4).toString());
    const std::string field = query.value(1).toString().toStdString();
    // Each row is stored twice: by table and field, and by field alone for columns whose table the
    // driver does not report. In FStored, a later row with the same key replaces the earlier one.
    FStored[Key(query.value(0).toString().toStdString(), field)] = stored;
    FStoredByField[LowerCase(field)].push_back(stored);
  }
}

const TSqlConnections::TStoredField* TSqlConnections::StoredField(const std::string& Table,
                                                                  const std::string& Field) {
  if (!Table.empty()) {
    auto it = FStored.find(Key(Table, Field));
    return it == FStored.end() ? nullptr : it->second.get();
  }
  // A column whose table the driver does not tell: the catalogue's entry for that field
  // name, when every table that has the field agrees on it.
  auto it = FStoredByField.find(LowerCase(Field));
  if (it == FStoredByField.end()) return nullptr;
  // Example: two tables whose "custno" is ftInteger with width 6 give that entry. If one has width
  // 8, the result is nullptr and the driver's type stands.
  const TStoredField* first = it->second.front().get();
  for (const auto& other : it->second)
    if (other->Type != first->Type || other->DisplayWidth != first->DisplayWidth ||
        other->DisplayFormat != first->DisplayFormat)
      return nullptr;
  return first;
}

TFieldType TSqlConnections::DeclaredType(const std::string& Table, const std::string& Field, int& Size) {
  Size = 0;
  auto& columns = FDeclared[LowerCase(Table)];
  if (columns.empty()) {
    QSqlDatabase db = QSqlDatabase::database(FConnections.front().Name, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString table = db.driver()->escapeIdentifier(QString::fromStdString(Table), QSqlDriver::TableName);
    // table_info gives one row per column, with the name in column 1 and the declared type text in
    // column 2.
    if (query.exec("PRAGMA table_info(" + table + ")"))
      while (query.next())
        columns[LowerCase(query.value(1).toString().toStdString())] = query.value(2).toString().toStdString();
  }
  auto it = columns.find(LowerCase(Field));
  return it == columns.end() ? ftUnknown : FieldTypeFromSqlType(it->second, Size);
}

TFieldDef TSqlConnections::Describe(const QSqlField& Field) {
  TFieldDef def;
  def.Name = Field.name().toStdString();
  const std::string table = Field.tableName().toStdString();
  // The type is chosen in steps. SQLite uses the declared type when the driver names the table,
  // and PostgreSQL uses its oid mapping. If the type is still unknown, the Qt value type is used,
  // and last a catalogue type other than ftUnknown overrides everything.
  if (FSQLite && !table.empty())
    def.DataType = DeclaredType(table, def.Name, def.Size);
  else if (FSettings.Driver == "QPSQL")
    def.DataType = PostgresType(Field.typeID(), Field.length(), def.Size);
  if (def.DataType == ftUnknown) def.DataType = ValueType(Field, def.Size);
  if (const TStoredField* stored = StoredField(table, def.Name)) {
    if (stored->Type != ftUnknown) def.DataType = stored->Type;
    // Display width and format come from the catalogue even when its stored type is ftUnknown.
    def.DisplayWidth = stored->DisplayWidth;
    def.DisplayFormat = stored->DisplayFormat;
  }
  return def;
}

}  // namespace pagepress
