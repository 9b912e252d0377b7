/*
 * The nurse communication inbox. Each activation reloads the inbox from NurseInbox into a row
 * model that the grid shows, with printed rows and highlighted rows coloured through look(). The
 * chosen row opens the in-patient or out-patient request form, or it is printed, recognized or
 * revoked; each action reads the current row's cells by fixed column: 0 is the id number, 6 the
 * remarks, 7 the nurse, 8 the patient type and 9 the order. One default window exists at a time.
 * It is deleted when it closes, and it closes itself when the inbox comes back empty.
 */
#include "outpatient/frmCommunication.h"
#include "ui_frmCommunication.h"

#include "core/ActionTrail.h"
#include "core/clsGlobal.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "outpatient/NotifyItWidget.h"
#include "outpatient/frmOutRequest.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "requests/RequestCalls.h"
#include "requests/frmRequest.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace ui = orvan::ui;
using orvan::outpatient::InboxRow;
using orvan::outpatient::NurseInbox;

namespace {
// The QPointer goes null when the form is deleted, so Default() and hasDefault() never see a
// deleted form.
QPointer<frmCommunication> g_default;

// The client name is compared trimmed, so trailing spaces still match.
bool atKwe() { return modGlobals.gstrClientName.trimmed() == QLatin1String("KWE"); }

QString employeeName() {
    // With no current user, the report gets an empty employee name.
    return modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->employeename() : QString();
}
} // namespace

const QColor frmCommunication::kPrintedColor(255, 192, 255);
const QColor frmCommunication::kHighlightColor(192, 255, 192);

