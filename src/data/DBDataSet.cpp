/*
 * Supplies TDataSet's row source from a database. OpenCursor finds the session by SessionName and
 * opens the database by DatabaseName. It then runs the subclass's SelectStatement through a
 * TSqlCursor, binds the fields and attaches itself to the database. FetchRow reads from that
 * cursor, and CloseCursor drops it and detaches. StatementHasRows and ExecuteStatement run one-off
 * statements on cursors of their own, so the dataset's cursor is left alone.
 */
#include "data/DBDataSet.h"

#include "data/DBErrors.h"
#include "data/Database.h"
#include "data/Session.h"
#include "data/SqlConnections.h"
#include "data/SqlCursor.h"

namespace pagepress {

TDBDataSet::TDBDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TDBDataSet::~TDBDataSet() {
  // Close runs here because CloseCursor is virtual and would not reach this class from TDataSet's
  // destructor.
  Close();
}

void TDBDataSet::SetDatabaseName(const std::string& Value) {
  CheckInactive();
  FDatabaseName = Value;
}

void TDBDataSet::SetSessionName(const std::string& Value) {
  CheckInactive();
  FSessionName = Value;
}

TSession* TDBDataSet::DBSession() const {
  TSession* session = TSession::FindSession(FSessionName);
  if (!session) DatabaseError("Session '" + FSessionName + "' not found (for " + Description() + ")");
  return session;
}

TDatabase* TDBDataSet::ConnectDatabase() {
  if (FDatabaseName.empty()) DatabaseError("No database name given for " + Description());
  return DBSession()->OpenDatabase(FDatabaseName);
}

void TDBDataSet::OpenCursor() {
  TDatabase* database = ConnectDatabase();
  auto cursor = std::make_unique<TSqlCursor>(database->Connections(), SelectStatement());
  if (cursor->Columns().empty())
    DatabaseError("The statement of " + Description() + " gives no rows to read");
  BindFields(cursor->Columns());
  // The cursor is stored, and the database attached, only after the column check and BindFields
  // have succeeded, so an exception leaves neither member set.
  FCursor = std::move(cursor);
  FDatabase = database;
  FDatabase->AttachDataSet(this);
}

bool TDBDataSet::FetchRow(std::vector<TFieldValue>& Row) {
  // When there is no cursor, the result is false, which reads as the end of the rows.
  return FCursor && FCursor->Fetch(Row);
}

void TDBDataSet::CloseCursor() {
  FCursor.reset();
  if (FDatabase) FDatabase->DetachDataSet(this);
  FDatabase = nullptr;
}

bool TDBDataSet::StatementHasRows(const TSqlStatement& Statement) {
  TDatabase* database = ConnectDatabase();
  TSqlCursor probe(database->Connections(), Statement);
  std::vector<TFieldValue> row;
  // Only one Fetch is made, and the probe cursor is destroyed when the method returns.
  return probe.Fetch(row);
}

int TDBDataSet::ExecuteStatement(const TSqlStatement& Statement) {
  TDatabase* database = ConnectDatabase();
  TSqlCursor cursor(database->Connections(), Statement);
  return cursor.RowsAffected();
}

}  // namespace pagepress
