/*
 * Decides whether the cash assessment's picker may take a patient and which room the pick carries.
 * It also turns the picker procedure's rows and headings into grid rows and columns. Both the cash
 * check and the room choice branch on whether the number is numeric: a numeric number is read as
 * an admission, any other as an out-patient visit. Rows are read by column position.
 */
#include "CashPatientPick.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"

namespace orvan::patients {

CashBasisCheck checkCashBasis(db::Connection& c, const QString& idNum)
{
    // For an admission, a set okeyvek flag means the patient is not on cash basis.
    if (Vb::IsNumeric(idNum)) {
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT okeyvek FROM PATIENT_DATA.tbPatient2 WHERE IdNum = ? LIMIT 1"), {idNum});
        if (rs.isEmpty())
            return CashBasisCheck::NoRecord;
        return rs.flag(0, QStringLiteral("okeyvek")) ? CashBasisCheck::NotCashBasis : CashBasisCheck::Taken;
    }
    // The visit's account number as the second visit table holds it.
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT AccountNum FROM PATIENT_DATA.tbOutPatient2 WHERE IdNum = ? LIMIT 1"), {idNum});
    if (rs.isEmpty())
        return CashBasisCheck::NoRecord;
    // For a visit, a numeric account number means cash. For example, AccountNum "12345" gives
    // Taken, while "ABC" gives NotCashBasis.
    return Vb::IsNumeric(rs.text(0, QStringLiteral("AccountNum"))) ? CashBasisCheck::Taken
                                                                    : CashBasisCheck::NotCashBasis;
}

QString notCashBasisMessage()
{
    return QStringLiteral("Patient is not Under Cash Basis. Use Post Charges Option.");
}

PickedRoom roomForPick(const QString& idNum, const AdmissionRoomLookup& lookup)
{
    const QString trimmed = idNum.trimmed();
    // An empty number, or one ending in B after trimming, gets class A with no room before any
    // lookup runs.
    if (trimmed.isEmpty() || trimmed.endsWith(QLatin1Char('B')))
        return {QStringLiteral("A"), {}};
    // IsNumeric is tested on the untrimmed number, and the lookup runs only when one is set. A
    // lookup that returns nothing falls through to class A.
    if (Vb::IsNumeric(idNum) && lookup) {
        if (const std::optional<PickedRoom> room = lookup(idNum))
            return *room;
    }
    return {QStringLiteral("A"), {}};
}

std::vector<CashPickPatient> cashPickPatients(const db::Recordset& rs)
{
    std::vector<CashPickPatient> rows;
    rows.reserve(size_t(rs.recordCount()));
    // Columns past the result's field count read as a null QVariant. A narrower result therefore
    // yields empty strings and an invalid date instead of reading out of range.
    const auto cell = [&rs](int r, int c) { return c < rs.fieldCount() ? rs.at(r, c) : QVariant(); };
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.push_back({cell(r, 0), cell(r, 1).toString(), cell(r, 2).toString(), cell(r, 3).toString(),
                        cell(r, 4).toString(), cell(r, 5).toString(), cell(r, 6).toDateTime(),
                        cell(r, 7).toString(), cell(r, 8).toString()});
    return rows;
}

std::vector<grid::Field<CashPickPatient>> cashPickColumns(const QStringList& headings)
{
    using grid::Column;
    using R = CashPickPatient;
    // Nine headings, one for each column, used when the result gave none; the last three are
    // empty.
    static const QStringList designed = {QStringLiteral(" "), QStringLiteral("HOSP. #"),
                                         QStringLiteral("LAST NAME     "), QStringLiteral("FIRST NAME     "),
                                         QStringLiteral("MIDDLE NAME     "), QStringLiteral("ADM. DATE "),
                                         QString(), QString(), QString()};
    const QStringList& h = headings.isEmpty() ? designed : headings;
    // Because value() is used, a heading list shorter than nine gives empty headings for the
    // columns it lacks.
    const auto head = [&h](int c) { return h.value(c); };
    return {
        grid::field(Column(QStringLiteral("Mark"), head(0), 1).as(grid::Format::Auto), &R::mark),
        grid::field(Column(QStringLiteral("HospNum"), head(1), 1200), &R::hospNum),
        grid::field(Column(QStringLiteral("IdNum"), head(2), 1000), &R::idNum),
        grid::field(Column(QStringLiteral("LastName"), head(3), 1800), &R::lastName),
        grid::field(Column(QStringLiteral("FirstName"), head(4), 1800), &R::firstName),
        grid::field(Column(QStringLiteral("MiddleName"), head(5), 1800), &R::middleName),
        grid::field(Column(QStringLiteral("AdmDate"), head(6), 0).as(grid::Format::GeneralDate), &R::admDate),
        grid::field(Column(QStringLiteral("DoctorID"), head(7), 1500), &R::doctorId),
        grid::field(Column(QStringLiteral("Doctor"), head(8), 1500), &R::doctor),
    };
}

} // namespace orvan::patients
