#pragma once
// Internal: one statement run on a database through Qt SQL, its rows read forward one at a
// time as they are needed.
#include <QSqlQuery>
#include <memory>
#include <vector>

#include "data/FieldDef.h"
#include "data/FieldValue.h"
#include "data/SqlStatement.h"

namespace pagepress {

class TConnectionLease;
class TSqlConnections;

class TSqlCursor {
public:
  // Runs Statement; raises EDatabaseError naming the database, the statement and the
  // driver's reason when the database refuses it.
  TSqlCursor(TSqlConnections& Connections, const TSqlStatement& Statement);
  ~TSqlCursor();

  // The columns of a statement that gives rows; empty for others.
  const std::vector<TFieldDef>& Columns() const { return FColumns; }
  // The next row into Row; false at the end (Row is left alone and the connection is
  // given back).
  bool Fetch(std::vector<TFieldValue>& Row);
  // Rows changed by a statement that gives no rows.
  int RowsAffected() const { return FRowsAffected; }

private:
  void Finish();

  TSqlConnections& FConnections;
  std::unique_ptr<TConnectionLease> FLease;
  std::unique_ptr<QSqlQuery> FQuery;
  std::vector<TFieldDef> FColumns;
  int FRowsAffected = 0;
};

}  // namespace pagepress
