// The caption row of a list never takes the selection: on every flex-grid
// list of the program, filled as its opener fills it on the demonstration
// hospital, a click on a heading, Up on the first row and a letter typed on
// the list leave the current row a data row, so the list's command then acts
// on a row (a List of Assessment Entries whose Print Assessment did nothing
// after a click on "Name", a List of Cash Patients whose Choose Patient did
// nothing after Up).
#include "MainMenuFixture.h"
#include "cash/frmCashPatient.h"
#include "cash/frmListAssessment.h"
#include "cash/frmListCashComm.h"
#include "core/modGlobals.h"
#include "patients/frmNebulization.h"
#include "patients/frmPatientList.h"
#include "patients/frmRePrinting.h"
#include "patients/frmSearch.h"
#include "platform/database/Schema.h"
#include "platform/reports/CallLog.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Hollan.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormRegistry.h"
#include "results/ResultFormWidget.h"
#include "supplies/frmPendingReturnedItems.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <functional>
#include <memory>

namespace orvan::test {
namespace {

class CaptionRow : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        loadDemoWithSearches();
        reports::CallLog::clear();
    }
    void TearDown() override {
        // Choose Patient's listing keeps the item it was given for the next opening.
        frmCashPatient::kept() = {};
        modGlobals.gobjListDrugs.reset();
        modGlobals.gobjCodeSearch.reset();
        modGlobals.gobjDeptSearch.reset();
        modGlobals.gobjPatientSearch.reset();
        MainMenuTest::TearDown();
    }

    static void mouse(QWidget* on, const QPoint& at, QEvent::Type type) {
        const Qt::MouseButton button = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, on->mapToGlobal(at), Qt::LeftButton, button, Qt::NoModifier);
        QApplication::sendEvent(on, &e);
    }
    static void key(QWidget* on, int code, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, code, mods);
        QApplication::sendEvent(on, &e);
    }
    // Where the current cell is after a move; a fault when it is a caption.
    static QString faultAfter(const ui::FlexGrid& grid, const char* move) {
        if (grid.Row() >= grid.FixedRows())
            return {};
        return QStringLiteral("%1 left row %2 current").arg(QString::fromLatin1(move)).arg(grid.Row());
    }
    // The user's moves on a list with rows: the first row chosen, a click
    // on each heading, a double-click on the first, Up, Page Up and
    // Ctrl+Home on the first row.  The faults met, none when the current row
    // stayed the first data row throughout.
    static QStringList moves(ui::FlexGrid& grid) {
        QStringList faults;
        const int first = grid.FixedRows();
        const int col = grid.FixedCols() < grid.Cols() ? grid.FixedCols() : 0;
        grid.setFocus();
        grid.setCurrentCell(first, col);
        QApplication::processEvents();
        for (int c = 0; c < grid.Cols(); ++c) {
            if (grid.isColumnHidden(c) || grid.columnWidth(c) <= 1)
                continue;
            const QPoint at = grid.visualRect(grid.model()->index(0, c)).center();
            mouse(grid.viewport(), at, QEvent::MouseButtonPress);
            mouse(grid.viewport(), at, QEvent::MouseButtonRelease);
            if (QString f = faultAfter(grid, "a click on a heading"); !f.isEmpty()) {
                faults << f;
                grid.setCurrentCell(first, col);
            }
        }
        for (const auto& [code, mods, name] : {std::tuple{int(Qt::Key_Up), Qt::KeyboardModifiers(), "Up"},
                                               std::tuple{int(Qt::Key_PageUp), Qt::KeyboardModifiers(), "Page Up"},
                                               std::tuple{int(Qt::Key_Home), Qt::KeyboardModifiers(Qt::ControlModifier), "Ctrl+Home"}}) {
            grid.setCurrentCell(first, col);
            key(&grid, code, mods);
            if (QString f = faultAfter(grid, name); !f.isEmpty())
                faults << f;
        }
        // A letter typed on the list finds a row by its text: in each column,
        // the first letter of its heading (where the first row's value does
        // not begin with it, so whether the search goes on from that row or
        // from the next, it passes the caption row as it wraps round).
        for (int c = 0; c < grid.Cols(); ++c) {
            const QString heading = grid.model()->index(0, c).data(Qt::DisplayRole).toString().trimmed();
            if (grid.isColumnHidden(c) || grid.columnWidth(c) <= 1 || heading.isEmpty() || !heading.at(0).isLetter() ||
                grid.TextMatrix(first, c).trimmed().startsWith(heading.at(0), Qt::CaseInsensitive))
                continue;
            grid.keyboardSearch(QString());   // a new search, whatever was typed before
            grid.setCurrentCell(first, c);
            QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(heading.at(0)));
            QApplication::sendEvent(&grid, &typed);
            if (QString f = faultAfter(grid, "a letter typed"); !f.isEmpty()) {
                faults << f + QStringLiteral(" (\"%1\" in \"%2\")").arg(heading.at(0)).arg(heading);
                break;
            }
        }
        // Last, as the user leaves it for the command: a heading clicked,
        // then Up on the first row.
        grid.setCurrentCell(first, col);
        const QPoint heading = grid.visualRect(grid.model()->index(0, col)).center();
        mouse(grid.viewport(), heading, QEvent::MouseButtonPress);
        mouse(grid.viewport(), heading, QEvent::MouseButtonRelease);
        key(&grid, Qt::Key_Up);
        if (QString f = faultAfter(grid, "a heading clicked and Up"); !f.isEmpty())
            faults << f;
        return faults;
    }
};

