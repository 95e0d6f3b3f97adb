#pragma once
// "Simple Table": five sample rows (name, phone number, height, a note that wraps in its
// column) printed by a table printer into the running report, under a large title and a row
// of headings.
#include <array>
#include <cstdint>
#include <string>

namespace pagepress {

class TTablePrinter;

struct TSampleRow {
  std::string Name;
  std::string Phone;
  double Height;
  std::string Note;
};

const std::array<TSampleRow, 5>& SampleRows();

// The table printer's rows come from SampleRows, selected by RowCounter (1 to 5).
class TSimpleTable {
public:
  explicit TSimpleTable(TTablePrinter& TablePrinter1);
  // Its handlers refer to it: it stays where it was made.
  TSimpleTable(const TSimpleTable&) = delete;
  TSimpleTable& operator=(const TSimpleTable&) = delete;

  int16_t RowCounter = 1;

private:
  const TSampleRow& CurrentRow() const;
};

}  // namespace pagepress
