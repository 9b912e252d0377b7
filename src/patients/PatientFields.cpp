/*
 * Turns a named field of a recordset into display text. Each reader gives an empty string for
 * null, except civilStatusText, which gives "1". Dates are formatted only after passing through
 * Recordset::toDateTime.
 */
#include "PatientFields.h"

#include <QLocale>

namespace orvan::patients {

QString storedText(const db::Recordset& rs, const QString& field) {
    const QVariant v = rs.value(field);
    if (v.isNull())
        return {};
    // Only values typed as QDateTime or QDate are formatted as dates; a date stored as text passes
    // through as stored.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return db::Recordset::toDateTime(v).toString(QStringLiteral("MM/dd/yyyy"));
    return v.toString();
}

QString dateText(const db::Recordset& rs, const QString& field) {
    const QVariant v = rs.value(field);
    if (v.isNull())
        return {};
    return db::Recordset::toDateTime(v).toString(QStringLiteral("MM/dd/yyyy"));
}

QString timeText(const db::Recordset& rs, const QString& field) {
    const QVariant v = rs.value(field);
    if (v.isNull())
        return {};
    // The C locale keeps "AM"/"PM" whatever the workstation's language.
    return QLocale::c().toString(db::Recordset::toDateTime(v).time(), QStringLiteral("hh:mmAP"));
}

QString civilStatusText(const db::Recordset& rs, const QString& field) {
    const QString s = rs.text(field);
    // Recordset::text decides what null reads as; an empty result becomes "1".
    return s.isEmpty() ? QStringLiteral("1") : s;
}

} // namespace orvan::patients
