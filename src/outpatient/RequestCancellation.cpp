/*
 * Cancels a charged request. readCancelRequest loads the master row with its revenue code's stock
 * card and location. CancelRequestRow derives the department, charged quantity and credit shares,
 * and checkCancelQuantity checks a typed quantity against them. cancelPathOf picks cash,
 * in-patient or out-patient from the slip prefix and admission. RequestCancellation::cancel then
 * runs everything in one transaction: setStatus first, then the credit bill, stock card or cash
 * update, then the audit closing.
 */
#include "outpatient/RequestCancellation.h"

#include "core/Vb.h"
#include "core/clsGlobal.h"
#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
#include "platform/database/Connection.h"
#include "requests/NurseStationMarks.h"
#include "requests/RequestCalls.h"

#include <QLocale>

namespace orvan::outpatient {

namespace {
// Comparison is exact and case-sensitive.
bool oneOf(const QString& v, std::initializer_list<const char*> list) {
    for (const char* s : list)
        if (v == QLatin1String(s)) return true;
    return false;
}
} // namespace

QString CancelRequestRow::department() const {
    // "ZQ", "D1", "D2", "MD", "NS" and any revenue with a stock card keep their id. For example,
    // "XR" without a stock card gives an empty department.
    if (revenueId == QLatin1String("ZQ")) return revenueId;
    if (!stockCardRevenueId.isEmpty() || oneOf(revenueId, {"D1", "D2", "MD", "NS"})) return revenueId;
    return {};
}

int CancelRequestRow::chargedQty() const {
    const double q = Vb::NumberOf(quantityText);
    // An empty, zero or negative quantity counts as 1; a positive one goes through Vb::WholeEven.
    return q > 0 ? int(Vb::WholeEven(q)) : 1;
}

QString CancelRequestRow::quantityShown() const {
    return Vb::NumberOf(quantityText) > 0 ? quantityText.trimmed() : QStringLiteral("1");
}

Money CancelRequestRow::unitAmount() const {
    const double q = Vb::NumberOf(quantityShown());
    // Whole quantities divide exactly; a fractional one goes through its
    // nearest hundredths so the unit stays a Money.
    const qint64 hundredths = qRound64(q * 100);
    return hundredths > 0 ? amount.scaled(100, hundredths) : amount;
}

namespace {
// Quantities are read to the 1/10,000 like amounts, so a share is the
// amount times their exact ratio, rounded once.
Money shareOf(double quantity, const Money& amount, double shownQuantity) {
    const Money typed = Money::fromDouble(quantity);
    const Money shown = Money::fromDouble(shownQuantity);
    // Cancelling 1 of 2 shown on 300.00 credits 150.00. With no positive shown quantity, the
    // credit falls back to amount times the typed quantity.
    return shown.units() > 0 ? amount.scaled(typed.units(), shown.units()) : amount.times(typed);
}
} // namespace

Money CancelRequestRow::creditFor(double quantity) const {
    return shareOf(quantity, amount, Vb::NumberOf(quantityShown()));
}

std::optional<QString> CancelRequestRow::quantityRefusal(double quantity, bool zeroPasses) const {
    // The upper bound is checked first: with 3 charged, typing 4 gives the first message even when
    // zero passes.
    if (quantity > chargedQty())
        return QStringLiteral("You cannot post a quantity higher than what is originally charged.");
    if (!zeroPasses && !(quantity > 0))
        return QStringLiteral("You cannot post a zero quantity.");
    return std::nullopt;
}

CancelQuantityCheck checkCancelQuantity(const CancelRequestRow& row, const QString& typed, bool onLeave) {
    CancelQuantityCheck c;
    c.quantityText = typed;
    // Only the upper bound is told on leaving: a 0 typed last passes there.
    c.refusal = row.quantityRefusal(Vb::Val(typed), onLeave);
    // A refused quantity is reset to the charged quantity, so the price shown becomes the credit
    // for that full quantity.
    if (c.refusal)
        c.quantityText = QString::number(row.chargedQty());
    c.priceText = Vb::NumberText(row.creditFor(Vb::Val(c.quantityText)));
    return c;
}

std::optional<CancelRequestRow> readCancelRequest(db::Connection& c, const QString& requestNum) {
    const db::Recordset rs = c.query(QStringLiteral(
        "SELECT A.TransDate, A.RefNum, A.ItemID, A.RevenueID, A.NurseRequestNum, A.Quantity, A.Amount, "
        "R.StockCardRevenueID, R.LocationID FROM CLINICAL_AREA.tbOrvanMaster A "
        "LEFT OUTER JOIN BUILD_FILE.tbCoRevenueCode R ON A.RevenueID = R.RevenueID WHERE A.RequestNum = ?"),
        {requestNum.trimmed()});
    // With no row for the request number there is nothing to cancel.
    if (rs.isEmpty()) return std::nullopt;
    CancelRequestRow r;
    const QVariant when = rs.value(0, QStringLiteral("TransDate"));
    // The C locale keeps the AM/PM text the same on every workstation.
    r.transDate = when.isNull() ? QString()
                                : QLocale::c().toString(db::Recordset::toDateTime(when), QStringLiteral("M/d/yyyy h:mm:ss AP"));
    r.refNum = rs.text(0, QStringLiteral("RefNum"));
    r.itemId = rs.text(0, QStringLiteral("ItemID"));
    r.revenueId = rs.text(0, QStringLiteral("RevenueID"));
    r.nurseRequestNum = rs.text(0, QStringLiteral("NurseRequestNum"));
    r.stockCardRevenueId = rs.text(0, QStringLiteral("StockCardRevenueID"));
    r.locationId = rs.text(0, QStringLiteral("LocationID"));
    const QVariant q = rs.value(0, QStringLiteral("Quantity"));
    r.quantityText = q.isNull() ? QString() : Vb::NumberText(q.toDouble());
    r.amount = Money::fromVariant(rs.value(0, QStringLiteral("Amount")));
    return r;
}

QString cancelItemName(db::Connection& c, const CancelRequestRow& r, const QString& site, const QString& examName) {
    if (r.revenueId == QLatin1String("ZQ")) return examName;
    const QString item = r.itemId.trimmed();
    QString name;
    // At site "OSVEN", "D1", "D2" and "NS" items are named from other revenue; everything else
    // comes from the inventory master.
    if (site == QLatin1String("OSVEN") && oneOf(r.revenueId, {"D1", "D2", "NS"})) {
        name = c.scalar(QStringLiteral("SELECT OtherRevenue FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = ?"), {item})
                   .toString();
    } else {
        name = c.scalar(QStringLiteral("SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {item}).toString();
    }
    // For department "MD", the name becomes "Last, First" only when the doctor is found; otherwise
    // the earlier name stays.
    if (r.department() == QLatin1String("MD")) {
        const db::Recordset d =
            c.query(QStringLiteral("SELECT LastName, FirstName FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"), {item});
        if (!d.isEmpty())
            name = d.text(0, QStringLiteral("LastName")) + QStringLiteral(", ") + d.text(0, QStringLiteral("FirstName"));
    }
    return name;
}

QString priceForQuantity(double quantity, const Money& amount, double shownQuantity) {
    return Vb::NumberText(shareOf(quantity, amount, shownQuantity));
}

CancelPath cancelPathOf(const QString& slip, bool admissionFound) {
    // A slip starting with "OR" is cash, whatever the admission lookup found.
    if (slip.startsWith(QLatin1String("OR"))) return CancelPath::Cash;
    return admissionFound ? CancelPath::InPatient : CancelPath::OutPatient;
}

bool cancelPathPosts(CancelPath path, bool accountClosed, const QString& idNumBox) {
    // These cases follow cancel's own: cash posts no bill, in-patient posts only while the account
    // is open, and out-patient posts unless the ID starts with 'T'.
    switch (path) {
    case CancelPath::Cash: return false;
    case CancelPath::InPatient: return !accountClosed;
    case CancelPath::OutPatient: return !idNumBox.trimmed().startsWith(QLatin1Char('T'));
    }
    return false;
}

CancelOutcome RequestCancellation::cancel(const Cancellation& x) {
    db::Transaction tx(m_c);
    // On a closed in-patient account, only the audit closing is committed; the request status is
    // left unchanged.
    if (x.path == CancelPath::InPatient && x.accountClosed) {
        closing(x);
        tx.commit();
        return CancelOutcome::AccountClosed;
    }
    // Server time is read only for the non-cash paths, because only reverse uses it.
    const QDateTime serverDate = x.path == CancelPath::Cash ? QDateTime() : m_c.serverNow();
    if (const CancelOutcome o = setStatus(x); o != CancelOutcome::Revoked)
        return o;   // the transaction rolls back: nothing was written
    switch (x.path) {
    case CancelPath::Cash:
        cashUpdate(x, x.revenueId);
        break;
    case CancelPath::InPatient:
        // Only exam rows (department "ZQ") mark the nurse station's request as revoked.
        if (x.row.department() == QLatin1String("ZQ"))
            requests::NurseStationMarks(m_c, x.deptId).markRevoked({QStringLiteral("I"), x.idNumBox.trimmed(), x.row.itemId, x.deptId,
                                                           x.row.nurseRequestNum, x.requestNum.trimmed(), std::nullopt,
                                                           x.row.refNum});
        reverse(x, false, serverDate);
        break;
    case CancelPath::OutPatient:
        // 'T' visits skip the credit bill but still get the cash update.
        if (!x.idNumBox.trimmed().startsWith(QLatin1Char('T')))
            reverse(x, true, serverDate);
        cashUpdate(x, x.deptId);
        break;
    }
    closing(x);
    tx.commit();
    return CancelOutcome::Revoked;
}

CancelOutcome RequestCancellation::setStatus(const Cancellation& x) {
    const QString num = x.requestNum.trimmed();
    // Any result row blocks the cancellation before anything is written.
    if (m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {num}).toInt() > 0)
        return CancelOutcome::HasResult;
    // Only a request in status 'X' changes to 'R'. If no row is affected, the outcome is
    // NotCharged.
    const int n = m_c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R', ReasonCancellation = ? "
                                             "WHERE RequestNum = ? AND RequestStatus = 'X'"),
                              {x.reason, num});
    return n > 0 ? CancelOutcome::Revoked : CancelOutcome::NotCharged;
}

