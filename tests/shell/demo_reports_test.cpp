// Reports of the catalogue printed from the demo after a day's work, read back
// from their PDF as a person reads them.
#include "../platform/reports/ReportProbes.h"
#include "ReportCatalogueFixture.h"
#include "cash/CashLink.h"
#include "cash/CashRequestSave.h"
#include "platform/database/Schema.h"
#include "shell/ReportCatalogue.h"
#include "support/ViewerPdf.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace orvan;

namespace {

class DemoReports : public test::ReportCatalogueTest {
protected:
    void loadDemo() {
        db::DemoOptions o;
        o.patients = 40;
        o.now = db().serverNow();
        db::Demo::load(db(), o);
        m_today = o.today();
    }
    // The report a menu command prints, as text: `answer` fills its dialog.
    QString printed(const QString& control, const std::function<void()>& answer = {}) {
        ui.clear();
        if (answer) answer();
        // ORVAN_REPORT_PDF_DIR keeps the printed reports for a person to look at.
        const QString keep = qEnvironmentVariable("ORVAN_REPORT_PDF_DIR");
        const QString pdf = QDir(keep.isEmpty() ? m_dir.path() : keep)
                                .filePath(QStringLiteral("%1-%2.pdf").arg(modGlobals.gstrClientName, control));
        QFile::remove(pdf);
        test::viewerToPdf(ui, pdf);
        shell::runReportCommand(control);
        EXPECT_TRUE(ui.modalForms().contains(QStringLiteral("frmReportViewer"))) << control.toStdString();
        return test::pdfText(pdf, false).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    }
    QDate m_today;
    QTemporaryDir m_dir;
};

// A walk-in is kept apart from the suite's patients; after the cash link
// turns her paid receipt into requests, the day's cash reports name her as
// they name anyone else.
TEST_P(DemoReports, AWalkInIsNamedOnTheCashReportsAfterHerCashLink) {
    loadDemo();
    const db::Recordset walkIn = db().query(QStringLiteral(
        "SELECT HospNum, LastName, FirstName FROM PATIENT_DATA.tbCashPatient ORDER BY DateRegistered, HospNum LIMIT 1"));
    ASSERT_EQ(walkIn.recordCount(), 1);
    const QString hosp = walkIn.text(0, QStringLiteral("HospNum"));
    const QString name = walkIn.text(0, QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                         walkIn.text(0, QStringLiteral("FirstName")).trimmed();
    QString receipt;
    for (const cash::CashLinkItem& i : cash::openCashItems(db()))
        if (i.hospNum == hosp) receipt = i.receipt;
    ASSERT_FALSE(receipt.isEmpty()) << "the demo's walk-in has a paid receipt waiting";
    cash::CashRequestEntry e;
    e.hospNum = hosp, e.opdNum = hosp, e.doctorId = QString(), e.orNumber = receipt, e.employee = QStringLiteral("0001");
    for (const cash::CashExamLine& l : cash::receiptExamLines(db(), receipt, QStringLiteral("ZQ"), {}))
        e.rows.push_back({l.dept, l.code, l.exam, l.quantity, l.amount});
    ASSERT_FALSE(e.rows.empty());
    cash::saveCashRequests(db(), e);

    grant(QStringLiteral("14"));
    struct Case { const char* site; const char* control; int group; };
    // The daily income of the cash patients (today at most sites, a period
    // at YAR) and the options dialog's transaction report of the cash group.
    for (const Case& c : {Case{"ZOKEL", "mnuCash", -1}, Case{"YAR", "mnuCash", -1}, Case{"ZOKEL", "cmdAuditReport", 2}}) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QLatin1String(c.control), QLatin1String(c.site)).toStdString());
        modGlobals.gstrClientName = QLatin1String(c.site);
        const QString text = printed(QLatin1String(c.control), [&] {
            answerDates(m_today, m_today);
            if (c.group >= 0) answerOptions(m_today, m_today, c.group);
        });
        EXPECT_TRUE(text.contains(receipt)) << text.toStdString();
        EXPECT_TRUE(text.contains(name)) << name.toStdString() << "\n" << text.toStdString();
    }
}

