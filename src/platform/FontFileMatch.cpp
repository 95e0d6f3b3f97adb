/*
 * Asks fontconfig for the scalable file of a family at a given weight and slant. A pattern is
 * built, completed by substitution and matched. The match is accepted only if it still names the
 * family, and the result carries the file path and face index.
 */
#include "platform/FontFileMatch.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/AnsiCodePage.h"
#include "platform/FontSubstitution.h"

namespace pagepress {

namespace {

struct TPatternFree {
  void operator()(FcPattern* Pattern) const { FcPatternDestroy(Pattern); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternFree>;

const FcChar8* Text(const std::string& Utf8) {
  return reinterpret_cast<const FcChar8*>(Utf8.c_str());
}

bool NamesFamily(FcPattern* Match, const std::string& Family) {
  FcChar8* name = nullptr;
  // A match may carry several family names, so each index is tried until fontconfig reports no
  // more.
  for (int i = 0; FcPatternGetString(Match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (SameFontName(reinterpret_cast<const char*>(name), Family)) return true;
  return false;
}

}  // namespace

TFontFileMatch MatchFontFile(const std::string& Family, bool Bold, bool Italic) {
  const std::string family = AnsiToUtf8(Family);
  TPattern pattern(FcPatternCreate());
  if (!pattern) return {};
  FcPatternAddString(pattern.get(), FC_FAMILY, Text(family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Configuration and default substitution fill in the pattern, which fontconfig expects before
  // FcFontMatch.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  TPattern match(FcFontMatch(nullptr, pattern.get(), &result));
  // fontconfig returns its nearest font, which may belong to another family; a match that does not
  // name the family counts as not installed.
  if (!match || result != FcResultMatch || !NamesFamily(match.get(), family)) return {};
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  int index = 0;
  // The index stays 0 when the match has no face index.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  return TFontFileMatch{reinterpret_cast<const char*>(file), index};
}

}  // namespace pagepress
