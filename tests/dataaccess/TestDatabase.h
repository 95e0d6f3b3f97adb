#pragma once
// A scratch SQLite database for one test: a file in the test's private folder, reachable by
// a database name of its own, filled by the statements the test gives.
#include <initializer_list>
#include <memory>
#include <string>

#include "data/Database.h"
#include "data/Query.h"
#include "platform/Stream.h"
#include "platform/TempDir.h"

class TTestDatabase {
public:
  explicit TTestDatabase(std::initializer_list<const char*> Statements = {},
                         const std::string& Name = "TESTDB")
      : FFile(FTemp.File("test.sqlite")) {
    { pagepress::TFileStream create(FFile, pagepress::fmCreate); }
    FDatabase.SetDatabaseName(Name);
    FDatabase.SetDriverName("QSQLITE");
    FDatabase.Params()->SetValues("DATABASE", FFile);
    FDatabase.Open();
    for (const char* statement : Statements) Execute(statement);
  }

  void Execute(const std::string& Sql) {
    pagepress::TQuery query;
    query.SetDatabaseName(FDatabase.DatabaseName());
    query.SQL()->SetText(Sql);
    query.ExecSQL();
  }

  // The field catalogue is read when the database connects: tests that write one connect
  // again afterwards.
  void Reconnect() {
    FDatabase.Close();
    FDatabase.Open();
  }

  pagepress::TDatabase& Database() { return FDatabase; }
  const std::string& Name() const { return FDatabase.DatabaseName(); }
  const std::string& FileName() const { return FFile; }
  std::string Folder() const { return FTemp.Path(); }

private:
  TTempDir FTemp;
  std::string FFile;
  pagepress::TDatabase FDatabase;
};
