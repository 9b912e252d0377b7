/*
 * Shows late-charge values and failures as text: a failure as its message plus the notify line,
 * and a list value as empty for null, date-and-time text for dates, otherwise plain text.
 */
#include "receivables/ReceivableTexts.h"

#include "core/Vb.h"
#include "platform/database/DbError.h"

#include <QDateTime>

namespace orvan::receivables {

QString failureText(const db::DbError& e) {
    return e.message() + QStringLiteral("\r\n\r\nPlease notify the IT department.");
}

QString listText(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return Vb::DateTimeText(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return Vb::DateText(value.toDate());
    return value.toString();
}

} // namespace orvan::receivables
