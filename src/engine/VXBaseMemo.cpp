// TBaseReport: memo buffers. The engine binds a buffer to itself and lets the buffer do the
// work: it measures and prints through this engine.
#include "engine/VXBase.h"
#include "engine/VXBaseMemoBuf.h"

namespace pagepress {

double TBaseReport::PrintMemo(TBaseMemoBuf* MemoBuf, int Lines, bool PrintTabs) {
  MemoBuf->BaseReport = this;
  return MemoBuf->PrintLines(Lines, PrintTabs);
}

int TBaseReport::MemoLines(TBaseMemoBuf* MemoBuf) {
  MemoBuf->BaseReport = this;
  return MemoBuf->LineCount();
}

std::string TBaseReport::GetMemoLine(TBaseMemoBuf* MemoBuf, bool& EndOfParagraph) {
  MemoBuf->BaseReport = this;
  return MemoBuf->GetLine(EndOfParagraph);
}

}  // namespace pagepress
