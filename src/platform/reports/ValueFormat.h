#pragma once
// How the engine reads and writes the values of parameters and fields.
#include "platform/Money.h"
#include "platform/reports/Template.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace orvan::reports {

// A value as the report shows it in the given format.  A null shows empty.
// A Money (a total) shows exactly in every numeric format.
QString formatValue(const QVariant& value, Format format);

// A date- or time-like value: QDate, QDateTime, or text in the forms the
// program writes ("MM/dd/yyyy", "M/d/yyyy", "yyyy/MM/dd", "yyyy-MM-dd",
// ISO date-times, the same with a time).  Nothing for anything else.
std::optional<QDateTime> toDateTimeValue(const QVariant& value);

// A number from a numeric value or plain number text ("1250.5", "1,250.50").
// Nothing for a null, empty text or text that is no number.
std::optional<double> toNumberValue(const QVariant& value);

// The same value as an exact amount (to 1/10,000, the finest the suite's
// amount and quantity columns hold): a Money as it is, whole numbers and
// decimal text exactly, a binary number (a REAL column) to the nearest
// 1/10,000, which restores the decimal that was written.  Totals and money
// texts go through this, so a sum of many lines is never off by a cent.
std::optional<Money> toMoneyValue(const QVariant& value);

// The value a parameter of this type holds for what the caller gave.
// Throws ReportError when a date or number parameter gets something else
// (an empty text is taken as no value).
QVariant coerceParameter(const QVariant& given, ParamType type, const QString& paramName);

} // namespace orvan::reports
