#include "RequestSave.h"

#include "ChargeGrid.h"
#include "NurseStationMarks.h"
#include "ReceiptClaim.h"
#include "RequestCalls.h"
#include "core/ChargeSlipLookup.h"
#include "core/Vb.h"
#include "core/clsGlobal.h"
#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/areas/requests_charges.h"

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

std::optional<QString> saveRefusal(const std::vector<ChargeRow>& rows) {
    const int last = lastCoded(rows);
    if (last < 0)
        return QStringLiteral("There is nothing to save.");
    for (int i = 0; i <= last; ++i) {
        const ChargeRow& r = rows[size_t(i)];
        if (!coded(r))
            return QStringLiteral("Code is Missing. Please check your entry.");
        // Every charge needs its amount, a doctor's fee too; none is below zero.
        if (!r.amount || *r.amount < Money() || r.price.value_or(Money()) < Money())
            return QStringLiteral("You cannot post zero amount. Please check your entry.");
    }
    return std::nullopt;
}

std::vector<ChargeRow> rowsToSave(const std::vector<ChargeRow>& rows) {
    const int last = lastCoded(rows);
    return std::vector<ChargeRow>(rows.begin(), rows.begin() + (last + 1));
}

namespace {

// "I" for an admission number, "O" for any other.
QString slipKind(const QString& idNum) {
    return Vb::IsNumeric(idNum.trimmed()) ? QStringLiteral("I") : QStringLiteral("O");
}

// The department a row's bill line and station rows go under.
QString billDept(const RequestSaveKind& kind, const ChargeRow& r, const QString& sectionID) {
    return kind.emptyDeptIsSection && r.dept.trimmed().isEmpty() ? sectionID : r.dept;
}

} // namespace

