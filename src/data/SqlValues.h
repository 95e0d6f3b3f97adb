#pragma once
// Internal: values between Qt SQL and the data layer.
#include <QVariant>

#include "data/FieldType.h"
#include "data/FieldValue.h"

namespace pagepress {

// A column value read from the driver, as a field of that type keeps it. A value the type
// cannot hold (text in a number column of SQLite) stays text, so that reading it reports
// the offending text.
TFieldValue FieldValueFromVariant(const QVariant& Value, TFieldType Type);

// A value bound to a statement parameter compared with a field of that type. Dates and
// times go as text in the SQL form ("2024-03-05", "2024-03-05 14:30:00"), which every
// driver reads and SQLite stores.
QVariant VariantFromFieldValue(const TFieldValue& Value, TFieldType Type);

}  // namespace pagepress
