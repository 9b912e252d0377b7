/*
 * The Request Cancellation window. formLoad snapshots the three numbers the caller set, clears
 * every box, then reads the patient and the request; the loaded CancelRequestRow, its charged
 * quantity and its unit amount stay in members that the quantity checks and the revoke use. The
 * credit memo button unlocks the Quantity box, and an event filter checks that box at each typed
 * key and when the user leaves it. Revoke checks clearance and the reason, picks the path before
 * the transaction, refuses a bad quantity only on a path that posts, then hands one Cancellation
 * to RequestCancellation::cancel and shows one message for each outcome.
 */
#include "outpatient/frmCancel.h"
#include "ui_frmCancel.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "outpatient/NotifyItWidget.h"
#include "patients/PatientClearance.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/PatientRecords.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace ui = orvan::ui;
using namespace orvan::outpatient;

const QColor frmCancel::kCreditMemoColor(192, 192, 255);

namespace {
QString dateText(const QDateTime& d) {
    // The C locale keeps the text the same whatever the user's locale is; an invalid date gives
    // empty text.
    return d.isValid() ? QLocale::c().toString(d.date(), QStringLiteral("M/d/yyyy")) : QString();
}
} // namespace

frmCancel& frmCancel::Default() {
    // The QPointer goes null when the form is deleted, so the next call builds a new form.
    static QPointer<frmCancel> form;
    if (!form) form = new frmCancel;
    return *form;
}

frmCancel::frmCancel(QWidget* parent) : ui::Form(parent), m_ui(std::make_unique<Ui::frmCancel>()) {
    m_ui->setupUi(this);
    // No control box: only "C&lose" or a finished cancellation close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // The size the designer laid out becomes the only size.
    setFixedSize(size());
    txtLname = m_ui->txtLname; txtFname = m_ui->txtFname; txtMname = m_ui->txtMname;
    txtHospNum = m_ui->txtHospNum; txtIdNum = m_ui->txtIdNum; txtAdmDate = m_ui->txtAdmDate; txtRoom = m_ui->txtRoom;
    txtRequestNum = m_ui->txtRequestNum; txtTransDate = m_ui->txtTransDate;
    txtCslip = m_ui->txtCslip; txtDesc = m_ui->txtDesc; txtQuantity = m_ui->txtQuantity; txtPrice = m_ui->txtPrice;
    txtReason = m_ui->txtReason;
    cmdCM = m_ui->cmdCM;
    cmdRevoke = m_ui->cmdRevoke;
    cmdCancel = m_ui->cmdCancel;
    cmdCM->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    QPalette p = cmdCM->palette();
    p.setColor(QPalette::Button, QColor(255, 255, 192));
    cmdCM->setPalette(p);
    // The filter sees Quantity's key presses before the box handles them, and it also sees the box
    // losing focus.
    txtQuantity->installEventFilter(this);
    connect(cmdCM, &QToolButton::clicked, this, [this] { cmdCM_Click(); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        orvan::core::trail(QStringLiteral("Exit Request Cancellation Form; "));
        close();
    });
    setOpensWhole();
}

frmCancel::~frmCancel() = default;

void frmCancel::clearBoxes() {
    // The form is reused through Default(), so every line edit is emptied here, along with the two
    // non-line-edit boxes. Resetting the palette also removes any credit memo colour left from an
    // earlier opening.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    txtDesc->clear();
    txtReason->clear();
    txtQuantity->setPalette(QApplication::palette(txtQuantity));
    // With these reset, a request that fails to load leaves a charged quantity of 0 and an empty
    // row.
    m_row = {};
    m_chargedQty = 0;
    m_unit = {};
}

void frmCancel::formLoad() {
    move(0, 0);
    // Snapshot of the three members the caller set before opening.
    m_given = {PatHospNum, PatIdNum, PatRequestNum};
    clearBoxes();
    // loadPatient runs before loadRequest; when readForOpening reports failure, the failure goes
    // to notifyIt and the opening is not written to the trail.
    if (!readForOpening(
            [this] {
                loadPatient();
                loadRequest();
            },
            [](const std::exception& e) { notifyIt(e); }))
        return;
    orvan::core::trail(QStringLiteral("Open Request Cancellation Form; "));
}

void frmCancel::formUnload() { orvan::core::trail(QStringLiteral("Exit Request Cancellation Form; ")); }

