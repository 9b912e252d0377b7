// A window that shows what its opener's key holds (an admission, a visit, a
// request, a result) opens whole or not at all, on the demonstration
// hospital: a load that fails at its first read, at its patient's read or at
// its last read says its one sentence and leaves no window (nor a trail note
// of an opening); its opener stays for another try, and once the database
// answers again the same opening shows the patient.
#include "MainMenuFixture.h"
#include "outpatient/frmCancel.h"
#include "outpatient/frmCommunication.h"
#include "outpatient/frmOutRequest.h"
#include "patients/frmClearPatient.h"
#include "patients/frmListCashInPatient.h"
#include "patients/frmListPatient.h"
#include "platform/suite/Pelvar.h"
#include "platform/widgets/FlexGrid.h"
#include "receivables/ReceivableEntryRules.h"
#include "receivables/frmReceivableEntry.h"
#include "receivables/frmReceivableRequest.h"
#include "requests/frmPrecautions.h"
#include "requests/frmRequest.h"
#include "results/frmResultInq.h"
#include "results/frmResultVer3.h"
#include "supplies/frmListPharmacy.h"
#include "supplies/frmListPosted.h"
#include "supplies/frmPendingReturnedItems.h"
#include "supplies/frmSendPharmacy.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace orvan::test {
namespace {

// The scripted service, failing the n-th statement of the named window's
// load, counted from the moment the window is shown (modally or not).
class LoadFaultUi : public ScriptedUi {
public:
    explicit LoadFaultUi(db::Connection& c) : m_db(c) { watch(&c); }
    QString form;
    int failAt = 0;
    bool showing = false;   // the named window's showing has begun

    int showModal(QDialog* f) override {
        arm(f);
        return ScriptedUi::showModal(f);
    }
    void showModeless(QWidget* f) override {
        arm(f);
        ScriptedUi::showModeless(f);
    }

private:
    void arm(const QWidget* f) {
        if (f->objectName() != form)
            return;
        showing = true;
        if (failAt > 0)
            m_db.failNthStatement(failAt);
    }
    db::Connection& m_db;
};

// Whether a window of that name is on the screen.
bool windowOpen(const QString& form) {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == form && w->isVisible())
            return true;
    return false;
}

void closeWindows(const QString& form) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == form && w->isVisible())
            w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What each window says when a read of its load fails ("%1": the failure).
const char* const kNotRead = "The data could not be read: %1";
const char* const kNotifyIt = "%1\r\n\r\nPlease notify the IT department.";
const char* const kNumbered = "Error: %1 (Number: 0)";

class WholeWindows : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        loadDemoWithSearches();
        modGlobals.gobjAdmission = &modGlobals.gobjPatientSearch->Admission;
        auto patient = std::make_shared<Pelvar::Patient>();
        patient->ShareConnection(&db());
        modGlobals.gobjPatientInfo = patient;
        // An admission open to charges, with a request not yet resulted, a
        // discharge notice and a precaution; a visit; a walk-in.
        const db::Recordset request =
            db().query(QStringLiteral("SELECT M.IdNum, M.HospNum, M.RequestNum FROM CLINICAL_AREA.tbOrvanMaster M "
                                      "JOIN PATIENT_DATA.tbPatient P ON P.IdNum = M.IdNum WHERE M.PatientType = 'I' "
                                      "AND M.RequestStatus = 'X' AND P.DcrDate IS NULL AND P.BillingDate IS NULL "
                                      "ORDER BY M.RequestNum"));
        admission = request.text(0, QStringLiteral("IdNum"));
        hospNum = request.text(0, QStringLiteral("HospNum"));
        requestNum = request.text(0, QStringLiteral("RequestNum"));
        lastName = db().query(QStringLiteral("SELECT LastName FROM PATIENT_DATA.tbMaster WHERE HospNum = ?"), {hospNum})
                       .text(0, QStringLiteral("LastName"));
        addDischargeNotice(admission);
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET Precautions = 'FALL RISK' WHERE IDNum = ?"),
                     {admission});
        visit = db().query(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbOutPatient WHERE DcrDate IS NULL "
                                          "AND BillingDate IS NULL ORDER BY IdNum"))
                    .text(0, QStringLiteral("IdNum"));
        resulted = db().query(QStringLiteral("SELECT M.HospNum FROM CLINICAL_AREA.tbOrvanResult R JOIN "
                                             "CLINICAL_AREA.tbOrvanMaster M ON M.RequestNum = R.RequestNum "
                                             "WHERE M.PatientType = 'I' ORDER BY M.HospNum"))
                       .text(0, QStringLiteral("HospNum"));
        ASSERT_FALSE(admission.isEmpty());
        ASSERT_FALSE(visit.isEmpty());
        ASSERT_FALSE(resulted.isEmpty());
    }
    void TearDown() override {
        receivables::currentBilledPatient() = {};
        ui::setUi(&ui);
        MainMenuTest::TearDown();
    }

    QString admission, hospNum, requestNum, lastName, visit, resulted;
};

