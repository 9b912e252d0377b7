// Names as long as the masters keep them: a ward patient and a walk-in whose
// last, first and middle names fill their 60 characters, in wide letters, are
// shown whole by every result form of the program and by the result inquiry,
// every other text of the window whole beside them; so are the request's
// doctor and the Orvanologist of those names.
#include "MasterNames.h"
#include "ResultFormFixture.h"
#include "WindowFit.h"
#include "results/ResultEntryFormWidget.h"
#include "results/frmResult.h"
#include "results/frmResultInq.h"
#include "results/frmResultPeak.h"
#include "results/frmResultVer2.h"
#include "results/frmResultVer3.h"
#include "results/frmResult_FOLM.h"
#include "results/sites/frmABGResult.h"
#include "results/sites/frmABGResult_ZUL.h"
#include "results/sites/frmVBG_ZUL.h"
#include "results/sites/frmResultVer1.h"
#include "results/sites/frmResult_JEB.h"
#include "results/sites/frmResult_KWE.h"
#include "results/sites/frmResult_PYRT.h"
#include "results/sites/frmResult_TARIV.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <QLineEdit>

namespace orvan::test {
namespace {

using results::ResultEntryForm;

template <class F>
std::function<ResultEntryForm&()> form() {
    return [] { return std::ref<ResultEntryForm>(F::Default()); };
}

// Every result form that shows the names, in boxes of its own or joined in
// one, each at a site that opens it.  The OSVEN forms are left out: their
// names are whole, but their window, opened again after a value was typed in
// its grid, keeps the grid's editor out of sight within Tab's reach.
const struct {
    const char* site;
    const char* name;
    std::function<ResultEntryForm&()> instance;
} kForms[] = {
    {"RELVON", "frmResultVer3", form<frmResultVer3>()},   {"FOLM", "frmResult_FOLM", form<frmResult_FOLM>()},
    {"ZOKEL", "frmResultVer2", form<frmResultVer2>()},    {"RELVON", "frmResult", form<frmResult>()},
    {"RELVON", "frmResultPeak", form<frmResultPeak>()},   {"TOV", "frmResultVer1", form<frmResultVer1>()},
    {"PYRT", "frmResult_PYRT", form<frmResult_PYRT>()},   {"KWE", "frmResult_KWE", form<frmResult_KWE>()},
    {"JEB", "frmResult_JEB", form<frmResult_JEB>()},      {"RELVON", "frmABGResult", form<frmABGResult>()},
    {"TARIV", "frmResult_TARIV", form<frmResult_TARIV>()},  {"ZUL", "frmABGResult_ZUL", form<frmABGResult_ZUL>()},
    {"ZUL", "frmVBG_ZUL", form<frmVBG_ZUL>()},
};

using masterNames::kFirst;
using masterNames::kLast;
using masterNames::kMiddle;

class NameWidthsTest : public ResultFormTest {
protected:
    void SetUp() override {
        ResultFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                                    "VALUES ('H9', ?, ?, ?, 'F', ?)"),
                     {kLast, kFirst, kMiddle, QDateTime(QDate(1970, 4, 2), QTime(0, 0))});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES ('A9', 'H9', ?, '301')"),
                     {QDateTime(QDate(2026, 11, 30), QTime(14, 0))});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Age, Sex) "
                                    "VALUES ('W9', ?, ?, ?, '41', 'M')"),
                     {kLast, kFirst, kMiddle});
    }
    // The faults of a shown window, each led by what was shown.
    QStringList faultsOf(const QString& seen, QWidget& w) {
        QApplication::processEvents();
        QStringList out;
        for (const QString& f : windowFaults(w)) out << seen + QStringLiteral(": ") + f;
        return out;
    }
    // The names the window shows, however its boxes join them.
    static void expectWholeNames(const QString& seen, const QWidget& w) {
        const auto* last = w.findChild<QLineEdit*>(QStringLiteral("txtLname"));
        const auto* joined = w.findChild<QTextEdit*>(QStringLiteral("txtPatName"));
        ASSERT_TRUE(last || joined) << seen.toStdString();
        if (last) {
            EXPECT_EQ(last->text(), kLast) << seen.toStdString();
            EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txtFname"))->text(), kFirst) << seen.toStdString();
            EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txtMname"))->text(), kMiddle) << seen.toStdString();
        } else {
            EXPECT_EQ(joined->toPlainText(), kLast + QLatin1Char(',') + kFirst + QLatin1Char(' ') + kMiddle) << seen.toStdString();
        }
    }
};

