#pragma once
// The late-charge forms' fixed texts, and how they show values and failures.
#include <QString>
#include <QVariant>

namespace orvan::db { class DbError; }

namespace orvan::receivables {

// The gate's refusal, with the backtick the program has always shown.
inline const QString kAccountClosedText = QStringLiteral(
    "Patient`s account has already been closed.\r\n"
    "If you have charges to make, pls. notify the Credit/Collections for further instructions.");
// No patient record holds the selected number.
inline const QString kNumberNotFoundText = QStringLiteral("Patient number not found.");
inline const QString kWarningCaption = QStringLiteral("Warning");

// A failed statement as the user reads it: the error's description (never
// the statement), an empty line and who to tell.
QString failureText(const db::DbError& e);

// A value of the billed-patient list as its cell shows it: dates with their
// time, everything else as text, null as empty.
QString listText(const QVariant& value);

} // namespace orvan::receivables
