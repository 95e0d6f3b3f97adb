#pragma once
// The same ledger written with libharu (when the benchmark was built with it): the
// standard Helvetica fonts, one text object per page, the rule as a stroked path.
#include <string>

namespace ledger {

// False when the benchmark was built without libharu.
bool HaveLibHaru();
// Writes Rows rows to PdfFile; Compress: HPDF_COMP_ALL, else HPDF_COMP_NONE.
void WriteHaru(int Rows, const std::string& PdfFile, bool Compress);

}  // namespace ledger