void frmCancel::loadPatient() {
    auto* cn = modGlobals.gcnClinical;
    auto search = modGlobals.gobjPatientSearch;
    // A patient the patient search can load takes its name from the master record. Its admission
    // date and room come from an open admission if there is one, and otherwise from the
    // out-patient table with room "OPD".
    if (search && search->PatientMaster.LoadPatient(PatHospNum)) {
        txtLname->setText(search->PatientMaster.LastName);
        txtFname->setText(search->PatientMaster.FirstName);
        txtMname->setText(search->PatientMaster.MiddleName);
        txtHospNum->setText(PatHospNum);
        txtIdNum->setText(PatIdNum);
        if (search->Admission.OpenAdmission(PatIdNum)) {
            txtAdmDate->setText(dateText(search->Admission.AdmissionDate));
            txtRoom->setText(search->Admission.Room.RoomID);
        } else if (cn) {
            const orvan::db::Recordset rs =
                cn->query(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"), {PatIdNum});
            if (!rs.isEmpty()) {
                txtAdmDate->setText(dateText(rs.dateTime(0, QStringLiteral("AdmDate"))));
                txtRoom->setText(QStringLiteral("OPD"));
            }
        }
        // Only a patient the search could not load goes on to the cash patient procedure.
        return;
    }
    if (!cn) return;
    const orvan::db::Recordset rs = cn->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchcashpatient"), {PatHospNum});
    if (rs.isEmpty()) return;
    txtHospNum->setText(PatHospNum);
    txtLname->setText(rs.text(0, QStringLiteral("LastName")));
    txtFname->setText(rs.text(0, QStringLiteral("FirstName")));
    txtMname->setText(rs.text(0, QStringLiteral("MiddleName")));
    txtIdNum->setText(PatIdNum);
    txtRoom->setText(QStringLiteral("OPD"));
    // A cash patient has no admission, so today's date fills the box in the same M/d/yyyy form.
    txtAdmDate->setText(QLocale::c().toString(QDate::currentDate(), QStringLiteral("M/d/yyyy")));
}

void frmCancel::loadRequest() {
    if (!modGlobals.gcnClinical) return;
    orvan::db::Connection& c = *modGlobals.gcnClinical;
    const std::optional<CancelRequestRow> row = readCancelRequest(c, PatRequestNum);
    // A missing request leaves the boxes as clearBoxes left them.
    if (!row) return;
    m_row = *row;
    txtRequestNum->setText(PatRequestNum);
    txtTransDate->setText(m_row.transDate);
    txtCslip->setText(m_row.refNum);
    QString examName;
    // Only an exam row asks the code search for its name; if the search finds nothing, examName
    // stays empty.
    if (m_row.revenueId == QLatin1String("ZQ") && modGlobals.gobjCodeSearch) {
        QString code = m_row.itemId;
        modGlobals.gobjCodeSearch->OtherSectionID = QStringLiteral("ZQ");
        if (modGlobals.gobjCodeSearch->SearchListing(code, 25))
            examName = modGlobals.gobjCodeSearch->VEKExamRecord.VekExam;
    }
    txtDesc->setText(cancelItemName(c, m_row, modGlobals.gstrClientName, examName));
    // At load the Price box shows the whole charged amount, not a unit price.
    txtPrice->setText(Vb::MoneyNoLeadingZero(m_row.amount));
    txtQuantity->setText(m_row.quantityShown());
    // Kept for restoreQuantity, the tests' getters and the later credit.
    m_chargedQty = m_row.chargedQty();
    m_unit = m_row.unitAmount();
}

void frmCancel::cmdCM_Click() {
    // Quantity is editable only after this; the tint marks it, and the next clearBoxes removes it.
    txtQuantity->setEnabled(true);
    txtQuantity->setReadOnly(false);
    QPalette p = txtQuantity->palette();
    p.setColor(QPalette::Base, kCreditMemoColor);
    txtQuantity->setPalette(p);
    txtQuantity->setFocus();
}

void frmCancel::restoreQuantity(const QString& message) {
    ui::msg(message, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Message"));
    // The whole charged quantity goes back, e.g. a charged quantity of 3 puts back "3".
    txtQuantity->setText(QString::number(m_chargedQty));
    txtQuantity->setFocus();
}

// The text as it stands before the key: a too-high quantity is told at the
// next key or on leaving the box.
void frmCancel::checkQuantity(bool onLeave) {
    // checkCancelQuantity applies the rule; here the window only shows the refusal, which also
    // puts the quantity back and returns focus, and then sets the Price box.
    const CancelQuantityCheck c = checkCancelQuantity(m_row, txtQuantity->text(), onLeave);
    if (c.refusal)
        restoreQuantity(*c.refusal);
    txtPrice->setText(c.priceText);
}

// A box that reads the credit already keeps its text: the charged amount
// stays in the money format it was loaded in, through a cancellation that is
// refused or fails and leaves the window open.
void frmCancel::showCredit(double quantity) {
    const orvan::Money credit = m_row.creditFor(quantity);
    // A Price box whose amount already equals the credit keeps its text and format; it is
    // rewritten only when the amounts differ.
    if (Vb::AmountOf(txtPrice->text()) != credit)
        txtPrice->setText(Vb::NumberText(credit));
}

bool frmCancel::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtQuantity) {
        // Only keys that produce text are checked, so arrows and other navigation keys pass. The
        // filter runs before the key takes effect, so the check sees the text as it was.
        if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty())
            checkQuantity(false);
        // Leaving the box is the user's Tab or click: the focus a message box
        // or a menu takes for a while is no leaving, and checking then would
        // stack a second message on the one that took it.
        else if (e->type() == QEvent::FocusOut &&
                 static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
                 static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            checkQuantity(true);
    }
    // The event is never consumed: the key still reaches the box after the check.
    return ui::Form::eventFilter(watched, e);
}

