#include "cash/WalkInRegistration.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"

#include <cmath>

namespace orvan::cash {

WalkInCount nextWalkInCount(const QString& lastopd) {
    const QString prefix = lastopd.left(1).trimmed();
    // The count is read as a number, so a count that a decimal point or an
    // exponent continues is still a whole number once rounded.
    const double count = std::floor(Vb::Val(lastopd.mid(1)) + 1.0 + 0.5);
    const QString countText = QString::number(count, 'f', 0);
    return {prefix + countText, countText};
}

QString GetWalkInNumber(db::Connection& c) {
    // Touching the row takes its lock before it is read: a second
    // registration waits here until this one's transaction ends, then reads
    // the number this one left.
    if (c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbLastWalkInNum SET lastopd = lastopd")) == 0)
        throw db::DbError(QStringLiteral("The walk-in counter has no row."));
    for (;;) {
        const db::Recordset rs = c.query(QStringLiteral("SELECT lastopd FROM PATIENT_DATA.tbLastWalkInNum"));
        const QString last = rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("lastopd"));
        if (last.isEmpty())
            throw db::DbError(QStringLiteral("The walk-in counter holds no last number."));
        const WalkInCount next = nextWalkInCount(last);
        // The counter has one row.
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbLastWalkInNum SET lastopd = ?, transnum = ?"),
                  {next.number, next.countText});
        const qint64 held = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"),
                                     {next.number})
                                .toLongLong();
        if (held == 0)
            return next.number;
    }
}

QVariantList addCashPatientValues(const QString& mode, const QString& number, const WalkInEntry& e,
                                  const QString& registeredBy) {
    return {mode,       number,      e.lastName,      e.firstName,
            e.middleName, e.house,   e.barangay,      e.addressCode,
            e.sex,      e.birthDate.isValid() ? QVariant(QDateTime(e.birthDate, QTime(0, 0))) : db::nullDateTime(),
            e.civilStatus, e.age,    registeredBy};
}

QString registerWalkIn(db::Connection& c, const WalkInEntry& e, const QString& registeredBy) {
    return registerWalkInThrough(c, e, QStringLiteral("CLINICAL_AREA.sp_Orvanaddcashpatient"), true, registeredBy);
}

QString birthDateRefusal(db::Connection& c, const QDate& birth) {
    if (birth.isValid() && birth > c.serverNow().date())
        return QStringLiteral("The birth date is later than today. Please check your entry.");
    return QString();
}

QString registerWalkInThrough(db::Connection& c, const WalkInEntry& e, const QString& procedure, bool sendRegisteredBy,
                              const QString& registeredBy) {
    db::Transaction tx(c);
    const QString number = GetWalkInNumber(c);
    // The number was free a moment ago; should a cash patient have taken it
    // since, the procedure rewrites that one rather than failing.
    const bool held = !c.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"),
                               {number})
                           .isEmpty();
    QVariantList values = addCashPatientValues(held ? QStringLiteral("1") : QStringLiteral("0"), number, e, registeredBy);
    if (!sendRegisteredBy)
        values.removeLast();
    c.callProcedure(procedure, values);
    tx.commit();
    return number;
}

} // namespace orvan::cash
