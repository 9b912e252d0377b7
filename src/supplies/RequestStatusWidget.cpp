/*
 * Drives the window of a request status list: bindControls looks up the layout's children by name,
 * styles the title band and wires Revoke, Print and Close, and formLoad then loads the lines for
 * an empty search. Every load, revoke and print builds a fresh RequestStatus on the connection
 * modGlobals holds at that moment and acts on the chosen row of m_lines. LoadRequests replaces all
 * rows and enables Revoke only when lines came back. Any exception from these steps ends the step
 * and goes to failed as a critical message.
 */
#include "supplies/RequestStatusWidget.h"

#include "supplies/StatusLinesWidget.h"

#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace orvan::supplies {

using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

// Each call reads the connection modGlobals holds now; the widget keeps none of its own.
db::Connection& cn() {
    return modGlobals.connection();
}

} // namespace

// m_kind is a reference, so the StatusListKind passed in must outlive the widget.
RequestStatusWidget::RequestStatusWidget(const StatusListKind& kind, QWidget* parent)
    : orvan::ui::Form(parent), ImageList1(statusImages()), m_kind(kind), m_lines(statusFields()) {}

RequestStatusWidget::~RequestStatusWidget() = default;

// Every control pointer stays null until these lookups, so this must run before formLoad or any
// handler.
void RequestStatusWidget::bindControls() {
    lblTitle = findChild<QLabel*>(QStringLiteral("lblTitle"));
    cmbSearch = findChild<QComboBox*>(QStringLiteral("cmbSearch"));
    txtSearch = findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    lvwListAssessment = findChild<QTableView*>(QStringLiteral("lvwListAssessment"));
    btnPrint = findChild<QPushButton*>(QStringLiteral("btnPrint"));
    btnCancel = findChild<QPushButton*>(QStringLiteral("btnCancel"));
    btnClose = findChild<QPushButton*>(QStringLiteral("btnClose"));
    bindStatusLines(lvwListAssessment, m_lines, ImageList1);
    btnPrint->hide();
    QPalette band = lblTitle->palette();
    band.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    band.setColor(QPalette::WindowText, Qt::white);
    lblTitle->setPalette(band);
    if (m_kind.centredMaximisable)
        setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // Routes the search box's key presses through eventFilter below, where Enter reloads.
    txtSearch->installEventFilter(this);
    connect(btnCancel, &QPushButton::clicked, this, &RequestStatusWidget::btnCancel_Click);
    connect(btnPrint, &QPushButton::clicked, this, &RequestStatusWidget::btnPrint_Click);
    connect(btnClose, &QPushButton::clicked, this, [this] {
        orvan::core::trail(QStringLiteral("Click Close; "));
        unload();
    });
}

void RequestStatusWidget::formLoad() {
    // The search choice starts at its second entry; this file never reads it again.
    cmbSearch->setCurrentIndex(1);
    LoadRequests(QString());
    orvan::core::trail(QStringLiteral("Open Pharmacy Request Status Form; "));
}

void RequestStatusWidget::formUnload() { orvan::core::trail(QStringLiteral("Exit Pharmacy Request Status Form; ")); }

void RequestStatusWidget::failed(const std::exception& e) {
    orvan::ui::msg(orvan::ui::failureReason(e) + QStringLiteral("\n\nPlease notify the IT department."), Buttons::Ok,
                   Icon::Critical, QStringLiteral("Warning"));
}

int RequestStatusWidget::chosen() const { return chosenLine(lvwListAssessment); }

void RequestStatusWidget::choose(int line) { chooseLine(lvwListAssessment, line); }

void RequestStatusWidget::LoadRequests(const QString& search) {
    // The wait cursor is restored on both paths, in the catch before the message box so the
    // message does not show it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        std::vector<StatusLine> lines = RequestStatus(cn(), m_kind).load(search);
        // A throwing load skips both lines, so the old rows and the Revoke state stay as they
        // were.
        btnCancel->setEnabled(!lines.empty());
        m_lines.setRows(std::move(lines));
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        failed(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

// With no chosen line (-1) nothing happens. The result message shows for every outcome, but only
// Done reloads and writes the trail.
void RequestStatusWidget::btnCancel_Click() {
    const int line = chosen();
    if (line < 0)
        return;
    RevokeResult r;
    try {
        r = RequestStatus(cn(), m_kind).revoke(m_lines.row(line));
    } catch (const std::exception& e) {
        failed(e);
        return;
    }
    orvan::ui::msg(RequestStatus::message(r), Buttons::Ok, Icon::Information, QStringLiteral("Message"));
    if (r != RevokeResult::Done)
        return;
    // Reloads with the search text untrimmed, whereas Enter trims it.
    LoadRequests(txtSearch->text());
    orvan::core::trail(QStringLiteral("Click Revoked; "));
}

// Writes the print to the user-update log with the trimmed id, then opens the kind's report with
// the untrimmed id, company, address and the current user's name (empty with no user). A throw
// stops the remaining steps; a log already written stays.
void RequestStatusWidget::btnPrint_Click() {
    const int line = chosen();
    if (line < 0)
        return;
    const QString idNum = m_lines.row(line).idNum;
    try {
        const QString employee =
            modGlobals.employeeCode();
        cn().callProcedure(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                           {employee, modGlobals.gstrRevenueID, QStringLiteral("PRINT PHARMACY REQUEST ") + idNum.trimmed()});
        orvan::core::trail(QStringLiteral("Click Print by Patient; "));
        modMain::OpenReport(modMain::ReportPath(m_kind.report), QStringLiteral("CLINICAL_AREA"),
                            {idNum, modGlobals.gstrCompany, modGlobals.gstrAddress1,
                             modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->employeename() : QString()});
        modMain::ShowReport(false, m_kind.viewerCaption, false);
    } catch (const std::exception& e) {
        failed(e);
    }
}

bool RequestStatusWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Enter keys reload with the trimmed text and are consumed; all other keys and
        // objects pass to Form's filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LoadRequests(txtSearch->text().trimmed());
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

} // namespace orvan::supplies
