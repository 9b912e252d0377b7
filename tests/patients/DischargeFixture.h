/*
 * Builds the database rows the discharge-notice and clearance tests need, and reads back what the
 * code under test writes. SetUp points the clinical and user-log connections in the globals at the
 * test database and sets revenue, department, employee and client. It also seeds login row 1,
 * whose Remarks start with "LogIn:", so trail() can return only the actions appended after it.
 * Tests that need a session call logIn(). TearDown clears the globals and releases the
 * current-user component's connection before the base class tears down the database.
 */
#pragma once
// Rows and helpers of the discharge-notice and clearance tests.
#include "DbTest.h"
#include "QtPrinters.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"

#include <QApplication>
#include <QDateTime>
#include <memory>
#include <ostream>

namespace orvan::test {

class DischargeTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skipped or fatally failed base setup leaves no usable database, so none of the globals
        // or rows below are prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        modGlobals.gstrDeptID = QStringLiteral("ZQ");
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
        modGlobals.gstrClientName = QStringLiteral("ZOKEL");
        // Login row 1 is the row trail() reads; the code under test appends its actions to this
        // row's Remarks.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                    "Remarks) VALUES (1, '0001', ?, 'LogIn:')"),
                     {QDateTime::currentDateTime()});
    }
    void TearDown() override {
        resetGlobals();
        // Released before the base teardown, while the connection it was given still exists.
        Halvex_User::clsCurrentUser::releaseConnection();
        DbTest::TearDown();
    }

    // The fixture's user of the section logs in through the current-user
    // component (as start-up does), on the test's connection.
    void logIn() {
        // An empty string from logInTestUser means success. As an ASSERT inside a helper it
        // returns only from logIn, so a caller that must stop on failure has to check
        // HasFatalFailure itself.
        ASSERT_EQ(logInTestUser(db()), QString());
    }

    // The action trail written since the log-in.
    QString trail() {
        // mid drops the six characters of "LogIn:", so a session with no recorded actions gives an
        // empty string.
        return db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = 1"))
            .toString()
            .mid(int(QStringLiteral("LogIn:").size()));
    }
    // The audit rows, each "dept|employee|remarks".
    QStringList audits() {
        QStringList out;
        // Rows come in LogID order, each joined as "dept|employee|remarks" for easy comparison
        // with an expected list.
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT DeptID, EmployeeID, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs ORDER BY LogID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.text(r, QStringLiteral("DeptID")) + u'|' + rs.text(r, QStringLiteral("EmployeeID")) + u'|' +
                       rs.text(r, QStringLiteral("Remarks"));
        return out;
    }
    // The suite's user-update log lines, each "employee|module|activity".
    QStringList userUpdates() {
        QStringList out;
        // Same joining as audits(), over the user-update log of the build-file schema.
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT EmployeeCode, Module, Activity FROM BUILD_FILE.tbBuildLogUserUpdate ORDER BY LogID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.text(r, QStringLiteral("EmployeeCode")) + u'|' + rs.text(r, QStringLiteral("Module")) + u'|' +
                       rs.text(r, QStringLiteral("Activity"));
        return out;
    }

    void addPerson(const QString& hosp, const QString& last, const QString& first, const QVariant& middle = {}) {
        // A null middle name is bound as a typed null text, so the column is NULL rather than an
        // empty string.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) "
                                    "VALUES (?, ?, ?, ?)"),
                     {hosp, last, first, middle.isNull() ? db::nullText() : middle});
    }
    void addAdmission(const QString& idNum, const QString& hosp, const QString& room, const QDateTime& admitted,
                      bool discharged = false, const QString& doctor = {}) {
        // A discharged admission gets a discharge date three days after its admission date. An
        // empty doctor is bound as a typed null.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, DcrDate, RoomID, "
                                    "AttendingDr1) VALUES (?, ?, ?, ?, ?, ?)"),
                     {idNum, hosp, admitted, discharged ? QVariant(admitted.addDays(3)) : db::nullDateTime(), room,
                      doctor.isEmpty() ? db::nullText() : QVariant(doctor)});
    }
    // Invalid dates and a null remarks value are written as typed nulls by addNotice. An invalid
    // clearDate means the notice is open.
    struct Notice {
        QString idNum;
        QString hospNum;
        QString nurse = QStringLiteral("RN CORA VILLAR");
        QDateTime noticeDate;
        QDateTime orderedDate;
        QVariant remarks = QStringLiteral("MAY GO HOME");
        QDateTime clearDate;            // invalid: not cleared
        QString clearedBy;
        QString clearRemarks;
        QString room = QStringLiteral("WARD-3");
    };
    void addNotice(const Notice& n) {
        // The three clearance columns are filled only when clearDate is valid. Otherwise clearedBy
        // and clearRemarks are ignored and all three stay null.
        const bool cleared = n.clearDate.isValid();
        db().execute(QStringLiteral(
                         "INSERT INTO STATION.tbNurseDischargeNotice (IdNum, HospNum, RoomID, DischargeNurse, NoticeDate, "
                         "OrderedDate, Remarks, ZQClearDate, ZQClearedBy, ZQClearRemarks) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                     {n.idNum, n.hospNum, n.room, n.nurse,
                      n.noticeDate.isValid() ? QVariant(n.noticeDate) : db::nullDateTime(),
                      n.orderedDate.isValid() ? QVariant(n.orderedDate) : db::nullDateTime(),
                      n.remarks.isNull() ? db::nullText() : n.remarks,
                      cleared ? QVariant(n.clearDate) : db::nullDateTime(),
                      cleared ? QVariant(n.clearedBy) : db::nullText(),
                      cleared ? QVariant(n.clearRemarks) : db::nullText()});
    }
    // A nurse's request of a department for an admission: in the
    // communication file with `commStatus` and in the log book with
    // `logStatus` (a null QVariant: no row in that file).
    void addRequest(const QString& idNum, const QString& dept, const QVariant& commStatus, const QVariant& logStatus) {
        // The counter is static, so request numbers R1, R2, ... keep counting across every test in
        // the run instead of restarting per test. One call uses the same number in both files,
        // which links its two rows.
        static int serial = 0;
        const QString req = QStringLiteral("R%1").arg(++serial);
        if (commStatus.isValid())
            db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, RevenueID, ItemID, "
                                        "Description, RequestNum, RequestDate, RecordStatus) VALUES (?,?,?,?,?,?,?)"),
                         {idNum, dept, QStringLiteral("ZQ001"), QStringLiteral("NEBULIZATION"), req,
                          QDateTime::currentDateTime(), commStatus.isNull() ? db::nullText() : commStatus});
        if (logStatus.isValid())
            db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, RevenueID, ItemID, Description, "
                                        "RequestNum, RequestDate, RecordStatus) VALUES (?,?,?,?,?,?,?)"),
                         {idNum, dept, QStringLiteral("ZQ001"), QStringLiteral("NEBULIZATION"), req,
                          QDateTime::currentDateTime(), logStatus.isNull() ? db::nullText() : logStatus});
    }

    // The clearance columns of an admission's notice: "date set|by|remarks".
    QString clearance(const QString& idNum) {
        // Looks the notice up by admission and reads only its first row.
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT ZQClearDate, ZQClearedBy, ZQClearRemarks FROM STATION.tbNurseDischargeNotice WHERE IdNum = ?"),
            {idNum});
        // An admission without a notice row reads "no notice".
        if (rs.isEmpty())
            return QStringLiteral("no notice");
        // Open or cleared is decided by the date column alone; the by and remarks columns follow
        // as text whatever the state.
        return QString::fromLatin1(rs.isNull(QStringLiteral("ZQClearDate")) ? "open" : "cleared") + u'|' +
               rs.text(QStringLiteral("ZQClearedBy")) + u'|' + rs.text(QStringLiteral("ZQClearRemarks"));
    }

    // The standard patient: DELA CRUZ, JUAN SANTOS in WARD-3, admission 240001.
    void addStandardPatient() {
        addPerson(QStringLiteral("00100001"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"),
                  QStringLiteral("SANTOS"));
        addAdmission(QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("WARD-3"), kAdmitted);
    }

    // kOrdered, kNoticed and kCleared fall on one day in that order, three days after kAdmitted.
    const QDateTime kAdmitted{QDate(2024, 3, 4), QTime(0, 0)};
    const QDateTime kOrdered{QDate(2024, 3, 7), QTime(13, 5, 9)};
    const QDateTime kNoticed{QDate(2024, 3, 7), QTime(14, 0, 0)};
    const QDateTime kCleared{QDate(2024, 3, 7), QTime(15, 30, 0)};
};

} // namespace orvan::test
