#pragma once
// What the cash assessment's grid rules call out to: the department check,
// the three price look-ups, the stock on hand, and the user.  The window
// supplies the real ones; tests supply fakes.
#include "requests/ChargeGridHooks.h"

#include <QString>
#include <optional>

namespace orvan::cash {

class AssessmentGrid;
using requests::RevenueRecord;

class AssessmentLookups {
public:
    virtual ~AssessmentLookups() = default;
    // The department of a typed code, or nothing when the revenue master
    // refuses it (after its own pick list and message).
    virtual std::optional<RevenueRecord> ValidateRevenue(const QString& dept) = 0;
    // Each fills the grid's current row and answers whether it found the code;
    // their own messages are theirs.
    virtual bool LookupExamCode(AssessmentGrid& grid, const QString& code) = 0;
    virtual bool LookupMedicineOrSupply(AssessmentGrid& grid, const QString& code, const QString& location) = 0;
    virtual bool LookupDoctorFee(AssessmentGrid& grid, const QString& code) = 0;
    // The item's stock on hand at the location (0 without a stock row).
    virtual double OnHand(const QString& itemID, const QString& locationID) = 0;
};

enum class AssessmentIcon { None, Information, Exclamation, Question };

class AssessmentPrompts {
public:
    virtual ~AssessmentPrompts() = default;
    virtual void inform(const QString& text, AssessmentIcon icon, const QString& caption) = 0;
    // A Yes/No question; True for Yes.
    virtual bool ask(const QString& text, const QString& caption) = 0;
    // A statement or component that failed: its description, then the
    // request to call the IT department.
    virtual void failure(const QString& description) = 0;
};

} // namespace orvan::cash
