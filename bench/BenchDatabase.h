#pragma once
// A ledger table of a given number of rows in an SQLite database of its own, filled by SQLite
// itself, for the benchmarks that read or print a large table. One database per row count,
// made on first use and removed at exit.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "BenchMemory.h"
#include "data/Database.h"
#include "data/Query.h"
#include "platform/FileUtils.h"
#include "platform/Stream.h"

namespace benchsupport {

// ledger (id INTEGER PRIMARY KEY, account VARCHAR(20), amount DOUBLE PRECISION, day DATE).
class TBenchDatabase {
public:
  explicit TBenchDatabase(int Rows) : FFile(BenchFile("rows-" + std::to_string(Rows) + ".sqlite")) {
    using namespace pagepress;
    DeleteFile(FFile);
    { TFileStream create(FFile, fmCreate); }
    FName = "BENCH" + std::to_string(Rows);
    FDatabase.SetDatabaseName(FName);
    FDatabase.SetDriverName("QSQLITE");
    FDatabase.Params()->SetValues("DATABASE", FFile);
    TQuery fill;
    fill.SetDatabaseName(FName);
    fill.SQL()->SetText(
        "CREATE TABLE ledger (id INTEGER PRIMARY KEY, account VARCHAR(20), amount DOUBLE PRECISION, day "
        "DATE)");
    fill.ExecSQL();
    fill.SQL()->SetText(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "
        "INSERT INTO ledger SELECT i, 'Account ' || (i % 977), (i % 100000) / 100.0, "
        "date('2020-01-01', '+' || (i % 3650) || ' days') FROM n");
    fill.ParamByName("rows")->SetAsInteger(Rows);
    fill.ExecSQL();
  }
  ~TBenchDatabase() {
    FDatabase.Close();
    pagepress::DeleteFile(FFile);
  }
  const std::string& Name() const { return FName; }

  static TBenchDatabase& Of(int Rows) {
    auto& database = Databases()[Rows];
    if (!database) {
      database = std::make_unique<TBenchDatabase>(Rows);
      // Closed before the exit destroys Qt's own connection list, which the first database
      // made: a handler registered after it runs before its destructor, the map's
      // destructor (the map was made first) only after it.
      static const bool registered = std::atexit([] { Databases().clear(); }) == 0;
      (void)registered;
    }
    return *database;
  }

private:
  static std::map<int, std::unique_ptr<TBenchDatabase>>& Databases() {
    static std::map<int, std::unique_ptr<TBenchDatabase>> databases;
    return databases;
  }

  std::string FFile;
  std::string FName;
  pagepress::TDatabase FDatabase;
};

}  // namespace benchsupport
