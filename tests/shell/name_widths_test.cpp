// The patient's names as long as the masters keep them (60 + 60 + 60 wide
// letters, joined 183) on every window that shows them to be read: every
// name whole, every other text of the window whole beside them.  One check
// fills the name boxes and labels of every registered window, found by the
// design's names, so a window added later is not missed; the other opens the
// request and cancellation windows as their openers do, on a ward patient
// and on a walk-in of the demonstration hospital.
#include "MainMenuFixture.h"
#include "MasterNames.h"
#include "OpenedForms.h"
#include "WindowFit.h"
#include "cash/frmAssessment.h"
#include "outpatient/frmCancel.h"
#include "outpatient/frmOutRequest.h"
#include "patients/frmPatientList.h"
#include "patients/frmSearch.h"
#include "platform/widgets/FormRegistry.h"
#include "requests/frmRequest.h"
#include "results/frmCancelResult.h"
#include "platform/widgets/PickedNameBox.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmSendPharmacy.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <optional>

namespace orvan::test {
namespace {

using namespace masterNames;

enum class Part { Last, First, Middle, Joined };

// The part of a patient's name a control shows, by its name in the design
// (or the field a shared patient header gives it).
std::optional<Part> namePart(const QWidget& w) {
    const QString field = w.property("patientField").toString();
    const QString name = w.objectName().toLower();
    if (field == QLatin1String("lastName") || name == QLatin1String("txtlname") || name == QLatin1String("txtsname") ||
        name == QLatin1String("txtlastname"))
        return Part::Last;
    if (field == QLatin1String("firstName") || name == QLatin1String("txtfname") || name == QLatin1String("txtfirstname"))
        return Part::First;
    if (field == QLatin1String("middleName") || name == QLatin1String("txtmname") || name == QLatin1String("txtmiddlename"))
        return Part::Middle;
    if (field == QLatin1String("name") || name == QLatin1String("txtpatname") || name == QLatin1String("txtpatientname") ||
        name == QLatin1String("txtpname"))
        return Part::Joined;
    return std::nullopt;
}

QString widest(Part p) {
    switch (p) {
    case Part::Last: return kLast;
    case Part::First: return kFirst;
    case Part::Middle: return kMiddle;
    case Part::Joined: return joined();
    }
    return {};
}

// The names as an out-patient's pick joins them, " , " between the last
// and the first.
QString outPatientJoined() { return kLast + QStringLiteral(" , ") + kFirst + QLatin1Char(' ') + kMiddle; }

// A control that shows a name to be read: a label, or a box the user
// cannot type in (a box where a name is typed scrolls as it is typed).
bool readOnlyShown(const QWidget& w) {
    if (qobject_cast<const QLabel*>(&w))
        return true;
    if (const auto* t = qobject_cast<const QTextEdit*>(&w))
        return t->isReadOnly();
    const auto* e = qobject_cast<const QLineEdit*>(&w);
    return e && e->isReadOnly();
}

QString shownText(const QWidget& w) {
    if (const auto* t = qobject_cast<const QTextEdit*>(&w))
        return t->toPlainText();
    return w.property("text").toString();
}

// The names a window shows, each checked against what the master keeps.
QStringList nameFaults(const QString& seen, const QWidget& window) {
    QStringList out;
    int shown = 0;
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        const std::optional<Part> part = namePart(*c);
        if (!part || !c->isVisibleTo(&window) || !readOnlyShown(*c))
            continue;
        ++shown;
        const QString text = shownText(*c);
        if (text != widest(*part) && !(*part == Part::Joined && text == outPatientJoined()))
            out << QStringLiteral("%1: %2 shows \"%3\" (%4 characters), not the master's %5")
                       .arg(seen, c->objectName(), text).arg(text.size()).arg(widest(*part).size());
    }
    if (!shown)
        out << seen + QStringLiteral(": shows no name");
    return out;
}

class WholeNames : public MainMenuTest {
protected:
    // The faults of a shown window, each led by what was shown.
    void look(const QString& seen, QWidget& w) {
        QApplication::processEvents();
        for (const QString& f : windowFaults(w))
            faults << seen + QStringLiteral(": ") + f;
    }
    QStringList faults;
};

// Every registered window, its name boxes and labels filled with the
// masters' widest names as its load would fill them.
TEST_P(WholeNames, EveryWindowShowsTheMastersWholeNames) {
    Halvex_User::clsCurrentUser owner;
    QStringList showing;
    for (const QString& name : ui::registeredForms()) {
        if (name == QLatin1String("frmMainMenu"))
            continue;
        std::unique_ptr<QWidget> w = openedForm(name);
        try {
            showAtDesignedSize(*w);
            bool filled = false;
            for (QWidget* c : w->findChildren<QWidget*>()) {
                const std::optional<Part> part = namePart(*c);
                // A request entry's search box shows the patient picked.
                if (auto* box = qobject_cast<ui::PickedNameBox*>(c); box && part) {
                    box->showPicked(widest(*part));
                    filled = true;
                    continue;
                }
                if (part && c->isVisibleTo(w.get()) && readOnlyShown(*c)) {
                    if (auto* t = qobject_cast<QTextEdit*>(c))
                        t->setPlainText(widest(*part));
                    else
                        c->setProperty("text", widest(*part));
                    filled = true;
                }
            }
            if (filled) {
                showing << name;
                faults << nameFaults(name, *w);
                look(name, *w);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << qPrintable(name) << " could not be shown: " << e.what();
        }
        w->close();
    }
    // The windows known to show names are found by their names' boxes.
    for (const char* name : {"frmRequest", "frmOutRequest", "frmSendPharmacy", "frmCancel", "frmCancelResult",
                             "frmResultVer3", "frmResultInq", "frmNebulization", "frmRePrinting", "frmABGResult_ZUL",
                             "frmVBG_ZUL", "frmAssessment", "frmPHEntry", "frmCSEntry"})
        EXPECT_TRUE(showing.contains(QLatin1String(name))) << name << " shows a name";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The request and cancellation windows as their openers open them, on a ward
// patient (an admission and a visit) and on a walk-in whose names the
// masters keep at their full widths.
TEST_P(WholeNames, TheRequestAndCancellationWindowsShowAWardPatientsAndAWalkInsWholeNames) {
    loadDemoWithSearches();
    auto first = [&](const QString& sql, const char* column) {
        return db().query(sql).text(0, QLatin1String(column));
    };
    const QString admission = first(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL "
                                                   "AND BillingDate IS NULL ORDER BY IdNum"), "IdNum");
    const QString visit = first(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbOutPatient WHERE DcrDate IS NULL "
                                               "AND BillingDate IS NULL ORDER BY IdNum"), "IdNum");
    const QString walkIn = first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbCashPatient ORDER BY HospNum"), "HospNum");
    ASSERT_FALSE(admission.isEmpty());
    ASSERT_FALSE(visit.isEmpty());
    ASSERT_FALSE(walkIn.isEmpty());
    const QString ward = db().query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum = ?"), {admission})
                             .text(0, QStringLiteral("HospNum"));
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = ?, FirstName = ?, MiddleName = ? WHERE HospNum = ? "
                                "OR HospNum = (SELECT HospNum FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?)"),
                 {kLast, kFirst, kMiddle, ward, visit});
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbCashPatient SET LastName = ?, FirstName = ?, MiddleName = ? WHERE HospNum = ?"),
                 {kLast, kFirst, kMiddle, walkIn});
    // A charged request and a resulted one of each patient.
    struct Requests {
        QString charged, resulted;
    };
    auto requestsOf = [&](const QString& hospNum, const QString& idNum, int skip) {
        Requests r;
        for (const auto& [status, into] : {std::pair{"X", &r.charged}, std::pair{"W", &r.resulted}}) {
            const db::Recordset rs = db().query(
                QStringLiteral("SELECT r.RequestNum FROM CLINICAL_AREA.tbOrvanMaster r WHERE r.RequestStatus = ? "
                               "AND EXISTS (SELECT 1 FROM BUILD_FILE.tbCoVekExam e WHERE e.VekExamID = r.ItemID) "
                               "AND (r.RequestStatus = 'X' OR EXISTS (SELECT 1 FROM CLINICAL_AREA.tbOrvanResult t "
                               "WHERE t.RequestNum = r.RequestNum)) ORDER BY r.RequestNum"),
                {QLatin1String(status)});
            EXPECT_GT(rs.recordCount(), skip) << status;
            *into = rs.text(skip, QStringLiteral("RequestNum"));
            db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET HospNum = ?, IdNum = ? WHERE RequestNum = ?"),
                         {hospNum, idNum, *into});
        }
        return r;
    };
    const Requests wardRequests = requestsOf(ward, admission, 0);
    const Requests walkInRequests = requestsOf(walkIn, walkIn, 1);

    // A request entry as a clerk picks its patient: the type chosen, the
    // number typed in the name box and Enter pressed.
    const auto picked = [](supplies::RequestEntryWidget* f, int type, const QString& number) {
        f->load();
        f->show();
        f->optType[size_t(type)]->setChecked(true);
        f->txtPname->setText(number);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(f->txtPname, &enter);
        return f;
    };
    const struct {
        const char* seen;
        std::function<QWidget*()> open;
    } windows[] = {
        {"frmPHEntry (ward patient picked)", [&] { return picked(new frmPHEntry, 2, admission); }},
        {"frmPHEntry (ward patient's visit picked)", [&] { return picked(new frmPHEntry, 1, visit); }},
        {"frmCSEntry (ward patient picked)", [&] { return picked(new frmCSEntry, 2, admission); }},
        {"frmCSEntry (ward patient's visit picked)", [&] { return picked(new frmCSEntry, 1, visit); }},
        // The cash assessment: a walk-in's number typed in the Last Name box
        // and Enter pressed, and a ward patient taken from its picker.
        {"frmAssessment (walk-in typed)", [&] {
             auto* f = new frmAssessment;
             f->load();
             f->show();
             f->optType[0]->setChecked(true);
             f->txtSname->setText(walkIn);
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
             QApplication::sendEvent(f->txtSname, &enter);
             return f;
         }},
        {"frmAssessment (ward patient picked)", [&] {
             auto* f = new frmAssessment;
             f->load();
             f->show();
             f->optType[2]->setChecked(true);
             CashWalkInPick pick;
             pick.patient.hospNum = ward;
             pick.patient.idNum = admission;
             pick.patient.lastName = kLast;
             pick.patient.firstName = kFirst;
             pick.patient.middleName = kMiddle;
             pick.roomClassId = QStringLiteral("A");
             pick.admission = true;
             f->takeWalkInPick(pick);
             return f;
         }},
        {"frmRequest (ward patient)", [&] {
             auto* f = new frmRequest;
             f->PatIdNum = admission;
             f->CashBasis = false;
             f->PatientType = QStringLiteral("I");
             f->NurseCommnunication = false;
             return f;
         }},
        {"frmOutRequest (ward patient's visit)", [&] {
             auto* f = new frmOutRequest;
             f->IdNumber = visit;
             return f;
         }},
        {"frmSendPharmacy (ward patient)", [&] {
             auto* f = new frmSendPharmacy;
             f->PatientType = QStringLiteral("I");
             f->PatIdNum = admission;
             return f;
         }},
        {"frmSendPharmacy (ward patient's visit)", [&] {
             auto* f = new frmSendPharmacy;
             f->PatientType = QStringLiteral("O");
             f->PatIdNum = visit;
             return f;
         }},
        {"frmSendPharmacy (walk-in)", [&] {
             auto* f = new frmSendPharmacy;
             f->PatientType = QStringLiteral("W");
             f->PatIdNum = walkIn;
             return f;
         }},
        {"frmCancel (ward patient)", [&] {
             auto* f = new frmCancel;
             f->setPatHospNum(ward);
             f->setPatIdNum(admission);
             f->setPatRequestNum(wardRequests.charged);
             return f;
         }},
        {"frmCancel (walk-in)", [&] {
             auto* f = new frmCancel;
             f->setPatHospNum(walkIn);
             f->setPatIdNum(walkIn);
             f->setPatRequestNum(walkInRequests.charged);
             return f;
         }},
    };
    for (const auto& w : windows) {
        const std::unique_ptr<QWidget> f(w.open());
        f->show();
        f->activateWindow();
        faults << nameFaults(QLatin1String(w.seen), *f);
        look(QLatin1String(w.seen), *f);
        // The birth date beside the names reads as every date of the window.
        if (const auto* birth = f->findChild<QLineEdit*>(QStringLiteral("txtBdate"))) {
            EXPECT_TRUE(QDate::fromString(birth->text(), QStringLiteral("MM/dd/yyyy")).isValid())
                << w.seen << " shows the birth date " << birth->text().toStdString();
        }
        f->close();
    }
    // Result cancellation: the request's number typed and retrieved.
    for (const auto& [who, request] : {std::pair{"ward patient", wardRequests.resulted}, std::pair{"walk-in", walkInRequests.resulted}}) {
        const QString seen = QStringLiteral("frmCancelResult (%1)").arg(QLatin1String(who));
        frmCancelResult f;
        f.show();
        f.txtTransNum->setText(request);
        f.cmdRetrieve->click();
        faults << nameFaults(seen, f);
        look(seen, f);
        f.close();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

ORVAN_BOTH_BACKENDS(WholeNames);

} // namespace
} // namespace orvan::test
