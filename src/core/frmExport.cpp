/*
 * Lets the user pick a start and end date, then opens and shows the section's monthly report for
 * that period. formLoad sets both dates to the server's day. cmdOK_Click checks the period and
 * passes the two dates and the company to modMain::OpenReport. It then closes the dialog and, if
 * nothing failed, calls modMain::ShowReport. A failure from either stage is kept in one string and
 * reported once at the end, together with the report path.
 */
#include "core/frmExport.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/DbError.h"
#include "platform/reports/ReportError.h"
#include "platform/widgets/UiService.h"
#include "ui_frmExport.h"

#include <QAbstractButton>
#include <QApplication>
#include "platform/widgets/DateBox.h"
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace orvan;

frmExport::frmExport(QWidget* parent) : ui::Form(parent), m_ui(std::make_unique<Ui::frmExport>()) {
    m_ui->setupUi(this);
    // Only a title bar and close box; the dialog is then fixed at its designed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    lblBanner = m_ui->lblBanner;
    lblStart = m_ui->lblStart;
    dtStart = m_ui->dtStart;
    lblEnd = m_ui->lblEnd;
    dtEnd = m_ui->dtEnd;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;

    connect(cmdOK, &QPushButton::clicked, this, &frmExport::cmdOK_Click);
    // The cancel button has no action of its own; Esc or the close box end the dialog.
}

frmExport::~frmExport() = default;

void frmExport::formLoad() {
    // Both dates start at the server's day, the same day that cmdOK_Click later checks the end
    // date against.
    const QDate today = modMain::ServerToday();
    dtStart->setDate(today);
    dtEnd->setDate(today);
}

void frmExport::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // With a button focused, the keys below are dropped here and are not passed on to the base
    // form.
    if (qobject_cast<QAbstractButton*>(focusWidget())) return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter or Return moves to the next field instead of confirming the dialog.
        focusNextChild();
        return;
    }
    // A typed apostrophe is swallowed.
    if (e->text() == QLatin1String("'")) return;
    ui::Form::keyPressEvent(e);
}

void frmExport::cmdOK_Click() {
    if (!ui::DateBox::checkPeriod(dtStart, dtEnd))
        return;
    // An end date after the server's day is refused with the same text as an invalid period, even
    // when checkPeriod accepted it.
    if (dtEnd->date() > modMain::ServerToday()) {
        ui::msg(ui::DateBox::invalidPeriodMessage(), ui::Buttons::Ok, ui::Icon::None, ui::appTitle());
        return;
    }
    const QString path = modMain::ReportPath(QStringLiteral("\\reports\\OrvanMonthly.rpt"));
    // Parameter order is start, end, company; the dates are written month/day/four-digit year.
    const QVariantList values{dtStart->date().toString(QStringLiteral("MM/dd/yyyy")),
                              dtEnd->date().toString(QStringLiteral("MM/dd/yyyy")), modGlobals.gstrCompany};
    // The wait cursor is restored after the open attempt, whether it worked or not, because a
    // ReportError is caught and kept rather than left to escape.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    try {
        modMain::OpenReport(path, QStringLiteral("CLINICAL_AREA"), values);
    } catch (const reports::ReportError& e) {
        failure = e.message();
    }
    QApplication::restoreOverrideCursor();
    // The dialog closes in every case; ShowReport runs only when the open recorded no failure.
    close();
    if (failure.isEmpty()) {
        try {
            modMain::ShowReport(true, QStringLiteral("Orvan Monthly Report"), false);
        } catch (const reports::ReportError& e) {
            failure = e.message();
        } catch (const db::DbError& e) {
            failure = e.message();
        }
    }
    if (!failure.isEmpty())
        ui::msg(modMain::ReportFailureText(path, failure), ui::Buttons::Ok, ui::Icon::Critical);
}