// Every charge is credited under the class its save gave it, so charge and
// credit net in the ledger; a stock department's item also goes back to
// the location it left.
void RequestCancellation::reverse(const Cancellation& x, bool outPatient, const QDateTime& serverDate) {
    const double qty = Vb::NumberOf(x.quantityBox);
    const Money price = x.row.creditFor(qty);
    const QString rev = x.row.revenueId;
    requests::BillLine b;
    // Room "OPD" bills as patient type "O"; every other room bills as "I".
    b.patientType = x.roomBox == QLatin1String("OPD") ? QStringLiteral("O") : QStringLiteral("I");
    b.idNum = x.idNumBox;
    b.transDate = serverDate;
    b.refNum = x.slipBox.trimmed();
    b.itemId = x.row.itemId.trimmed();
    b.amount = -price;
    b.userId = x.employee;
    // The amount is always negated; the quantity is negated only on the out-patient path.
    b.quantity = outPatient ? -qty : qty;
    b.room = x.roomBox.trimmed();
    b.doctorsFee = true;   // the twelve values of a credit line
    if (rev == QLatin1String("ZQ")) {
        b.revenueId = x.row.department();
        b.itemClass = x.row.lineKind();
    } else if (rev == QLatin1String("MD")) {
        b.revenueId = x.row.department();
        b.tenth = x.deptId;
        b.itemClass = x.row.lineKind();
    } else {
        b.revenueId = rev;
        // Class "D" goes to "RU"/"RN" on the out-patient path and to "OX" on the in-patient path;
        // every other revenue gets "P".
        const bool dClass = outPatient ? oneOf(rev, {"RU", "RN"}) : rev == QLatin1String("OX");
        b.itemClass = dClass ? QStringLiteral("D") : QStringLiteral("P");
    }
    requests::RequestCalls(m_c).addBill(b);
    if (!x.row.stockCardRevenueId.isEmpty())
        // On the cancellation's own connection: a second workstation's
        // stock card belongs inside its own transaction.
        modMain::AppendStockCard(m_c, x.row.stockCardRevenueId, x.hospNumBox, x.idNumBox.trimmed(),
                                 x.row.itemId.trimmed(), x.slipBox.trimmed(), -qty, -price, QString(), x.row.locationId,
                                 x.roomBox.trimmed());
}

void RequestCancellation::cashUpdate(const Cancellation& x, const QString& department) {
    // The slip, department and item go to the procedure with an empty fourth argument.
    m_c.callProcedure(QStringLiteral("BILLING.spGlobal_CashUpdate"), {x.slipBox, department, x.row.itemId, QString()});
}

void RequestCancellation::closing(const Cancellation& x) {
    // Each closing writes both the audit trail under "ZQ" and the user log line, inside the
    // cancellation's transaction.
    clsGlobal::SaveAuditTrail_UserLogFile(m_c, QStringLiteral("ZQ"), x.employee, auditText(x));
    requests::RequestCalls(m_c).logUserUpdate(x.employee, x.revenueId, QStringLiteral("CANCEL REQUEST ") + x.slipBox);
}

} // namespace orvan::outpatient
