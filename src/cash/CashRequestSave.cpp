/*
 * Checks and saves the cash link's entry grid as section requests and doctor's charges. A receipt
 * save, one whose O.R. number begins with "OR", uses the receipt as its reference and claims each
 * paid item. Any other save draws a charge-slip number and also writes the doctor's fees of MD
 * rows. writesAnything decides up front whether the transaction opens at all, and saveCashRequests
 * repeats the same test for each row while writing.
 */
#include "cash/CashRequestSave.h"

#include "core/modStoredProcs.h"
#include "platform/Money.h"
#include "platform/database/Connection.h"
#include "requests/ReceiptClaim.h"
#include "requests/RequestCalls.h"

#include <algorithm>

namespace orvan::cash {

namespace {

// Text that does not parse counts as zero, so a blank or non-numeric amount is refused like
// "0.00".
bool zeroAmount(const QString& text) {
    const std::optional<Money> m = Money::parse(text);
    return !m || m->isZero();
}

} // namespace

bool isReceiptSave(const QString& orNumber) { return orNumber.startsWith(QLatin1String("OR")); }

std::optional<CashRequestRefusal> checkCashRequest(const CashRequestEntry& e) {
    // Any row with exam text counts here, even one without a code.
    const bool anyExam = std::any_of(e.rows.begin(), e.rows.end(), [](const CashRequestRow& r) { return !r.exam.trimmed().isEmpty(); });
    if (!anyExam)
        return CashRequestRefusal{QStringLiteral("There are no entries to be saved."), QString(), true, -1};
    // A receipt save skips the amount check altogether.
    if (isReceiptSave(e.orNumber))
        return std::nullopt;
    for (int i = 0; i < int(e.rows.size()); ++i) {
        const CashRequestRow& r = e.rows[size_t(i)];
        if (!r.code.trimmed().isEmpty() && zeroAmount(r.amount))
            return CashRequestRefusal{QStringLiteral("Please indicate the quantity for the exam '") + r.exam.trimmed() +
                                          QStringLiteral("'."),
                                      QStringLiteral("Outpatient Charges"), false, i};
    }
    return std::nullopt;
}

bool writesAnything(const CashRequestEntry& e) {
    const bool receipt = isReceiptSave(e.orNumber);
    return std::any_of(e.rows.begin(), e.rows.end(), [&](const CashRequestRow& r) {
        // Rows of other departments, and MD rows in a receipt save, are never written.
        return !r.code.trimmed().isEmpty() && (r.dept == e.sectionId || (r.dept == QLatin1String("MD") && !receipt));
    });
}

CashRequestResult saveCashRequests(db::Connection& c, const CashRequestEntry& e) {
    CashRequestResult result;
    // Returning before the transaction means no charge-slip number is drawn for an entry that
    // writes nothing.
    if (!writesAnything(e))
        return result;
    const bool receipt = isReceiptSave(e.orNumber);
    requests::RequestCalls calls(c);
    db::Transaction tx(c);
    // The reference is drawn inside the transaction, so a later failure rolls it back with the
    // rows.
    result.reference = receipt ? e.orNumber.trimmed() : modStoredProcs::GetNextChargeSlip(c);
    for (const CashRequestRow& r : e.rows) {
        const QString code = r.code.trimmed();
        if (code.isEmpty())
            continue;
        if (r.dept == e.sectionId) {
            // The claim comes before the request, so a taken item throws before anything of its
            // row is written.
            if (receipt)
                requests::claimReceiptItem(c, {e.orNumber, r.code, e.sectionId, QString()}, QString());
            const QString number = calls.nextRequestNumber();
            c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanAddRequest"),
                            {e.hospNum, e.opdNum, number, r.code, r.amount, e.doctorId, QStringLiteral("O"), result.reference,
                             e.employee, QString(), QString(), r.quantity, QString(), e.sectionId});
            if (e.nursingRequest)
                c.callProcedure(QStringLiteral("RADIOLOGY.spRadio_InNurseUpdate"), {e.hospNum, e.opdNum, r.code, e.sectionId});
            result.requestNumbers.push_back(number);
        } else if (r.dept == QLatin1String("MD") && !receipt) {
            c.callProcedure(QStringLiteral("RADIOLOGY.spRadio_DoctorCharge"),
                            {QStringLiteral("O"), result.reference, e.opdNum, r.code, r.amount, e.employee});
            ++result.doctorCharges;
        }
    }
    tx.commit();
    return result;
}

} // namespace orvan::cash
