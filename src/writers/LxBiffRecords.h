#pragma once
// The records of the spreadsheet file the Excel writer makes: a single worksheet in the
// Excel interchange format (BIFF), each record a 16-bit type, a 16-bit data length and the
// data, little-endian. Cells carry three attribute bytes; the third holds the horizontal
// alignment (0 general, 2 centred, 3 right).
#include <cstdint>
#include <string>

#include "platform/FormatSettings.h"

namespace pagepress {

// The worksheet's last row and column (rows and columns count from 0).
constexpr int BiffLastRow = 65535;
constexpr int BiffLastColumn = 255;
// Texts longer than this are cut.
constexpr size_t BiffMaxText = 255;

enum TLxCellAlignment : uint8_t { caGeneral = 0, caCenter = 2, caRight = 3 };

// Start of file (worksheet), dimensions (left empty) and the code page of the texts
// (Windows-1252), which readers need to read accented characters.
std::string BiffBeginFile();
// End of file.
std::string BiffEndFile();
// An integer cell holds 0..65535; a number cell any double; a text cell at most 255
// characters (longer texts are cut).
std::string BiffIntegerCell(int Row, int Column, TLxCellAlignment Alignment, uint16_t Value);
std::string BiffNumberCell(int Row, int Column, TLxCellAlignment Alignment, double Value);
std::string BiffTextCell(int Row, int Column, TLxCellAlignment Alignment, const std::string& Text);

// The cell a report text becomes: with the thousands separators removed, a text that reads
// as a number (blanks around, a sign, digits with at most one decimal separator, an
// exponent) not above 2147483647 is a number, stored as an integer cell when it is a whole
// number written without decimal separator that fits one (0..65535); anything else is the
// text itself.
std::string BiffCell(int Row, int Column, TLxCellAlignment Alignment, const std::string& Text,
                     const TFormatSettings& Settings);

}  // namespace pagepress
