#pragma once
// The requesting doctor's name a charge keeps.  A doctor picked from the
// master, or read with the patient, is shown whole in the doctor's name box,
// however long his joined name; the request's requesting doctor, the bill
// line's doctor and the cash assessment's each keep 100 characters of it.
// A name typed for a doctor outside the master is held to those 100 as it is
// typed, so the rule changes only a picked one.
#include <QString>

namespace orvan::requests {

inline constexpr int kDoctorNameWidth = 100;

// What the save stores of the doctor's name the box shows.
QString keptDoctorName(const QString& shown);

} // namespace orvan::requests
