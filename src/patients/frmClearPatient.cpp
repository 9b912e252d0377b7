#include "frmClearPatient.h"

#include "core/modGlobals.h"
#include "patients/clsCashPatientSearch.h"
#include "platform/database/DbError.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using orvan::ui::Form;
using orvan::patients::DischargeClearance;

namespace {

QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    Form::place(e, left, top, width, 315);
    return e;
}

void caption(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    Form::place(l, left, top + 30, width + 120, 255);
}

} // namespace

frmClearPatient::frmClearPatient(QWidget* parent) : Form(parent) {
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setTwipsSize(9960, 7920);
    setFixedSize(size());

    lblHeading = new QLabel(QStringLiteral("Clear Patient for Discharge"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont hf = lblHeading->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 4);
    lblHeading->setFont(hf);
    place(lblHeading, 120, 120, 9720, 420);

    const auto group = [this](const char* name, const char* title, int left, int top, int width, int height) {
        auto* g = new QGroupBox(QString::fromLatin1(title), this);
        g->setObjectName(QString::fromLatin1(name));
        place(g, left, top, width, height);
        fraGroups << g;
        return g;
    };

    QGroupBox* g = group("fraName", "Patient's Name", 120, 600, 4800, 1500);
    caption(g, QStringLiteral("Last Name "), 120, 300, 1500);
    txtSname = box(g, "txtSname", 1800, 300, 2880);
    txtSname->setReadOnly(false);
    caption(g, QStringLiteral("First Name  "), 120, 690, 1500);
    txtFname = box(g, "txtFname", 1800, 690, 2880);
    caption(g, QStringLiteral("Middle Name "), 120, 1080, 1500);
    txtMname = box(g, "txtMname", 1800, 1080, 2880);

    g = group("fraHospital", "Hospital Information", 5040, 600, 4800, 2280);
    caption(g, QStringLiteral("Hospital No."), 120, 300, 1500);
    txtHospNo = box(g, "txtHospNo", 1800, 300, 2880);
    caption(g, QStringLiteral("Admission No."), 120, 690, 1500);
    txtAdmNo = box(g, "txtAdmNo", 1800, 690, 2880);
    caption(g, QStringLiteral("Admission Date"), 120, 1080, 1500);
    txtAdmDate = box(g, "txtAdmDate", 1800, 1080, 2880);
    caption(g, QStringLiteral("Room No."), 120, 1470, 1500);
    txtRoomNo = box(g, "txtRoomNo", 1800, 1470, 2880);
    caption(g, QStringLiteral("Attending Doctor"), 120, 1860, 1500);
    txtDoctor = box(g, "txtDoctor", 1800, 1860, 2880);

    g = group("fraNotice", "Notice Information", 120, 2160, 4800, 2280);
    caption(g, QStringLiteral("Notice Date/Time "), 120, 300, 1500);
    txtNoticeDate = box(g, "txtNoticeDate", 1800, 300, 2880);
    caption(g, QStringLiteral("Order Date/Time "), 120, 690, 1500);
    txtOrderDate = box(g, "txtOrderDate", 1800, 690, 2880);
    caption(g, QStringLiteral("Discharge Nurse"), 120, 1080, 1500);
    txtDischargeNurse = box(g, "txtDischargeNurse", 1800, 1080, 2880);
    caption(g, QStringLiteral("Remarks"), 120, 1470, 1500);
    txtRemarks = box(g, "txtRemarks", 1800, 1470, 2880);

    g = group("fraClearing", "Clearing Information", 5040, 2940, 4800, 3960);
    caption(g, QStringLiteral("Cleared by:"), 120, 300, 1500);
    txtClearedBy = box(g, "txtClearedBy", 1800, 300, 2880);
    caption(g, QStringLiteral("Cleared Date:"), 120, 690, 1500);
    txtClearDate = box(g, "txtClearDate", 1800, 690, 2880);
    caption(g, QStringLiteral("Remarks"), 120, 1080, 1500);
    txtClearRemarks = new QPlainTextEdit(g);
    txtClearRemarks->setObjectName(QStringLiteral("txtClearRemarks"));
    txtClearRemarks->setTabChangesFocus(true);
    place(txtClearRemarks, 1800, 1080, 2880, 1500);
    connect(txtClearRemarks, &QPlainTextEdit::textChanged, this, [this] { limitRemark(); });

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    place(cmdSave, 6960, 7080, 1380, 420);
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    cmdIgnore->setAutoDefault(false);
    place(cmdIgnore, 8460, 7080, 1380, 420);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    // Esc keeps the typed remark; the close box leaves like Ignore.
    setCloseButton(cmdIgnore);
}

frmClearPatient::~frmClearPatient() = default;

QString frmClearPatient::UserID() const {
    if (!m_signer.isEmpty())
        return m_signer;
    if (modGlobals.gobjCurrentUser)
        return modGlobals.gobjCurrentUser->EmployeeCode();
    return modGlobals.gstrEmployeeCode;
}

QString frmClearPatient::UserName() const {
    if (!m_signer.isEmpty())
        return m_signerName;
    return modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->employeename() : QString();
}

void frmClearPatient::limitRemark() {
    const QString text = txtClearRemarks->toPlainText();
    if (text.size() <= orvan::patients::kClearRemarkLength)
        return;
    // What does not fit is not typed: the box keeps its first 30 characters.
    QString kept = text.left(orvan::patients::kClearRemarkLength);
    if (kept.back().isHighSurrogate())
        kept.chop(1);
    const QSignalBlocker block(txtClearRemarks);
    txtClearRemarks->setPlainText(kept);
    txtClearRemarks->moveCursor(QTextCursor::End);
}

void frmClearPatient::trail(const QString& note) {
    try {
        modGlobals.gclsCashPatientSearch->Update_LogFile(modGlobals.gstrEmployeeCode, note);
    } catch (const orvan::db::DbError& e) {
        orvan::ui::msg(QStringLiteral("The action trail could not be written: ") + e.message(),
                       orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
    }
}

void frmClearPatient::formLoad() {
    m_notice.reset();
    try {
        m_notice = DischargeClearance(*modGlobals.gcnClinical).notice(m_idNum);
    } catch (const orvan::db::DbError& e) {
        orvan::ui::msg(QStringLiteral("The discharge notice could not be read: ") + e.message(),
                       orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
    }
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
        txtClearRemarks->setReadOnly(true);
        cmdIgnore->setText(QStringLiteral("&Close"));
    } else {
        txtClearedBy->setText(QStringLiteral("(") + UserID() + QStringLiteral(") ") + UserName());
        txtClearDate->setText(QStringLiteral("For clearing"));
    }
    showStart();
}

void frmClearPatient::cmdSave_Click() {
    if (!m_notice || m_notice->cleared)
        return;
    orvan::patients::Clearance c;
    c.idNum = txtAdmNo->text();
    c.employeeCode = UserID();
    c.remark = txtClearRemarks->toPlainText();
    c.lastName = m_notice->lastName;
    c.firstName = m_notice->firstName;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        DischargeClearance(*modGlobals.gcnClinical).clear(c, modGlobals.gstrRevenueID);
    } catch (const orvan::db::DbError& e) {
        QApplication::restoreOverrideCursor();
        orvan::ui::msg(QStringLiteral("The patient could not be cleared for discharge: ") + e.message(),
                       orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
        return;
    }
    QApplication::restoreOverrideCursor();
    orvan::ui::msg(QStringLiteral("Patient has been cleared for discharge."), orvan::ui::Buttons::Ok,
                   orvan::ui::Icon::Information);
    unload();
}

void frmClearPatient::cmdIgnore_Click() {
    trail(QStringLiteral("Click Ignore; "));
    unload();
}

void frmClearPatient::formUnload() { trail(orvan::patients::clearFormExitNote()); }
