/*
 * Prepares each inbox test on a fresh database. After DbTest::SetUp it resets the globals, points
 * the clinical and user-log connections at the test database, fills the session identity and logs
 * a user in over a seeded login trail row. It then installs a patient search bound to the same
 * connection, clears the call log and seeds one admitted patient and one out-patient. Tests add
 * communication-file rows with addWaiting and read results back through helpers that return each
 * row as joined text. TearDown closes visible windows before releasing the shared user connection.
 */
#pragma once
// A fresh database with the shared connection, a logged-in user of the
// section, the patient search on the test's connection, and helpers for the
// nurse communication file.
#include "DbTest.h"
#include "QtPrinters.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/reports/CallLog.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <memory>
#include <ostream>

namespace orvan::test {

// A key as the user types it: the key and the text it produces.
inline void typeKey(QWidget* w, int key, const QString& text = {}) {
    // Press and release carry the same text, so a widget that acts on either event sees a full
    // keystroke. sendEvent delivers each event before returning.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

class InboxTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When DbTest::SetUp skipped the test or failed fatally, none of the seeding below runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Resetting first keeps nothing from an earlier test in modGlobals.
        resetGlobals();
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        modGlobals.gstrDeptID = QStringLiteral("ZQ");
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
        modGlobals.gstrClientName = QStringLiteral("ZOKEL");
        modGlobals.gstrCompany = QStringLiteral("TEST GENERAL HOSPITAL");
        modGlobals.gstrAddress1 = QStringLiteral("1 HOSPITAL ROAD");
        // The login row with sequence 1 holds the trail. Its Remarks starts with "LogIn:", and
        // trail() reads what is appended after that prefix.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                    "Remarks) VALUES (1, '0001', ?, 'LogIn:')"),
                     {QDateTime::currentDateTime()});
        // An empty result means the login succeeded. Any other text fails the test fatally and
        // stops SetUp.
        ASSERT_EQ(logInTestUser(db()), QString());
        // Both recordsets are bound to the test connection before the search is published in
        // modGlobals, so anything that takes it sees the seeded patients.
        search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        search->PatientMaster.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
        // Clearing here leaves only the calls this test makes.
        reports::CallLog::clear();
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
                                    "('H100', 'DELA CRUZ', 'JUAN', 'SANTOS'), ('H200', 'REYES', 'ANA', '')"));
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID, AdmDate) VALUES (?, ?, ?, ?)"),
                     {QStringLiteral("240001"), QStringLiteral("H100"), QStringLiteral("301"),
                      QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate) VALUES (?, ?, ?)"),
                     {QStringLiteral("O77001"), QStringLiteral("H200"), QDateTime(QDate(2026, 12, 13), QTime(9, 0))});
    }
    // Windows are closed and pending events processed while the globals are still set. Only then
    // are the globals reset and the user connection released, before DbTest tears down the
    // database.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::processEvents();
        resetGlobals();
        Halvex_User::clsCurrentUser::releaseConnection();
        DbTest::TearDown();
    }

    // The defaults describe one request for the seeded admitted patient, so a test overrides only
    // the fields it checks. status and printStatus default to SQL NULL rather than empty text.
    // minute sets the request time's minute so that rows can differ in time.
    struct Waiting {
        QString idNum = QStringLiteral("240001");
        QString hospNum = QStringLiteral("H100");
        QString type = QStringLiteral("I");
        QString order = QStringLiteral("NEB");
        QString requestNum = QStringLiteral("9001");
        QString refNum = QStringLiteral("R9001");
        QString nurse = QStringLiteral("RN CORA VILLAR");
        QString remarks = QStringLiteral("STAT PLEASE");
        QString item = QStringLiteral("NEB");
        QVariant status = db::nullText();
        QVariant printStatus = db::nullText();
        QString highlight;
        int minute = 0;
    };
    // Inserts one row with a fixed revenue, description, room, quantity and station. The request
    // time is 08:00 plus w.minute on a fixed day, so minute must stay within 0–59 for QTime to be
    // valid.
    void addWaiting(const Waiting& w) {
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                    "Description, RoomID, OrderCode, RequestNum, RefNum, RequestDate, RequestingNurse, Remarks, "
                                    "Quantity, StationID, RecordStatus, PrintStatus, Highlight) "
                                    "VALUES (?, ?, ?, 'ZQ', ?, 'NEBULIZATION', '301', ?, ?, ?, ?, ?, ?, 1, '2W', ?, ?, ?)"),
                     {w.idNum, w.hospNum, w.type, w.item, w.order, w.requestNum, w.refNum,
                      QDateTime(QDate(2026, 12, 14), QTime(8, w.minute)), w.nurse, w.remarks, w.status, w.printStatus,
                      w.highlight});
    }
    // Reads the first cell of the procedure's first row as the count.
    int pendingCount() {
        return db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanCheckPending")).at(0, 0).toInt();
    }
    // Returns one "IdNum/OrderCode/RecordStatus/PrintStatus" text per row, ordered by CommID.
    QStringList stationStatuses() {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT IdNum, OrderCode, RecordStatus, PrintStatus FROM STATION.tbNurseCommunicationFile ORDER BY CommID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.text(r, QStringLiteral("IdNum")) + u'/' + rs.text(r, QStringLiteral("OrderCode")) + u'/' +
                       rs.text(r, QStringLiteral("RecordStatus")) + u'/' + rs.text(r, QStringLiteral("PrintStatus"));
        return out;
    }
    // Strips the "LogIn:" prefix seeded in SetUp, leaving only what the code under test appended.
    // For example, "LogIn:X" gives "X".
    QString trail() {
        return db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = 1"))
            .toString()
            .mid(int(QStringLiteral("LogIn:").size()));
    }
    // Returns one "DeptID|EmployeeID|Remarks" text per audit row, in LogID order.
    QStringList audits() {
        QStringList out;
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT DeptID, EmployeeID, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs ORDER BY LogID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.text(r, QStringLiteral("DeptID")) + u'|' + rs.text(r, QStringLiteral("EmployeeID")) + u'|' +
                       rs.text(r, QStringLiteral("Remarks"));
        return out;
    }
    // Returns one "EmployeeCode|Module|Activity" text per user-update row, in LogID order.
    QStringList userUpdates() {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT EmployeeCode, Module, Activity FROM BUILD_FILE.tbBuildLogUserUpdate ORDER BY LogID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.text(r, QStringLiteral("EmployeeCode")) + u'|' + rs.text(r, QStringLiteral("Module")) + u'|' +
                       rs.text(r, QStringLiteral("Activity"));
        return out;
    }
    // This is valid only after SetUp's logInTestUser has set the current user.
    QString employeeName() { return modGlobals.gobjCurrentUser->employeename(); }

    // Kept here as well as in modGlobals, so the search lives for the whole test.
    std::shared_ptr<Dravik::clsPatientSearch> search;
};

} // namespace orvan::test
