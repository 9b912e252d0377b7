/*
 * Deletes rows from the shared print tables by session key: one session's rows when it ends, or
 * the rows of every session older than a moment, judged by the start stamp the key carries.
 */
#include "PrintRows.h"
#include "Connection.h"

namespace orvan::db::PrintRows {

namespace {
// Session keys start with "S" and the start as yyyyMMddHHmmss, so keys of
// sessions older than a moment sort below "S" + that moment.
const QString kStamp = QStringLiteral("yyyyMMddHHmmss");
} // namespace

const QStringList& tables() {
    static const QStringList names = {QStringLiteral("CLINICAL_AREA.tbOrvanChargeSlip"),
                                      QStringLiteral("CLINICAL_AREA.tbOrvanLedger"),
                                      QStringLiteral("PATIENT_DATA.tbCensusByStation"),
                                      QStringLiteral("PATIENT_DATA.tbCensusAllPatient")};
    return names;
}

void clearSession(Connection& c) {
    // The deletes on all four tables commit together, after the last one.
    Transaction tx(c);
    for (const QString& t : tables())
        c.execute(QStringLiteral("DELETE FROM %1 WHERE SessionKey = ?").arg(t), {c.sessionKey()});
    tx.commit();
}

void clearStale(Connection& c, const QDateTime& before) {
    const QDateTime limit = before.isValid() ? before : QDateTime::currentDateTime().addDays(-1);
    // The stamp is fixed-width digits, so comparing keys as text orders them by start time.
    const QString below = QLatin1Char('S') + limit.toString(kStamp);
    Transaction tx(c);
    for (const QString& t : tables())
        c.execute(QStringLiteral("DELETE FROM %1 WHERE SessionKey LIKE 'S%' AND SessionKey < ?").arg(t), {below});
    tx.commit();
}

QDateTime sessionStart(const QString& sessionKey) {
    if (!sessionKey.startsWith(QLatin1Char('S')))
        return {};
    // Only the fourteen characters after "S" are read, so anything after them is ignored; a
    // malformed stamp gives an invalid time.
    return QDateTime::fromString(sessionKey.mid(1, kStamp.size()), kStamp);
}

} // namespace orvan::db::PrintRows
