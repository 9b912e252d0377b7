#include "receivables/ReceivableEntrySave.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"
#include "requests/NurseStationMarks.h"
#include "requests/RequestCalls.h"

namespace orvan::receivables {

using db::DbError;

namespace {

const QString kZQ = QStringLiteral("ZQ");
const QString kMD = QStringLiteral("MD");

bool isCardiology(const QString& dept) {
    return dept == QLatin1String("HK") || dept == QLatin1String("HM") || dept == QLatin1String("HP") ||
           dept == QLatin1String("HN");
}

} // namespace

QString ReceivableSaveRefusal(const ReceivableSaveInput& in) {
    if (in.doctorName.isEmpty() || in.doctorId.isEmpty())
        return kNoDoctorText;
    // The coded rows must run without a gap from the first row; empty rows
    // after the last code (the entry row) are fine.
    int lastCoded = -1;
    for (int i = 0; i < int(in.rows.size()); ++i)
        if (!in.rows[size_t(i)].code.trimmed().isEmpty())
            lastCoded = i;
    if (lastCoded < 0)
        return kNothingToSaveText;
    for (int i = 0; i < lastCoded; ++i)
        if (in.rows[size_t(i)].code.trimmed().isEmpty())
            return kCodeMissingText;
    return {};
}

QString receivablePatientType(const QString& idNum) {
    return Vb::IsNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

ReceivableSaveResult ReceivableEntrySave::save(const ReceivableSaveInput& in) {
    const QString patientType = receivablePatientType(in.idNum);
    const QString hosp = in.hospNum.trimmed();
    const QString id = in.idNum.trimmed();
    const QString room = in.room.trimmed();
    ReceivableSaveResult out;
    db::Transaction tx(m_c);
    out.doctorCode = in.doctorId.trimmed();
    // A doctor outside the master ("0") is known by the name typed for him.
    const QString typedDoctor = out.doctorCode == QLatin1String("0") ? in.doctorName : QString();
    out.serverNow = m_c.serverNow();
    requests::RequestCalls calls(m_c);
    // A cash-basis patient's charges go under the receipt that paid them.
    out.chargeSlipNo = in.cashBasis ? in.cashOrNum : calls.nextChargeSlip(kZQ);
    const QString& slip = out.chargeSlipNo;

    for (const ReceivableEntryRow& r : in.rows) {
        const QString code = r.code.trimmed();
        if (code.isEmpty())
            continue;
        const QString dept = r.dept;
        const QString requestNum = calls.nextRequestNumber();
        const QString amount = Vb::NumberText(r.amount.value_or(Money()));
        const QString quantity = Vb::NumberText(Vb::ValMoney(r.quantity));
        if (dept == kZQ) {
            const QString nurseNum = in.cashBasis ? QString() : in.nurseRequest ? r.nurseRequestNum : requestNum;
            m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanaddrequest"),
                              {hosp, id, requestNum, code, amount, out.doctorCode, QStringLiteral("O"), slip, in.employee,
                               nurseNum, QString(), quantity, QStringLiteral("0"), dept, QString(), QString(),
                               QStringLiteral("0"), in.doctorName});
            if (!in.cashBasis)
                m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanaddbill"),
                                  {QStringLiteral("O"), in.idNum, out.serverNow, slip, code, amount, in.sectionId,
                                   in.employee, quantity, QString(), QStringLiteral("D"), room, in.doctorId,
                                   in.doctorName});
        } else if (dept == kMD) {
            m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanaddbill"),
                              {QStringLiteral("O"), in.idNum, out.serverNow, slip, code, amount, kMD, in.employee,
                               quantity, kZQ, QStringLiteral("P"), room});
        } else if (isCardiology(dept)) {
            m_c.callProcedure(QStringLiteral("CARDIO.sp_hrtaddrequest"),
                              {hosp, id, requestNum, code, amount, out.doctorCode, patientType, slip, in.employee,
                               requestNum, QString(), quantity, QStringLiteral("0"), QString(), QStringLiteral("0"),
                               typedDoctor, QString(), QString(), QString(), dept, QStringLiteral("N")});
            if (dept == QLatin1String("HK"))
                m_c.callProcedure(QStringLiteral("CARDIO.sp_addbill"),
                                  {patientType, in.idNum, out.serverNow, slip, code, amount, dept, in.employee,
                                   quantity, QStringLiteral("HS"), QStringLiteral("D"), out.doctorCode, typedDoctor});
        }
        // A row the save charged that came from the ward nurse's request
        // marks that request charged, so the prefill offers it no more; a
        // request charged meanwhile at another workstation fails the save.
        // A row of a department the save writes nothing for charges nothing
        // and leaves the request waiting.
        const bool charges = dept == kZQ || dept == kMD || isCardiology(dept);
        if (charges && in.nurseRequest && !in.cashBasis && !r.nurseRequestNum.trimmed().isEmpty()) {
            const db::Recordset marked = m_c.callProcedure(QStringLiteral("CARDIO.sp_hrtchargenurserequest"),
                                                           {id, r.nurseRequestNum});
            if (marked.isEmpty() || marked.integer(0, QStringLiteral("Charged")) == 0)
                throw requests::RequestTaken();
        }
        // A row that came from the paid receipt uses up its item there, so
        // the receipt is never charged twice.
        if (in.cashBasis && r.fromReceipt) {
            const db::Recordset used = m_c.callProcedure(QStringLiteral("CARDIO.sp_hrtusecashexam"),
                                                         {in.cashOrNum, dept, code});
            if (used.isEmpty() || used.integer(0, QStringLiteral("Used")) == 0)
                throw DbError(QStringLiteral("The item %1 of receipt %2 has already been charged.").arg(code, in.cashOrNum));
        }
    }
    m_c.callProcedure(QStringLiteral("BILLING.sp_Dunel_UpdateReceivableOtherInfo"), {id, QStringLiteral("0")});
    tx.commit();
    return out;
}

void ReceivableEntrySave::fillPrintRows(const std::vector<ReceivableEntryRow>& rows, const QString& employee) {
    db::Transaction tx(m_c);
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanClearChargeSlip"));
    for (const ReceivableEntryRow& r : rows) {
        if (r.code.trimmed().isEmpty())
            continue;
        m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveChargeSlip2"),
                          {r.code, r.description, Vb::NumberText(Vb::ValMoney(r.quantity)),
                           Vb::NumberText(r.amount.value_or(Money())), employee, QString()});
    }
    tx.commit();
}

} // namespace orvan::receivables
