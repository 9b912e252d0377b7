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

} // namespace orvan::test::masterNames
