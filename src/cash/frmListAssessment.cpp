/*
 * Lists the cash assessments of a date period in a grid and lets the user print a reprint slip for
 * one, or revoke one that is still open. The constructor binds the designer widgets to the public
 * pointers, attaches the row model built from listFields and wires the buttons. formLoad then sets
 * both date boxes to the server's date. Each search checks the period, fetches listings through
 * the shared clinical connection and hands them to showFound, which replaces the grid rows and
 * either reports that nothing was found or makes the first row current. Revoke, print and
 * double-click all start from chosen(), so they do nothing until a search has filled the grid.
 */
#include "cash/frmListAssessment.h"
#include "ui_frmListAssessment.h"

#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/suite/Brisko.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using orvan::cash::AssessmentListing;
using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

// Each field ties a grid column (field name, heading, width) to one AssessmentListing member. The
// list order is the column order, and only Total is right-aligned.
std::vector<orvan::grid::Field<AssessmentListing>> listFields() {
    using orvan::grid::Column;
    using orvan::grid::field;
    return {field(Column(QStringLiteral("PatientName"), QStringLiteral("Patient Name"), 3500), &AssessmentListing::patientName),
            field(Column(QStringLiteral("TransDate"), QStringLiteral("Date"), 1000), &AssessmentListing::date),
            field(Column(QStringLiteral("DoctorName"), QStringLiteral("Doctor"), 2500), &AssessmentListing::doctor),
            field(Column(QStringLiteral("RefNum"), QStringLiteral("Assessment No."), 1575), &AssessmentListing::number),
            field(Column(QStringLiteral("Total"), QStringLiteral("Total"), 1200).right(), &AssessmentListing::total),
            field(Column(QStringLiteral("Status"), QStringLiteral("Status"), 1925), &AssessmentListing::status),
            field(Column(QStringLiteral("UserID"), QStringLiteral("User"), 1500), &AssessmentListing::user),
            field(Column(QStringLiteral("IdNum"), QStringLiteral("ID No."), 1500), &AssessmentListing::idNum)};
}

// Every query and write of this form goes through the one connection held by modGlobals.
orvan::db::Connection& clinical() {
    return modGlobals.connection();
}

// Used for any exception a database call throws: failureReason gives the text, and the form stays
// open afterwards.
void warn(const std::exception& e) {
    orvan::ui::msg(orvan::ui::failureReason(e) + QStringLiteral("\r\n\r\nPlease notify the IT department."), Buttons::Ok,
                   Icon::Critical, QStringLiteral("Warning"));
}

void tell(const QString& text) { orvan::ui::msg(text, Buttons::Ok, Icon::None, QStringLiteral("Message")); }

} // namespace

// m_rows gets its columns here, so the grid attached to it in the body already has its headings.
frmListAssessment::frmListAssessment(QWidget* parent)
    : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmListAssessment>()), m_rows(listFields()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmListAssessment"));
    // A fixed-size dialog with only a title and a close button; setFixedSize locks it at the size
    // the design gives.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(size());
    txtAssesNo = m_ui->txtAssesNo;
    cmdSearch = m_ui->cmdSearch;
    dtSDate = m_ui->dtSDate;
    dtEDate = m_ui->dtEDate;
    mfgrdPatient = m_ui->mfgrdPatient;
    cmdPrint = m_ui->cmdPrint;
    cmdRevoke = m_ui->cmdRevoke;
    cmdCancel = m_ui->cmdCancel;
    mfgrdPatient->setRowModel(&m_rows);
    // The filter turns Enter in the number box into a search and remaps typed characters; see
    // eventFilter.
    txtAssesNo->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, &frmListAssessment::SearchAssessments);
    connect(cmdRevoke, &QToolButton::clicked, this, &frmListAssessment::cmdRevoke_Click);
    connect(cmdPrint, &QToolButton::clicked, this, &frmListAssessment::cmdPrint_Click);
    connect(cmdCancel, &QToolButton::clicked, this, [this] { unload(); });
    // A double-click goes through mfgrdPatient_DblClick, which asks before revoking.
    connect(mfgrdPatient, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { mfgrdPatient_DblClick(); });
    setCloseButton(cmdCancel);
}

frmListAssessment::~frmListAssessment() = default;

void frmListAssessment::formLoad() {
    try {
        modMain::LoadServerDateTime();
    } catch (const std::exception& e) {
        warn(e);
    }
    // If LoadServerDateTime failed or left gdtServerDateTime invalid, both dates fall back to the
    // local clock's date.
    const QDate today = modGlobals.gdtServerDateTime.isValid() ? modGlobals.gdtServerDateTime.date() : QDate::currentDate();
    dtSDate->setDate(today);
    dtEDate->setDate(today);
    move(0, 0);
    cmdPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdRevoke->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
}

