#include "frmDailyReport.h"

#include "RightsForms.h"
#include "Vb.h"
#include "modGlobals.h"
#include "platform/database/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvan::core;

frmDailyReport::frmDailyReport(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDailyReport"));
    setWindowTitle(QStringLiteral("Daily Transaction Report"));
    setTwipsSize(8220, 4200);

    Label1 = new QLabel(QStringLiteral("Report Options"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont hf = Label1->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 3);
    Label1->setFont(hf);
    place(Label1, 240, 120, 6120, 360);

    auto* lblStart = new QLabel(QStringLiteral("Start Date:"), this);
    place(lblStart, 240, 660, 1200, 300);
    dtpReportDate = new QDateEdit(this);
    dtpReportDate->setObjectName(QStringLiteral("dtpReportDate"));
    dtpReportDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpReportDate->setCalendarPopup(true);
    place(dtpReportDate, 1440, 630, 1800, 330);
    auto* lblEnd = new QLabel(QStringLiteral("End Date:"), this);
    place(lblEnd, 3360, 660, 1100, 300);
    dtpEndDate = new QDateEdit(this);
    dtpEndDate->setObjectName(QStringLiteral("dtpEndDate"));
    dtpEndDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpEndDate->setCalendarPopup(true);
    place(dtpEndDate, 4500, 630, 1800, 330);

    chkOption = new QCheckBox(QStringLiteral("per Exam/Procedure"), this);
    chkOption->setObjectName(QStringLiteral("chkOption"));
    place(chkOption, 240, 1140, 3000, 300);
    fraProcedure = new QGroupBox(this);
    fraProcedure->setObjectName(QStringLiteral("fraProcedure"));
    place(fraProcedure, 240, 1500, 6120, 720);
    cboProcedure = new QComboBox(fraProcedure);
    cboProcedure->setObjectName(QStringLiteral("cboProcedure"));
    cboProcedure->setPlaceholderText(QStringLiteral("List of Exams/Procedure"));
    place(cboProcedure, 120, 240, 5880, 330);
    fraProcedure->hide();
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    place(txtCode, -3000, -3000, 1200, 330);

    const char* captions[] = {"&IN Patients", "&OUT Patients", "&CASH Patients", "&ALL Patients", "E&xit"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        b->setAutoDefault(false);
        // Wide enough for "&CASH Patients" at the program's font.
        place(b, 240 + i * 1560, 2460, 1500, 480);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
        cmdOptions << b;
    }

    connect(chkOption, &QCheckBox::clicked, this, &frmDailyReport::chkOption_Click);
    connect(cboProcedure, qOverload<int>(&QComboBox::activated), this, [this] { cboProcedure_Click(); });
}

void frmDailyReport::formLoad()
{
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
    modGlobals.gstrReportPerExam = perExam ? QStringLiteral("OK") : QStringLiteral("NO");
}

void frmDailyReport::cboProcedure_Click()
{
    // The entry's text up to its first " -": the item id and one blank.
    const QString entry = cboProcedure->currentText();
    const qsizetype cut = entry.indexOf(QLatin1String(" -"));
    txtCode->setText(cut < 0 ? entry : entry.left(cut));
}

void frmDailyReport::cmdOptions_Click(int index)
{
    if (index >= 0 && index <= 3) {
        modGlobals.gstrDateFrom = Vb::DateText(dtpReportDate->date());
        modGlobals.gstrDateTo = Vb::DateText(dtpEndDate->date());
        modGlobals.gstrReportOption = QString::number(index);
        modGlobals.gstrReportExamCode = txtCode->text();
        modGlobals.gstrReportPerExam = chkOption->isChecked() ? QStringLiteral("OK") : QStringLiteral("NO");
    } else {
        modGlobals.gstrDateFrom = QStringLiteral("CANCEL");
    }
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
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    Form::keyPressEvent(e);
}
