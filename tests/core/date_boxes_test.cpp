// The date dialogs keep a date as it was typed: a text that is no date is
// refused with a message, the dialog stays open on the box, and nothing runs
// on another date.
#include "ReportsFixture.h"
#include "core/frmDailyReport.h"
#include "core/frmDateEntry.h"
#include "core/frmExport.h"
#include "core/frmTrails.h"
#include "platform/widgets/DateBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

using namespace orvan;
using orvan::reports::CallLog;

namespace {

const QString kWrong = QStringLiteral("Please enter the dates as mm/dd/yyyy.");

// Types the digits over the box's text, one key at a time as the user does.
void typeDate(ui::DateBox* box, const QString& digits) {
    box->setFocus();
    box->selectAll();
    for (const QChar c : digits) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

struct Typed { const char* name; QString keys; QString shown; bool date; };
// 02/29/2026 is clamped and 13/45 rolled into other parts by Qt's own date
// edit; 02/29/2028 is a leap day and must not be refused.
const Typed kTyped[] = {
    {"no leap day in 2026", QStringLiteral("02292026"), QStringLiteral("02/29/2026"), false},
    {"month 13, day 45", QStringLiteral("13452026"), QStringLiteral("13/45/2026"), false},
    {"a plain date", QStringLiteral("03052024"), QStringLiteral("03/05/2024"), true},
    {"a leap day", QStringLiteral("02292028"), QStringLiteral("02/29/2028"), true},
};

class DateBoxes : public test::ReportsFixture {};

TEST_P(DateBoxes, DateEntryKeepsTheTypedDateOrRefusesIt) {
    for (const auto& c : kTyped) {
        SCOPED_TRACE(c.name);
        ui.clear();
        modGlobals.gstrDateTo.clear();
        frmDateEntry dlg;
        ui.onModal(QStringLiteral("frmDateEntry"), [&](QDialog* d) {
            auto* f = static_cast<frmDateEntry*>(d);
            typeDate(f->dtEnd, c.keys);
            EXPECT_EQ(f->dtEnd->text(), c.shown);
            f->cmdDate[0]->click();
            EXPECT_EQ(f->isVisible(), !c.date);
            if (!c.date) {
                EXPECT_EQ(f->focusWidget(), f->dtEnd);
                EXPECT_EQ(f->dtEnd->text(), c.shown) << "the typed text stays to be mended";
                f->cmdDate[1]->click();
            }
        });
        dlg.showModal();
        if (c.date) {
            EXPECT_TRUE(ui.messages().isEmpty());
            EXPECT_EQ(modGlobals.gstrDateTo, c.shown);
        } else {
            EXPECT_EQ(ui.texts(), QStringList{kWrong});
            EXPECT_EQ(modGlobals.gstrDateFrom, QStringLiteral("CANCEL"));
        }
    }
}

TEST_P(DateBoxes, PeriodDialogRunsOnlyOnTheTypedDates) {
    writeTemplate(QStringLiteral("OrvanMonthly.rpt"), QStringLiteral(R"(report "Monthly"
params From:date, To:date, Company
query
  SELECT 'x' AS X
end
column X "X" 5
)"));
    ui.onModal(QStringLiteral("frmReportViewer"), [](QDialog*) {});
    for (const auto& c : kTyped) {
        SCOPED_TRACE(c.name);
        ui.clear();
        CallLog::clear();
        frmExport dlg;
        ui.onModal(QStringLiteral("frmExport"), [&](QDialog* d) {
            auto* f = static_cast<frmExport*>(d);
            typeDate(f->dtStart, QStringLiteral("03012024"));
            typeDate(f->dtEnd, c.keys);
            f->cmdOK->click();
            if (!c.date) {
                EXPECT_EQ(f->focusWidget(), f->dtEnd);
            }
            if (f->isVisible())
                f->close();
        });
        dlg.showModal();
        if (!c.date) {
            EXPECT_EQ(ui.texts(), QStringList{kWrong});
            EXPECT_EQ(CallLog::lastOpen(), nullptr);
        } else if (QDate::fromString(c.shown, QStringLiteral("MM/dd/yyyy")) > db().serverNow().date()) {
            EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Invalid Report Period...")});
        } else {
            ASSERT_NE(CallLog::lastOpen(), nullptr);
            EXPECT_EQ(CallLog::lastOpen()->values[1], c.shown);
        }
    }
}

TEST_P(DateBoxes, DailyReportHandsOnOnlyTheTypedDates) {
    for (const auto& c : kTyped) {
        SCOPED_TRACE(c.name);
        ui.clear();
        modGlobals.gstrDateTo.clear();
        frmDailyReport f;
        bool openAfter = false;
        ui.onModal(QStringLiteral("frmDailyReport"), [&](QDialog*) {
            typeDate(f.dtpEndDate, c.keys);
            f.cmdOptions[3]->click();
            openAfter = f.isVisible();
            if (openAfter) {
                EXPECT_EQ(f.focusWidget(), f.dtpEndDate);
                f.cmdOptions[4]->click();
            }
        });
        f.showModal();
        EXPECT_EQ(openAfter, !c.date);
        EXPECT_EQ(ui.texts(), c.date ? QStringList{} : QStringList{kWrong});
        EXPECT_EQ(modGlobals.gstrDateTo, c.date ? c.shown : QString());
    }
}

TEST_P(DateBoxes, TrailsListOnlyOnTheTypedDates) {
    for (const auto& c : kTyped) {
        SCOPED_TRACE(c.name);
        ui.clear();
        frmTrails f;
        f.load();
        typeDate(f.dptEnd, c.keys);
        f.cmdPrint->click();
        EXPECT_EQ(ui.texts(), c.date ? QStringList{} : QStringList{kWrong});
        EXPECT_EQ(f.ListView1->headerItem()->text(0) == QStringLiteral("Trans. Date #"), c.date)
            << "the list is read only on a date";
        if (!c.date) {
            EXPECT_EQ(f.focusWidget(), f.dptEnd);
        }
    }
}

} // namespace

ORVAN_BOTH_BACKENDS(DateBoxes);
