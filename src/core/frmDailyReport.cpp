/*
 * Collects the daily report's options and hands them to the caller through modGlobals variables.
 * Loading clears the answered flag, sets both dates to today and fills the exam list from a stored
 * procedure. The four report buttons check the period and write the dates, option, exam code and
 * per-exam flag; exit, Esc and the close box write "CANCEL" to gstrDateFrom instead. m_answered
 * keeps the close that follows a button from overwriting its answer.
 */
#include "frmDailyReport.h"

#include "RightsForms.h"
#include "Vb.h"
#include "modGlobals.h"
#include "platform/database/Connection.h"
#include "ui_frmDailyReport.h"

#include <QCheckBox>
#include <QComboBox>
#include "platform/widgets/DateBox.h"
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvan::core;

frmDailyReport::frmDailyReport(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmDailyReport>()) {
    m_ui->setupUi(this);
    Label1 = m_ui->Label1;
    dtpReportDate = m_ui->dtpReportDate;
    dtpEndDate = m_ui->dtpEndDate;
    chkOption = m_ui->chkOption;
    fraProcedure = m_ui->fraProcedure;
    cboProcedure = m_ui->cboProcedure;
    txtCode = m_ui->txtCode;
    cmdOptions = {m_ui->cmdOptions_0, m_ui->cmdOptions_1, m_ui->cmdOptions_2, m_ui->cmdOptions_3, m_ui->cmdOptions_4};
    // Each button passes its own index, so one handler serves all five.
    for (int i = 0; i < cmdOptions.size(); ++i)
        connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });

    connect(chkOption, &QCheckBox::clicked, this, &frmDailyReport::chkOption_Click);
    connect(cboProcedure, qOverload<int>(&QComboBox::activated), this, [this] { cboProcedure_Click(); });
}

frmDailyReport::~frmDailyReport() = default;

void frmDailyReport::formLoad()
{
    // Cleared on each load, so a reopened dialog closed without a button still answers "CANCEL".
    m_answered = false;
    const QDate today = QDate::currentDate();
    dtpReportDate->setDate(today);
    dtpEndDate->setDate(today);
    Show_OrvanExam();
}

void frmDailyReport::Show_OrvanExam()
{
    orvan::db::Recordset rs;
    try {
        // On failure the list is left as it is and loading goes on; each entry reads "ItemID  -
        // ItemName".
        rs = rightsforms::connection().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_ListofExamsSupply"));
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The exams could not be listed"), e);
        return;
    }
    for (int r = 0; r < rs.recordCount(); ++r)
        cboProcedure->addItem(rs.text(r, QStringLiteral("ItemID")) + QStringLiteral("  - ") +
                              rs.text(r, QStringLiteral("ItemName")));
}

void frmDailyReport::chkOption_Click()
{
    const bool perExam = chkOption->isChecked();
    fraProcedure->setVisible(perExam);
    // Written at once on the click, so the flag changes even if the dialog is later cancelled.
    modGlobals.gstrReportPerExam = perExam ? QStringLiteral("OK") : QStringLiteral("NO");
}

void frmDailyReport::cboProcedure_Click()
{
    // The entry's text up to its first " -": the item id and one blank.
    const QString entry = cboProcedure->currentText();
    // For "7  - Gauze" the match is at 2, so txtCode gets "7 "; an entry without " -" is copied
    // whole.
    const qsizetype cut = entry.indexOf(QLatin1String(" -"));
    txtCode->setText(cut < 0 ? entry : entry.left(cut));
}

void frmDailyReport::cmdOptions_Click(int index)
{
    // Indices 0 to 3 choose the report; any other index, the exit button, cancels.
    if (index >= 0 && index <= 3) {
        // A refused period leaves the dialog open with no variable written.
        if (!orvan::ui::DateBox::checkPeriod(dtpReportDate, dtpEndDate))
            return;
        modGlobals.gstrDateFrom = Vb::DateText(dtpReportDate->date());
        modGlobals.gstrDateTo = Vb::DateText(dtpEndDate->date());
        // The option is the button's index as text, "0" to "3".
        modGlobals.gstrReportOption = QString::number(index);
        modGlobals.gstrReportExamCode = txtCode->text();
        modGlobals.gstrReportPerExam = chkOption->isChecked() ? QStringLiteral("OK") : QStringLiteral("NO");
    } else {
        modGlobals.gstrDateFrom = QStringLiteral("CANCEL");
    }
    // Set before close so formQueryUnload leaves this answer in place.
    m_answered = true;
    close();
}

// Esc and the close box cancel like "E&xit", so no report runs on the
// values of an earlier dialog.
bool frmDailyReport::formQueryUnload()
{
    if (!m_answered) {
        modGlobals.gstrDateFrom = QStringLiteral("CANCEL");
        m_answered = true;
    }
    return true;
}

void frmDailyReport::keyPressEvent(QKeyEvent* e)
{
    // Esc goes through close, so formQueryUnload marks the dialog cancelled unless a button
    // already answered.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    Form::keyPressEvent(e);
}
