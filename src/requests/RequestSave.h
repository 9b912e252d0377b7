#pragma once
// The save of an in-patient request: every coded row of the charge grid
// becomes a request with its nurse-station marks or log-book row, its bill
// line (and for a stock item its stock movement), and its audit row, under
// one charge-slip number, in one transaction on the given connection.  The
// caller validates the user and refreshes the departments first (no dialog
// waits while the transaction is open); any failure rolls everything back
// and reaches the caller as an exception.
#include "ChargeRow.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::requests {

// What a form's save does differently from the in-patient request form's:
// each form that saves through RequestSave gives one table of these.
struct SaveForm {
    // The patient types whose rows are saved.
    QStringList patientTypes{QStringLiteral("I")};
    // A row of another department carries the form type of the last exam
    // row above it in the same save (otherwise an empty form type).
    bool carryFormType = false;
    // The request row's requesting doctor is the doctor box's name
    // (otherwise the doctor the form kept from its load).
    bool requestDoctorIsName = false;
    // The departments whose rows are charge class "D" for a patient other
    // than "I" (empty: the in-patients' section and "OX").
    QStringList visitClassD;
    // Argument 13 of a visit's exam bill line is the row's holiday price
    // (otherwise the row's mark-up percent).
    bool visitExamHolidayPrice = false;
    // The audit row is written for a visit's rows only.
    bool auditVisitsOnly = false;
    // The user-update log's action, before the trimmed number.
    QString userLogAction = QStringLiteral("Save Charges for Patient: ");
};
// The in-patient request form's table.
const SaveForm& inPatientSaveForm();

// The request row's flag and the bill line's class of a row.
QString itemFlagFor(const SaveForm& form, const QString& patientType, const QString& revenueId, const QString& sectionId);
QString itemClassFor(const SaveForm& form, const QString& patientType, const QString& revenueId, const QString& sectionId);

struct RequestSaveInput {
    QString patientType;        // the form's patient types save (in-patients: "I")
    QString idNum, hospNum, room;
    QString doctorCode;         // the request rows' doctor (kept from the form's load)
    QString doctorId, doctorName;   // the bill lines' (the doctor boxes)
    QString lastName, firstName;    // for the audit remarks
    bool cashBasis = false;
    QString cashOrNum;          // the receipt a cash-basis save carries
    bool nurseRequest = false;
    QString employee;           // of record
    QString sectionID;          // gstrRevenueID
    QString phRevenueID, csrRevenueID;
    std::vector<ChargeRow> rows;    // the rows to save (each with a code)
};

struct RequestSaveResult {
    QString chargeSlip;         // the slip the rows went under (the receipt on cash basis)
    int rows = 0;
};

// The row checks of a save, on the trimmed code: the refusal text, or
// nothing when the rows may be saved.  Rows after the last coded one are
// the grid's entry rows and are not looked at.
std::optional<QString> saveRefusal(const std::vector<ChargeRow>& rows);
// The rows a save takes: the coded rows up to the last one.
std::vector<ChargeRow> rowsToSave(const std::vector<ChargeRow>& rows);

class RequestSave {
public:
    explicit RequestSave(db::Connection& c, const SaveForm& form = inPatientSaveForm()) : m_c(c), m_form(form) {}
    // Throws (DbError and the like) with nothing written.  Nothing is saved
    // for a patient type the form does not save (the result then has no slip).
    RequestSaveResult save(const RequestSaveInput& in);

    static QString alreadyProcessed() { return QStringLiteral("This request was already processed at another workstation."); }

private:
    db::Connection& m_c;
    SaveForm m_form;
};

} // namespace orvan::requests
