/*
 * Wraps the stored procedures the request forms charge through: the request-number and charge-slip
 * counters, the form-type and same-day-charge look-ups, and the inserts of request rows, bill
 * lines and user-update rows. Each single counter is read first and advanced by a second call, so
 * both calls belong in the caller's one transaction. Amounts, quantities and dates go out as text
 * through the Vb helpers.
 */
#include "requests/RequestCalls.h"
#include "requests/RequestSaveKind.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"
#include "platform/database/areas/requests_charges.h"

#include <QLocale>

namespace orvan::requests {

using db::DbError;
using db::Recordset;

QString itemFlagOf(const QString& revenueId, const QString& sectionId) {
    // Both helpers pass the patient type "I" to the shared mappings, whatever the patient's own
    // type is.
    return requestMarkerOf(revenueId, sectionId, QStringLiteral("I"));
}

QString itemClassOf(const QString& revenueId, const QString& sectionId) {
    return chargeClassOf(revenueId, sectionId, QStringLiteral("I"));
}

QString chargeSlipNumber(qint64 counter, const QString& departmentId) {
    // The department is appended exactly as given, with no trimming or padding.
    return QLatin1Char('C') + QString::number(counter) + departmentId;
}

namespace {
// The first row's value of a counter procedure; a procedure that gives no
// row fails the save.
qint64 counterValue(const Recordset& rs, const QString& field, const QString& what) {
    // A null counter field counts the same as no row, so the save fails rather than drawing 0.
    if (rs.isEmpty() || rs.isNull(field))
        throw DbError(QStringLiteral("The %1 counter gave no number, so nothing was saved.").arg(what));
    return rs.integer(0, field);
}
} // namespace

QString RequestCalls::nextRequestNumber() {
    const qint64 n = counterValue(m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetrequestnum")),
                                  QStringLiteral("Requestnum"), QStringLiteral("request number"));
    // The number returned is the one read before this call; the advance call's own result is not
    // looked at.
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanincrequestnum"));
    return QString::number(n);
}

QString RequestCalls::nextChargeSlip(const QString& departmentId) {
    const qint64 n = counterValue(m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetrefnum")),
                                  QStringLiteral("ChargeSlip"), QStringLiteral("charge-slip"));
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanincrefnum"));
    return chargeSlipNumber(n, departmentId);
}

std::pair<QString, QString> RequestCalls::nextChargeSlipAndRequestNumber(const QString& departmentId) {
    // One helper draws both numbers, so no separate advance calls are made here.
    const auto [slip, request] = db::charges::drawSlipAndRequest(m_c);
    return {chargeSlipNumber(slip, departmentId), QString::number(request)};
}

QString RequestCalls::formType(const QString& itemId) {
    const QString code = itemId.trimmed();
    const Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_getOrvanFormtype"), {code});
    if (rs.isEmpty())
        throw DbError(QStringLiteral("The exam %1 has no result-form type, so nothing was saved.").arg(code));
    return rs.text(0, QStringLiteral("Formtype"));
}

std::optional<QString> RequestCalls::dailyChargeNotice(const QString& hospNum, const QString& itemId,
                                                       const QString& revenueId) {
    // Only the hospital number and the department are trimmed; the item code is sent as the caller
    // gives it.
    const Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvan_SearchDailyCharges"),
                                           {hospNum.trimmed(), itemId, revenueId.trimmed()});
    // No row means no standing charge today; a row's Remarks text is returned as it is, even when
    // empty.
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(0, QStringLiteral("Remarks"));
}

void RequestCalls::addRequest(const RequestLine& r) {
    // The argument order is the procedure's: positions 16 and 17 are always an empty text and "0",
    // and stat goes as "Y" or "N".
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanaddrequest"),
                      {r.hospNum, r.idNum, r.requestNum, r.itemId, Vb::NumberText(r.amount), r.doctorId, r.patientType,
                       r.refNum, r.userId, r.nurseRequestNum, r.formType, Vb::NumberText(r.quantity), r.itemFlag,
                       r.revenueId, r.stat ? QStringLiteral("Y") : QStringLiteral("N"), QString(), QStringLiteral("0"),
                       r.requestDoctor});
}

void RequestCalls::addBill(const BillLine& b) {
    QVariantList v{b.patientType, b.idNum, Vb::DateTimeText(b.transDate),
                   b.refNum, b.itemId, Vb::NumberText(b.amount), b.revenueId, b.userId, Vb::NumberText(b.quantity),
                   b.tenth, b.itemClass, b.room};
    // A doctor's-fee line stops at the room with 12 values; any other line appends markup, doctor
    // id and doctor name, for 15.
    if (!b.doctorsFee)
        v << Vb::NumberText(b.markup) << b.doctorId << b.doctorName;
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanaddbill"), v);
}

void RequestCalls::logUserUpdate(const QString& employee, const QString& departmentId, const QString& action) {
    m_c.callProcedure(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"), {employee, departmentId, action});
}

} // namespace orvan::requests
