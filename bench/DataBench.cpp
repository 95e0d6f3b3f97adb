// Reading a large SQLite table through the data layer: rows per second, and the memory
// the walk needs. Rows are fetched one at a time, so the step's own peak must stay flat
// whether the table has a hundred thousand rows or a million.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "BenchMemory.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/Table.h"
#include "platform/FileUtils.h"
#include "platform/Stream.h"

using namespace pagepress;
using namespace benchsupport;

namespace {

// A database of its own for each row count, filled by SQLite itself.
class TBenchDatabase {
public:
  explicit TBenchDatabase(int Rows) : FFile(BenchFile("rows-" + std::to_string(Rows) + ".sqlite")) {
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
    DeleteFile(FFile);
  }
  const std::string& Name() const { return FName; }

private:
  std::string FFile;
  std::string FName;
  TDatabase FDatabase;
};

TBenchDatabase& Database(int Rows) {
  static std::map<int, std::unique_ptr<TBenchDatabase>> databases;
  auto& database = databases[Rows];
  if (!database) database = std::make_unique<TBenchDatabase>(Rows);
  return *database;
}

void BM_WalkTableReadingEveryField(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TBenchDatabase& database = Database(rows);
  const bool reset = ResetPeakRss();
  const double before = CurrentRssMB();
  size_t characters = 0;
  for (auto _ : state) {
    TTable table;
    table.SetDatabaseName(database.Name());
    table.SetTableName("ledger");
    table.Open();
    TField* fields[] = {table.FieldByName("id"), table.FieldByName("account"), table.FieldByName("amount"),
                        table.FieldByName("day")};
    for (; !table.Eof(); table.Next())
      for (TField* field : fields) characters += field->DisplayText().size();
  }
  benchmark::DoNotOptimize(characters);
  state.counters["rows_per_s"] =
      benchmark::Counter(static_cast<double>(rows) * state.iterations(), benchmark::Counter::kIsRate);
  // What walking the table needed above the memory in use before: flat in the row count.
  if (reset) state.counters["step_peak_growth_MB"] = HighWaterMB() - before;
  state.counters["process_peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_WalkTableReadingEveryField)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
