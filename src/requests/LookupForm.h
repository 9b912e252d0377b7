#pragma once
// What a request form's look-ups and surcharges do differently from the
// others.  Each form that fills its charge rows through RequestLookups gives
// one table of these; every step the forms share (the searches, the row
// writes, the rate chain's step kinds, the failure rule) runs once, in
// RequestLookups, and the surcharge walk once, in SurchargeWalk.h.
#include "ChargeRow.h"
#include "ExamRatePolicy.h"
#include "SurchargeWalk.h"

#include <QString>

namespace orvan::requests {

struct LookupForm {
    // The exam price: the form's chain of step kinds.
    RateChain examChain = inPatientRateChain();
    // A patient other than "I": the HMO socialized-pricing switch is read
    // again from the site settings before the exam is priced.
    bool reloadSocializedSwitchForVisits = false;
    // The exam and other-revenue records are handed to the exam loader.
    bool loadExam = true;
    // Shown when the exam or other-revenue list is closed without a choice;
    // empty: nothing is shown.
    QString cancelledSearchText;
    // A restricted exam is refused for every patient, whatever the
    // unrestricted-validation switch and the account's cash basis say.
    bool restrictedForEveryPatient = false;
    // A doctor's exam picked from the list is a duplicate when any other row
    // holds its code, whatever that row's department.
    bool pickDuplicateAnyDepartment = false;
    // A medicine off the formulary asks before it is taken; an item without
    // stock is refused when the site switch asks for stock.
    bool askFormulary = true;
    bool refuseWithoutStock = true;
    // An inactive item is refused; at "PYRT" an admission charged to an
    // account takes the item's company price.
    bool refuseInactive = true;
    bool companyPrice = true;
    // A stock list closed without a choice says the item is not found;
    // otherwise the look-up just stops.
    bool closedItemListSearches = false;
    // A stock item sells at its out-patient price (else at its in-patient
    // one), and is searched with the patient's number whatever the
    // socialized-pricing switch says.
    bool stockSellsOut = false;
    bool searchStockWithPatient = false;
    // An item refused for want of stock keeps its code on the row (else the
    // code is cleared).
    bool noStockKeepsCode = false;
    // Where the cursor goes once the code "md" has made a doctor's-fee row.
    int doctorFeeCol = col::Amount;
    // Shown (caption "Invalid Code") when the doctor list is closed
    // without a choice; empty: nothing is shown.
    QString invalidDoctorText = QStringLiteral("Invalid Doctor!");
    // The surcharges on the priced rows (the boxes, the tick, the mark-up
    // and the holiday rate).
    surcharges::SurchargeForm surcharges;
};

// The in-patient request form's table.
inline const LookupForm& inPatientLookupForm() {
    static const LookupForm form;
    return form;
}

} // namespace orvan::requests
