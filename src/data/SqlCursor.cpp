/*
 * Runs one statement on a leased connection and hands its rows out one at a time. The constructor
 * takes a lease and binds the parameters when there are any. It then runs the statement and either
 * describes the result columns of a query, or records the affected row count and gives the
 * connection back at once. Fetch converts each row by the column types found at construction. At
 * the end of the rows, or on a read error, Fetch calls Finish, which drops the query and then the
 * lease.
 */
#include "data/SqlCursor.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include "data/DBErrors.h"
#include "data/SqlConnections.h"
#include "data/SqlValues.h"

namespace pagepress {

TSqlCursor::TSqlCursor(TSqlConnections& Connections, const TSqlStatement& Statement)
    : FConnections(Connections), FLease(Connections.Acquire()) {
  // The query runs on the leased connection, so the lease has to live at least as long as the
  // query.
  FQuery = std::make_unique<QSqlQuery>(FLease->Database());
  // Forward only: the driver keeps one row at a time instead of the whole result.
  FQuery->setForwardOnly(true);
  const QString sql = QString::fromStdString(Statement.Sql);
  bool ok = false;
  if (Statement.Params.empty()) {
    // Run directly: servers prepare only some kinds of statement (not CREATE TABLE).
    ok = FQuery->exec(sql);
  } else {
    ok = FQuery->prepare(sql);
    // Binding stops at the first failure; ParamTypes is indexed alongside Params, so it must be at
    // least as long.
    for (size_t i = 0; ok && i < Statement.Params.size(); ++i)
      FQuery->addBindValue(VariantFromFieldValue(Statement.Params[i], Statement.ParamTypes[i]));
    ok = ok && FQuery->exec();
  }
  if (!ok) {
    // The reason is read before Finish, because Finish destroys the query that holds the error.
    const std::string reason = FQuery->lastError().text().toStdString();
    // The lease is given back before raising, since a throwing constructor never runs the
    // destructor.
    Finish();
    DatabaseError("The statement \"" + Statement.Sql + "\" failed on " + Connections.Settings().Description +
                  ": " + reason);
  }
  if (FQuery->isSelect()) {
    const QSqlRecord record = FQuery->record();
    for (int i = 0; i < record.count(); ++i) FColumns.push_back(Connections.Describe(record.field(i)));
  } else {
    // A statement without rows returns its connection at once, and any later Fetch returns false.
    FRowsAffected = FQuery->numRowsAffected();
    Finish();
  }
}

TSqlCursor::~TSqlCursor() {
  Finish();
}

void TSqlCursor::Finish() {
  // The query goes first because it still uses the leased connection.
  FQuery.reset();
  FLease.reset();
}

bool TSqlCursor::Fetch(std::vector<TFieldValue>& Row) {
  if (!FQuery) return false;
  if (!FQuery->next()) {
    // A false next() means either the end of the rows or a failure; only a valid lastError marks a
    // failure.
    const QSqlError error = FQuery->lastError();
    Finish();
    if (error.isValid())
      DatabaseError("Reading rows from " + FConnections.Settings().Description +
                    " failed: " + error.text().toStdString());
    return false;
  }
  Row.resize(FColumns.size());
  for (size_t i = 0; i < FColumns.size(); ++i)
    Row[i] = FieldValueFromVariant(FQuery->value(static_cast<int>(i)), FColumns[i].DataType);
  return true;
}

}  // namespace pagepress
