#pragma once
// The cash assessment's look-ups over the suite's components and the shared
// connection: the department check, the exam, item and doctor's-fee prices
// and the stock on hand.  The item and doctor searches and the exam's rate
// chain are the request forms' (requests::RequestLookups with the cash
// form's row of their table); what each writes into the window's row is
// this window's.  Their messages go through the UI service.
#include "cash/AssessmentGridHooks.h"
#include "cash/frmAssessment.h"
#include "requests/frmRequestLookups.h"

#include <memory>

class frmAssessment::WindowLookups : public orvan::cash::AssessmentLookups {
public:
    explicit WindowLookups(frmAssessment& form) : m_form(form) {}
    std::optional<orvan::cash::RevenueRecord> ValidateRevenue(const QString& dept) override;
    bool LookupExamCode(orvan::cash::AssessmentGrid& grid, const QString& code) override;
    bool LookupMedicineOrSupply(orvan::cash::AssessmentGrid& grid, const QString& code,
                                const QString& location) override;
    bool LookupDoctorFee(orvan::cash::AssessmentGrid& grid, const QString& code) override;
    double OnHand(const QString& itemID, const QString& locationID) override;

private:
    // The request forms' look-ups, told the window's patient.
    orvan::requests::RequestLookups& shared();

    frmAssessment& m_form;
    std::unique_ptr<orvan::requests::RequestLookups> m_shared;
};