bool frmListAssessment::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAssesNo && event->type() == QEvent::KeyPress) {
        // Enter or Return runs the search and is swallowed, so the box never sees it.
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            SearchAssessments();
            return true;
        }
        // Only single-character keys are remapped, and only when gobjKeyPress exists; otherwise
        // typing passes through unchanged.
        if (k->text().size() == 1 && modGlobals.gobjKeyPress) {
            const QChar typed = k->text().at(0);
            const short up = modGlobals.gobjKeyPress->AllUppers(short(typed.unicode()));
            if (up != typed.unicode()) {
                // The mapped character is sent back to the box as a new key event and the original
                // is swallowed. The new event passes through this filter again, so it is only let
                // through once the mapping leaves the character unchanged.
                QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), QString(QChar(up)));
                QApplication::sendEvent(watched, &upper);
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void frmListAssessment::showFound(std::vector<AssessmentListing> found, const QString& none) {
    const bool empty = found.empty();
    // Rows are replaced before the empty check, so an empty result also clears the previous list.
    m_rows.setRows(std::move(found));
    if (empty) {
        orvan::ui::msg(none, Buttons::Ok, Icon::None);
        return;
    }
    // Grid row 1, column 0 is made current, so that chosen() has a listing to return.
    mfgrdPatient->setCurrentCell(1, 0);
}

void frmListAssessment::SearchAssessments() {
    // A bad period stops the search before any query, and the grid keeps its old rows.
    if (!orvan::ui::DateBox::checkPeriod(dtSDate, dtEDate))
        return;
    try {
        // Searches by the text of the number box within the period. If the query throws, the
        // previous rows stay on screen.
        showFound(orvan::cash::searchAssessments(clinical(), txtAssesNo->text(), dtSDate->date(), dtEDate->date()),
             QStringLiteral("No Patient/s Found!"));
    } catch (const std::exception& e) {
        warn(e);
    }
}

void frmListAssessment::SearchAssessmentsByName() {
    if (!orvan::ui::DateBox::checkPeriod(dtSDate, dtEDate))
        return;
    try {
        // Unlike SearchAssessments, the grid is emptied first, so a failing query leaves no stale
        // rows behind.
        m_rows.setRows({});
        showFound(orvan::cash::searchAssessmentsByName(clinical(), txtAssesNo->text(), dtSDate->date(), dtEDate->date()),
             QStringLiteral("No Patient Found!"));
    } catch (const std::exception& e) {
        warn(e);
    }
}

const AssessmentListing* frmListAssessment::chosen() const {
    const int r = mfgrdPatient->currentDataRow();
    // currentDataRow is an index into the rows; anything outside 0..size-1, such as no selection,
    // gives nullptr.
    return r >= 0 && r < m_rows.size() ? &m_rows.row(r) : nullptr;
}

QString frmListAssessment::employee() const {
    return modGlobals.employeeCode();
}

void frmListAssessment::cmdRevoke_Click() {
    const AssessmentListing* a = chosen();
    if (!a)
        return;
    // The listed status is checked first, so a row already shown as paid or revoked needs no
    // database call.
    const QString status = orvan::cash::listedStatus(a->status);
    if (status == QLatin1String("PAID"))
        return tell(QStringLiteral("Entry is already Paid."));
    if (status == QLatin1String("REVOKED"))
        return tell(QStringLiteral("Entry is already Revoked."));
    // Declared outside the try so the switch below can read it after a successful call.
    orvan::cash::RevokeOutcome outcome;
    try {
        outcome = orvan::cash::revokeAssessment(clinical(), a->number, employee());
    } catch (const std::exception& e) {
        return warn(e);
    }
    // revokeAssessment reports the status again, because the entry may have been paid or revoked
    // since the search.
    switch (outcome) {
    case orvan::cash::RevokeOutcome::Paid: return tell(QStringLiteral("Entry is already Paid."));
    case orvan::cash::RevokeOutcome::AlreadyRevoked: return tell(QStringLiteral("Entry is already Revoked."));
    case orvan::cash::RevokeOutcome::Revoked: break;
    }
    // After a successful revoke the form closes; the list is not searched again.
    tell(QStringLiteral("Data is Successfully Revoked."));
    unload();
}

void frmListAssessment::mfgrdPatient_DblClick() {
    if (!chosen())
        return;
    // No is the default answer. Yes revokes the chosen entry; No closes the form without changing
    // anything.
    if (orvan::ui::msg(QStringLiteral("Are you sure to cancel the selected request?"), Buttons::YesNo, Icon::Question,
                       QStringLiteral("Message"), orvan::ui::Answer::No) == orvan::ui::Answer::Yes)
        cmdRevoke_Click();
    else
        unload();
}

void frmListAssessment::cmdPrint_Click() {
    const AssessmentListing* a = chosen();
    if (!a)
        return;
    // The listing is copied, so the slip and the report use one fixed set of values.
    const AssessmentListing row = *a;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The slip is written with gstrRevenueID, or with ZQ when that is empty. The wait cursor
        // is restored on both the failing and the succeeding path before any message shows.
        orvan::cash::writeReprintSlip(clinical(), row.number, employee(),
                                      modGlobals.gstrRevenueID.isEmpty() ? QStringLiteral("ZQ") : modGlobals.gstrRevenueID);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        return warn(e);
    }
    QApplication::restoreOverrideCursor();
    // The report runs only after the slip was written. Its parameters are company, address,
    // employee, assessment number, ID number, ZQ and the copy label.
    modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\ChargeSlipNew.rpt")), QStringLiteral("CLINICAL_AREA"),
                       {modGlobals.gstrCompany, modGlobals.gstrAddress1, employee(), row.number, row.idNum,
                        QStringLiteral("ZQ"), QStringLiteral("REPRINT COPY")},
                       QStringLiteral("Assessment Slip"));
}
