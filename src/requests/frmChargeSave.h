#pragma once
// The steps of the request forms' Save and Print that ask or show something,
// shared by every form that saves its charge grid through RequestSave: the
// button checks, the employee of the save, the department refresh before
// the transaction, and the charge slip's print rows and report.
#include <QString>
#include <optional>

class QLineEdit;

namespace orvan::db { class Connection; }

namespace orvan::requests {

class ChargeGrid;
class ChargeLookups;

// The checks of the save buttons (chargeEntryRefusal): False after showing
// the first that fails.
bool checkChargeEntries(const ChargeGrid& grid, QLineEdit* doctorId, const QString& doctorName);

// The employee of record: the validated user's code as the validation
// dialog left it when the site asks for a validation (none when no one was
// validated: nothing is to be saved), else the current user's code.
std::optional<QString> saveEmployee();

// Each row to save takes its department afresh from the revenue master,
// before the save's transaction (its pick list may wait for the user).
// Throws what the master throws.
void refreshDepartments(ChargeGrid& grid, ChargeLookups& lookups);

// The slip's print rows (the grid's rows up to the first without a code) of
// this workstation, with the audit remark, in one transaction.  Throws.
void writeSlipRows(db::Connection& c, const ChargeGrid& grid, const QString& employee, const QString& slip,
                   const QString& lastName, const QString& firstName);
// Shows "ChargeSlipNew.rpt" for the slip in the report viewer.
void showChargeSlip(const QString& slip, const QString& idNum);

} // namespace orvan::requests
