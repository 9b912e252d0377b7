#pragma once
// What the out-patient request form asks of a visit's own records: whether
// the visit is of the affiliated institution, whether a company pays for it,
// and the company price of an item.  A visit that is not found is neither.
#include "platform/Money.h"

#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::outpatient {

class OutPatientVisit {
public:
    explicit OutPatientVisit(db::Connection& c) : m_cn(c) {}

    // The visit is marked as a patient of the affiliated institution.
    bool isTolvanePatient(const QString& IdNum);
    // The visit is charged to a company account (its account is not the
    // patient's own hospital number).
    bool GetCompanyPrice(const QString& IdNum);
    // The company price of a stock item at a location; nothing when the
    // inventory keeps none.
    std::optional<Money> companyPrice(const QString& itemId, const QString& location);

private:
    db::Connection& m_cn;
};

} // namespace orvan::outpatient
