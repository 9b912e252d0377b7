#include "RequestSave.h"

#include "ChargeGrid.h"
#include "NurseStationMarks.h"
#include "RequestCalls.h"
#include "core/clsGlobal.h"
#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

namespace orvan::requests {

namespace {

bool coded(const ChargeRow& r) { return !r.code.trimmed().isEmpty(); }

int lastCoded(const std::vector<ChargeRow>& rows) {
    int last = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (coded(rows[size_t(i)]))
            last = i;
    return last;
}

} // namespace

const SaveForm& inPatientSaveForm() {
    static const SaveForm form;
    return form;
}

QString itemClassFor(const SaveForm& form, const QString& patientType, const QString& revenueId, const QString& sectionId) {
    if (patientType == QLatin1String("I") || form.visitClassD.isEmpty())
        return itemClassOf(revenueId, sectionId);
    return form.visitClassD.contains(revenueId) ? QStringLiteral("D") : QStringLiteral("P");
}

QString itemFlagFor(const SaveForm& form, const QString& patientType, const QString& revenueId, const QString& sectionId) {
    if (patientType == QLatin1String("I") || form.visitClassD.isEmpty())
        return itemFlagOf(revenueId, sectionId);
    if (revenueId == sectionId)
        return QStringLiteral("0");
    return form.visitClassD.contains(revenueId) ? QString() : QStringLiteral("1");
}

std::optional<QString> saveRefusal(const std::vector<ChargeRow>& rows) {
    const int last = lastCoded(rows);
    if (last < 0)
        return QStringLiteral("There is nothing to save.");
    for (int i = 0; i <= last; ++i) {
        const ChargeRow& r = rows[size_t(i)];
        if (!coded(r))
            return QStringLiteral("Code is Missing. Please check your entry.");
        // A doctor's fee may be typed later; every other charge needs its amount.
        if (!r.amount && r.dept != QLatin1String("MD"))
            return QStringLiteral("You cannot post zero amount. Please check your entry.");
    }
    return std::nullopt;
}

std::vector<ChargeRow> rowsToSave(const std::vector<ChargeRow>& rows) {
    const int last = lastCoded(rows);
    return std::vector<ChargeRow>(rows.begin(), rows.begin() + (last + 1));
}

RequestSaveResult RequestSave::save(const RequestSaveInput& in) {
    RequestSaveResult result;
    if (!m_form.patientTypes.contains(in.patientType))
        return result;
    const bool visit = in.patientType != QLatin1String("I");
    QString formType;
    RequestCalls calls(m_c);
    NurseStationMarks marks(m_c, in.sectionID);
    db::Transaction tx(m_c);
    const QDateTime now = m_c.serverNow();
    const QString slip = in.cashBasis ? in.cashOrNum : calls.nextChargeSlip(in.sectionID);
    result.chargeSlip = slip;

    for (const ChargeRow& r : in.rows) {
        const QString code = r.code.trimmed();
        const bool section = r.dept == in.sectionID;
        const bool stockDept = r.dept == in.phRevenueID || r.dept == in.csrRevenueID;
        const int quantity = ChargeGrid::quantityValue(r.quantity);
        const Money amount = r.amount.value_or(Money());

        const QString requestNum = calls.nextRequestNumber();
        if (section)
            formType = calls.formType(code);
        else if (!m_form.carryFormType)
            formType.clear();
        RequestLine line;
        line.hospNum = in.hospNum.trimmed();
        line.idNum = in.idNum.trimmed();
        line.requestNum = requestNum;
        line.itemId = code;
        line.amount = amount;
        line.doctorId = in.doctorCode;
        line.patientType = in.patientType;
        line.refNum = slip;
        line.userId = in.employee;
        line.nurseRequestNum = in.cashBasis ? QString() : in.nurseRequest ? r.nurseRequestNum : requestNum;
        line.formType = formType;
        line.quantity = quantity;
        line.itemFlag = itemFlagFor(m_form, in.patientType, r.dept, in.sectionID);
        line.revenueId = r.dept;
        line.stat = r.type == QLatin1String("STAT");
        line.requestDoctor = m_form.requestDoctorIsName ? in.doctorName : in.doctorCode;
        calls.addRequest(line);

        if (section || stockDept) {
            if (in.nurseRequest && !in.cashBasis) {
                // A nurse request is charged once: another workstation may
                // have charged the same row since this form was filled.
                if (!r.nurseRequestNum.isEmpty() &&
                    m_c.execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X', ReferenceNum = ? "
                                               "WHERE IdNum = ? AND RequestNum = ? AND ItemID = ? "
                                               "AND COALESCE(RecordStatus, '') = ''"),
                                {slip, line.idNum, r.nurseRequestNum, code}) == 0)
                    throw db::DbError(alreadyProcessed());
                marks.markCharged({in.patientType, line.idNum, code, r.dept, r.nurseRequestNum, requestNum}, slip,
                                  in.employee, now);
            } else if (section) {
                marks.addLogBook({line.hospNum, line.idNum, code, r.description, amount, in.employee,
                                  in.cashBasis ? QString() : slip, in.sectionID, in.patientType, requestNum, double(quantity)});
            }
        }

        if (!in.cashBasis) {
            BillLine bill;
            bill.patientType = in.patientType;
            bill.idNum = line.idNum;
            bill.transDate = now;
            bill.refNum = slip;
            bill.itemId = code;
            bill.amount = amount;
            bill.revenueId = r.dept;
            bill.userId = in.employee;
            bill.quantity = quantity;
            bill.itemClass = itemClassFor(m_form, in.patientType, r.dept, in.sectionID);
            bill.room = in.room.trimmed();
            bill.markup = m_form.visitExamHolidayPrice && visit && section ? r.surchargedPrice : r.markupPercent;
            bill.doctorId = in.doctorId;
            bill.doctorName = in.doctorName;
            bill.doctorsFee = r.dept == QLatin1String("MD");
            calls.addBill(bill);
            // The stock moves with the charge; the bill line above is the only charge.
            if (!section && !r.locationId.isEmpty() && !bill.doctorsFee)
                modMain::AppendStockCard(r.inventoryCode, line.hospNum, line.idNum, code, slip, quantity,
                                         amount.toDouble(), QString(), r.locationId, bill.room);
        }

        // The user-log row of clsGlobal::SaveAuditTrail_UserLogFile, on the
        // save's own connection and transaction (in the program it is the
        // shared one; a second workstation's save never borrows another's).
        if (!m_form.auditVisitsOnly || visit)
            m_c.callProcedure(QStringLiteral("CLINICAL_AREA.spSaveUserLogs"),
                              {QStringLiteral("ZQ"), in.employee,
                               QStringLiteral("Save Charges for Patient: ") + in.lastName + QLatin1Char(',') + in.firstName +
                                   QStringLiteral(" ( ") + slip + QStringLiteral(" - ") + code + QStringLiteral(" ) ")});
        ++result.rows;
    }
    if (in.cashBasis)
        m_c.execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET OrvanUsed = ? WHERE ORNumber = ? AND RevenueID = ? "
                                   "AND Status = 'P' AND OrvanUsed IS NULL"),
                    {in.idNum.trimmed(), in.cashOrNum.trimmed(), in.sectionID});
    calls.logUserUpdate(in.employee, in.sectionID, m_form.userLogAction + in.idNum.trimmed());
    tx.commit();
    return result;
}

} // namespace orvan::requests