// Each window opened as its opener opens it, failed at the first statement
// of its load, at its patient's read (the patient component's) and at the
// last statement it reads.
TEST_P(WholeWindows, ALoadThatCannotReadSaysSoAndLeavesNoWindow) {
    struct Opening {
        const char* name;
        const char* form;         // the window's name
        const char* said;         // what a failed read says
        const char* patientRead;  // a part of the patient's statement; "" for none
        std::function<int()> open;
    };
    const auto modeless = [](bool opened) { return opened ? int(QDialog::Accepted) : int(ui::Form::NotOpened); };
    const Opening openings[] = {
        {"In-Patient Request Entry from its list", "frmRequest", kNotRead, "FROM PATIENT_DATA.tbPatient A",
         [&] {
             frmRequest f;
             f.PatIdNum = admission;
             f.PatientType = QStringLiteral("I");
             return f.showModal();
         }},
        {"In-Patient Request Entry from the nurse inbox", "frmRequest", kNotRead, "FROM PATIENT_DATA.tbPatient A",
         [&] {
             frmRequest& f = frmRequest::Default();
             f.PatIdNum = admission;
             f.PatientType = QStringLiteral("I");
             f.NurseCommnunication = true;
             f.RefNurseReq = QStringLiteral("R1");
             return modeless(f.showModeless());
         }},
        {"Charge Entry of a visit", "frmOutRequest", kNotRead, "FROM PATIENT_DATA.tbOutPatient",
         [&] {
             frmOutRequest f;
             f.IdNumber = visit;
             return f.showModal();
         }},
        {"the late charges of an admission", "frmReceivableRequest", kNotifyIt, "FROM PATIENT_DATA.tbPatient A",
         [&] {
             frmReceivableRequest& f = frmReceivableRequest::Default();
             f.setIdNumber(admission);
             f.setPType(QStringLiteral("I"));
             return f.showModal();
         }},
        {"the older receivable entry", "frmReceivableEntry", kNotifyIt, "",
         [&] {
             receivables::currentBilledPatient().idNumber = admission;
             frmReceivableEntry f;
             return f.showModal();
         }},
        {"a request's cancellation", "frmCancel", kNotifyIt, "",
         [&] {
             frmCancel& f = frmCancel::Default();
             f.setPatHospNum(hospNum);
             f.setPatIdNum(admission);
             f.setPatRequestNum(requestNum);
             return f.showModal();
         }},
        {"a request's result", "frmResultVer3", kNotRead, "FROM PATIENT_DATA.tbPatient A",
         [&] {
             frmResultVer3& f = frmResultVer3::Default();
             f.setPatHospNum(hospNum);
             f.setPatIdNum(admission);
             f.setPatRequestNum(requestNum);
             f.setShowRecord(false);
             return f.showModal();
         }},
        {"a patient's results", "frmResultInq", kNotRead, "FROM PATIENT_DATA.tbMaster",
         [&] {
             frmResultInq f;
             f.PatHospNum = resulted;
             f.CashPatient = QStringLiteral("N");
             return f.showModal();
         }},
        {"a discharge's clearance", "frmClearPatient", "The discharge notice could not be read: %1", "",
         [&] {
             frmClearPatient f;
             f.setIdNum(admission);
             return f.showModal();
         }},
        {"a patient's precautions", "frmPrecautions", kNotifyIt, "",
         [&] {
             frmPrecautions f;
             f.IdNum = admission;
             return f.showModal();
         }},
        {"a pharmacy request", "frmSendPharmacy", kNotRead, "FROM PATIENT_DATA.tbPatient A",
         [&] {
             auto* f = new frmSendPharmacy;
             f->setAttribute(Qt::WA_DeleteOnClose);
             f->PatIdNum = admission;
             f->PatientType = QStringLiteral("I");
             return f->showModal();
         }},
        {"the pending returns of an admission", "frmPendingReturnedItems", kNumbered, "",
         [&] {
             frmPendingReturnedItems f;
             f.setIdNum(admission);
             return f.showModal();
         }},
        {"the posted items of an admission", "frmListPosted", kNumbered, "",
         [&] {
             frmListPosted f;
             f.setIdNum(admission);
             return f.showModal();
         }},
    };
    LoadFaultUi faults(db());
    bool seen = false;
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        const QString form = QString::fromLatin1(o.form);
        faults.form = form;
        // The load's statements, once nothing fails, as a second opening
        // makes them (the first of the day reads the holidays too).
        faults.clear();
        o.open();
        closeWindows(form);
        QStringList reads;
        db().setStatementHook([&](const QString& sql) {
            if (faults.showing && !windowOpen(form))
                reads << sql;
        });
        faults.clear();
        faults.showing = false;
        EXPECT_NE(o.open(), ui::Form::NotOpened);
        db().setStatementHook({});
        closeWindows(form);
        ASSERT_TRUE(faults.messages().isEmpty()) << faults.lastText().toStdString();
        ASSERT_GE(reads.size(), 1);
        // Each fault: the first statement, or a statement by its text and
        // which of its kind it is (a clock read now and then comes between).
        struct Fault {
            QString sql;
            int occurrence = 0;
        };
        std::vector<Fault> failing{{}};
        const auto fault = [&](qsizetype at) {
            const int occurrence = int(std::count(reads.cbegin(), reads.cbegin() + at + 1, reads.at(at)));
            if (at > 0 && std::none_of(failing.cbegin(), failing.cend(), [&](const Fault& f) {
                    return f.sql == reads.at(at) && f.occurrence == occurrence;
                }))
                failing.push_back({reads.at(at), occurrence});
        };
        if (*o.patientRead) {
            const auto patient = std::find_if(reads.cbegin(), reads.cend(), [&](const QString& sql) {
                return sql.contains(QLatin1String(o.patientRead), Qt::CaseInsensitive);
            });
            ASSERT_NE(patient, reads.cend());
            fault(patient - reads.cbegin());
        }
        // The last read: the trail's note the load writes is none.
        for (qsizetype k = reads.size() - 1; k >= 0; --k)
            if (!reads.at(k).contains(QLatin1String("tbVEK_UserLogin"), Qt::CaseInsensitive)) {
                fault(k);
                break;
            }
        for (const Fault& f : failing) {
            SCOPED_TRACE(f.sql.isEmpty() ? std::string("the first statement") : f.sql.toStdString());
            int met = 0;
            db().setStatementHook([&](const QString& sql) {
                if (faults.showing && sql == f.sql && ++met == f.occurrence)
                    db().failNthStatement(1);
            });
            faults.clear();
            faults.showing = false;
            faults.failAt = f.sql.isEmpty() ? 1 : 0;
            const QString trailBefore = trail();
            const int answer = o.open();
            faults.failAt = 0;
            db().setStatementHook({});
            db().failNthStatement(0);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(answer, ui::Form::NotOpened);
            EXPECT_EQ(faults.texts(), QStringList{QString::fromLatin1(o.said).arg(QStringLiteral("Injected fault"))});
            EXPECT_FALSE(windowOpen(form));
            EXPECT_EQ(trail(), trailBefore) << "the trail notes no opening";
            closeWindows(form);
        }
        // The database answers again: the same opening opens the window.
        faults.clear();
        seen = false;
        faults.onModal(form, [&seen](QDialog* d) { seen = d->isVisible(); });
        const int answer = o.open();
        seen = seen || windowOpen(form);
        EXPECT_NE(answer, ui::Form::NotOpened);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(faults.messages().isEmpty()) << faults.lastText().toStdString();
        closeWindows(form);
    }
}

