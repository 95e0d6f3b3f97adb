#pragma once
// Dates and times as SQL databases write them in text: "2024-03-05", "2024-03-05 14:30:00"
// (a "T" may stand for the blank, seconds and fractions are optional) and "14:30:00".
#include <string>

#include "data/FieldType.h"
#include "platform/DateTime.h"

namespace pagepress {

// False when Text is none of the forms above or names no real date or time.
bool TryParseSqlDateTime(const std::string& Text, TDateTime& Value);

// The text form for a field of that type: the date, the time of day, or both
// ("yyyy-mm-dd hh:nn:ss", with milliseconds only when there are any).
std::string SqlDateTimeText(TDateTime Value, TFieldType Type);

}  // namespace pagepress