// The charges of today's demo that are no exams of the section: a medicine, a
// supply, equipment, oxygen and a doctor's fee, by code and by name.
struct OtherItem { QString code, name; bool fee; };
QVector<OtherItem> otherItems(db::Connection& c) {
    QVector<OtherItem> out;
    const db::Recordset rs = c.query(QStringLiteral(
        "SELECT DISTINCT m.ItemID, m.RevenueID, i.ItemName, o.OtherRevenue, d.LastName FROM CLINICAL_AREA.tbOrvanMaster m "
        "LEFT JOIN INVENTORY.tbInvMaster i ON i.ItemID = m.ItemID LEFT JOIN BUILD_FILE.tbCoOtherRevenue o ON o.OtherRevenueID = m.ItemID "
        "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = m.ItemID WHERE m.RevenueID <> 'ZQ' AND m.RequestStatus <> 'R' ORDER BY 1"));
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString dept = rs.text(i, QStringLiteral("RevenueID"));
        const QString name = dept == QLatin1String("MD")   ? rs.text(i, QStringLiteral("LastName"))
                             : dept == QLatin1String("PH") || dept == QLatin1String("CS") ? rs.text(i, QStringLiteral("ItemName"))
                                                                                          : rs.text(i, QStringLiteral("OtherRevenue"));
        out.push_back({rs.text(i, QStringLiteral("ItemID")).trimmed(), name.trimmed(), dept == QLatin1String("MD")});
    }
    return out;
}

// A report of the section's procedures counts its exams and nothing else the
// section charged; its total is the count of those requests.
TEST_P(DemoReports, AProceduresReportCountsTheSectionsExamsOnly) {
    loadDemo();
    const QVector<OtherItem> others = otherItems(db());
    ASSERT_GE(others.size(), 5) << "the demo charges a medicine, a supply, equipment, oxygen and a fee today";
    const int exams = db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster WHERE TransDate >= ? "
                                                 "AND TransDate < ? AND RequestStatus <> 'R' AND RevenueID = 'ZQ'"),
                                  {QDateTime(m_today.addDays(-30), QTime(0, 0)), QDateTime(m_today.addDays(1), QTime(0, 0))})
                          .toInt();
    ASSERT_GT(exams, 0);
    grant(QStringLiteral("16"));
    struct Case { const char* site; const char* control; };
    for (const Case& c : {Case{"RELVON", "mnuProcedureStat"}, Case{"ZOKEL", "mnuDoctorContribution"}, Case{"ZOKEL", "mnuCommission"},
                          Case{"JEB", "mnuProcedureCensus"}, Case{"JEB", "mnuABGExam"}}) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QLatin1String(c.control), QLatin1String(c.site)).toStdString());
        modGlobals.gstrClientName = QLatin1String(c.site);
        const QString text = printed(QLatin1String(c.control), [&] {
            answerDates(m_today.addDays(-30), m_today);
            ui.answer(ui::Answer::No);   // the export some rows offer
        });
        ASSERT_FALSE(text.trimmed().isEmpty());
        for (const OtherItem& o : others) {
            EXPECT_FALSE(text.contains(QStringLiteral(" %1 ").arg(o.code))) << o.code.toStdString() << "\n" << text.toStdString();
            // A doctor's own name heads the requests he made.
            const bool byDoctor = QLatin1String(c.control) == QLatin1String("mnuDoctorContribution") ||
                                  QLatin1String(c.control) == QLatin1String("mnuCommission");
            if (!(o.fee && byDoctor)) {
                EXPECT_FALSE(text.contains(o.name)) << o.name.toStdString();
            }
        }
        // The totals row, read in the order the PDF gives its text: In, Out,
        // Cash, Total, Amount, then the label.
        if (QLatin1String(c.control) == QLatin1String("mnuProcedureStat")) {
            const QRegularExpressionMatch total = QRegularExpression(QStringLiteral("(\\d+) (\\d+) (\\d+) (\\d+) [\\d,]+\\.\\d\\d TOTAL ")).match(text);
            ASSERT_TRUE(total.hasMatch()) << text.toStdString();
            EXPECT_EQ(total.captured(4).toInt(), exams);
        }
    }
}

