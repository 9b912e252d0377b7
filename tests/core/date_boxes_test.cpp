// The date dialogs keep a date as it was typed: a text that is no date is
// refused with a message, the dialog stays open on the box, and nothing runs
// on another date.
#include "ReportsFixture.h"
#include "core/frmDailyReport.h"
#include "core/frmDateEntry.h"
#include "core/frmExport.h"
#include "core/frmOrvanUserLogs.h"
#include "core/frmTrails.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/FlexGrid.h"
#include "support/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTreeWidget>

#include <functional>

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
            typeDate(f->dtStart, QStringLiteral("03012024"));
            const QString before = f->dtEnd->text();
            typeDate(f->dtEnd, c.keys);
            EXPECT_EQ(f->dtEnd->text(), c.shown);
            f->cmdDate[0]->click();
            EXPECT_EQ(f->isVisible(), !c.date);
            if (!c.date) {
                EXPECT_EQ(f->focusWidget(), f->dtEnd);
                EXPECT_EQ(f->dtEnd->text(), before) << "the box goes back to its date before the typing";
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
            typeDate(f.dtpReportDate, QStringLiteral("03012024"));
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
        typeDate(f.dptStart, QStringLiteral("03012024"));
        typeDate(f.dptEnd, c.keys);
        // The headings stand from the start: blanked, they tell whether the
        // search ran.
        f.ListView1->setHeaderLabels({QString()});
        f.cmdPrint->click();
        EXPECT_EQ(ui.texts(), c.date ? QStringList{} : QStringList{kWrong});
        EXPECT_EQ(f.ListView1->headerItem()->text(0) == QStringLiteral("Trans. Date #"), c.date)
            << "the list is read only on a date";
        if (!c.date) {
            EXPECT_EQ(f.focusWidget(), f.dptEnd);
        }
    }
}

// --- what the user types is what runs -----------------------------------------

// Digits typed where the keys go, as the keyboard sends them.
void typeAtFocusKeys(const QString& digits) {
    for (const QChar c : digits) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
}

// A click in the middle of a box, as the window system delivers it.
void clickMiddle(QWidget* box) {
    QWidget* top = box->window();
    const QPoint at = box->mapTo(top, box->rect().center());
    test::mouseOnWindow(top, at, QEvent::MouseButtonPress);
    test::mouseOnWindow(top, at, QEvent::MouseButtonRelease);
    QApplication::processEvents();
}

