#pragma once
// The section's cash out-patient charge-slip counter (tbOrvanSlip, the one
// modStoredProcs::GetNextChargeSlip draws from) as the counter window reads
// and sets it, and the request search by charge slip.
#include "platform/database/Recordset.h"

#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::requests {

class ChargeSlipCounter {
public:
    explicit ChargeSlipCounter(db::Connection& c) : m_c(c) {}

    // The counter of the first row; nothing without a row.
    std::optional<qint64> current();
    // True when the number (digits as typed) is a slip already recorded
    // under any suffix (LABORATORY.Verifiy_Chargeslip, sent "C" + n + "W").
    bool isTaken(const QString& number);
    // Sets every row of the counter to the number.
    void set(qint64 number);

    // The department's requests matching the text (charge slip, hospital
    // number or admission), as the search window lists them.
    db::Recordset search(const QString& departmentId, const QString& text);

private:
    db::Connection& m_c;
};

} // namespace orvan::requests