RequestSaveResult RequestSave::save(const RequestSaveInput& in) {
    if (in.idNum.trimmed().isEmpty() || in.hospNum.trimmed().isEmpty())
        throw db::DbError(noPatient());
    const RequestSaveKind& kind = in.kind;
    RequestSaveResult result;
    RequestCalls calls(m_c);
    NurseStationMarks marks(m_c, in.sectionID);
    db::Transaction tx(m_c);
    const QDateTime now = m_c.serverNow();
    // What the rows read and the save does not change (each section exam's
    // result form, the patient's room and hospital number, the bill lines'
    // descriptions) is read before the numbers are drawn: from its first
    // draw to its commit a save holds the counter's turn, which the saves of
    // every other workstation wait for, so it only writes then.  A
    // cash-basis save first claims its receipt's items.
    std::vector<QString> formTypes(in.rows.size());
    const auto readAhead = [&] {
        if (in.rows.empty())
            return;
        for (size_t i = 0; i < in.rows.size(); ++i)
            if (in.rows[i].dept == in.sectionID)
                formTypes[i] = calls.formType(in.rows[i].code.trimmed());
        if (in.patientType.trimmed().toUpper() == QLatin1String("I"))
            db::charges::admissionRoom(m_c, in.idNum);
        if (!in.cashBasis) {
            db::charges::patientHospNum(m_c, in.idNum);
            for (const ChargeRow& r : in.rows)
                db::charges::itemDescription(m_c, r.code, billDept(kind, r, in.sectionID));
        }
    };
    if (!in.cashBasis)
        readAhead();
    QString slip;
    // The first row's request number when it was drawn with the slip.
    QString firstRequest;
    if (in.cashBasis)
        slip = kind.cashSlip == RequestSaveKind::CashSlip::Receipt ? in.cashOrNum : QString();
    else if (in.forBIR && kind.birNumbering) {
        // Drawn on the save's own connection, inside its transaction (the
        // program's shared one, or another workstation's); the program's
        // variable keeps the number only for the shared connection.
        slip = core::ChargeSlipLookup(m_c).nextDepartmentSlip(QStringLiteral("ZQ"), slipKind(in.idNum));
        if (&m_c == modGlobals.gcnClinical)
            modGlobals.gstrChargeSlipFormat = slip;
    } else if (in.rows.empty())
        slip = calls.nextChargeSlip(in.sectionID);
    else
        std::tie(slip, firstRequest) = calls.nextChargeSlipAndRequestNumber(in.sectionID);
    result.chargeSlip = slip;
    if (!slip.isEmpty())
        m_c.nameSave(QStringLiteral("charge slip %1").arg(slip));
    // From here the save holds the counters' turns: its rows go to the server
    // together, each row's from its request number's draw to the next.
    db::WriteBatch batch(m_c);
    // A cash-basis save charges the receipt's open items and nothing else:
    // each row claims its own paid item, and a row that is none of them, or
    // an item no longer open, fails the whole save.
    if (in.cashBasis)
        for (const ChargeRow& r : in.rows) {
            if (r.receiptLine.trimmed().isEmpty())
                throw ReceiptItemTaken();
            claimReceiptItem(m_c, {in.cashOrNum.trimmed(), r.code, in.sectionID, r.receiptLine}, in.idNum.trimmed());
        }
    if (in.cashBasis)
        readAhead();
    // The visit number goes trimmed to the station files as to the request
    // rows and bill lines: a trailing blank would make another key.
    const QString stationId = (in.idNumber.isEmpty() ? in.idNum : in.idNumber).trimmed();
    QString formType;

    for (size_t at = 0; at < in.rows.size(); ++at) {
        const ChargeRow& r = in.rows[at];
        const QString code = r.code.trimmed();
        const qint64 quantity = ChargeGrid::quantityValue(r.quantity);
        const Money amount = r.amount.value_or(Money());

        const QString requestNum = at == 0 && !firstRequest.isEmpty() ? firstRequest : calls.nextRequestNumber();
        if (r.dept == in.sectionID)
            formType = formTypes[at];
        else if (!kind.formTypeCarries)
            formType.clear();
        RequestLine line;
        line.hospNum = in.hospNum.trimmed();
        line.idNum = in.idNum.trimmed();
        line.requestNum = requestNum;
        line.itemId = code;
        line.amount = amount;
        line.doctorId = in.doctorCode;
        line.patientType = in.patientType;
        line.refNum = in.cashBasis ? in.cashOrNum : slip;
        line.userId = in.employee;
        line.nurseRequestNum = in.cashBasis ? QString() : in.nurseRequest ? r.nurse.requestNum : requestNum;
        line.formType = formType;
        line.quantity = quantity;
        line.itemFlag = requestMarkerOf(r.dept, in.sectionID, in.patientType);
        line.revenueId = r.dept;
        line.stat = r.type == QLatin1String("STAT");
        line.requestDoctor = in.doctorName;
        calls.addRequest(line);

        const QString dept = billDept(kind, r, in.sectionID);
        const bool section = dept == in.sectionID;
        if (in.nurseRequest && !in.cashBasis) {
            // A ward's request is charged once: each prefilled row claims the
            // communication-file row it was filled from, whatever department
            // or code it holds now; another workstation may have charged it
            // since this form was filled.  A row the user added claims none.
            marks.markCharged(r.nurse, slip, in.employee, now);
        } else if (section && (!in.cashBasis || kind.cashLogBook)) {
            marks.addLogBook({line.hospNum, stationId, code, r.description, amount, in.employee,
                              in.cashBasis ? in.cashOrNum : slip, in.sectionID, in.patientType, requestNum,
                              double(quantity)});
        }

        if (!in.cashBasis) {
            BillLine bill;
            bill.patientType = in.patientType;
            bill.idNum = line.idNum;
            bill.transDate = now;
            bill.refNum = slip;
            bill.itemId = code;
            bill.amount = amount;
            bill.revenueId = dept;
            bill.userId = in.employee;
            bill.quantity = quantity;
            // The class of the department as the row holds it: an empty one is no section row.
            bill.itemClass = chargeClassOf(r.dept, in.sectionID, in.patientType);
            bill.room = in.room.trimmed();
            const bool surcharged = kind.billArg13 == RequestSaveKind::BillArg13::SurchargedPrice ||
                                    (kind.billArg13 == RequestSaveKind::BillArg13::OutPatientSurchargedPrice &&
                                     in.patientType != QLatin1String("I"));
            bill.markup = surcharged ? r.surchargedPrice : r.markupPercent;
            bill.doctorId = in.doctorId;
            bill.doctorName = in.doctorName;
            bill.doctorsFee = kind.doctorsFeeShortLine && dept == QLatin1String("MD");
            calls.addBill(bill);
            // The stock moves with the charge; the bill line above is the only charge.
            if (!section && !r.locationId.isEmpty() && dept != QLatin1String("MD"))
                modMain::AppendStockCard(m_c, r.inventoryCode, line.hospNum, line.idNum, code, slip, quantity,
                                         amount, QString(), r.locationId, bill.room);
        }

        // The user-log row of clsGlobal::SaveAuditTrail_UserLogFile, on the
        // save's own connection and transaction (in the program it is the
        // shared one; a second workstation's save never borrows another's).
        if (!kind.auditOutPatientsOnly || in.patientType != QLatin1String("I"))
            m_c.callProcedure(QStringLiteral("CLINICAL_AREA.spSaveUserLogs"),
                              {QStringLiteral("ZQ"), in.employee,
                               QStringLiteral("Save Charges for Patient: ") + in.lastName + QLatin1Char(',') + in.firstName +
                                   QStringLiteral(" ( ") + slip + QStringLiteral(" - ") + code + QStringLiteral(" ) ")});
        ++result.rows;
    }
    calls.logUserUpdate(in.employee, in.sectionID,
                        kind.userUpdatePrefix +
                            (kind.userUpdateKey == RequestSaveKind::UpdateKey::ChargeSlip ? slip : in.idNum.trimmed()));
    tx.commit();
    return result;
}

} // namespace orvan::requests
