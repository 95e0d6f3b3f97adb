/*
 * Builds the byte records of a BIFF worksheet file as strings. Each record goes through Record,
 * which puts the little-endian type and data length before the data. Each cell record starts with
 * CellStart's row, column and attribute bytes. A file is BiffBeginFile, then the cells, then
 * BiffEndFile; BiffCell picks the integer, number or text record for a report text.
 */
#include "writers/LxBiffRecords.h"

#include <algorithm>
#include <cstring>

#include "platform/Conversions.h"
#include "platform/StringUtils.h"

namespace pagepress {

namespace {

constexpr uint16_t RecordBof = 0x0809;
constexpr uint16_t RecordDimensions = 0x0200;
constexpr uint16_t RecordCodePage = 0x0042;
constexpr uint16_t RecordInteger = 0x0002;
constexpr uint16_t RecordNumber = 0x0003;
constexpr uint16_t RecordLabel = 0x0004;
constexpr uint16_t RecordEof = 0x000A;
constexpr uint16_t CodePageWindows1252 = 1252;

void Put16(std::string& Out, uint16_t Value) {
  Out += static_cast<char>(Value & 0xFF);
  Out += static_cast<char>(Value >> 8);
}

std::string Record(uint16_t Type, const std::string& Data) {
  std::string record;
  Put16(record, Type);
  // The data blocks built here stay short: the longest, a text cell, is 7 + 1 + 255 = 263 bytes.
  Put16(record, static_cast<uint16_t>(Data.size()));
  return record + Data;
}

// Row, column and the three attribute bytes every cell begins with.
std::string CellStart(int Row, int Column, TLxCellAlignment Alignment) {
  std::string data;
  // Positions outside the sheet are pinned to it: row 70000 is written as 65535, and column -1 as
  // 0.
  Put16(data, static_cast<uint16_t>(std::clamp(Row, 0, BiffLastRow)));
  Put16(data, static_cast<uint16_t>(std::clamp(Column, 0, BiffLastColumn)));
  data += '\0';
  data += '\0';
  data += static_cast<char>(Alignment);
  return data;
}

}  // namespace

std::string BiffBeginFile() {
  std::string bof;
  Put16(bof, 0);
  Put16(bof, 0x0010);  // a worksheet
  Put16(bof, 0);
  std::string codePage;
  Put16(codePage, CodePageWindows1252);
  return Record(RecordBof, bof) + Record(RecordDimensions, std::string(10, '\0')) +
         Record(RecordCodePage, codePage);
}

std::string BiffEndFile() {
  return Record(RecordEof, "");
}

std::string BiffIntegerCell(int Row, int Column, TLxCellAlignment Alignment, uint16_t Value) {
  std::string data = CellStart(Row, Column, Alignment);
  Put16(data, Value);
  return Record(RecordInteger, data);
}

std::string BiffNumberCell(int Row, int Column, TLxCellAlignment Alignment, double Value) {
  std::string data = CellStart(Row, Column, Alignment);
  char bytes[8];
  // Copies the double's 8 in-memory bytes unchanged as the cell value.
  std::memcpy(bytes, &Value, 8);
  data.append(bytes, 8);
  return Record(RecordNumber, data);
}

std::string BiffTextCell(int Row, int Column, TLxCellAlignment Alignment, const std::string& Text) {
  const std::string text = Text.substr(0, BiffMaxText);
  std::string data = CellStart(Row, Column, Alignment);
  // The length takes one byte; the cut to BiffMaxText keeps it within 0..255.
  data += static_cast<char>(text.size());
  return Record(RecordLabel, data + text);
}

std::string BiffCell(int Row, int Column, TLxCellAlignment Alignment, const std::string& Text,
                     const TFormatSettings& Settings) {
  std::string plain = Text;
  // With '.' as thousands separator and ',' as decimal separator, "1.234,5" is read as 1234,5.
  plain.erase(std::remove(plain.begin(), plain.end(), Settings.ThousandSeparator), plain.end());
  double value = 0;
  if (TryStrToFloat(plain, value, Settings) && value <= 2147483647.0) {
    int whole = 0;
    // Example with '.' as decimal separator: "12" becomes integer cell 12, while "12.0" (separator
    // present), "70000" (above 65535) and "-3" (below 0) become number cells.
    const bool noDecimals = plain.find(Settings.DecimalSeparator) == std::string::npos;
    if (noDecimals && TryStrToInt(Trim(plain), whole) && whole >= 0 && whole <= 0xFFFF)
      return BiffIntegerCell(Row, Column, Alignment, static_cast<uint16_t>(whole));
    return BiffNumberCell(Row, Column, Alignment, value);
  }
  // The original text is stored, separators included, when it does not read as a number or reads
  // as above 2147483647.
  return BiffTextCell(Row, Column, Alignment, Text);
}

}  // namespace pagepress
