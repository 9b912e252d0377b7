#pragma once
// How the late-charge form's look-ups differ from the in-patient request
// form's: its table for the request forms' shared look-ups and pricing.
#include "requests/ChargeGrid.h"
#include "requests/LookupForm.h"
#include "requests/RequestSaveKind.h"

namespace orvan::receivables {

// The exam price of a late charge.  "I": one base step by site (no HMO base
// at "GOSK"); any other patient starts from the exam's Outpatient rate and
// then takes the visit's socialized and HMO-to-all steps; every patient then
// the affiliated institution ("TV"), intensive care, HMO socialized pricing
// and the HMO price to all patients, without the "VA" account's mark-up.  No
// international or hospital-A step.
const requests::RateChain& lateChargeRateChain();

// The chain above; the socialized switch read again for a visit's exam; no
// exam loader; "Doctor code not exist!" for a list closed without a choice;
// restricted exams refused for every patient; a picked doctor's exam refused
// when any other row holds it; no formulary question and no stock refusal.
const requests::LookupForm& lateChargeLookupForm();

// The grid of a request that is no nurse request, as the in-patient form's,
// but for two steps: leaving the code of a department without a stock
// location looks nothing up, and a quantity is never held against the stock.
const requests::ChargeGridForm& lateChargeGridForm();

// The save of late charges (in-patients and out-patients): never the
// database's slip numbering; a row of another department carries the form
// type of the exam above it; the requesting doctor's name on the request
// row; an out-patient's rows carry their own holiday price in argument 13;
// audit rows for out-patients only; the user-update log
// "IPD SAVE REQUEST " + the number.
requests::RequestSaveKind lateChargeSave();

} // namespace orvan::receivables
