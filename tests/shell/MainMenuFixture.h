#pragma once
// The main window's tests: the section's user "0001" logged in on the test's
// connection (as start-up leaves it), an open log-in row for the action
// trail, the drug component, and helpers that add the ward's rows the polls
// count.
#include "ColumnValues.h"
#include "DbTest.h"
#include "core/modGlobals.h"
#include "platform/agent/Character.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/Hollan.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Dravik.h"
#include "platform/database/Schema.h"
#include "support/TestUser.h"
#include "platform/suite/Tavorn.h"
#include "platform/suite/UserAdmin.h"
#include "shell/frmMainMenu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <memory>

namespace orvan::test {

class MainMenuTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        orvan::agent::Character::setTimeScale(1.0);
        QCoreApplication::setApplicationVersion(QStringLiteral("8.0.130"));
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        modGlobals.gstrDeptID = QStringLiteral("ZQ");
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
        modGlobals.gstrClientName = QStringLiteral("ZOKEL");
        modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                    "Remarks) VALUES (1, '0001', ?, 'LogIn:')"),
                     {QDateTime::currentDateTime()});
        ASSERT_EQ(logInTestUser(db()), QString());
        // Each test grants the rights it shows; none to start with.
        grant(QStringLiteral("0001"), QString());
        // No screen to pop menus up on: the window records which one it chose.
        frmMainMenu::setMenuPopup([](QMenu*) {});
    }
    void TearDown() override {
        main.reset();
        frmMainMenu::setMenuPopup({});
        resetGlobals();
        Halvex_User::clsCurrentUser::releaseConnection();
        DbTest::TearDown();
    }

    // Creates the main window and runs its load as start-up's showing does;
    // the timers are then stopped so that each test drives the ticks itself.
    frmMainMenu& loadMain(bool stopTimers = true) {
        main = std::make_unique<frmMainMenu>();
        main->load();
        if (stopTimers) this->stopTimers();
        return *main;
    }
    void stopTimers() {
        for (QTimer* t : {main->Timer1, main->Timer2, main->Timer7, main->Timer8, main->tmrLight, main->tmrMerlin,
                          main->tmrNotice})
            t->stop();
    }

    // A demo month of 60 patients, with the suite's search components (the
    // patients, codes, department, drugs) on the test's connection, as the
    // windows that list them are opened.
    void loadDemoWithSearches() {
        db::DemoOptions o;
        o.patients = 60;
        o.now = db().serverNow();
        db::Demo::load(db(), o);
        modGlobals.gstrPHRevenueID = QStringLiteral("PH");
        modGlobals.gstrCSRRevenueID = QStringLiteral("CS");
        auto search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        search->PatientMaster.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjCodeSearch->SearchMode = true;
        auto dept = std::make_shared<Hollan::clsRadioSearch>();
        dept->InitConnection = &db();
        modGlobals.gobjDeptSearch = dept;
        modGlobals.gobjListDrugs = std::make_shared<suite::DrugPickList>();
        modGlobals.gobjListDrugs->InitConnection(&db());
        modGlobals.gobjDrug->InitConnect(&db());
    }

    // The logged-in user named as wide as the user master keeps names, each
    // name one unbroken word of its column's width: every box that shows the
    // user's name (the technician's on the result forms, the clearing user's)
    // is filled by the program from the real widths.
    void logInWidestUser() {
        using namespace columnValues;
        const QString user = QStringLiteral("PASSWORD.tbPasswordMaster");
        QVariantList names;
        for (const char* column : {"Lastname", "FirstName", "Middlename"})
            names << wide(columnWidth(db(), user, QLatin1String(column)), Shape::LongWord);
        ASSERT_EQ(names.at(0).toString().size(), 60);
        db().execute(QStringLiteral("UPDATE PASSWORD.tbPasswordMaster SET Lastname = ?, FirstName = ?, Middlename = ? "
                                    "WHERE EmployeeID = '0001'"),
                     names);
        ASSERT_EQ(logInTestUser(db()), QString());
        ASSERT_EQ(modGlobals.gobjCurrentUser->employeename().size(), 183);
    }
    void grant(const QString& employee, const QString& items) {
        db().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SaveUserRights"), {employee, items, QStringLiteral("ADMIN")});
    }
    void setSwitch(const char* column, bool on) {
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET %1 = ?").arg(QString::fromLatin1(column)),
                     {on ? 1 : 0});
    }

    // A ward nurse's request waiting for the section.
    void addWaitingRequest(const QString& idNum, const QString& requestNum, const QVariant& status = db::nullText()) {
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, "
                                    "ItemID, Description, RequestNum, RefNum, RequestDate, RequestingNurse, RecordStatus) "
                                    "VALUES (?, 'H1', 'I', 'ZQ', 'ZQ001', 'ARTERIAL BLOOD GAS', ?, ?, ?, 'RN TEST', ?)"),
                     {idNum, requestNum, requestNum, QDateTime::currentDateTime(), status});
    }
    // A log-book row; a package row when `package` is not empty.
    void addLogBookRow(const QString& requestNum, const QVariant& package, const QString& dept = QStringLiteral("ZQ"),
                       const QString& status = QStringLiteral("X"), const QVariant& printed = db::nullDateTime()) {
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, RevenueID, RequestNum, Packageid, "
                                    "RecordStatus, RequestPrintDate) VALUES ('A1', ?, ?, ?, ?, ?)"),
                     {dept, requestNum, package, status, printed});
    }
    void addDischargeNotice(const QString& idNum, const QVariant& cleared = db::nullDateTime()) {
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IdNum, NoticeDate, ZQClearDate) "
                                    "VALUES (?, ?, ?)"),
                     {idNum, QDateTime::currentDateTime(), cleared});
    }

    // The action trail written since the log-in of row `sequence`.
    QString trail(int sequence = 1) {
        return db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = ?"),
                           {sequence})
            .toString()
            .mid(int(QStringLiteral("LogIn:").size()));
    }
    bool loggedOut(int sequence = 1) {
        return !db().scalar(QStringLiteral("SELECT LogOutDate FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = ?"),
                            {sequence})
                    .isNull();
    }

    static void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &e);
    }
    static void spin(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::unique_ptr<frmMainMenu> main;
};

} // namespace orvan::test