// The box entered by Tab from the control before it (by Shift+Tab from the
// one after it when a grid, whose Tab moves among its cells, is before it).
void tabInto(QWidget* box) {
    const auto stop = [](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled(); };
    QWidget* before = box->previousInFocusChain();
    while (!stop(before))
        before = before->previousInFocusChain();
    if (!qobject_cast<QAbstractItemView*>(before)) {
        before->setFocus();
        test::pressKeyOn(before, Qt::Key_Tab);
    } else {
        QWidget* after = box->nextInFocusChain();
        while (!stop(after) || box->isAncestorOf(after))
            after = after->nextInFocusChain();
        after->setFocus();
        test::pressKeyOn(after, Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// A period dialog as its user meets it: open, its boxes and its command
// handed to `use`, then the period it ran for ("MM/dd/yyyy-MM/dd/yyyy"), or
// "" when nothing ran.
using Use = std::function<void(ui::DateBox* start, ui::DateBox* end, const std::function<void()>& ok)>;
struct PeriodDialog {
    const char* name;
    std::function<QString(const Use&)> run;
};

QString period(const QDate& from, const QDate& to) {
    return from.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('-') + to.toString(QStringLiteral("MM/dd/yyyy"));
}

// Every period dialog, and every way of typing a date into its boxes: the
// box's text all selected as it is entered (a click in its middle, Tab, a
// click after a refusal that left the focus in it), a year outside
// 1900-2099, a day the month has not or a date short of digits refused with
// the date sentence and the box back to its date before the typing, a reversed period refused with "Invalid Report
// Period...".  Each case checks the period that ran, or that none did.
TEST_P(DateBoxes, EveryPeriodDialogRunsOnTheDatesAsTyped) {
    writeTemplate(QStringLiteral("OrvanMonthly.rpt"), QStringLiteral(R"(report "Monthly"
params From:date, To:date, Company
query
  SELECT 'x' AS X
end
column X "X" 5
)"));
    ui.onModal(QStringLiteral("frmReportViewer"), [](QDialog*) {});
    const auto shown = [](QWidget* w) {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    };
    const PeriodDialog dialogs[] = {
        {"Date Entry", [&](const Use& use) {
             modGlobals.gstrDateFrom.clear();
             modGlobals.gstrDateTo.clear();
             frmDateEntry dlg;
             ui.onModal(QStringLiteral("frmDateEntry"), [&](QDialog* d) {
                 auto* f = static_cast<frmDateEntry*>(d);
                 shown(f);
                 use(f->dtStart, f->dtEnd, [f] { f->cmdDate[0]->click(); });
                 if (f->isVisible())
                     f->cmdDate[1]->click();
             });
             dlg.showModal();
             return modGlobals.gstrDateFrom == QLatin1String("CANCEL")
                        ? QString()
                        : modGlobals.gstrDateFrom + QLatin1Char('-') + modGlobals.gstrDateTo;
         }},
        {"Daily Transaction Report options", [&](const Use& use) {
             modGlobals.gstrDateFrom.clear();
             modGlobals.gstrDateTo.clear();
             frmDailyReport f;
             ui.onModal(QStringLiteral("frmDailyReport"), [&](QDialog*) {
                 shown(&f);
                 use(f.dtpReportDate, f.dtpEndDate, [&f] { f.cmdOptions[3]->click(); });
                 if (f.isVisible())
                     f.cmdOptions[4]->click();
             });
             f.showModal();
             return modGlobals.gstrDateFrom == QLatin1String("CANCEL")
                        ? QString()
                        : modGlobals.gstrDateFrom + QLatin1Char('-') + modGlobals.gstrDateTo;
         }},
        {"monthly report period", [&](const Use& use) {
             CallLog::clear();
             frmExport dlg;
             ui.onModal(QStringLiteral("frmExport"), [&](QDialog* d) {
                 auto* f = static_cast<frmExport*>(d);
                 shown(f);
                 use(f->dtStart, f->dtEnd, [f] { f->cmdOK->click(); });
                 if (f->isVisible())
                     f->close();
             });
             dlg.showModal();
             const auto* open = CallLog::lastOpen();
             return open ? open->values[0].toString() + QLatin1Char('-') + open->values[1].toString() : QString();
         }},
        // The viewers read their lists on the boxes' dates, once they stand.
        {"action trail", [&](const Use& use) {
             frmTrails f;
             f.load();
             shown(&f);
             QString ran;
             use(f.dptStart, f.dptEnd, [&] {
                 f.ListView1->setHeaderLabels({QString()});
                 f.cmdPrint->click();
                 if (f.ListView1->headerItem()->text(0) == QStringLiteral("Trans. Date #"))
                     ran = period(f.dptStart->date(), f.dptEnd->date());
             });
             return ran;
         }},
        {"user logs", [&](const Use& use) {
             frmOrvanUserLogs f;
             f.load();
             shown(&f);
             QString ran;
             use(f.txtStartDate, f.txtEndDate, [&] {
                 const int asked = int(ui.texts().size());
                 f.cmdDate->click();
                 if (ui.texts().size() == asked)
                     ran = period(f.txtStartDate->date(), f.txtEndDate->date());
             });
             return ran;
         }},
    };
    const QString wrong = ui::wrongDateMessage();
    const QString reversed = QStringLiteral("Invalid Report Period...");
    struct Case {
        const char* name;
        // Types into the boxes and presses the command; the texts the boxes
        // show after it.
        std::function<QString(ui::DateBox*, ui::DateBox*, const std::function<void()>&)> act;
        QString boxes;
        QStringList told;
        QString ran;
    };
    const QString before = QDate(2026, 12, 1).toString(QStringLiteral("MM/dd/yyyy"));
    const auto texts = [](ui::DateBox* a, ui::DateBox* b) { return a->text() + QLatin1Char(' ') + b->text(); };
    const Case cases[] = {
        {"a click in the middle, then the date", [&](ui::DateBox* a, ui::DateBox* b, const std::function<void()>& ok) {
             clickMiddle(a);
             typeAtFocusKeys(QStringLiteral("03151990"));
             clickMiddle(b);
             typeAtFocusKeys(QStringLiteral("02282026"));
             ok();
             return texts(a, b);
         }, QStringLiteral("03/15/1990 02/28/2026"), {}, QStringLiteral("03/15/1990-02/28/2026")},
        {"Tab, then the date", [&](ui::DateBox* a, ui::DateBox* b, const std::function<void()>& ok) {
             tabInto(a);
             typeAtFocusKeys(QStringLiteral("11012025"));
             tabInto(b);
             typeAtFocusKeys(QStringLiteral("11302025"));
             ok();
             return texts(a, b);
         }, QStringLiteral("11/01/2025 11/30/2025"), {}, QStringLiteral("11/01/2025-11/30/2025")},
        {"a year before 1900", [&](ui::DateBox* a, ui::DateBox* b, const std::function<void()>& ok) {
             clickMiddle(a);
             typeAtFocusKeys(QStringLiteral("11011012"));
             ok();
             EXPECT_EQ(QApplication::focusWidget(), a);
             return texts(a, b);
         }, before + QLatin1Char(' ') + before, {wrong}, QString()},
        {"a year after 2099", [&](ui::DateBox* a, ui::DateBox* b, const std::function<void()>& ok) {
             clickMiddle(b);
             typeAtFocusKeys(QStringLiteral("01012100"));
             ok();
             EXPECT_EQ(QApplication::focusWidget(), b);
             return texts(a, b);
         }, before + QLatin1Char(' ') + before, {wrong}, QString()},
        // A day the month has not goes back like a year not taken: told
        // once, the box back at its date before the typing.
        {"February 30th", [&](ui::DateBox* a, ui::DateBox* b, const std::function<void()>& ok) {
             clickMiddle(b);
             typeAtFocusKeys(QStringLiteral("02302026"));
             ok();
             EXPECT_EQ(QApplication::focusWidget(), b);
             return texts(a, b);
         }, before + QLatin1Char(' ') + before, {wrong}, QString()},
        {"digits missing", [&](ui::DateBox* a, ui::DateBox* b, const std::function<void()>& ok) {
             clickMiddle(a);
             typeAtFocusKeys(QStringLiteral("1130"));
             ok();
             EXPECT_EQ(QApplication::focusWidget(), a);
             return texts(a, b);
         }, before + QLatin1Char(' ') + before, {wrong}, QString()},
        // The refusal leaves the focus in the box: the next click selects
        // its text again, and the date typed then replaces it.
        {"a click after a refusal, then the date", [&](ui::DateBox* a, ui::DateBox* b, const std::function<void()>& ok) {
             clickMiddle(a);
             typeAtFocusKeys(QStringLiteral("02302026"));
             ok();
             clickMiddle(a);
             typeAtFocusKeys(QStringLiteral("11012025"));
             ok();
             return texts(a, b);
         }, QStringLiteral("11/01/2025 ") + before, {wrong}, QStringLiteral("11/01/2025-") + before},
        {"a reversed period", [&](ui::DateBox* a, ui::DateBox* b, const std::function<void()>& ok) {
             clickMiddle(a);
             typeAtFocusKeys(QStringLiteral("11302025"));
             clickMiddle(b);
             typeAtFocusKeys(QStringLiteral("11012025"));
             ok();
             EXPECT_EQ(QApplication::focusWidget(), a);
             return texts(a, b);
         }, QStringLiteral("11/30/2025 11/01/2025"), {reversed}, QString()},
    };
    for (const PeriodDialog& d : dialogs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ", " + c.name);
            ui.clear();
            QString boxes;
            const QString ran = d.run([&](ui::DateBox* a, ui::DateBox* b, const std::function<void()>& ok) {
                a->setDate(QDate(2026, 12, 1));
                b->setDate(QDate(2026, 12, 1));
                boxes = c.act(a, b, ok);
            });
            EXPECT_EQ(boxes, c.boxes);
            EXPECT_EQ(ui.texts(), c.told);
            EXPECT_EQ(ran, c.ran);
        }
    }
}

} // namespace

ORVAN_BOTH_BACKENDS(DateBoxes);
