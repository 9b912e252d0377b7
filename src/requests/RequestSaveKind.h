#pragma once
// What the request forms that save through RequestSave do differently, one
// row per form.  The save's steps are the same for every form; a form that
// saves charges adds its row here, never a second save.
#include <QString>

namespace orvan::requests {

struct RequestSaveKind {
    // The slip of a cash patient's save: the receipt itself (its audit rows
    // and message name it), or none (the receipt goes only into the request
    // rows).
    enum class CashSlip { Receipt, None };
    // Argument 13 of a bill line: the mark-up percent that raised the row, or
    // the row's own surcharged unit price, or that price for an out-patient's
    // rows and the mark-up percent for an in-patient's.
    enum class BillArg13 { MarkupPercent, SurchargedPrice, OutPatientSurchargedPrice };
    // What follows the prefix of the user-update log line.
    enum class UpdateKey { IdNumber, ChargeSlip };

    CashSlip cashSlip = CashSlip::Receipt;
    // Slip numbers formatted by the database when the site asks for it
    // (the caller's forBIR); otherwise always the section's counter.
    bool birNumbering = true;
    // A cash patient's section rows get the section's log-book row.
    bool cashLogBook = true;
    // After the request row an empty department counts as the section's.
    bool emptyDeptIsSection = false;
    // A doctor's fee ("MD") bills the short line without arguments 13-15.
    bool doctorsFeeShortLine = true;
    BillArg13 billArg13 = BillArg13::MarkupPercent;
    // Rows of other departments carry the form type of the last section row
    // above them in the same save (else none).
    bool formTypeCarries = false;
    // The audit row of each saved row is written for out-patients only
    // (else for every patient).
    bool auditOutPatientsOnly = false;
    QString userUpdatePrefix;
    UpdateKey userUpdateKey = UpdateKey::IdNumber;
    // The message after a save that went through; the slip number follows.
    QString savedMessage;
};

// frmRequest: in-patients.
RequestSaveKind inPatientSave();
// frmOutRequest: registered out-patients, their nurses' requests and cash
// (walk-in) patients.
RequestSaveKind outPatientSave();

// The charge class of a bill line and the marker of a request row: "D" and
// "0" for the section's own department, "D" and "" for the departments the
// section charges directly for the patient type (oxygen for in-patients,
// "RU" and "RN" for out-patients), "P" and "1" for any other.
QString chargeClassOf(const QString& revenueId, const QString& sectionId, const QString& patientType);
QString requestMarkerOf(const QString& revenueId, const QString& sectionId, const QString& patientType);

} // namespace orvan::requests
