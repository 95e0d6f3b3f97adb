/*
 * Reads and writes SQL text dates and times by hand, with fixed-width digit fields.
 * TryParseSqlDateTime takes the time-only form when the third character is a colon. Otherwise it
 * reads "yyyy-mm-dd", then an optional blank or "T" and a time. Whether the numbers name a real
 * date or time is left to TryEncodeDate and TryEncodeTime. SqlDateTimeText decodes a value and
 * formats the parts that the field type asks for.
 */
#include "data/SqlDateTime.h"

#include <cmath>
#include <cstdio>

namespace pagepress {

namespace {

// Reads exactly Digits digits at Pos.
bool ReadNumber(const std::string& Text, size_t& Pos, int Digits, int& Value) {
  // Too few characters fail without moving Pos; a non-digit also leaves Pos where it was.
  if (Pos + Digits > Text.size()) return false;
  Value = 0;
  for (int i = 0; i < Digits; ++i) {
    const char c = Text[Pos + i];
    if (c < '0' || c > '9') return false;
    Value = Value * 10 + (c - '0');
  }
  Pos += Digits;
  return true;
}

bool Expect(const std::string& Text, size_t& Pos, char C) {
  if (Pos >= Text.size() || Text[Pos] != C) return false;
  ++Pos;
  return true;
}

// "hh:nn[:ss[.fff]]" at Pos, to the end of Text.
bool ParseTime(const std::string& Text, size_t Pos, TDateTime& Time) {
  int hour = 0, minute = 0, second = 0, msec = 0;
  if (!ReadNumber(Text, Pos, 2, hour) || !Expect(Text, Pos, ':') || !ReadNumber(Text, Pos, 2, minute))
    return false;
  if (Pos < Text.size() && Text[Pos] == ':') {
    ++Pos;
    if (!ReadNumber(Text, Pos, 2, second)) return false;
    if (Pos < Text.size() && Text[Pos] == '.') {
      ++Pos;
      // Fractions of any length; milliseconds are kept.
      int scale = 100;
      while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9') {
        msec += (Text[Pos] - '0') * scale;
        scale /= 10;
        ++Pos;
      }
    }
  }
  // Any trailing text, such as a zone suffix, makes the whole parse fail.
  if (Pos != Text.size()) return false;
  return TryEncodeTime(static_cast<uint16_t>(hour), static_cast<uint16_t>(minute),
                       static_cast<uint16_t>(second), static_cast<uint16_t>(msec), Time);
}

}  // namespace

bool TryParseSqlDateTime(const std::string& Text, TDateTime& Value) {
  // In "14:30:00" index 2 is a colon, while a date has a digit there.
  if (Text.size() >= 3 && Text[2] == ':') return ParseTime(Text, 0, Value);
  size_t pos = 0;
  int year = 0, month = 0, day = 0;
  if (!ReadNumber(Text, pos, 4, year) || !Expect(Text, pos, '-') || !ReadNumber(Text, pos, 2, month) ||
      !Expect(Text, pos, '-') || !ReadNumber(Text, pos, 2, day))
    return false;
  TDateTime date = 0;
  if (!TryEncodeDate(static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day),
                     date))
    return false;
  if (pos == Text.size()) {
    Value = date;
    return true;
  }
  // Both "2024-03-05 14:30" and "2024-03-05T14:30" are accepted.
  if (Text[pos] != ' ' && Text[pos] != 'T') return false;
  TDateTime time = 0;
  if (!ParseTime(Text, pos + 1, time)) return false;
  // Before 1899-12-30 the time still counts forward from midnight.
  Value = date < 0 ? date - time : date + time;
  return true;
}

std::string SqlDateTimeText(TDateTime Value, TFieldType Type) {
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  DecodeDateTime(Value, year, month, day, hour, minute, second, msec);
  char date[32];
  std::snprintf(date, sizeof date, "%04u-%02u-%02u", year, month, day);
  char time[32];
  // Milliseconds are written only when there are any: "14:30:00" but "14:30:00.250".
  if (msec)
    std::snprintf(time, sizeof time, "%02u:%02u:%02u.%03u", hour, minute, second, msec);
  else
    std::snprintf(time, sizeof time, "%02u:%02u:%02u", hour, minute, second);
  // Any type other than ftDate or ftTime gets both the date and the time.
  if (Type == ftDate) return date;
  if (Type == ftTime) return time;
  return std::string(date) + " " + time;
}

}  // namespace pagepress