void frmCancel::cmdRevoke_Click() {
    if (!modGlobals.gcnClinical) return;
    orvan::db::Connection& c = *modGlobals.gcnClinical;
    Cancellation x;
    try {
        // A cleared patient stops the revoke here, before anything is read for the path or
        // written.
        if (orvan::patients::IsPatientCleared(c, txtIdNum->text().trimmed())) {
            ui::msg(QStringLiteral("Patient is already cleared in your department. \r\n"
                                   "Please refer to Billing department for further instructions"),
                    ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Message"));
            return;
        }
        // The reason is not trimmed, so a reason made only of spaces passes.
        if (txtReason->toPlainText().isEmpty()) {
            ui::msg(QStringLiteral("Please Enter Reason for Cancellation."), ui::Buttons::Ok, ui::Icon::Information,
                    QStringLiteral("Message"));
            return;
        }
        // The path is chosen by read-only look-ups before the transaction, so the
        // quantity can be refused before anything is written.
        const bool admission =
            modGlobals.gobjAdmission && modGlobals.gobjAdmission->OpenAdmission(txtIdNum->text().trimmed());
        // The admission look-up fails when there is no admission object, and then it counts as no
        // admission.
        x.path = cancelPathOf(txtCslip->text(), admission);
        // Only the in-patient path can be closed, and only when the admission's billing date is
        // set.
        x.accountClosed = x.path == CancelPath::InPatient && modGlobals.gobjAdmission->BillingDate.isValid();
    } catch (const std::exception& e) {
        // Any failure in these read-only look-ups shows the failure message and stops before
        // anything is written.
        ui::msg(QStringLiteral("Data Not Successfully Revoked!") + ui::failureReason(e), ui::Buttons::Ok, ui::Icon::None,
                QStringLiteral("Warning"));
        return;
    }
    // The quantity as it stands now (an access key presses "&Cancel" without
    // leaving the box); the Price box shows the credit it gives.
    const double q = Vb::NumberOf(txtQuantity->text());
    // The quantity is checked only when the path posts a credit line or a stock return; otherwise
    // any quantity passes.
    if (cancelPathPosts(x.path, x.accountClosed, txtIdNum->text())) {
        // zeroPasses is left false here, so a 0 is refused, while the leave check tests only the
        // upper bound.
        if (const auto refusal = m_row.quantityRefusal(q)) {
            restoreQuantity(*refusal);
            // After a refusal the Price box goes back to the credit of the whole charged quantity.
            showCredit(m_chargedQty);
            return;
        }
        showCredit(q);
    }
    x.requestNum = PatRequestNum;
    x.hospNumBox = txtHospNum->text();
    x.idNumBox = txtIdNum->text();
    x.roomBox = txtRoom->text();
    x.slipBox = txtCslip->text();
    x.reason = txtReason->toPlainText();
    x.quantityBox = txtQuantity->text();
    x.row = m_row;
    x.employee = modGlobals.employeeCode();
    // An empty global revenue or department code falls back to "ZQ".
    x.revenueId = modGlobals.gstrRevenueID.isEmpty() ? QStringLiteral("ZQ") : modGlobals.gstrRevenueID;
    x.deptId = modGlobals.gstrDeptID.isEmpty() ? QStringLiteral("ZQ") : modGlobals.gstrDeptID;
    CancelOutcome outcome;
    // The wait cursor is restored on both paths before any message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        outcome = RequestCancellation(c).cancel(x);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::msg(QStringLiteral("Data Not Successfully Revoked!") + ui::failureReason(e), ui::Buttons::Ok, ui::Icon::None,
                QStringLiteral("Warning"));
        return;
    }
    QApplication::restoreOverrideCursor();
    // HasResult and NotCharged return with the window still open; AccountClosed and Revoked fall
    // through to the trail and the close.
    switch (outcome) {
    case CancelOutcome::HasResult:
        ui::msg(QStringLiteral("This request has a result. Cancel the result first."), ui::Buttons::Ok, ui::Icon::None,
                QStringLiteral("Message"));
        return;
    case CancelOutcome::NotCharged:
        ui::msg(QStringLiteral("No data found."), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Message"));
        return;
    case CancelOutcome::AccountClosed:
        ui::msg(QStringLiteral("Patient`s account has already been closed.\r\n"
                               "If you have charges to adjust, pls. notify the billing for further instructions."),
                ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Message"));
        break;
    case CancelOutcome::Revoked:
        ui::msg(QStringLiteral("Data Successfully Revoked."), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Message"));
        break;
    }
    orvan::core::trail(QStringLiteral("Click Cancel Request; "));
    close();
}