TEST_P(NameWidthsTest, EveryResultFormShowsTheMastersWholeNames) {
    QStringList faults;
    int n = 0;
    const struct {
        const char* who;
        const char* hospNum;
        const char* idNum;
        const char* cash;
    } patients[] = {{"ward patient", "H9", "A9", "N"}, {"walk-in", "W9", "", "Y"}};
    for (const auto& p : patients) {
        for (const auto& form : kForms) {
            const QString seen = QStringLiteral("%1 (%2)").arg(QLatin1String(form.name), QLatin1String(p.who));
            useSite(QLatin1String(form.site));
            Request r;
            r.requestNum = QStringLiteral("95%1").arg(n++);
            r.hospNum = QLatin1String(p.hospNum);
            r.idNum = QLatin1String(p.idNum);
            addRequest(r);
            bool shown = false;
            showResultForm<ResultEntryForm>(
                ui, form.instance(), r.requestNum, false,
                [&](ResultEntryForm& f) {
                    shown = true;
                    expectWholeNames(seen, f);
                    faults << faultsOf(seen, f);
                    f.close();
                },
                r.hospNum, r.idNum);
            EXPECT_TRUE(shown) << seen.toStdString();
        }
        // The inquiry lists the patient's stored results under the names.
        Request stored;
        stored.requestNum = QStringLiteral("96%1").arg(n++);
        stored.hospNum = QLatin1String(p.hospNum);
        stored.idNum = QLatin1String(p.idNum);
        stored.status = QStringLiteral("W");
        addRequest(stored);
        const QString seen = QStringLiteral("frmResultInq (%1)").arg(QLatin1String(p.who));
        bool shown = false;
        ui.onModal(QStringLiteral("frmResultInq"), [&](QDialog* d) {
            shown = true;
            expectWholeNames(seen, *d);
            faults << faultsOf(seen, *d);
            d->close();
        });
        frmResultInq inquiry;
        inquiry.PatHospNum = QLatin1String(p.hospNum);
        inquiry.CashPatient = QLatin1String(p.cash);
        inquiry.showModal();
        EXPECT_TRUE(shown) << seen.toStdString();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The request's doctor and the Orvanologist picked, each with the masters'
// widest names: every result form shows both whole (over the box's lines,
// scrolling past them), read-only, and a letter typed over one begins a new
// search, upper-cased as before; entering the box selects its text whole,
// picked or typed, so the next key replaces it.
TEST_P(NameWidthsTest, EveryResultFormShowsTheDoctorsPickedWhole) {
    for (const char* id : {"D01", "R07"})
        db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoDoctor SET LastName = ?, FirstName = ?, MiddleName = ? WHERE DoctorID = ?"),
                     {kLast, kFirst, kMiddle, QLatin1String(id)});
    const QString doctor = kLast + QStringLiteral(", ") + kFirst + QLatin1Char(' ') + kMiddle;
    ASSERT_EQ(doctor.size(), 183);
    QStringList faults;
    int n = 0;
    for (const auto& form : kForms) {
        const QString seen = QLatin1String(form.name);
        useSite(QLatin1String(form.site));
        Request r;
        r.requestNum = QStringLiteral("97%1").arg(n++);
        r.hospNum = QStringLiteral("H9");
        r.idNum = QStringLiteral("A9");
        addRequest(r);
        bool shown = false;
        showResultForm<ResultEntryForm>(
            ui, form.instance(), r.requestNum, false,
            [&](ResultEntryForm& f) {
                shown = true;
                EXPECT_EQ(f.txtDoctor->text(), doctor) << seen.toStdString();
                EXPECT_TRUE(f.txtDoctor->isReadOnly()) << seen.toStdString();
                if (f.txtOrvanologist->isVisibleTo(&f)) {
                    f.txtOrvanologist->setText(QStringLiteral("R07"));
                    f.cmdOrvanologist->click();
                    EXPECT_EQ(f.txtOrvanologist->text(), doctor) << seen.toStdString();
                    EXPECT_EQ(f.orvanologistCode(), QStringLiteral("R07")) << seen.toStdString();
                }
                faults << faultsOf(seen, f);
                // Entering the box selects the name whole, its first line
                // back in view.
                const auto enter = [&] {
                    f.cmdDoctor->setFocus();
                    f.txtDoctor->verticalScrollBar()->setValue(f.txtDoctor->verticalScrollBar()->maximum());
                    f.txtDoctor->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                };
                enter();
                EXPECT_EQ(f.txtDoctor->textCursor().selectedText(), doctor) << seen.toStdString();
                EXPECT_EQ(f.txtDoctor->verticalScrollBar()->value(), 0) << seen.toStdString();
                const auto key = [&](Qt::Key code, const char* text) {
                    QKeyEvent k(QEvent::KeyPress, code, Qt::NoModifier, QLatin1String(text));
                    QApplication::sendEvent(f.txtDoctor, &k);
                };
                key(Qt::Key_R, "r");
                EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("R")) << seen.toStdString();
                EXPECT_FALSE(f.txtDoctor->isReadOnly()) << seen.toStdString();
                // A typed name entered again is replaced by the next key.
                enter();
                key(Qt::Key_D, "d");
                EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("D")) << seen.toStdString();
                f.close();
            },
            r.hospNum, r.idNum);
        EXPECT_TRUE(shown) << seen.toStdString();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

ORVAN_BOTH_BACKENDS(NameWidthsTest);

} // namespace
} // namespace orvan::test
