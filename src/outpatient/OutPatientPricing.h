#pragma once
// The item-code look-up of the out-patient request form (LookupItemCode):
// a doctor's fee for the code "md"/"MD", otherwise a section exam priced by
// the out-patient's rate rule (an "EQ"/"OX" row's item is the other-revenue
// look-up's, OutPatientLookups); with the small look-ups of the visit and the exam master that the
// rule reads.  Messages go through the grid's prompts.
#include "outpatient/OutPatientExamRate.h"
#include "outpatient/OutPatientLookups.h"
#include "requests/Surcharges.h"

#include <functional>

namespace orvan::outpatient {

class OutPatientPricing : public ItemCodePricing {
public:
    OutPatientPricing(db::Connection& c, Fennix::clsCodeSearch& search);

    // The visit being charged: its number, hospital number and the header's
    // HMO mark (mstrIsHmo).
    void setVisit(const QString& idNum, const QString& hospNum, const QString& isHmo);
    // The form's surcharge entry point, called once an exam is priced: on a
    // holiday it raises the row (ApplyHolidayRate); the form sets what it shows.
    requests::surcharges::RequestExamSurcharge examSurcharge;

    void LookupItemCode(requests::ChargeGrid& grid, const QString& code) override;

    // The exam's price for this visit, every statement of the rule read now.
    Money examPrice(const QString& examCode, const requests::ExamRates& recordRates);

    // --- the small look-ups --------------------------------------------------------
    bool IsFixrateComm(const QString& examCode);
    bool IsRestrictedExam(const QString& examCode);
    bool Check_IfInterNationalRate(const QString& IdNum);
    Money GetInterNationalRate(const QString& examCode, const QString& letter);
    bool Check_IfERRate(const QString& IdNum);
    Money GetERRate(const QString& examCode);
    bool GetSettingSocializedPricing();

private:
    void exam(requests::ChargeGrid& g, const QString& code);

    db::Connection& m_cn;
    Fennix::clsCodeSearch& m_search;
    OutPatientVisit m_visit;
    QString m_idNum, m_hospNum, m_isHmo;
};

} // namespace orvan::outpatient
