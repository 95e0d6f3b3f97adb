#include "platform/Typeface.h"

#include <QFile>
#include <QFont>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/AnsiCodePage.h"
#include "platform/FontFileMatch.h"
#include "platform/FontMetrics.h"
#include "platform/QtBridge.h"

namespace pagepress {

namespace {

// The face Qt's font database matches for the family, weight and slant.
QRawFont DatabaseRawFont(const std::string& Family, bool Bold, bool Italic) {
  QFont font(AnsiToQString(Family));
  font.setStyleStrategy(QFont::NoFontMerging);
  // Unhinted outlines: drawn glyphs then fit the design advances the text is measured with.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setWeight(Bold ? QFont::Bold : QFont::Normal);
  font.setItalic(Italic);
  font.setPixelSize(64);
  return QRawFont::fromFont(font);
}

// The face of the family in the weight and slant asked for: the file fontconfig chooses,
// loaded by itself, so that the choice never depends on how Qt matches names; Qt's match
// only for a family fontconfig does not know.
QRawFont MatchRawFont(const std::string& Family, bool Bold, bool Italic) {
  const TFontFileMatch file = MatchFontFile(Family, Bold, Italic);
  if (!file.FileName.empty() && file.FaceIndex == 0) {
    QRawFont raw(QFile::decodeName(QByteArray::fromStdString(file.FileName)), 64, QFont::PreferNoHinting);
    if (raw.isValid()) return raw;
  }
  return DatabaseRawFont(Family, Bold, Italic);
}

// Which character sets an OS/2 code page range bit stands for.
struct TCodePageCharSet {
  int Bit;
  uint8_t CharSet;
};
constexpr TCodePageCharSet CodePageCharSets[] = {
    {0, 0},    // 1252 Latin 1: ANSI
    {1, 238},  // 1250 Latin 2: Eastern Europe
    {2, 204},  // 1251 Cyrillic: Russian
    {3, 161},  // 1253 Greek
    {4, 162},  // 1254 Turkish
    {7, 186},  // 1257 Baltic
    {31, 2},   // Symbol
};

}  // namespace

std::shared_ptr<const TTypeface> TTypeface::Load(const std::string& Family, bool Bold, bool Italic) {
  EnsureGuiApplication();
  static std::mutex mutex;
  static std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<const TTypeface>> cache;
  std::lock_guard lock(mutex);
  auto& entry = cache[std::make_tuple(Family, Bold, Italic)];
  if (!entry) {
    entry = std::make_shared<const TTypeface>(MatchRawFont(Family, Bold, Italic));
  }
  return entry;
}

TTypeface::TTypeface(const QRawFont& Matched) : FFamily(QStringToAnsi(Matched.familyName())) {
  // Each table is asked of the font engine once: reading the tables and assembling the file
  // below ask for several of them (the large glyph table among them) more than once.
  std::map<std::string, std::string, std::less<>> read;
  const TSfntTableReader table = [&Matched, &read](const char* Tag) {
    auto hit = read.find(std::string_view(Tag));
    if (hit == read.end()) hit = read.emplace(Tag, Matched.fontTable(Tag).toStdString()).first;
    return hit->second;
  };
  FTables = ReadSfntTables(table);
  // What the file is, not what was asked: a family without a bold file answers its regular
  // one (the font matcher may only promise to embolden it).
  FBold = FTables.WeightClass >= 600 || (FTables.MacStyle & 0x01) != 0;
  FItalic = (FTables.FsSelection & 0x0201) != 0 || (FTables.MacStyle & 0x02) != 0;
  const std::string data = AssembleSfnt(table);
  FFontData = QByteArray(data.data(), static_cast<qsizetype>(data.size()));
  MapAnsiGlyphs(Matched);
  if (FTables.Boxes.empty()) MeasureBoxesFromOutlines();
}

void TTypeface::MapAnsiGlyphs(const QRawFont& Matched) {
  for (int code = 0; code < 256; ++code) {
    const QChar ch(static_cast<char16_t>(AnsiCharToUnicode(static_cast<uint8_t>(code))));
    quint32 glyph = 0;
    int count = 1;
    if (!Matched.glyphIndexesForChars(&ch, 1, &glyph, &count) || count != 1) glyph = 0;
    FGlyphs[code] = glyph;
  }
}

// Fonts with PostScript outlines have no glyf table: ask the outlines for the boxes instead,
// at one pixel per design unit.
void TTypeface::MeasureBoxesFromOutlines() {
  const QRawFont design = CreateRawFont(FTables.UnitsPerEm);
  const size_t count = FTables.Advances.size();
  FTables.Boxes.resize(count);
  for (size_t g = 0; g < count; ++g) {
    const QRectF box = design.boundingRect(static_cast<quint32>(g));
    if (box.isEmpty()) continue;
    FTables.Boxes[g] = TGlyphBox{qRound(box.left()), qRound(box.right()), false};
  }
}

bool TTypeface::FixedPitch() const {
  const bool panoseMonospaced = FTables.Panose[0] == 2 && FTables.Panose[3] == 9;
  return FTables.IsFixedPitch || panoseMonospaced;
}

uint8_t TTypeface::FontFamily() const {
  if (FixedPitch()) return FF_MODERN;
  const uint8_t* panose = FTables.Panose;
  if (panose[0] == 2 && panose[1] >= 11 && panose[1] <= 15) return FF_SWISS;  // sans serif styles
  if (panose[0] == 2 && panose[1] >= 2 && panose[1] <= 10) return FF_ROMAN;   // serif styles
  if (panose[0] == 3) return FF_SCRIPT;
  if (panose[0] == 4 || panose[0] == 5) return FF_DECORATIVE;
  switch (FTables.FamilyClass >> 8) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
      return FF_ROMAN;
    case 8:
      return FF_SWISS;
    case 9:
    case 12:
      return FF_DECORATIVE;
    case 10:
      return FF_SCRIPT;
    default:
      return FF_DONTCARE;
  }
}

std::vector<uint8_t> TTypeface::CharSets() const {
  std::vector<uint8_t> charSets;
  for (const TCodePageCharSet& c : CodePageCharSets)
    if (FTables.CodePageRange1 & (uint32_t{1} << c.Bit)) charSets.push_back(c.CharSet);
  return charSets;
}

QRawFont TTypeface::CreateRawFont(double PixelSize) const {
  if (FFontData.isEmpty()) return QRawFont();
  return QRawFont(FFontData, PixelSize, QFont::PreferNoHinting);
}

QRawFont TTypeface::CreateInstalledRawFont(double PixelSize) const {
  QRawFont installed = DatabaseRawFont(FFamily, FBold, FItalic);
  // The same file answers with the same header table (its checksum and dates included).
  if (!installed.isValid() || installed.fontTable("head") != CreateRawFont(PixelSize).fontTable("head"))
    return QRawFont();
  installed.setPixelSize(PixelSize);
  return installed;
}

}  // namespace pagepress
