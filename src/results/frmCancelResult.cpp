/*
 * A dialog that looks up a request's stored result through ResultCancellation, shows its patient
 * and exam, and cancels it with a reason. Retrieve keeps the found details in m_kept and unlocks
 * the reason only when they are complete. Any edit of the number clears them again, so the cancel
 * works from what was retrieved for the number shown. CancelResult checks the shown fields and the
 * reason, asks for confirmation and works out who cancels. It then calls cancel, handing it the
 * audit-row callback, and reports a failure, a cancellation made elsewhere meanwhile, or success.
 */
#include "results/frmCancelResult.h"
#include "ui_frmCancelResult.h"

#include "core/clsGlobal.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace orvan;

frmCancelResult::frmCancelResult(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmCancelResult>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmCancelResult"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window keeps the size set in the designer.
    setFixedSize(size());
    txtTransNum = m_ui->txtTransNum;
    txtHospnum = m_ui->txtHospnum;
    txtRefNum = m_ui->txtRefNum;
    txtPatientName = m_ui->txtPatientName;
    txtExamName = m_ui->txtExamName;
    txtReason = m_ui->txtReason;
    cmdRetrieve = m_ui->cmdRetrieve;
    btnSave = m_ui->btnSave;
    // The filter lets Enter in the number box run Retrieve.
    txtTransNum->installEventFilter(this);
    connect(cmdRetrieve, &QPushButton::clicked, this, &frmCancelResult::Retrieve);
    connect(btnSave, &QPushButton::clicked, this, &frmCancelResult::CancelResult);
    // The cancellation acts only on the request just retrieved: an edit of
    // the number forgets what was retrieved.
    connect(txtTransNum, &QLineEdit::textEdited, this, [this] { clearDetails(); });
}

frmCancelResult::~frmCancelResult() = default;

void frmCancelResult::formLoad() {
    txtTransNum->clear();
    clearDetails();
    // Centres the dialog on the primary screen's usable area; this is skipped when there is no
    // primary screen.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

bool frmCancelResult::eventFilter(QObject* watched, QEvent* e) {
    // Return or Enter in the number box is consumed after retrieving. Every other event is passed
    // on unhandled.
    if (watched == txtTransNum && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Retrieve();
            return true;
        }
    }
    return false;
}

void frmCancelResult::lockReason(bool locked) {
    // Read-only and disabled together, so a locked reason can neither be typed into nor focused.
    txtReason->setReadOnly(locked);
    txtReason->setEnabled(!locked);
}

void frmCancelResult::clearDetails() {
    for (QLineEdit* e : {txtHospnum, txtRefNum, txtReason}) e->clear();
    txtPatientName->clear();
    txtExamName->clear();
    m_kept = {};
    lockReason(true);
}

// A read failure is reported and leaves the details shown from before. No result clears them.
void frmCancelResult::Retrieve() {
    if (txtTransNum->text().isEmpty()) {
        ui::msg(QStringLiteral("Enter Transaction Number."), ui::Buttons::Ok, ui::Icon::Information);
        txtTransNum->setFocus();
    }
    std::optional<results::CancelDetails> d;
    try {
        d = results::ResultCancellation(modGlobals.connection()).retrieve(txtTransNum->text());
    } catch (const std::exception& e) {
        ui::showFailure(QStringLiteral("The result could not be read: "), e, ui::Icon::Critical, QStringLiteral("Message"));
        return;
    }
    if (!d) {
        clearDetails();
        ui::msg(QStringLiteral("No Data Found."), ui::Buttons::Ok, ui::Icon::Information);
        txtTransNum->setFocus();
        return;
    }
    // Clearing first means no value from an earlier request survives a new retrieve.
    clearDetails();
    m_kept = *d;
    txtHospnum->setText(d->hospNum);
    txtRefNum->setText(d->refNum);
    txtPatientName->setText(d->patientName);
    txtExamName->setText(d->examName);
    // complete() decides both things: the reason box is unlocked and focused only for complete
    // details.
    lockReason(!d->complete());
    if (d->complete()) txtReason->setFocus();
}

void frmCancelResult::CancelResult() {
    // The check uses the shown boxes, which clearDetails empties together with m_kept.
    if (txtHospnum->text().isEmpty() || txtRefNum->text().isEmpty() || txtPatientName->text().isEmpty() ||
        txtExamName->text().isEmpty()) {
        ui::msg(QStringLiteral("Incomplete Data. Enter correct transaction number."), ui::Buttons::Ok, ui::Icon::Information);
        txtTransNum->setFocus();
        return;
    }
    if (txtReason->text().isEmpty()) {
        ui::msg(QStringLiteral("Reason to Cancel is Empty!"), ui::Buttons::Ok, ui::Icon::Information);
        txtReason->setFocus();
        return;
    }
    // No is the default button.
    if (ui::msg(QStringLiteral("Proceed on Result Cancellation?"), ui::Buttons::YesNo, ui::Icon::Question, QString(),
                ui::Answer::No) != ui::Answer::Yes) {
        close();
        return;
    }
    if (modGlobals.gblnIsAllowValidate) {
        {
            frmTransaction_UserValidation validation;
            validation.showModal();
        }
        if (modGlobals.gstrValidatedBy.trimmed().isEmpty()) return;
        mstrCancelledBy = modGlobals.gstrValidatedBy;
    } else {
        mstrCancelledBy = modGlobals.employeeCode();
    }
    // These copies are what the audit callback captures, so the audit row uses the number, names
    // and user fixed at this point.
    const QString requestNum = txtTransNum->text();
    const QString audit = results::ResultCancellation::auditText(txtPatientName->text(), txtExamName->text(), requestNum);
    const QString by = mstrCancelledBy;
    bool done = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        done = results::ResultCancellation(modGlobals.connection())
                   .cancel(requestNum, m_kept, by, txtReason->text(),
                           [&] { modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(QStringLiteral("ZQ"), by, audit); });
    } catch (const std::exception& e) {
        // The wait cursor is restored before any message, on both the failure path and the normal
        // path.
        QApplication::restoreOverrideCursor();
        ui::showFailure(QStringLiteral("The result was not cancelled: "), e, ui::Icon::Critical, QStringLiteral("Message"));
        return;
    }
    QApplication::restoreOverrideCursor();
    if (!done) {
        // Another workstation cancelled it meanwhile: nothing was written.
        clearDetails();
        ui::msg(QStringLiteral("No Data Found."), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    // After a success the number and details are cleared before the dialog closes.
    ui::msg(QStringLiteral("Result Successfully Deleted!"), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Message"));
    txtTransNum->clear();
    clearDetails();
    close();
}