// What the named window shows of its patient (its hospital number, or the
// precautions note), when one is on the screen.
QString shownPatient(const QString& form) {
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != form || !w->isVisible())
            continue;
        if (const auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtHospNum")))
            return box->text();
        if (const auto* note = w->findChild<QPlainTextEdit*>(QStringLiteral("txtPrecautions")))
            return note->toPlainText();
    }
    return {};
}

void typeSearch(QLineEdit* box, const QString& text) {
    box->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &enter);
}

// The window's load fails once at its first statement: the opener says the
// window's one sentence and nothing more, stays on the screen with its row,
// and the same command then opens the window on the patient.
TEST_P(WholeWindows, TheOpenerStaysForAnotherTry) {
    const QString walkIn = QStringLiteral("W1");
    const QString walkInName =
        db().query(QStringLiteral("SELECT LastName FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"), {walkIn})
            .text(0, QStringLiteral("LastName"));
    // Another open admission put under cash basis, for the cash in-patients.
    const db::Recordset cash = db().query(QStringLiteral("SELECT IdNum, HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum <> ? "
                                                         "AND DcrDate IS NULL AND BillingDate IS NULL ORDER BY IdNum"),
                                          {admission});
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET Askcashbasis = 1 WHERE IdNum = ?"),
                 {cash.text(0, QStringLiteral("IdNum"))});
    addWaitingRequest(admission, QStringLiteral("NR-1"));
    struct Opener {
        const char* name;
        const char* form;
        QString patient;   // what the window shows once it opens
        std::function<ui::Form*()> caller;
        std::function<void(ui::Form&)> command;
        const char* said = kNotRead;
        // The database stays down from the window's load until the command
        // returns: nothing after the refusal says more.
        bool outage = false;
    };
    std::vector<std::unique_ptr<ui::Form>> callers;
    const auto listed = [&](int type, const QString& name) {
        auto list = std::make_unique<frmListPatient>();
        list->showModeless();
        list->cboPatientType->setCurrentIndex(type);
        typeSearch(list->txtTextSearch, name);
        callers.push_back(std::move(list));
        return callers.back().get();
    };
    const Opener openers[] = {
        {"In-Patient Request Entry's list, Process", "frmRequest", hospNum, [&] { return listed(0, lastName); },
         [&](ui::Form& f) {
             auto& list = static_cast<frmListPatient&>(f);
             for (int r = 1; r < list.mfgrdPatient->Rows(); ++r)
                 if (list.mfgrdPatient->TextMatrix(r, 1).trimmed() == admission)
                     list.mfgrdPatient->setCurrentCell(r, 0);
             list.cmdProcess->click();
         }},
        {"the list's walk-in, Process", "frmOutRequest", walkIn, [&] { return listed(1, walkInName); },
         [&](ui::Form& f) {
             auto& list = static_cast<frmListPatient&>(f);
             for (int r = 1; r < list.mfgrdPatient->Rows(); ++r)
                 if (list.mfgrdPatient->TextMatrix(r, 0).trimmed() == walkIn)
                     list.mfgrdPatient->setCurrentCell(r, 0);
             list.cmdProcess->click();
         }},
        {"the nurse inbox, Choose", "frmRequest", hospNum,
         [&] {
             frmCommunication::Default().showModeless();
             return static_cast<ui::Form*>(&frmCommunication::Default());
         },
         [&](ui::Form& f) {
             auto& inbox = static_cast<frmCommunication&>(f);
             for (int r = 1; r < inbox.mfgrdPatient->Rows(); ++r)
                 if (inbox.mfgrdPatient->TextMatrix(r, 0).trimmed() == admission)
                     inbox.mfgrdPatient->setCurrentCell(r, 3);
             inbox.cmdChoose->click();
         }},
        {"the cash in-patients, Choose", "frmRequest", cash.text(0, QStringLiteral("HospNum")),
         [&] {
             callers.push_back(std::make_unique<frmListCashInPatient>());
             callers.back()->showModeless();
             return callers.back().get();
         },
         [&](ui::Form& f) {
             auto& list = static_cast<frmListCashInPatient&>(f);
             list.mfgrdPatient->setCurrentCell(1, 0);
             list.cmdChoose->click();
         }},
        {"the pharmacy's patients, Process", "frmSendPharmacy", hospNum,
         [&] {
             callers.push_back(std::make_unique<frmListPharmacy>());
             auto* list = static_cast<frmListPharmacy*>(callers.back().get());
             list->showModeless();
             typeSearch(list->txtTextSearch, lastName);
             return static_cast<ui::Form*>(list);
         },
         [&](ui::Form& f) {
             auto& list = static_cast<frmListPharmacy&>(f);
             for (int r = 1; r < list.mfgrdPatient->Rows(); ++r)
                 if (list.mfgrdPatient->TextMatrix(r, 1).trimmed() == admission)
                     list.mfgrdPatient->setCurrentCell(r, 0);
             list.cmdProcess->click();
         }},
        {"Request Entry's precautions", "frmPrecautions", QStringLiteral("FALL RISK"),
         [&] {
             auto request = std::make_unique<frmRequest>();
             request->PatIdNum = admission;
             request->PatientType = QStringLiteral("I");
             request->showModeless();
             callers.push_back(std::move(request));
             return callers.back().get();
         },
         [&](ui::Form& f) { static_cast<frmRequest&>(f).cmdPrecaution->click(); }, kNotifyIt, true},
    };
    LoadFaultUi faults(db());
    QString opened;
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        const QString form = QString::fromLatin1(o.form);
        faults.clear();
        const QPointer<ui::Form> caller = o.caller();
        ASSERT_TRUE(caller->isVisible());
        ASSERT_TRUE(faults.messages().isEmpty()) << faults.lastText().toStdString();
        faults.form = form;
        faults.showing = false;
        faults.failAt = 1;
        if (o.outage)
            db().setStatementHook([&](const QString&) {
                if (faults.showing)
                    db().failNthStatement(1);
            });
        o.command(*caller);
        db().setStatementHook({});
        faults.failAt = 0;
        db().failNthStatement(0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(faults.texts(), QStringList{QString::fromLatin1(o.said).arg(QStringLiteral("Injected fault"))});
        EXPECT_FALSE(windowOpen(form));
        // (A caller that goes with its close is gone.)
        EXPECT_TRUE(caller && caller->isVisible());
        if (!caller || !caller->isVisible()) {
            closeWindows(form);
            continue;
        }
        // Once the database answers, the same command opens the window.
        faults.clear();
        opened.clear();
        faults.onModal(form, [&opened, form](QDialog*) { opened = shownPatient(form); });
        o.command(*caller);
        if (opened.isEmpty())
            opened = shownPatient(form);
        EXPECT_EQ(opened, o.patient);
        EXPECT_TRUE(faults.messages().isEmpty()) << faults.lastText().toStdString();
        closeWindows(form);
        if (caller && caller->isVisible())
            caller->close();
    }
}

ORVAN_BOTH_BACKENDS(WholeWindows);

} // namespace
} // namespace orvan::test
