/*
 * Thin wrappers that run charge-slip and rate look-ups on the connection from
 * modGlobals.connection(). Each call builds a fresh ChargeSlipLookup or RateLookup, so nothing is
 * kept between calls.
 */
#include "core/modStoredProcs.h"

#include "core/ChargeSlipLookup.h"
#include "core/RateLookup.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"

using orvan::db::Connection;
using orvan::db::DbError;
using orvan::db::Recordset;

// ShowCurrentChargeSlip and WarnIfAlreadyCharged, which show their answer, are
// with the forms (LookupPromptsWidget.cpp).
namespace modStoredProcs {

namespace {
Connection& cn() {
    return modGlobals.connection();
}

} // namespace

void ClearChargeSlipTable() {
    Connection& c = cn();
    // Only rows carrying this connection's session key are deleted; rows from other sessions stay.
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ?"), {c.sessionKey()});
}

// This overload lets a caller draw the number on a connection of its choice instead of the shared
// one.
QString GetNextChargeSlip(Connection& c) {
    return orvan::core::ChargeSlipLookup(c).nextCashSlip();
}

QString GetNextChargeSlip() {
    return GetNextChargeSlip(cn());
}

bool IsFixedRateRevenue(const QString& otherRevenueID) {
    return orvan::core::RateLookup(cn()).isFixedRateRevenue(otherRevenueID);
}

QString GetRoomClassID(const QString& roomID) {
    return orvan::core::RateLookup(cn()).roomClassID(roomID);
}

orvan::Money GetLaserProfFee(const QString& revenueID, const QString& laserExamID, const QString& rateClass) {
    return orvan::core::RateLookup(cn()).laserProfFee(revenueID, laserExamID, rateClass);
}

} // namespace modStoredProcs
