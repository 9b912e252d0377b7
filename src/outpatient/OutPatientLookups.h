#pragma once
// The look-ups that fill a row of the out-patient request form's charge
// grid: departments, doctors' fees, other revenue (also the "EQ" and "OX"
// items), medicines and supplies, over the suite's components and the
// visit's records, through the look-up steps the charge forms share.  Exams
// and the code "md" are priced by the item-code look-up the form gives them.
// Messages go through the grid's prompts; failures of the database or a
// component reach the grid, which shows them and keeps the row.
#include "outpatient/OutPatientVisit.h"
#include "requests/ChargeGrid.h"
#include "requests/LookupForm.h"

class clsRevenueCode;
namespace Fennix { class clsCodeSearch; }
namespace Tavorn { class clsDrug; }
namespace orvan::suite { class DrugPickList; }
namespace orvan::requests { class CodeAsker; class RequestCalls; }

namespace orvan::outpatient {

// What the out-patient form's look-ups do differently from the other charge
// forms': its stock sells at the out-patient price, searched with the visit;
// an item refused for want of stock keeps its code; a doctor's-fee row puts
// the cursor on Type; other revenue found nowhere says whether its list was
// closed.
const requests::LookupForm& outPatientLookupForm();

// A notice of the out-patient look-ups, under the caption "Message".
void inform(requests::ChargeGrid& g, const QString& text, requests::PromptIcon icon = requests::PromptIcon::None);
// A same-day charge of the item to the patient is told, never refused: the
// one notice of the exams' and the other revenue's look-ups.
void tellDailyCharges(db::Connection& c, requests::ChargeGrid& g, const QString& hospNum, const QString& code,
                      const QString& revenueId);

// The pricing of exams and doctors' fees (LookupItemCode).
class ItemCodePricing {
public:
    virtual ~ItemCodePricing() = default;
    virtual void LookupItemCode(requests::ChargeGrid& grid, const QString& code) = 0;
};

// The suite's pieces the look-ups run on.
struct OutPatientComponents {
    db::Connection* connection = nullptr;
    Fennix::clsCodeSearch* codeSearch = nullptr;
    Tavorn::clsDrug* drug = nullptr;
    suite::DrugPickList* drugList = nullptr;
    clsRevenueCode* revenueCode = nullptr;
    requests::CodeAsker* asker = nullptr;
};

class OutPatientLookups : public requests::ChargeLookups {
public:
    explicit OutPatientLookups(const OutPatientComponents& parts);
    ~OutPatientLookups() override;

    // The visit being charged: its number as typed and its hospital number.
    void setVisit(const QString& idNum, const QString& hospNum);
    void setItemCodePricing(ItemCodePricing* p) { m_pricing = p; }

    // The company price of the last item priced at a company's rate (0 until
    // one is).
    Money mdblCompanyPrice;

    std::optional<requests::RevenueRecord> ValidateRevenue(const QString& dept) override;
    void LookupItemCode(requests::ChargeGrid& grid, const QString& code) override;
    void ValidateDoctorCode(requests::ChargeGrid& grid, const QString& code) override;
    bool LookupMedicineOrSupply(requests::ChargeGrid& grid, const QString& code, const QString& location) override;
    void LookupOtherRevenue(requests::ChargeGrid& grid, const QString& code) override;
    bool PickExam(requests::ChargeGrid& grid, const QString& code) override;
    double Check_OnHand(const QString& itemID, const QString& locationID) override;
    bool GetRevenueLocation(const QString& revenueID) override;

private:
    OutPatientComponents m_parts;
    OutPatientVisit m_visit;
    ItemCodePricing* m_pricing = nullptr;
    QString m_idNum;
    QString m_hospNum;
};

} // namespace orvan::outpatient
