/*
 * Thin wrappers that run the charge-entry look-ups on the program's shared connection and copy
 * their results into modGlobals. Each call builds a fresh RateLookup, StockLookup or
 * ChargeSlipLookup on modGlobals.connection(), so none keeps state between calls. Before start-up
 * has opened the connection, that call throws DbError and no query runs.
 */
#include "core/modGlobals_Lookups.h"

#include "core/ChargeSlipLookup.h"
#include "core/RateLookup.h"
#include "core/StockLookup.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/ProcedureRegistry.h"

#include <limits>

using orvan::db::Connection;
using orvan::db::DbError;

// The names the forms use: each fills its modGlobals variables from the plain
// look-up behind it.  IsAccountClosed, which tells the user, is with the
// forms (LookupPromptsWidget.cpp).
namespace modGlobalsFn {

namespace {
Connection& cn() {
    return modGlobals.connection();
}
orvan::core::RateLookup rates() { return orvan::core::RateLookup(cn()); }
orvan::core::StockLookup stock() { return orvan::core::StockLookup(cn()); }
} // namespace

bool IsSpecialAdmission(const QString& IdNum) { return rates().isSpecialAdmission(IdNum); }

QString GetRoomClassification(const QString& room) { return rates().roomClassification(room); }

QString GetPatientRateClass(const QString& IdNum, const QString& patientType, const QString& room) {
    return rates().rateClass(IdNum, patientType, room);
}

bool IsOutPatientPlanCI(const QString& IdNum) { return rates().isOutPatientPlanCI(IdNum); }

void LoadOnHand(const QString& ItemID, const QString& LocationID) {
    // Cleared first so that when onHand throws, the variable holds 0 rather than the previous
    // item's stock.
    modGlobals.gdblOnHand = 0;
    modGlobals.gdblOnHand = stock().onHand(ItemID, LocationID);
}

bool IsHMO(const QString& IdNum) { return rates().isHMO(IdNum); }

void LoadAccountMarkup(const QString& IdNum) {
    // Both variables come from this one result, so the account number and its mark-up always
    // belong to the same look-up.
    const auto m = rates().accountMarkup(IdNum);
    modGlobals.gstrAccountNum = m.accountNum;
    modGlobals.gdblAccountMarkup = m.markup;
}

bool IsPNFPatient(const QString& drugCode) { return rates().isPNF(drugCode); }

bool IsValidPHICPatient(const QString& IdNum) { return rates().isValidPHIC(IdNum); }

bool IsHemodialysisClassification(const QString& drugCode) { return rates().isHemodialysisClassification(drugCode); }

QString GenerateChargeSlipFormat(const QString& departmentCode, const QString& patientKind) {
    // Emptied before the draw: when nextDepartmentSlip throws, gstrChargeSlipFormat keeps no
    // earlier number for a later save to reuse.
    modGlobals.gstrChargeSlipFormat.clear();
    modGlobals.gstrChargeSlipFormat = orvan::core::ChargeSlipLookup(cn()).nextDepartmentSlip(departmentCode, patientKind);
    return modGlobals.gstrChargeSlipFormat;
}

void EraseCreditMemo(const QString& userID, const QString& IdNum, const QString& refNum) {
    stock().eraseCreditMemo(userID, IdNum, refNum);
}

bool CreditMemoExists(const QString& creditMemoNum) { return stock().creditMemoExists(creditMemoNum); }

void AppendCreditMemo(const QString& userID, const QString& refNum, const QString& description, double quantity,
                      orvan::Money amount, const QString& chargeSlip, qint16 qtyIssued, const QString& IdNum) {
    stock().appendCreditMemo(userID, refNum, description, quantity, amount, chargeSlip, qtyIssued, IdNum);
}

qint16 GetProcParamCount(const QString& database, const QString& procedure) {
    // The registry key is the two names trimmed and joined by a dot: " db " and "proc " give
    // "db.proc".
    const orvan::db::Procedure* p =
        orvan::db::ProcedureRegistry::find(database.trimmed() + QLatin1Char('.') + procedure.trimmed());
    if (!p)
        return 0;
    // A count beyond 32767 is clamped to the qint16 maximum instead of wrapping to a negative
    // number.
    return qint16(std::min<qsizetype>(p->params.size(), std::numeric_limits<qint16>::max()));
}

} // namespace modGlobalsFn
