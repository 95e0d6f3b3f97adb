// Reading a large SQLite table through the data layer: rows per second, and the memory
// the walk needs. Rows are fetched one at a time, so the step's own peak must stay flat
// whether the table has a hundred thousand rows or a million.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchDatabase.h"
#include "BenchMemory.h"
#include "data/Table.h"

using namespace pagepress;
using namespace benchsupport;

namespace {

void BM_WalkTableReadingEveryField(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TBenchDatabase& database = TBenchDatabase::Of(rows);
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
