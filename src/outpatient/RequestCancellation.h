#pragma once
// The cancellation of one charged request: what the window reads of it, the
// derived department and line kind, and the cancellation itself with its
// three ways of reversing the charge, all in one transaction.  No widgets:
// the window asks the suite's components (admission, clearance) first and
// hands their answers in.
#include "platform/Money.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::outpatient {

// The request row joined with its revenue code.
struct CancelRequestRow {
    QString transDate;           // as text, empty when missing
    QString refNum;
    QString itemId;
    QString revenueId;
    QString stockCardRevenueId;
    QString locationId;
    QString nurseRequestNum;
    QString quantityText;
    Money amount;

    // "ZQ" for the section's exam; the row's department for a stock,
    // doctor's or other-revenue department; empty otherwise.
    QString department() const;
    // "D" for the section's exam, empty otherwise.
    QString lineKind() const { return revenueId == QLatin1String("ZQ") ? QStringLiteral("D") : QString(); }
    // The charged quantity as a whole number (halves to even); a quantity
    // that does not read as a number above 0 counts as 1.
    int chargedQty() const;
    // The quantity the Quantity box starts with.
    QString quantityShown() const;
    // The amount of one, from the quantity shown.
    Money unitAmount() const;
    // What a quantity of this row credits: its share of the charged amount
    // (quantity over the quantity shown), exact to the 1/10,000.
    Money creditFor(double quantity) const;
    // The quantity the user means to post, refused (the message) when it is
    // above the charged quantity or, unless `zeroPasses`, not above 0.
    std::optional<QString> quantityRefusal(double quantity, bool zeroPasses = false) const;
};

// The Quantity box's rule at a key (before the key takes effect) or when
// the box is left: a quantity above the charged one, or a 0 at a key, is
// told and the box goes back to the charged quantity; the Price box then
// shows the credit of what the box holds.
struct CancelQuantityCheck {
    std::optional<QString> refusal;   // shown, the quantity put back
    QString quantityText;             // what the box holds afterwards
    QString priceText;                // the Price box's text
};
CancelQuantityCheck checkCancelQuantity(const CancelRequestRow& row, const QString& typed, bool onLeave);

// Reads the request (any status) with its revenue code; nothing when absent.
std::optional<CancelRequestRow> readCancelRequest(db::Connection& c, const QString& requestNum);

// The name the window shows for the row: an exam through `examName` (the
// code search), other revenue at "OSVEN" for D1/D2/NS, the inventory item
// otherwise, a doctor as "Last, First".
QString cancelItemName(db::Connection& c, const CancelRequestRow& r, const QString& site, const QString& examName);

// The Price box's text for a quantity typed: quantity x the amount of one
// (the charged amount over the quantity shown), exact to the 1/10,000 the
// money columns hold, as plain decimals without trailing zeros (200, 33.3333).
QString priceForQuantity(double quantity, const Money& amount, double shownQuantity);

enum class CancelPath { Cash, InPatient, OutPatient };

// The path, chosen before the transaction (case as written: "or" is no receipt).
CancelPath cancelPathOf(const QString& slip, bool admissionFound);
// Whether the path posts a credit line or a stock return.
bool cancelPathPosts(CancelPath path, bool accountClosed, const QString& idNumBox);

struct Cancellation {
    QString requestNum;
    QString hospNumBox, idNumBox, roomBox, slipBox;
    QString reason;              // stored as typed
    // The quantity to credit as typed; the credit itself is its share of the
    // charged row's amount (CancelRequestRow::creditFor), whatever the Price
    // box showed.
    QString quantityBox;
    CancelRequestRow row;
    CancelPath path = CancelPath::OutPatient;
    bool accountClosed = false;  // in-patient path: the admission's billing date is set
    QString employee;
    QString revenueId = QStringLiteral("ZQ");   // gstrRevenueID
    QString deptId = QStringLiteral("ZQ");      // gstrDeptID
};

enum class CancelOutcome {
    Revoked,          // "Data Successfully Revoked."
    AccountClosed,    // the account message; audit and log written, request unchanged
    HasResult,        // a result is stored: nothing written
    NotCharged,       // no longer "X" (cancelled elsewhere): nothing written
};

class RequestCancellation {
public:
    explicit RequestCancellation(db::Connection& c) : m_c(c) {}
    // Everything or nothing; throws db::DbError after rolling back.
    CancelOutcome cancel(const Cancellation& x);

    static QString auditText(const Cancellation& x) {
        return QStringLiteral("Cancel Request : ") + x.slipBox.trimmed() + QStringLiteral(" - ") + x.row.itemId;
    }

private:
    // "R" with the reason on a request still "X" without a stored result.
    CancelOutcome setStatus(const Cancellation& x);
    void reverse(const Cancellation& x, bool outPatient, const QDateTime& serverDate);
    void cashUpdate(const Cancellation& x, const QString& department);
    void closing(const Cancellation& x);
    db::Connection& m_c;
};

} // namespace orvan::outpatient
