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
// number, so Val("1,250.00") is 1 and Val("abc") is 0.  Accepts a sign and one
// decimal point; an exponent ends the number ("1.5E3" reads 1.5).
double Val(const QString& text);
// The same leading number as an exact amount, for the money cells of the
// charge grids: "1,250.00" reads 1.00, "12.345" 12.3450, "abc" 0.  An
// exponent ends the number ("1E2" reads 1).  A number past what an amount
// holds (sixteen digits and more) reads as the least amount past the entry
// limit, with its sign (PastEntryLimit), so every entry check refuses it as
// too large: what was typed never becomes 0.
orvan::Money ValMoney(const QString& text);
// 1,000,000,000.00 or its negative: what ValMoney and AmountOf read for a
// number too large for an amount.
orvan::Money PastEntryLimit(bool negative);

// True when the trimmed text is a number (sign, digits, one point, thousands
// commas allowed): "12345" yes, "" and "12A" no.
bool IsNumeric(const QString& text);

// Rounds to two decimals, halves away from zero, deciding halves on the value
// as written (1.005 -> 1.01, -2.675 -> -2.68) rather than on its binary
// approximation.
double Round2(double value);

// Money as the user sees it: two decimals and thousands commas ("1,250.00",
// "0.00", "-45.50"), rounded to cents with halves away from zero.
QString MoneyText(const orvan::Money& value);
// Money as a plain decimal for amount boxes and statements: "1250.00".
QString PlainMoney(const orvan::Money& value);

// The whole number of a text, as a statement's value is read from a cell:
// blanks around it and thousands commas allowed, so NumberOf("1,500.00") is
// 1500 where Val stops at the comma.  A text that is not a number as a whole
// ("12A", "abc", "") reads its leading number, as Val does.
double NumberOf(const QString& text);
// The same reading for an amount, exactly: "1,250.50" is 1250.50 to the
// unit, never through a binary fraction.  A text that is not a number reads
// its leading number ("12.5 PHP" is 12.50), no number at all 0; a number too
// large for an amount, as ValMoney reads it.
orvan::Money AmountOf(const QString& text);

// A number made whole the way a quantity becomes a count: halves go to the
// even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), everything else to the
// nearest.  Values beyond the 64-bit range are clamped.
qint64 WholeEven(double value);

// The plain decimal text of a number for boxes and statement values: no
// separators, no trailing zeros, no leading blank (1500, 1500.5, -0.25, 0).
QString NumberText(double value);
QString NumberText(const orvan::Money& value);

// Money in the pattern "##,###.00": grouped, two decimals, but no zero before
// the point (1,250.50; .50; .00; -.50).
QString MoneyNoLeadingZero(const orvan::Money& value);

// An amount in a number pattern of # (a digit shown only when needed), 0 (a
// digit always shown), "," (thousands grouped) and one point, rounded to the
// pattern's decimals, halves away from zero: "####.##" writes 12.5 as "12.5",
// 12 as "12." and 0 as a lone "."; "####.00" writes 0.5 as ".50"; "###0.00"
// writes 0 as "0.00"; "###,###,##0.00" writes 1234.5 as "1,234.50".
QString FormatPattern(const orvan::Money& value, const QString& pattern);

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
