// The transaction-report options dialog: what it hands the Audit Report
// command through the module variables.
#include "RightsFixture.h"

#include "core/frmDailyReport.h"

#include <QCheckBox>
#include <QComboBox>
#include "platform/widgets/DateBox.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

class DailyReport : public RightsTest {
protected:
    // What an earlier dialog left.
    void earlier() {
        // These values differ from anything the dialog writes, so a test can see which variables
        // the dialog overwrote and which it left alone.
        modGlobals.gstrDateFrom = QStringLiteral("01/01/2024");
        modGlobals.gstrDateTo = QStringLiteral("01/31/2024");
        modGlobals.gstrReportOption = QStringLiteral("1");
        modGlobals.gstrReportExamCode = QStringLiteral("OLD ");
        modGlobals.gstrReportPerExam = QStringLiteral("OK");
    }
    static QString vars() {
        // The fixed order is From|To|Option|ExamCode|PerExam, so an expectation reads like
        // "03/01/2024|03/31/2024|2|ABG |OK".
        return QStringList{modGlobals.gstrDateFrom, modGlobals.gstrDateTo, modGlobals.gstrReportOption,
                           modGlobals.gstrReportExamCode, modGlobals.gstrReportPerExam}
            .join(u'|');
    }
    static int entryOf(const frmDailyReport& f, const QString& prefix) {
        // Returns the index of the first entry starting with the prefix, or −1. Passing −1 to
        // setCurrentIndex leaves nothing picked.
        for (int i = 0; i < f.cboProcedure->count(); ++i)
            if (f.cboProcedure->itemText(i).startsWith(prefix))
                return i;
        return -1;
    }
    // Shows the dialog and lets `act` work on it while it is open.
    void show(const std::function<void(frmDailyReport&)>& act) {
        frmDailyReport f;
        // The hook runs while showModal has the dialog open. It records whether act left the
        // dialog open, which m_openAfter holds once showModal returns.
        ui.onModal(QStringLiteral("frmDailyReport"), [&](QDialog*) {
            act(f);
            m_openAfter = f.isVisible();
        });
        f.showModal();
    }
    bool m_openAfter = false;
};

TEST_P(DailyReport, OpensAfreshWithTodayAndTheExamList)
{
    show([&](frmDailyReport& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Daily Transaction Report"));
        // Both date boxes open on today's date, whatever an earlier dialog left in the globals.
        EXPECT_EQ(f.dtpReportDate->date(), QDate::currentDate());
        EXPECT_EQ(f.dtpEndDate->date(), QDate::currentDate());
        EXPECT_EQ(f.dtpReportDate->displayFormat(), QStringLiteral("MM/dd/yyyy"));
        EXPECT_FALSE(f.chkOption->isChecked());
        EXPECT_FALSE(f.fraProcedure->isVisibleTo(&f));
        EXPECT_EQ(f.txtCode->text(), QString());
        EXPECT_EQ(f.cboProcedure->placeholderText(), QStringLiteral("List of Exams/Procedure"));
        EXPECT_GE(entryOf(f, QStringLiteral("ABG  - ARTERIAL BLOOD GAS")), 0);
        EXPECT_GE(entryOf(f, QStringLiteral("NEB  - NEBULIZATION")), 0);
        QStringList captions;
        // cmdOptions holds five buttons: indices 0–3 are the patient groups and 4 is Exit.
        for (auto* b : f.cmdOptions)
            captions << b->text();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("&IN Patients"), QStringLiteral("&OUT Patients"),
                                         QStringLiteral("&CASH Patients"), QStringLiteral("&ALL Patients"),
                                         QStringLiteral("E&xit")}));
    });
}

