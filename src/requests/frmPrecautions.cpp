/*
 * Shows and edits the precautions note of one visit. Each opening starts read-only with the second
 * button captioned Edit. Edit unlocks the text and recaptions the button Save; Save asks for
 * confirmation and a user validation, writes through PatientPrecautions, then logs the change. The
 * two static readers serve other forms: GetPrecaution turns a database failure into a warning and
 * an empty note, while ReadPrecaution lets the failure reach its caller.
 */
#include "requests/frmPrecautions.h"

#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "patients/clsCashPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"
#include "requests/PatientPrecautions.h"
#include "ui_frmPrecautions.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using orvan::requests::PatientPrecautions;
namespace ui = orvan::ui;

namespace {
// Every database failure on this form is shown with the same closing request appended.
void showWarning(const QString& description) {
    ui::msg(description + QStringLiteral("\r\n\r\nPlease notify the IT department."), ui::Buttons::Ok, ui::Icon::Critical,
            QStringLiteral("Warning"));
}
} // namespace

frmPrecautions::frmPrecautions(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmPrecautions>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    Label1 = m_ui->Label1;
    Label2 = m_ui->Label2;
    txtPrecautions = m_ui->txtPrecautions;
    cmdBtn[0] = m_ui->cmdBtn_0;
    cmdBtn[1] = m_ui->cmdBtn_1;
    // Each lambda captures its own index, so button 0 and button 1 reach cmdBtn_Click with
    // different values.
    for (int i = 0; i < 2; ++i)
        connect(cmdBtn[i], &QPushButton::clicked, this, [this, i] { cmdBtn_Click(i); });
    setOpensWhole();
}

frmPrecautions::~frmPrecautions() = default;

// A new PatientPrecautions is built on the global connection for each call, so no note is cached
// between readings.
QString frmPrecautions::ReadPrecaution(const QString& IdNum) {
    return PatientPrecautions(modGlobals.connection()).read(IdNum);
}

QString frmPrecautions::GetPrecaution(const QString& IdNum) {
    try {
        return ReadPrecaution(IdNum);
    } catch (const orvan::db::DbError& e) {
        showWarning(e.message());
        // Returns the same empty string that a visit without a note yields.
        return {};
    }
}

void frmPrecautions::formLoad() {
    // Each opening starts viewing, the note read afresh.  A note that could
    // not be read does not open as an empty one, which an Edit and Save
    // would write over the patient's.
    txtPrecautions->setReadOnly(true);
    cmdBtn[1]->setText(QStringLiteral("Edit"));
    QString note;
    // The text is replaced only when readForOpening reports that the read succeeded.
    if (readForOpening([&] { note = ReadPrecaution(IdNum); },
                       [](const std::exception& e) { showWarning(ui::failureReason(e)); }))
        txtPrecautions->setPlainText(note);
}

void frmPrecautions::cmdBtn_Click(int index) {
    // Close saves nothing, and any edits in the box are dropped.
    if (index == 0) {
        close();
        return;
    }
    // The caption is the mode flag: "Edit" means the note is still being viewed.
    if (cmdBtn[1]->text() == QLatin1String("Edit")) {
        txtPrecautions->setReadOnly(false);
        txtPrecautions->setFocus();
        cmdBtn[1]->setText(QStringLiteral("Save"));
        return;
    }
    if (ui::msg(QStringLiteral("You are about to save the changes made. Do you want to continue?"), ui::Buttons::YesNo,
                ui::Icon::Information, QStringLiteral("Confirmation")) != ui::Answer::Yes)
        return;
    {
        // The validation dialog lives in its own block, so it is gone before its result is read
        // back from modGlobals.gstrValidatedBy.
        frmTransaction_UserValidation validation;
        validation.showModal();
    }
    const QString validatedBy = modGlobals.gstrValidatedBy;
    // An empty name means no one was validated; the text stays editable for another Save.
    if (validatedBy.isEmpty())
        return;
    const QString note = txtPrecautions->toPlainText();
    try {
        // write returns the number of rows it changed.
        const int changed = PatientPrecautions(modGlobals.connection()).write(IdNum, note);
        if (changed == 0) {
            // A visit without a history row has no note to change: saying it
            // was saved would lose the user's text without a word.
            ui::msg(QStringLiteral("No history record was found for this patient."), ui::Buttons::Ok, ui::Icon::Exclamation,
                    QStringLiteral("Notification"));
            return;
        }
        const QString employee = modGlobals.employeeCode();
        // The log entry is built from the note, the visit id and the validating user. A logging
        // failure reaches the same warning and skips the success message, even though write has
        // already returned.
        modGlobals.gclsCashPatientSearch->Update_LogFile(employee, PatientPrecautions::trailNote(note, IdNum, validatedBy));
    } catch (const orvan::db::DbError& e) {
        showWarning(e.message());
        return;
    }
    ui::msg(QStringLiteral("Successfully updated precautions for the patient."), ui::Buttons::Ok, ui::Icon::Information,
            QStringLiteral("Notification"));
    // The form closes only after a write that changed a row.
    close();
}