TEST_P(CaptionRow, EveryListKeepsADataRowCurrentAndItsCommandActsOnIt) {
    // Nothing listed: entries of a password, a date, a setting, a report.
    const QSet<QString> listless = {
        QStringLiteral("frmDateEntry"), QStringLiteral("frmDeletePassword"), QStringLiteral("frmPassCode"),
        QStringLiteral("frmPassEntry"), QStringLiteral("frmTransaction_UserValidation"), QStringLiteral("frmStandBy"),
        QStringLiteral("frmshow"), QStringLiteral("frmExport"), QStringLiteral("frmDailyReport"),
        QStringLiteral("frmChargeslipsetting"), QStringLiteral("frmReportViewer"), QStringLiteral("frmViewReport"),
        QStringLiteral("frmMainMenu")};
    auto enter = [](QLineEdit* box, const QString& text) {
        box->setText(text);
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &k);
    };
    const QString charged = db().query(QStringLiteral("SELECT IdNum FROM CLINICAL_AREA.tbOrvanMaster ORDER BY IdNum"))
                                .text(0, QStringLiteral("IdNum"));
    const QString nebulized = db().query(QStringLiteral("SELECT IdNum FROM CLINICAL_AREA.tbOrvanNebulization ORDER BY IdNum"))
                                  .text(0, QStringLiteral("IdNum"));
    const QString returning = db().query(QStringLiteral("SELECT IDNum FROM INVENTORY.tbPharmaCommunication ORDER BY IDNum"))
                                  .text(0, QStringLiteral("IDNum"));
    // What a list's opener does before it shows and once it shows.
    struct Opener {
        std::function<void(QWidget&)> before = [](QWidget&) {};
        std::function<void(QWidget&)> after = [](QWidget&) {};
    };
    const QHash<QString, Opener> openers = {
        {QStringLiteral("frmPendingReturnedItems"),
         {[&](QWidget& w) { static_cast<frmPendingReturnedItems&>(w).setIdNum(returning); }}},
        {QStringLiteral("frmRePrinting"),
         {[](QWidget&) {}, [&](QWidget& w) { enter(static_cast<frmRePrinting&>(w).txtRequestEntry[0], charged); }}},
        {QStringLiteral("frmNebulization"),
         {[](QWidget&) {}, [&](QWidget& w) { enter(static_cast<frmNebulization&>(w).txtRequestEntry, nebulized); }}},
        {QStringLiteral("frmListAssessment"), {[](QWidget&) {}, [&](QWidget& w) {
             auto& list = static_cast<frmListAssessment&>(w);
             list.dtSDate->setDate(db().serverNow().date().addDays(-60));
             list.dtEDate->setDate(db().serverNow().date().addDays(1));
             enter(list.txtAssesNo, QString());
         }}},
        {QStringLiteral("frmSearch"), {[](QWidget& w) {
             auto& search = static_cast<frmSearch&>(w);
             search.SearchCaption = QStringLiteral("Revenue Codes");
             search.Query = QStringLiteral("SELECT EmployeeID, EmployeeID FROM CLINICAL_AREA.tbVEK_UserLogin "
                                           "WHERE EmployeeID LIKE ? || '%'");
         }}},
        {QStringLiteral("frmPatientList"), {[](QWidget& w) {
             auto& list = static_cast<frmPatientList&>(w);
             list.ListCaption = QStringLiteral("Regular Patients");
             list.PatientRecord = QStringLiteral("S");
             list.PatientQuery = QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients '#1','#2','#3'");
         }}},
    };
    // The lists' commands that act on the current row, each with what shows
    // it acted: a report shown, a message, a child window opened.
    struct Command {
        const char* button;
        std::function<QString()> acted;
    };
    const QHash<QString, QList<Command>> commands = {
        {QStringLiteral("frmListAssessment"),
         {{"cmdPrint", [] { return reports::CallLog::lastShow() ? reports::CallLog::lastShow()->caption : QString(); }},
          // Whichever the first row's status, the revoke tells its outcome.
          {"cmdRevoke", [this] {
               const QString t = ui.lastText();
               return t == QLatin1String("Data is Successfully Revoked.") || t.startsWith(QLatin1String("Entry is already "))
                          ? QStringLiteral("told")
                          : t;
           }}}},
        {QStringLiteral("frmListCashComm"), {{"cmdChoose", [this] { return ui.modalForms().join(QLatin1Char(',')); }}}},
    };
    const QHash<QString, QString> actedAs = {{QStringLiteral("frmListAssessment cmdPrint"), QStringLiteral("Assessment Slip")},
                                             {QStringLiteral("frmListAssessment cmdRevoke"), QStringLiteral("told")},
                                             {QStringLiteral("frmListCashComm cmdChoose"), QStringLiteral("frmCashPatient")}};

    QStringList faults, tried, empty;
    auto look = [&](const QString& name, QWidget& w) {
        for (ui::FlexGrid* grid : w.findChildren<ui::FlexGrid*>()) {
            if (!grid->isVisibleTo(&w) || grid->FixedRows() == 0)
                continue;
            const QString seen = name + QLatin1Char(' ') + grid->objectName();
            // A list its opener left empty is given a row of its own texts.
            if (grid->Rows() <= grid->FixedRows() && !grid->hasRowModel())
                grid->AddItem(QStringLiteral("X"));
            if (grid->Rows() <= grid->FixedRows()) {
                empty << seen;
                continue;
            }
            tried << seen;
            for (const QString& f : moves(*grid))
                faults << seen + QStringLiteral(": ") + f;
        }
    };
    for (const QString& name : ui::registeredForms()) {
        if (listless.contains(name))
            continue;
        std::unique_ptr<QWidget> w(ui::createForm(name));
        // A result form opens modally over a stored request; its grids are
        // entry grids, tried by the editing-key tests.
        if (qobject_cast<results::ResultForm*>(w.get()))
            continue;
        const Opener o = openers.value(name);
        try {
            o.before(*w);
            w->show();
            w->activateWindow();
            QApplication::processEvents();
            o.after(*w);
            look(name, *w);
        } catch (const std::exception& e) {
            ADD_FAILURE() << qPrintable(name) << " could not be shown: " << e.what();
        }
        for (const Command& c : commands.value(name)) {
            auto* button = w->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
            ASSERT_NE(button, nullptr) << qPrintable(name) << " " << c.button;
            ui.clear();
            reports::CallLog::clear();
            const QString key = name + QLatin1Char(' ') + QString::fromLatin1(c.button);
            button->click();
            EXPECT_EQ(c.acted().toStdString(), actedAs.value(key).toStdString()) << qPrintable(key);
            // The command may close its list: the next is tried on the list opened again.
            if (!w->isVisible()) {
                w.reset(ui::createForm(name));
                o.before(*w);
                w->show();
                QApplication::processEvents();
                o.after(*w);
                look(name, *w);
            }
        }
        w->close();
    }
    // The doctors' pick list, as the code search lists every doctor.
    {
        bool shown = false;
        ui.onModal(QStringLiteral("frmCodeSearchList"), [&](QDialog* d) {
            shown = true;
            look(QStringLiteral("frmCodeSearchList"), *d);
            d->close();
        });
        QString typed = QStringLiteral(" ");
        modGlobals.gobjCodeSearch->SearchMode = false;
        modGlobals.gobjCodeSearch->SearchListing(typed, Fennix::clsCodeSearch::Doctors);
        EXPECT_TRUE(shown);
    }
    for (const char* list : {"frmListAssessment mfgrdPatient", "frmListCashComm grdPatient", "frmCodeSearchList "})
        EXPECT_TRUE(tried.filter(QString::fromLatin1(list)).size() > 0) << list << " was tried with rows";
    EXPECT_GT(tried.size(), 20) << "the lists tried: " << tried.join(QLatin1String(", ")).toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // Lists the demo leaves empty and whose rows come from a model of their
    // own: nothing to choose there, so no caption either.
    RecordProperty("empty", empty.join(QLatin1String(", ")).toStdString());
}

ORVAN_BOTH_BACKENDS(CaptionRow);

} // namespace
} // namespace orvan::test
