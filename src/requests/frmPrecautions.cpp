#include "requests/frmPrecautions.h"

#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "patients/clsCashPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/UiService.h"
#include "requests/PatientPrecautions.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using orvan::requests::PatientPrecautions;
namespace ui = orvan::ui;

namespace {
void showWarning(const QString& description) {
    ui::msg(description + QStringLiteral("\r\n\r\nPlease notify the IT department."), ui::Buttons::Ok, ui::Icon::Critical,
            QStringLiteral("Warning"));
}
} // namespace

frmPrecautions::frmPrecautions(QWidget* parent) : Form(parent) {
    setObjectName(QStringLiteral("frmPrecautions"));
    setWindowTitle(QStringLiteral("Precautions Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setTwipsSize(6480, 4560);
    setFixedSize(size());

    Label1 = new QLabel(QStringLiteral("Please review the precautions that should be taken for the patient."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    place(Label1, 120, 120, 6240, 480);
    Label2 = new QLabel(QStringLiteral("Precaution details:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    place(Label2, 120, 660, 3000, 255);
    txtPrecautions = new QPlainTextEdit(this);
    txtPrecautions->setObjectName(QStringLiteral("txtPrecautions"));
    txtPrecautions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPrecautions->setTabChangesFocus(true);
    place(txtPrecautions, 120, 960, 6240, 2880);
    const char* captions[] = {"Close", "Edit"};
    const int lefts[] = {5040, 3600};
    for (int i = 0; i < 2; ++i) {
        cmdBtn[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdBtn[i]->setObjectName(QStringLiteral("cmdBtn_%1").arg(i));
        cmdBtn[i]->setAutoDefault(false);
        place(cmdBtn[i], lefts[i], 3960, 1320, 420);
        connect(cmdBtn[i], &QPushButton::clicked, this, [this, i] { cmdBtn_Click(i); });
    }
}

frmPrecautions::~frmPrecautions() = default;

QString frmPrecautions::GetPrecaution(const QString& IdNum) {
    try {
        if (!modGlobals.gcnClinical)
            throw orvan::db::DbError(QStringLiteral("There is no database connection."));
        return PatientPrecautions(*modGlobals.gcnClinical).read(IdNum);
    } catch (const orvan::db::DbError& e) {
        showWarning(e.message());
        return {};
    }
}

void frmPrecautions::formLoad() {
    // Each opening starts viewing, the note read afresh.
    txtPrecautions->setReadOnly(true);
    cmdBtn[1]->setText(QStringLiteral("Edit"));
    txtPrecautions->setPlainText(GetPrecaution(IdNum));
}

void frmPrecautions::cmdBtn_Click(int index) {
    if (index == 0) {
        close();
        return;
    }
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
        frmTransaction_UserValidation validation;
        validation.showModal();
    }
    const QString validatedBy = modGlobals.gstrValidatedBy;
    if (validatedBy.isEmpty())
        return;
    const QString note = txtPrecautions->toPlainText();
    try {
        if (!modGlobals.gcnClinical)
            throw orvan::db::DbError(QStringLiteral("There is no database connection."));
        const int changed = PatientPrecautions(*modGlobals.gcnClinical).write(IdNum, note);
        if (changed == 0) {
            // A visit without a history row has no note to change: saying it
            // was saved would lose the user's text without a word.
            ui::msg(QStringLiteral("No history record was found for this patient."), ui::Buttons::Ok, ui::Icon::Exclamation,
                    QStringLiteral("Notification"));
            return;
        }
        const QString employee = modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->EmployeeCode() : modGlobals.gstrEmployeeCode;
        modGlobals.gclsCashPatientSearch->Update_LogFile(employee, PatientPrecautions::trailNote(note, IdNum, validatedBy));
    } catch (const orvan::db::DbError& e) {
        showWarning(e.message());
        return;
    }
    ui::msg(QStringLiteral("Successfully updated precautions for the patient."), ui::Buttons::Ok, ui::Icon::Information,
            QStringLiteral("Notification"));
    close();
}