// A report of everything the section charged names each item by its own
// name: the medicine, the supply, the equipment, the oxygen and the doctor
// of a fee, never by a bare code.
TEST_P(DemoReports, AReportOfEveryItemNamesEachByItsOwnName) {
    loadDemo();
    const QVector<OtherItem> others = otherItems(db());
    ASSERT_GE(others.size(), 5);
    grant(QStringLiteral("16"));
    struct Case { const char* site; const char* control; };
    // The detailed and summary income reports at JEB and the summary
    // elsewhere are opened relocated into the section's database.
    for (const Case& c : {Case{"ZOKEL", "menuIncomeReportDetailed"}, Case{"ZOKEL", "mnuMonthDiagnostic"},
                          Case{"JEB", "menuIncomeReportDetailed"}, Case{"ZOKEL", "menuIncomeReportSummary"},
                          Case{"JEB", "menuIncomeReportSummary"}}) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QLatin1String(c.control), QLatin1String(c.site)).toStdString());
        modGlobals.gstrClientName = QLatin1String(c.site);
        const QString text = printed(QLatin1String(c.control), [&] {
            answerDates(m_today, m_today);
            ui.answer(ui::Answer::No);   // the export the relocated ones offer
        });
        for (const OtherItem& o : others) {
            ASSERT_FALSE(o.name.isEmpty()) << o.code.toStdString();
            EXPECT_TRUE(text.contains(o.name)) << o.name.toStdString() << "\n" << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral(" %1 ").arg(o.code))) << o.code.toStdString();
        }
    }
    // The in-patients' and out-patients' income of the day: every charge of
    // the demo's admission and visit, named on one or the other.
    modGlobals.gstrClientName = QStringLiteral("JEB");
    const QString both = printed(QStringLiteral("mnuInPatient"), [&] { answerDates(m_today, m_today); }) +
                         printed(QStringLiteral("mnuOutPatient"), [&] { answerDates(m_today, m_today); });
    for (const OtherItem& o : others) {
        EXPECT_TRUE(both.contains(o.name)) << o.name.toStdString() << "\n" << both.toStdString();
        EXPECT_FALSE(both.contains(QStringLiteral(" %1 ").arg(o.code))) << o.code.toStdString();
    }
}

// The Cash Patient Summary names every patient it counts, a walk-in as
// anyone else: by the patient lists, or by the name the assessment was saved
// under when its number is on none.
TEST_P(DemoReports, TheCashPatientSummaryNamesEveryPatient) {
    loadDemo();
    const QDateTime from(m_today.addDays(-30), QTime(0, 0)), to(m_today.addDays(1), QTime(0, 0));
    const db::Recordset patients = db().query(QStringLiteral(
        "SELECT DISTINCT c.HospNum, p.LastName, p.FirstName, c.PatientName, w.HospNum AS WalkIn FROM BILLING.tbCashAssessment c "
        "LEFT JOIN PATIENT_DATA.vwPatientName p ON p.HospNum = c.HospNum "
        "LEFT JOIN PATIENT_DATA.tbCashPatient w ON w.HospNum = c.HospNum "
        "WHERE c.TransDate >= ? AND c.TransDate < ? AND c.Status <> 'R' AND c.RevenueID = 'ZQ'"),
        {from, to});
    int walkIns = 0, listed = 0;
    for (int i = 0; i < patients.recordCount(); ++i) {
        if (!patients.text(i, QStringLiteral("WalkIn")).isEmpty()) ++walkIns;
        if (!patients.text(i, QStringLiteral("LastName")).isEmpty()) ++listed;
    }
    ASSERT_GT(walkIns, 0) << "a registered walk-in paid for an exam";
    ASSERT_GT(listed, walkIns) << "and a patient of the suite";
    modGlobals.gstrClientName = QStringLiteral("PYRT");
    const QString text = printed(QStringLiteral("mnuCashSummary"), [&] { answerDates(m_today.addDays(-30), m_today); });
    for (int i = 0; i < patients.recordCount(); ++i) {
        const QString last = patients.text(i, QStringLiteral("LastName")).trimmed();
        const QString name = last.isEmpty() ? patients.text(i, QStringLiteral("PatientName")).simplified()
                                            : last + QStringLiteral(", ") + patients.text(i, QStringLiteral("FirstName")).trimmed();
        const QString hosp = patients.text(i, QStringLiteral("HospNum")).trimmed();
        EXPECT_TRUE(text.contains(hosp + QLatin1Char(' ') + name)) << hosp.toStdString() << " " << name.toStdString() << "\n"
                                                                   << text.toStdString();
    }
}

} // namespace

ORVAN_BOTH_BACKENDS(DemoReports);