TEST_P(DailyReport, PatientGroupButtons)
{
    struct Case { const char* name; int button; bool perExam; QString pick; QString expected; };
    const Case cases[] = {
        {"in-patients", 0, false, QString(), QStringLiteral("03/01/2024|03/31/2024|0||NO")},
        {"out-patients", 1, false, QString(), QStringLiteral("03/01/2024|03/31/2024|1||NO")},
        {"cash, box unticked", 2, false, QString(), QStringLiteral("03/01/2024|03/31/2024|2||NO")},
        {"all patients", 3, false, QString(), QStringLiteral("03/01/2024|03/31/2024|3||NO")},
        {"one exam: its id and one blank", 2, true, QStringLiteral("ABG"), QStringLiteral("03/01/2024|03/31/2024|2|ABG |OK")},
        {"ticked, nothing picked", 3, true, QString(), QStringLiteral("03/01/2024|03/31/2024|3||OK")},
        {"picked, then unticked", 0, false, QStringLiteral("NEB"), QStringLiteral("03/01/2024|03/31/2024|0|NEB |NO")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        earlier();
        show([&](frmDailyReport& f) {
            f.dtpReportDate->setDate(QDate(2024, 3, 1));
            f.dtpEndDate->setDate(QDate(2024, 3, 31));
            if (!c.pick.isEmpty()) {
                f.chkOption->click();
                f.cboProcedure->setCurrentIndex(entryOf(f, c.pick));
                // The click handler is invoked by hand after setting the index, as a user's pick
                // would.
                f.cboProcedure_Click();
                if (!c.perExam)
                    f.chkOption->click();
            } else if (c.perExam) {
                f.chkOption->click();
            }
            f.cmdOptions[c.button]->click();
        });
        // Each group button closes the dialog after writing the variables.
        EXPECT_FALSE(m_openAfter);
        EXPECT_EQ(vars(), c.expected);
    }
}

TEST_P(DailyReport, TheBoxShowsTheListAndSetsTheFlagAtOnce)
{
    show([&](frmDailyReport& f) {
        f.chkOption->click();
        EXPECT_TRUE(f.fraProcedure->isVisibleTo(&f));
        // Ticking writes gstrReportPerExam at once, before any group button is pressed.
        EXPECT_EQ(modGlobals.gstrReportPerExam, QStringLiteral("OK"));
        f.chkOption->click();
        EXPECT_FALSE(f.fraProcedure->isVisibleTo(&f));
        EXPECT_EQ(modGlobals.gstrReportPerExam, QStringLiteral("NO"));
    });
}

// A start after the end is refused, as the monthly report's period is, and
// the dialog stays for the dates to be mended: no report runs on it.
TEST_P(DailyReport, StartAfterEndIsRefused)
{
    show([&](frmDailyReport& f) {
        f.dtpReportDate->setDate(QDate(2024, 4, 2));
        f.dtpEndDate->setDate(QDate(2024, 4, 1));
        f.cmdOptions[3]->click();
        // The dialog stays open after the refusal, and only Exit then closes it, writing "CANCEL"
        // as the start date.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Invalid Report Period...")});
        f.cmdOptions[4]->click();
    });
    EXPECT_EQ(modGlobals.gstrDateFrom, QStringLiteral("CANCEL"));
}

TEST_P(DailyReport, ExitEscAndCloseBoxCancel)
{
    struct Case { const char* name; std::function<void(frmDailyReport&)> act; };
    const Case cases[] = {
        {"Exit", [](frmDailyReport& f) { f.cmdOptions[4]->click(); }},
        {"Esc", [](frmDailyReport& f) { type(&f, Qt::Key_Escape); }},
        {"close box", [](frmDailyReport& f) { f.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        earlier();
        show([&](frmDailyReport& f) {
            f.chkOption->click();
            // The flag is set again after the tick so that PerExam is "OK" whichever way the click
            // left it. The cancel then hands on neither the tick nor the edited start date.
            modGlobals.gstrReportPerExam = QStringLiteral("OK");
            f.dtpReportDate->setDate(QDate(2024, 5, 1));
            c.act(f);
        });
        EXPECT_FALSE(m_openAfter);
        // Every way of closing writes "CANCEL" into gstrDateFrom and leaves the other four
        // variables as earlier() set them.
        EXPECT_EQ(vars(), QStringLiteral("CANCEL|01/31/2024|1|OLD |OK")) << "only the start date changes";
    }
}

TEST_P(DailyReport, AnEmptyExamListLeavesTheBoxEmpty)
{
    // With both tbCoVekExam and tbCoOtherRevenue emptied, the exam list is empty. A ticked box
    // with nothing picked then hands on an empty code with the "OK" flag.
    db().execute(QStringLiteral("DELETE FROM BUILD_FILE.tbCoVekExam"));
    db().execute(QStringLiteral("DELETE FROM BUILD_FILE.tbCoOtherRevenue"));
    show([&](frmDailyReport& f) {
        EXPECT_EQ(f.cboProcedure->count(), 0);
        f.chkOption->click();
        f.cmdOptions[0]->click();
    });
    EXPECT_EQ(modGlobals.gstrReportExamCode, QString());
    EXPECT_EQ(modGlobals.gstrReportPerExam, QStringLiteral("OK"));
}

ORVAN_BOTH_BACKENDS(DailyReport);

} // namespace
} // namespace orvan::test
