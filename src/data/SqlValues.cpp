/*
 * Converts values between Qt SQL variants and TFieldValue. Reading is led by the field type.
 * Numbers and booleans are tried by conversion and fall back to text. Dates come from Qt date
 * types or from parsed SQL text, and non-memo blobs become bytes; everything else becomes text.
 * Writing is led by the value's kind, and date-times go out as SQL text.
 */
#include "data/SqlValues.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "data/SqlDateTime.h"
#include "platform/QtBridge.h"

namespace pagepress {

namespace {

TDateTime FromQDate(const QDate& Date) {
  TDateTime value = 0;
  // The success flag is ignored, so a date that cannot be encoded gives 0.
  TryEncodeDate(static_cast<uint16_t>(Date.year()), static_cast<uint16_t>(Date.month()),
                static_cast<uint16_t>(Date.day()), value);
  return value;
}

TDateTime FromQTime(const QTime& Time) {
  TDateTime value = 0;
  TryEncodeTime(static_cast<uint16_t>(Time.hour()), static_cast<uint16_t>(Time.minute()),
                static_cast<uint16_t>(Time.second()), static_cast<uint16_t>(Time.msec()), value);
  return value;
}

// A driver may return a Qt date type or plain text; text that does not parse stays text.
TFieldValue DateTimeValue(const QVariant& Value) {
  switch (Value.metaType().id()) {
    case QMetaType::QDate:
      return TFieldValue::DateTime(FromQDate(Value.toDate()));
    case QMetaType::QTime:
      return TFieldValue::DateTime(FromQTime(Value.toTime()));
    case QMetaType::QDateTime: {
      const QDateTime stamp = Value.toDateTime();
      const TDateTime date = FromQDate(stamp.date());
      const TDateTime time = FromQTime(stamp.time());
      // The same sign rule as in TryParseSqlDateTime, so both paths give the same value.
      return TFieldValue::DateTime(date < 0 ? date - time : date + time);
    }
    default:
      break;
  }
  const std::string text = Value.toString().toStdString();
  TDateTime parsed = 0;
  if (TryParseSqlDateTime(text, parsed)) return TFieldValue::DateTime(parsed);
  return TFieldValue(text);
}

TFieldValue TextValue(const QVariant& Value) {
  // Byte arrays are kept as raw bytes; any other value goes through QStringToAnsi.
  if (Value.metaType().id() == QMetaType::QByteArray) return TFieldValue(Value.toByteArray().toStdString());
  return TFieldValue(QStringToAnsi(Value.toString()));
}

}  // namespace

TFieldValue FieldValueFromVariant(const QVariant& Value, TFieldType Type) {
  if (Value.isNull()) return TFieldValue();
  bool ok = false;
  if (IsIntegerType(Type)) {
    const qlonglong n = Value.toLongLong(&ok);
    // The text "3.5" fails the integer conversion, then succeeds as the double 3.5.
    if (ok) return TFieldValue(static_cast<int64_t>(n));
    // A number with a fraction in an integer column (SQLite stores what it is given).
    const double d = Value.toDouble(&ok);
    return ok ? TFieldValue(d) : TextValue(Value);
  }
  if (IsFloatType(Type)) {
    const double d = Value.toDouble(&ok);
    return ok ? TFieldValue(d) : TextValue(Value);
  }
  if (Type == ftBoolean) {
    // Values that are not bool count as true when their integer form is nonzero, so 2 is true;
    // text such as "yes" stays text.
    if (Value.metaType().id() == QMetaType::Bool) return TFieldValue(Value.toBool());
    const qlonglong n = Value.toLongLong(&ok);
    return ok ? TFieldValue(n != 0) : TextValue(Value);
  }
  if (IsDateTimeType(Type)) return DateTimeValue(Value);
  // Memo types are blob types that are kept as text; the other blob types come back as raw bytes.
  if (IsBlobType(Type) && !IsMemoType(Type)) return TFieldValue::Bytes(Value.toByteArray().toStdString());
  return TextValue(Value);
}

QVariant VariantFromFieldValue(const TFieldValue& Value, TFieldType Type) {
  switch (Value.Kind()) {
    case TFieldValue::vkNull:
      return QVariant();
    case TFieldValue::vkBoolean:
      return QVariant(Value.Boolean());
    case TFieldValue::vkInteger:
      return QVariant(static_cast<qlonglong>(Value.Integer()));
    case TFieldValue::vkFloat:
      return QVariant(Value.Float());
    case TFieldValue::vkDateTime:
      // A date bound against a field that is not a date type is sent in the full date-and-time
      // form.
      return QVariant(
          QString::fromStdString(SqlDateTimeText(Value.Float(), IsDateTimeType(Type) ? Type : ftDateTime)));
    case TFieldValue::vkText:
      // The reverse of TextValue's QStringToAnsi, so text makes the round trip in the same
      // encoding.
      return QVariant(AnsiToQString(Value.Text()));
    case TFieldValue::vkBytes:
      return QVariant(QByteArray::fromStdString(Value.Text()));
  }
  return QVariant();
}

}  // namespace pagepress
