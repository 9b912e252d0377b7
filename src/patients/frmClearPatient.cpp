/*
 * Shows one discharge notice, read by admission number, and records the section's clearance of
 * that patient with a typed remark. The opener sets IdNum, and a signer through setUserID and
 * setUserName where there is one, before the form loads. formLoad reads the notice into m_notice,
 * fill copies it into the boxes, and cmdSave_Click builds a Clearance from the admission box, the
 * signer and the remark and hands it to DischargeClearance. A notice already cleared shows who
 * cleared it, keeps its remark read-only and leaves Save disabled. Opening, Ignore and leaving are
 * written to the action trail.
 */
#include "frmClearPatient.h"
#include "core/ActionTrail.h"

#include "core/modGlobals.h"
#include "patients/clsCashPatientSearch.h"
#include "platform/database/DbError.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"
#include "ui_frmClearPatient.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using orvan::ui::Form;
using orvan::patients::DischargeClearance;


frmClearPatient::frmClearPatient(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmClearPatient>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The window keeps the size the designer gave it.
    setFixedSize(size());
    lblHeading = m_ui->lblHeading;
    txtSname = m_ui->txtSname;
    txtFname = m_ui->txtFname;
    txtMname = m_ui->txtMname;
    txtHospNo = m_ui->txtHospNo;
    txtAdmNo = m_ui->txtAdmNo;
    txtAdmDate = m_ui->txtAdmDate;
    txtRoomNo = m_ui->txtRoomNo;
    txtDoctor = m_ui->txtDoctor;
    txtNoticeDate = m_ui->txtNoticeDate;
    txtOrderDate = m_ui->txtOrderDate;
    txtDischargeNurse = m_ui->txtDischargeNurse;
    txtRemarks = m_ui->txtRemarks;
    txtClearedBy = m_ui->txtClearedBy;
    txtClearDate = m_ui->txtClearDate;
    txtClearRemarks = m_ui->txtClearRemarks;
    cmdSave = m_ui->cmdSave;
    cmdIgnore = m_ui->cmdIgnore;
    fraGroups = {m_ui->fraName, m_ui->fraHospital, m_ui->fraNotice, m_ui->fraClearing};
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    // Esc keeps the typed remark; the close box leaves like Ignore.
    setCloseButton(cmdIgnore);
    setOpensWhole();
}

frmClearPatient::~frmClearPatient() = default;

// A signer set through setUserID wins. Otherwise it is the logged-in user's code, or the global
// employee code when there is no user object. It is read on each call, so the value at save time
// is the one recorded.
QString frmClearPatient::UserID() const {
    if (!m_signer.isEmpty())
        return m_signer;
    if (modGlobals.gobjCurrentUser)
        return modGlobals.gobjCurrentUser->EmployeeCode();
    return modGlobals.gstrEmployeeCode;
}

// The name follows the same choice as UserID, so a signer's code is never shown beside the current
// user's name. It is empty when there is neither a signer nor a user object.
QString frmClearPatient::UserName() const {
    if (!m_signer.isEmpty())
        return m_signerName;
    return modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->employeename() : QString();
}

void frmClearPatient::trail(const QString& note) { orvan::core::trail(note); }

void frmClearPatient::formLoad() {
    // Reset first, so a failed read leaves no earlier notice behind for fill or cmdSave_Click.
    m_notice.reset();
    // When readForOpening reports failure, the handler has shown the error and the rest of loading
    // is skipped.
    if (!readForOpening([this] { m_notice = DischargeClearance(*modGlobals.gcnClinical).notice(m_idNum); },
                        [](const std::exception& e) {
                            orvan::ui::showFailure(QStringLiteral("The discharge notice could not be read: "), e);
                        }))
        return;
    // The read may find no notice; the boxes then keep their designed texts.
    if (m_notice)
        fill(*m_notice);
    // Nothing to clear without a notice.
    cmdSave->setEnabled(m_notice && !m_notice->cleared);
    trail(orvan::patients::clearFormOpenNote());
}

void frmClearPatient::fill(const orvan::patients::DischargeNotice& n) {
    txtSname->setText(n.lastName);
    txtFname->setText(n.firstName);
    txtMname->setText(n.middleName);
    txtHospNo->setText(n.hospNum);
    txtAdmNo->setText(n.idNum);
    txtAdmDate->setText(n.admDate);
    txtRoomNo->setText(n.roomId);
    txtDoctor->setText(n.doctor);
    txtNoticeDate->setText(n.noticeDate);
    txtOrderDate->setText(n.orderedDate);
    txtDischargeNurse->setText(n.dischargeNurse);
    txtRemarks->setText(n.remarks);
    const auto showStart = [this] {
        // Long texts show their beginning, as a box filled by the program does.
        for (QLineEdit* e : findChildren<QLineEdit*>())
            e->setCursorPosition(0);
    };
    if (n.cleared) {
        txtClearedBy->setText(n.clearedBy);
        txtClearDate->setText(n.clearDate);
        txtClearRemarks->setPlainText(n.clearRemarks);
        // A cleared notice's remark cannot be edited, and Ignore becomes Close because there is
        // nothing to save.
        txtClearRemarks->setReadOnly(true);
        cmdIgnore->setText(QStringLiteral("&Close"));
    } else {
        // For example, UserID 0457 gives "(0457) " followed by UserName.
        txtClearedBy->setText(QStringLiteral("(") + UserID() + QStringLiteral(") ") + UserName());
        txtClearDate->setText(QStringLiteral("For clearing"));
    }
    showStart();
}

void frmClearPatient::cmdSave_Click() {
    // This guards against a click when there is no notice or it is already cleared, whatever the
    // button's state.
    if (!m_notice || m_notice->cleared)
        return;
    orvan::patients::Clearance c;
    // The admission number comes from the box that fill set from the notice.
    c.idNum = txtAdmNo->text();
    c.employeeCode = UserID();
    c.remark = txtClearRemarks->toPlainText();
    c.lastName = m_notice->lastName;
    c.firstName = m_notice->firstName;
    // The cursor is restored on both paths before any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        DischargeClearance(*modGlobals.gcnClinical).clear(c, modGlobals.gstrRevenueID);
    } catch (const orvan::db::DbError& e) {
        QApplication::restoreOverrideCursor();
        orvan::ui::showFailure(QStringLiteral("The patient could not be cleared for discharge: "), e);
        return;
    }
    QApplication::restoreOverrideCursor();
    orvan::ui::msg(QStringLiteral("Patient has been cleared for discharge."), orvan::ui::Buttons::Ok,
                   orvan::ui::Icon::Information);
    // The form closes only after a successful clear; on failure it stays open with the remark
    // kept.
    unload();
}

void frmClearPatient::cmdIgnore_Click() {
    trail(QStringLiteral("Click Ignore; "));
    unload();
}

void frmClearPatient::formUnload() { trail(orvan::patients::clearFormExitNote()); }
