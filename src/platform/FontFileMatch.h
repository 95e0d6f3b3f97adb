#pragma once
// Internal: the font file of an installed family in a weight and slant, as fontconfig chooses
// it. Asking fontconfig for the file, rather than letting Qt match a font by name, gives the
// same file on every run and in every process: where two packages install one family (two
// versions of the Liberation fonts, say), the newer file, the one fc-match names too.
#include <string>

namespace pagepress {

struct TFontFileMatch {
  std::string FileName;  // empty when the family is not installed
  int FaceIndex = 0;     // the face within a font collection
};

// The file of Family (compared without regard to case, with any of the names a file gives
// its family) nearest to the weight and slant asked for. A family that is not installed
// gives an empty match: fontconfig's own fallback to another family is never taken.
TFontFileMatch MatchFontFile(const std::string& Family, bool Bold, bool Italic);

}  // namespace pagepress
