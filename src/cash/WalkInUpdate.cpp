/*
 * Wraps the walk-in search, load and update stored procedures. listWalkIns and loadWalkIn turn
 * their recordsets into plain structs, and updateWalkInValues puts a change into the update
 * procedure's order. updateWalkIn runs that procedure and the user-update log in one transaction,
 * committing only when both calls return.
 */
#include "cash/WalkInUpdate.h"

#include "platform/database/Connection.h"

namespace orvan::cash {

std::vector<WalkInListRow> listWalkIns(db::Connection& c, const QString& searchBy, const QString& text) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("PATIENT_DATA.spGlobal_ListWalkIn"), {searchBy, text});
    std::vector<WalkInListRow> rows;
    // One row per record, in the procedure's order; an empty result gives an empty list.
    for (int i = 0; i < rs.recordCount(); ++i)
        rows.push_back({rs.text(i, QStringLiteral("HospNum")), rs.text(i, QStringLiteral("LastName")),
                        rs.text(i, QStringLiteral("FirstName")), rs.text(i, QStringLiteral("MiddleName"))});
    return rows;
}

std::optional<WalkInRecord> loadWalkIn(db::Connection& c, const QString& hospNum) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("PATIENT_DATA.spGlobal_LoadWalkIn"), {hospNum});
    if (rs.isEmpty())
        return std::nullopt;
    const auto t = [&](const char* f) { return rs.text(0, QString::fromLatin1(f)); };
    WalkInRecord w;
    w.hospNum = t("HospNum");
    w.lastName = t("LastName");
    w.firstName = t("FirstName");
    w.middleName = t("MiddleName");
    if (!rs.isNull(QStringLiteral("BirthDate")))
        w.birthDate = rs.dateTime(0, QStringLiteral("BirthDate")).date();
    w.age = t("Age");
    // Any sex text other than exactly "M" loads as 1, female, an empty one included.
    w.sex = t("Sex") == QLatin1String("M") ? 0 : 1;
    const QString civil = t("CivilStatusID").trimmed();
    bool ok = false;
    const int code = civil.toInt(&ok);
    // Worked: "" gives 1, " 3 " gives 3 after trimming, and "7" or "X" give -1.
    w.civilStatus = civil.isEmpty() ? 1 : (ok && code >= 0 && code <= 5 ? code : -1);
    w.house = t("Address1");
    w.barangay = t("Address2");
    w.town = t("Address3");
    w.addressCode = t("ZipCode");
    return w;
}

QVariantList updateWalkInValues(const WalkInChange& w) {
    return {w.hospNum, w.lastName, w.firstName, w.middleName,
            w.birthDate.isValid() ? QVariant(QDateTime(w.birthDate, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime)),
            w.age, w.sex, QString::number(w.civilStatus), w.house, w.barangay, w.addressCode};
}

void updateWalkIn(db::Connection& c, const WalkInChange& w, const QString& employee, const QString& departmentId) {
    // The commit comes only after both procedure calls return; a throw from either skips it.
    db::Transaction tx(c);
    c.callProcedure(QStringLiteral("PATIENT_DATA.spGlobal_UpdateWalkIn"), updateWalkInValues(w));
    c.callProcedure(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                    {employee, departmentId, QStringLiteral("UPDATE WALK-IN FILE ") + w.hospNum.trimmed()});
    tx.commit();
}

// Only the years count, so a birthday still to come this year adds the full year anyway.
int walkInAge(QDate birth, QDate today) { return today.year() - birth.year(); }

} // namespace orvan::cash
