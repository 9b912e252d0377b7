// Save and Print of the cash assessment: the window's side (checks shown,
// the validation dialog, the messages and the slip); the storing itself is
// cash/AssessmentSave, one transaction each.
#include "cash/frmAssessment.h"

#include "cash/AssessmentSave.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "requests/RequestingDoctor.h"

#include <QApplication>
#include <QLineEdit>

using orvan::cash::AssessmentEntry;
using orvan::cash::AssessmentRefusal;
using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

// The single global connection that both the save and the slip write go through.
orvan::db::Connection& clinical() {
    return modGlobals.connection();
}

// Clears the patient so the window closes without the abandon question.
void closeAfterSave(frmAssessment& f) {
    f.txtSname->clear();
    f.unload();
}

} // namespace

void frmAssessment::refuse(const AssessmentRefusal& r) {
    // Indexed by the refusal's icon value as an int: 0 None, 1 Information, 2 Exclamation, 3
    // Question.
    static const Icon icons[] = {Icon::None, Icon::Information, Icon::Exclamation, Icon::Question};
    orvan::ui::msg(r.text, Buttons::Ok, icons[int(r.icon)], r.caption);
    // A refusal with no row (negative), or one raised while the window is hidden, only shows its
    // message.
    if (r.row < 0 || !isVisible())
        return;
    grdTable->setFocus(Qt::OtherFocusReason);
    // The refusal's row counts data rows from 0, while grid row 0 is the heading, so data row 0 is
    // shown at grid row 1.
    followCursor(r.row + 1, r.col);
    m_editor->editAgain();
}

AssessmentEntry frmAssessment::entry() const {
    // A snapshot of the window at this moment: names, IDs, the doctor, today's date, the revenue
    // ID and every grid row below the heading.
    AssessmentEntry e;
    e.lastName = txtSname->text();
    e.firstName = txtFname->text();
    e.middleName = txtMname->text();
    e.idNum = txtIDNum->text();
    e.hospNum = txtHospNum->text();
    e.doctorId = txtDoctorID->text();
    e.doctorName = orvan::requests::keptDoctorName(txtDoctor->text());
    e.today = QDate::currentDate();
    // When the global revenue ID is empty, the entry keeps its own default.
    if (!modGlobals.gstrRevenueID.isEmpty())
        e.revenueID = modGlobals.gstrRevenueID;
    // Starts at 1 to skip the heading row.
    for (int r = 1; r < m_grid->RowCount(); ++r)
        e.rows.push_back(m_grid->row(r));
    return e;
}

bool frmAssessment::checkButtons() {
    // The quantity still in its editor has given its row's amount (the
    // commands end the open edit first); no amount past a row's limit is
    // saved.
    if (!m_grid->amountsWithinLimit())
        return false;
    if (const auto refusal = orvan::cash::checkAssessmentEntry(entry())) {
        refuse(*refusal);
        if (refusal->focusDoctorID)
            txtDoctorID->setFocus();
        return false;
    }
    return true;
}

// Runs in a fixed order: the name check, then who saves it, then the amounts, then one store.
// number is written only when the store succeeds.
bool frmAssessment::SaveAssessment(QString& number) {
    const AssessmentEntry e = entry();
    if (const auto refusal = orvan::cash::checkAssessmentName(e)) {
        refuse(*refusal);
        return false;
    }
    if (modGlobals.gblnIsAllowValidate) {
        {
            // The dialog lives in its own block, so it is destroyed before the validator name it
            // leaves in the global is read.
            frmTransaction_UserValidation validation;
            validation.showModal();
        }
        // A blank validator name stops the save before the amount check.
        if (modGlobals.gstrValidatedBy.trimmed().isEmpty())
            return false;
        SavedBy = modGlobals.gstrValidatedBy;
    } else {
        // Without validation, the saver is the logged-in employee's code.
        SavedBy = modGlobals.employeeCode();
    }
    if (const auto refusal = orvan::cash::checkAssessmentAmounts(e)) {
        refuse(*refusal);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The store returns the new assessment number. If it throws, the failure is shown and
        // nothing is saved on the window's side.
        number = orvan::cash::saveAssessment(clinical(), e, SavedBy, modGlobals.gblnIsForBIR);
    } catch (const std::exception& ex) {
        // The wait cursor is restored on both paths before any message appears.
        QApplication::restoreOverrideCursor();
        orvan::ui::showFailure(QStringLiteral("The assessment was not saved: "), ex, Icon::Exclamation,
                               QStringLiteral("Assessment"));
        return false;
    }
    QApplication::restoreOverrideCursor();
    orvan::ui::msg(QStringLiteral("Data Successfully Saved!"), Buttons::Ok, Icon::None, QStringLiteral("Message"));
    return true;
}

void frmAssessment::cmdSave_Click() {
    if (!checkButtons())
        return;
    QString number;
    // The window closes only when the save succeeded; a refused or failed save leaves the rows in
    // place for another try.
    if (SaveAssessment(number))
        closeAfterSave(*this);
}

void frmAssessment::cmdPrint_Click() {
    if (!checkButtons())
        return;
    QString number;
    if (!SaveAssessment(number))
        return;
    // Rebuilt after the save from the same, unchanged window contents, for the slip.
    const AssessmentEntry e = entry();
    bool written = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // A failure here shows a critical message with its reason and skips printing.
        orvan::cash::writeAssessmentSlip(clinical(), e, SavedBy, number);
        written = true;
    } catch (const std::exception& ex) {
        QApplication::restoreOverrideCursor();
        orvan::ui::msg(orvan::ui::failureReason(ex) + QStringLiteral("\r\n\r\nPlease notify the IT department."),
                       Buttons::Ok, Icon::Critical, QStringLiteral("Warning"));
    }
    if (written) {
        QApplication::restoreOverrideCursor();
        PrintAssessmentSlip(number);
    }
    // Reached whether or not the slip was written, because the assessment is already stored.
    closeAfterSave(*this);
}

void frmAssessment::PrintAssessmentSlip(const QString& number) {
    const auto& user = modGlobals.gobjCurrentUser;
    // The slip's user is the validator's name when validation is on, otherwise the current user's
    // employee name, or empty when there is no current user.
    const QString userName = modGlobals.gblnIsAllowValidate ? modGlobals.gstrValidatedByName
                             : user                          ? user->employeename()
                                                             : QString();
    // Report values in order: company, first address line, user name, assessment number, patient
    // ID, revenue ID and the copy label.
    modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\ChargeSlipNew.rpt")), QStringLiteral("CLINICAL_AREA"),
                       {modGlobals.gstrCompany, modGlobals.gstrAddress1, userName, number, txtIDNum->text(),
                        modGlobals.gstrRevenueID, QStringLiteral("ORIGINAL COPY")},
                       QStringLiteral("Respiratory Therapy Assessment"));
}
