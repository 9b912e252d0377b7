#pragma once
// The statements behind the section's patient listings (patient_lists*.cpp),
// shared with the tests that check their query plans.
#include <QString>

namespace orvan::db::patient_lists {

// Admissions still in the wards whose patient's last name begins with the
// first value (a LIKE pattern escaped with '\').
QString admissionsByLastNameSql();
// The same, with the first name beginning with the second value.
QString admissionsByFirstNameSql();
// One admission by its number, in any state.
QString admissionByIdNumSql();
// Walk-in patients whose last name begins with the first value.
QString walkInsByLastNameSql();

} // namespace orvan::db::patient_lists
