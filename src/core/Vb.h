#pragma once
// Number, money and date texts the way the charge forms show and read them.
// One place for each rule, so every form reads "1,250.00" and rounds a price
// the same way.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/Money.h"

namespace Vb {

// The leading number of a text, as the grids' texts are read: blanks are
// skipped, reading stops at the first character that cannot continue a
// number, so Val("1,250.00") is 1 and Val("abc") is 0.  Accepts a sign, one
// decimal point and an exponent ("1.5E3").
double Val(const QString& text);
// The same leading number as an exact amount, for the money cells of the
// charge grids: "1,250.00" reads 1.00, "12.345" 12.3450, "abc" 0.  An
// exponent ends the number ("1E2" reads 1), and so does an amount beyond
// Money's range (0).
orvan::Money ValMoney(const QString& text);

// True when the trimmed text is a number (sign, digits, one point, thousands
// commas allowed): "12345" yes, "" and "12A" no.
bool IsNumeric(const QString& text);

// Rounds to two decimals, halves away from zero, deciding halves on the value
// as written (1.005 -> 1.01, -2.675 -> -2.68) rather than on its binary
// approximation.
double Round2(double value);

// Money as the user sees it: two decimals and thousands commas ("1,250.00",
// "0.00", "-45.50"), after Round2.
QString MoneyText(double value);
// Money as a plain decimal for amount boxes and statements: "1250.00".
QString PlainMoney(double value);

// Dates as the forms show them.
QString DateText(const QDate& d);                 // "03/07/2024"
QString DateTimeText(const QDateTime& dt);        // "03/07/2024 01:05:09 PM"
QString StampText(const QDateTime& dt);           // "03/07/2024 13:05" (24-hour)

// Reads a date typed or stored as text: "03/07/2024", "3/7/2024",
// "2024-03-07", with or without a time ("03/07/2024 01:05:09 PM",
// "2024-03-07T13:05:09").  Nothing for text that is no date.
std::optional<QDateTime> ToDateTime(const QString& text);
inline bool IsDate(const QString& text) { return ToDateTime(text).has_value(); }

} // namespace Vb