frmCommunication& frmCommunication::Default() {
    if (!g_default) {
        g_default = new frmCommunication;
        // Closing deletes the window, so each Default() after a close builds a fresh one.
        g_default->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *g_default;
}

// Tests for the window without creating it.
bool frmCommunication::hasDefault() { return !g_default.isNull(); }

frmCommunication::frmCommunication(QWidget* parent)
    : ui::Form(parent), m_ui(std::make_unique<Ui::frmCommunication>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(size());
    mfgrdPatient = m_ui->mfgrdPatient;
    cmdChoose = m_ui->cmdChoose;
    cmdCancel = m_ui->cmdCancel;
    cmdRevoke = m_ui->cmdRevoke;
    cmdPrint = m_ui->cmdPrint;
    cmdRecognize = m_ui->cmdRecognize;
    shpPrinted = m_ui->shpPrinted;
    QPalette swatch = shpPrinted->palette();
    swatch.setColor(QPalette::Window, kPrintedColor);
    shpPrinted->setPalette(swatch);
    setCloseButton(cmdCancel);

    mfgrdPatient->setSelectionBehavior(QAbstractItemView::SelectRows);
    mfgrdPatient->setRowModel(&m_rows);
    // look() gives each row its colour and font for each display role.
    m_rows.setLook([this](const InboxRow& r, int col, int role) { return look(r, col, role); });
    // The filter catches Enter on the grid for Choose.
    mfgrdPatient->installEventFilter(this);

    connect(mfgrdPatient, &ui::FlexGrid::EnterCell, this, [this](int row, int col) {
        // Fixed rows are ignored. Entering any other cell moves to column 0, selects the whole row
        // and enables Choose.
        if (row < mfgrdPatient->FixedRows())
            return;
        if (col != 0)
            mfgrdPatient->setCol(0);
        mfgrdPatient->selectRow(row);
        cmdChoose->setEnabled(true);
    });
    connect(mfgrdPatient, &ui::FlexGrid::cellDoubleClicked, this, [this] { cmdChoose_Click(); });
    connect(cmdChoose, &QPushButton::clicked, this, [this] { cmdChoose_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdRecognize, &QPushButton::clicked, this, [this] { cmdRecognize_Click(); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        orvan::core::trail(QStringLiteral("Click Close; "));
        close();
    });
}

// The grid outlives the rows it shows (children go after members): it lets
// go of them first.
frmCommunication::~frmCommunication() { mfgrdPatient->setRowModel(nullptr); }

QVariant frmCommunication::look(const InboxRow& r, int, int role) const {
    // A highlighted row shows green with red bold text even when printed.
    if (role == Qt::BackgroundRole) {
        // The highlight is tested first, so it wins over the printed colour.
        if (r.highlighted()) return kHighlightColor;
        if (r.printed()) return kPrintedColor;
    } else if (r.highlighted() && role == Qt::ForegroundRole) {
        // Red text and the bold font below apply only to highlighted rows; every other role
        // returns nothing and keeps the grid's default.
        return QColor(255, 0, 0);
    } else if (r.highlighted() && role == Qt::FontRole) {
        QFont f = mfgrdPatient->font();
        f.setBold(true);
        return f;
    }
    return {};
}

void frmCommunication::formLoad() {
    cmdChoose->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdRevoke->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    cmdPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    orvan::core::trail(QStringLiteral("Open Communication File Form; "));
}

void frmCommunication::formUnload() {
    orvan::core::trail(QStringLiteral("Exit Communication File Form; "));
    // The pointer is cleared only when it still names this window.
    if (g_default == this) g_default = nullptr;
}

void frmCommunication::formActivate() {
    // m_showing is true only during this call, so a load that finds nothing closes through the
    // queue rather than directly.
    m_showing = true;
    activate();
    m_showing = false;
}

void frmCommunication::activate() {
    // Recognize is offered only at KWE.
    cmdRecognize->setVisible(atKwe());
    LoadCommunicationList();
}

void frmCommunication::LoadCommunicationList() {
    if (!modGlobals.gcnClinical) return;
    orvan::outpatient::InboxList list;
    try {
        // A failed load reports the failure and keeps the rows already shown.
        list = NurseInbox(*modGlobals.gcnClinical).load();
    } catch (const std::exception& e) {
        orvan::outpatient::notifyIt(e);
        return;
    }
    if (list.rows.empty()) {
        // An empty inbox clears the grid and closes the window.
        m_rows.clearRows();
        // Closing from inside the show that loads it waits for the show to end.
        if (m_showing) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        else close();
        return;
    }
    // The fields are rebuilt from each load's headings before the rows are set and the grid is
    // bound again.
    m_rows.setFields(orvan::outpatient::inboxFields(list.headings));
    m_rows.setRows(std::move(list.rows));
    mfgrdPatient->setRowModel(&m_rows);
}

bool frmCommunication::hasCurrentRow() const {
    // Every action checks this first, so an empty or unselected grid does nothing.
    return mfgrdPatient->currentDataRow() >= 0 && mfgrdPatient->currentDataRow() < m_rows.size();
}

QString frmCommunication::cell(int col) const {
    return hasCurrentRow() ? m_rows.row(mfgrdPatient->currentDataRow()).text(col) : QString();
}

bool frmCommunication::eventFilter(QObject* watched, QEvent* e) {
    if (watched == mfgrdPatient && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter and Return are consumed as Choose; every other key goes on to the grid.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdChoose_Click();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, e);
}

void frmCommunication::cmdChoose_Click() {
    if (!hasCurrentRow()) return;
    const QString idNum = cell(0).trimmed();
    const QString type = cell(8).trimmed();
    const QString order = cell(9).trimmed();
    // At KWE an order of "00" cannot be chosen: such rows go through Recognize.
    if (atKwe() && order == QLatin1String("00")) {
        ui::msg(QStringLiteral("ATTENTION: OTHER DOCTOR'S REQUEST/ORDER. Please Use Recognize Button."), ui::Buttons::Ok,
                ui::Icon::Exclamation);
        return;
    }
    // The reference number is in column 11 at KWE and in column 10 elsewhere.
    const QString reference = cell(atKwe() ? 11 : 10);
    const QString nurse = cell(7), remarks = cell(6);
    try {
        // Type "I" opens only for an open admission, and type "O" only when the out-patient search
        // finds the patient. Any other type opens nothing, but the trail below is still written.
        if (type == QLatin1String("I")) {
            if (modGlobals.gobjPatientSearch && modGlobals.gobjPatientSearch->Admission.OpenAdmission(idNum)) {
                // An open request form keeps what it holds: it only comes forward.
                if (frmRequest::hasDefault() && frmRequest::Default().isVisible()) {
                    frmRequest::Default().showModeless();
                } else {
                    // The form's members are set before showModeless, which reads the patient from
                    // them.
                    frmRequest& f = frmRequest::Default();
                    f.PatIdNum = idNum;
                    f.CashBasis = false;
                    f.PatientType = QStringLiteral("I");
                    f.NurseCommnunication = true;
                    f.RequestingNurse = nurse;
                    f.NursingRemarks = remarks;
                    f.RefNurseReq = reference;
                    // A form that could not read the patient did not open:
                    // the inbox stays for another try.
                    if (f.showModeless())
                        close();
                }
            }
        } else if (type == QLatin1String("O")) {
            // The look-up uses the connection without testing it for null.
            const orvan::db::Recordset rs =
                modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchoutpatient"), {idNum});
            if (!rs.isEmpty()) {
                if (frmOutRequest::hasDefault() && frmOutRequest::Default().isVisible()) {
                    frmOutRequest::Default().showModeless();
                } else {
                    frmOutRequest& f = frmOutRequest::Default();
                    f.IdNumber = idNum;
                    f.CashBasis = false;
                    f.RequestingNurse = nurse;
                    f.NursingRemarks = remarks;
                    f.RefNurseReq = reference;
                    f.NurseCommnunication = true;
                    if (f.showModeless())
                        close();
                }
            }
        }
    } catch (const std::exception& e) {
        orvan::outpatient::notifyIt(e);
    }
    // The trail is written even when nothing opened or a failure was reported.
    orvan::core::trail(QStringLiteral("Click Choose; "));
}

void frmCommunication::cmdPrint_Click() { printRequest(false); }

void frmCommunication::cmdRecognize_Click() {
    if (!hasCurrentRow()) return;
    // Recognize works only on rows whose order is "00".
    if (cell(9).trimmed() != QLatin1String("00")) {
        ui::msg(QStringLiteral("You Are Not Allowed To Use This Option"), ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    printRequest(true);
}

// Print and Recognize: each step stands on its own, so a failure leaves the
// steps before it done.
void frmCommunication::printRequest(bool recognize) {
    if (!hasCurrentRow() || !modGlobals.gcnClinical) return;
    // The report's values, in the order the report takes them: cells 0, 1, 11, 3, 5 and 7 with the
    // company, address and user name.
    const QVariantList values{cell(0), modGlobals.gstrCompany, modGlobals.gstrAddress1, cell(1), cell(11),
                              cell(3), cell(5), cell(7), employeeName()};
    const QString idNum = cell(0).trimmed();
    const QString employee = modGlobals.employeeCode();
    try {
        NurseInbox inbox(*modGlobals.gcnClinical);
        // Recognize saves the recognize mark and the trail. Print saves the printed mark, the
        // trail and the user-log audit. trailOrThrow throws, so a failed trail stops the later
        // steps.
        if (recognize) {
            inbox.savePrintedRecognize(idNum);
            orvan::core::trailOrThrow(QStringLiteral("Click Print Request; "));
        } else {
            inbox.savePrinted(idNum);
            orvan::core::trailOrThrow(QStringLiteral("Click Print Request; "));
            modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(
                QStringLiteral("ZQ"), employee,
                QStringLiteral("Print Communication Request for Patient : ") + cell(1).trimmed() + QStringLiteral("; "));
        }
        // Both modes write the user update log, then open the report that matches the mode.
        orvan::requests::RequestCalls(*modGlobals.gcnClinical)
            .logUserUpdate(employee, QStringLiteral("ZQ"), QStringLiteral("PRINT COMM.REQUEST FORM ") + idNum);
        modMain::OpenReport(modMain::ReportPath(recognize ? QStringLiteral("\\Reports\\OrvanNurseRequestForm_Recognize.rpt")
                                                          : QStringLiteral("\\Reports\\OrvanNurseRequestForm.rpt")),
                            QStringLiteral("CLINICAL_AREA"), values);
        modMain::ShowReport(false, QStringLiteral("Nurse Request Form"), false);
    } catch (const std::exception& e) {
        orvan::outpatient::notifyIt(e);
    }
    // Back from the viewer: the list as the marks left it.
    activate();
}

void frmCommunication::cmdRevoke_Click() {
    if (!hasCurrentRow() || !modGlobals.gcnClinical) return;
    const QString idNum = cell(0).trimmed();
    const QString order = cell(9).trimmed();
    // Only Yes goes on to revoke.
    if (ui::msg(QStringLiteral("Are you sure to revoke?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Message")) !=
        ui::Answer::Yes)
        return;
    orvan::outpatient::RevokeOutcome outcome;
    try {
        // The revoke is given the order, the id number and the employee code; any outcome other
        // than Revoked means the request was no longer pending.
        outcome = NurseInbox(*modGlobals.gcnClinical).revoke(order, idNum, modGlobals.employeeCode());
    } catch (const std::exception& e) {
        orvan::outpatient::notifyIt(e);
        return;
    }
    orvan::core::trail(QStringLiteral("Click Revoke; "));
    if (outcome == orvan::outpatient::RevokeOutcome::Revoked)
        ui::msg(QStringLiteral("Nurse Request Successfully Revoked"), ui::Buttons::Ok, ui::Icon::Information);
    else
        ui::msg(QStringLiteral("Nothing was revoked: the request is no longer pending."), ui::Buttons::Ok, ui::Icon::Information);
    // The reload closes the window if the revoke emptied the inbox; since m_showing is false here,
    // the close is direct.
    activate();
}
