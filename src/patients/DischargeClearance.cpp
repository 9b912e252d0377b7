/*
 * Reads the nurses' discharge notices through stored procedures, checks for pending section
 * requests, and records a clearance with its logs. DischargeClearance only borrows its connection.
 * notices() feeds the list and notice() fills the dialog. clear() opens one transaction on that
 * connection before writing the clearance, the user-update line, the action-trail note and the
 * audit row. The free functions fix the stored remark's form and the dialog's trail notes.
 */
#include "patients/DischargeClearance.h"

#include "core/Backtick.h"
#include "core/clsGlobal.h"
#include "core/modGlobals.h"
#include "patients/GeneralDate.h"
#include "patients/clsCashPatientSearch.h"
#include "platform/database/Connection.h"

namespace orvan::patients {

namespace {
// A null or invalid date becomes empty text through generalDateText.
QString dateText(const db::Recordset& rs, int row, const QString& name) {
    return generalDateText(db::Recordset::toDateTime(rs.value(row, name)));
}
} // namespace

QString storedClearRemark(const QString& typed) {
    // Backticks are applied before the cut, so the limit counts the stored text. For example, a
    // 31-unit remark whose 30th unit opens a surrogate pair is cut to 29 units.
    QString s = core::backticked(typed);
    if (s.size() > kClearRemarkLength) {
        s.truncate(kClearRemarkLength);
        // Never leave half of a character that takes two UTF-16 units.
        if (s.back().isHighSurrogate())
            s.chop(1);
    }
    return s;
}

QString clearFormOpenNote() { return QStringLiteral("Open Clear Patient Form; "); }
QString clearFormExitNote() { return QStringLiteral("Exit Clear Patient Form; "); }

QString DischargeClearance::userUpdateText(const QString& idNum) {
    return QStringLiteral("DISCHARGE NOTICE(CLEAR PATIENT) ") + idNum;
}

QString DischargeClearance::auditRemark(const QString& lastName, const QString& firstName) {
    return QStringLiteral("Clear Patient for Discharge : ") + lastName + QStringLiteral(", ") + firstName;
}

QVector<DischargeNoticeLine> DischargeClearance::notices() {
    const db::Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvan_LoadDischargeNotice"));
    QVector<DischargeNoticeLine> out;
    out.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        DischargeNoticeLine l;
        l.patientName = rs.text(r, QStringLiteral("PatientName"));
        l.roomId = rs.text(r, QStringLiteral("RoomID"));
        l.idNum = rs.text(r, QStringLiteral("IdNum"));
        l.dischargeNurse = rs.text(r, QStringLiteral("DischargeNurse"));
        l.noticeDate = db::Recordset::toDateTime(rs.value(r, QStringLiteral("NoticeDate")));
        // A row counts as cleared by a non-null ClearDate alone.
        l.cleared = !rs.value(r, QStringLiteral("ClearDate")).isNull();
        out << l;
    }
    return out;
}

bool DischargeClearance::hasPendingRequests(const QString& idNum, const QString& revenueId) {
    // Any returned row means pending; the rows' contents are not read.
    return !m_c.callProcedure(QStringLiteral("RADIOLOGY.spRadio_PendingRequestPatient"), {idNum, revenueId})
                .isEmpty();
}

std::optional<DischargeNotice> DischargeClearance::notice(const QString& idNum) {
    const db::Recordset rs =
        m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvan_LoadDischargeNoticePatient"), {idNum});
    if (rs.isEmpty())
        return std::nullopt;
    DischargeNotice n;
    n.lastName = rs.text(0, QStringLiteral("LastName"));
    n.firstName = rs.text(0, QStringLiteral("FirstName"));
    n.middleName = rs.text(0, QStringLiteral("MiddleName"));
    n.hospNum = rs.text(0, QStringLiteral("HospNum"));
    n.idNum = rs.text(0, QStringLiteral("IdNum"));
    n.admDate = dateText(rs, 0, QStringLiteral("AdmDate"));
    n.roomId = rs.text(0, QStringLiteral("RoomID"));
    n.doctor = rs.text(0, QStringLiteral("Doctor"));
    n.noticeDate = dateText(rs, 0, QStringLiteral("NoticeDate"));
    n.orderedDate = dateText(rs, 0, QStringLiteral("OrderedDate"));
    n.dischargeNurse = rs.text(0, QStringLiteral("DischargeNurse"));
    n.remarks = rs.text(0, QStringLiteral("Remarks"));
    n.clearedBy = rs.text(0, QStringLiteral("UserID"));
    // cleared and clearDate both follow ClearDate, so a null date gives false and empty text.
    n.cleared = !rs.value(0, QStringLiteral("ClearDate")).isNull();
    n.clearDate = dateText(rs, 0, QStringLiteral("ClearDate"));
    n.clearRemarks = rs.text(0, QStringLiteral("ClearRemarks"));
    return n;
}

void DischargeClearance::clear(const Clearance& c, const QString& revenueId) {
    db::Transaction tx(m_c);
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvan_ClearPatientForDischarge"),
                      {c.idNum, c.employeeCode, storedClearRemark(c.remark)});
    m_c.callProcedure(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                      {c.employeeCode, revenueId, userUpdateText(c.idNum)});
    // This note is written under the global employee code, while the other log rows use the
    // clearance's code, which may be a signer's.
    modGlobals.gclsCashPatientSearch->Update_LogFile(modGlobals.gstrEmployeeCode, QStringLiteral("Click Save; "));
    modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(revenueId, c.employeeCode,
                                                      auditRemark(c.lastName, c.firstName));
    tx.commit();
}

} // namespace orvan::patients
