#pragma once
// Names as long as the masters keep them: a last name of 48 letters made up
// to the master's 60 with wide letters, and first and middle names of 60
// wide letters, so a window that shows them whole shows every name whole.
#include <QLatin1Char>
#include <QString>

namespace orvan::test::masterNames {

inline const QString kLast = QStringLiteral("MONTENEGRO-VILLANUEVA DE LOS REYES Y CASTELLANOS") + QStringLiteral("WMWMWMWMWMWM");
inline const QString kFirst = QString(60, QLatin1Char('W'));
inline const QString kMiddle = QString(60, QLatin1Char('M'));

// The three joined as the suite's name function joins them.
inline QString joined() { return kLast + QStringLiteral(", ") + kFirst + QLatin1Char(' ') + kMiddle; }

// Names of one unbroken word each, as wide as the masters keep them, each
// ending in letters of its own so a cut end shows: a line that breaks only
// between words cannot break them, and a list must be as wide as the word.
inline const QString kWordLast = QString(58, QLatin1Char('W')) + QStringLiteral("L9");
inline const QString kWordFirst = QString(58, QLatin1Char('M')) + QStringLiteral("F9");
inline const QString kWordMiddle = QStringLiteral("WM").repeated(29) + QStringLiteral("M9");
inline QString wordsJoined() { return kWordLast + QStringLiteral(", ") + kWordFirst + QLatin1Char(' ') + kWordMiddle; }

// The audit remark a charge save writes for the patient of those names, as
// it writes it: to a closing blank.
inline QString chargeRemark(const QString& slip, const QString& code) {
    return QStringLiteral("Save / Print Charges for Patient: ") + kWordLast + QLatin1Char(',') + kWordFirst +
           QStringLiteral(" ( ") + slip + QStringLiteral(" - ") + code + QStringLiteral(" ) ");
}

} // namespace orvan::test::masterNames
