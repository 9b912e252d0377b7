#pragma once
// The look-ups of the request form that fill a charge row from a code: the
// section's exams with the site's rate policy, other revenue, doctors,
// medicines and supplies, doctors' exams.  They ask through the suite's
// code-search and drug components and the UI service, and price through the
// widget-free rules (ExamRatePolicy, RowPricing, Surcharges).
//
// A database or component failure during a look-up is shown as its
// description, an empty line and "Please notify the IT department.", leaves
// the row (and the cursor and locks) as they stood before it, and marks the
// look-up as failed.
#include "ChargeGrid.h"
#include "ChargeGridHooks.h"
#include "LookupForm.h"
#include "LookupSteps.h"
#include "Surcharges.h"
#include "platform/Money.h"
#include "platform/suite/Fennix.h"

#include <QString>
#include <array>
#include <functional>

namespace orvan::db { class Connection; }

namespace orvan::requests {

// What the form knows of its patient when a row is priced (set at its load).
struct RequestPatient {
    QString patientType;             // "I" prices at the class rates; others at Outpatient
    QString idNum;                   // txtIdNum
    QString hospNum;                 // for the daily-charge notice
    QString room;                    // txtRoom
    QString roomClass;               // mstrRoomClassID
    bool socializedPricing = false;  // mblnSocializedPricing
};

class RequestLookups : public ChargeLookups {
public:
    explicit RequestLookups(db::Connection& c, const LookupForm& form = inPatientLookupForm());
    const LookupForm& form() const { return m_form; }

    RequestPatient patient;
    // The company price of the last item priced from the company-price list.
    Money mdblCompanyPrice;
    // The form's surcharge entry point, called once a section exam is
    // priced (the raise is the form's walk; the form sets what it shows).
    surcharges::RequestExamSurcharge examSurcharge;

    std::optional<RevenueRecord> ValidateRevenue(const QString& dept) override;
    void LookupItemCode(ChargeGrid& grid, const QString& code) override;
    void ValidateDoctorCode(ChargeGrid& grid, const QString& code) override;
    bool LookupMedicineOrSupply(ChargeGrid& grid, const QString& code, const QString& location) override;
    void LookupOtherRevenue(ChargeGrid& grid, const QString& code) override;
    bool PickExam(ChargeGrid& grid, const QString& code) override;
    double Check_OnHand(const QString& itemID, const QString& locationID) override;
    bool GetRevenueLocation(const QString& revenueID) override;

    // The steps of the look-ups that fill no row, for a form whose grid is
    // its own.  Their messages are shown; a failure throws.
    // A doctor chosen from the code-search component for the typed code.
    std::optional<Fennix::DoctorRecordType> findDoctor(const QString& typed);
    // A medicine or supply of the stock location, with the form's checks
    // (formulary, stock, inactive items) and its price; the list, when the
    // code is not numeric, is titled `listTitle` (empty: as it stands).
    StockItemFound findStockItem(const QString& code, const QString& location, const QString& listTitle = {});

    // True when a row other than `gridRow` holds the department and code.
    static bool IsDuplicateRow(const ChargeGrid& grid, int gridRow, const QString& dept, const QString& code);
    // The form's duplicate test of a picked doctor's exam.
    bool isPickedDuplicate(const ChargeGrid& grid, int gridRow, const QString& dept, const QString& code) const;

private:
    void otherRevenueBranch(ChargeGrid& grid, QString code);
    void examBranch(ChargeGrid& grid, QString code);
    bool medicineOrSupply(ChargeGrid& grid, const QString& code, const QString& location);
    bool pickExam(ChargeGrid& grid, QString code);
    void otherRevenue(ChargeGrid& grid, QString code);
    void takeOtherRevenue(ChargeGrid& grid, const Fennix::OtherRevenueRecordType& rec, Money price);
    // Runs a look-up; a failure restores the row and shows the failure (False).
    bool guardedRow(ChargeGrid& grid, const std::function<bool()>& fn);

    bool isTolvane() const;
    void searchClosed(ChargeGrid& grid, bool cancelled, int cancelledCol, int missingCol);

    db::Connection& m_cn;
    LookupForm m_form;
};

} // namespace orvan::requests
