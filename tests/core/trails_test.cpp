// The action trail (notes on the open log-in row) and the audit trail.
#include "DbTest.h"
#include "HostileText.h"
#include "core/clsGlobal.h"
#include "core/modGlobals.h"
#include "patients/clsCashPatientSearch.h"
#include "platform/database/Connection.h"

namespace orvan::test {
namespace {

// Both the clinical and the user-log connections point at the test database. Notes go to employee
// 0001, whose code is set here.
class Trails : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
    }
    void TearDown() override {
        resetGlobals();
        DbTest::TearDown();
    }

    // Inserts the log-in row directly. A row is open while LogOutDate is null, and loggedOut
    // stamps it with the current time. Remarks is a QVariant so a null text can be stored.
    void addLogIn(int sequence, const QString& employee, const QVariant& remarks, bool loggedOut = false) {
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                    "LogOutDate, Remarks) VALUES (?, ?, ?, ?, ?)"),
                     {sequence, employee, QDateTime::currentDateTime(),
                      loggedOut ? QVariant(QDateTime::currentDateTime()) : db::nullDateTime(), remarks});
    }
    QVariant remarksOf(int sequence) {
        return db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = ?"),
                           {sequence});
    }
    // Appends to the open log-in row of the employee in the globals.
    void note(const QString& text) {
        modGlobals.gclsCashPatientSearch->Update_LogFile(modGlobals.gstrEmployeeCode, text);
    }
};

// Each note is appended to what is there with no separator added, so the notes bring their own ";
// ".
TEST_P(Trails, NotesFollowEachOtherDirectly) {
    addLogIn(1, QStringLiteral("0001"), QStringLiteral("LogIn:"));
    note(QStringLiteral("Open User Rights Form; "));
    note(QStringLiteral("Click Save; "));
    note(QStringLiteral("Exit program;"));
    EXPECT_EQ(remarksOf(1).toString(), QStringLiteral("LogIn:Open User Rights Form; Click Save; Exit program;"));
}

// A null Remarks takes the note alone, with no text standing in for the null.
TEST_P(Trails, NullRemarksTakeTheNoteAlone) {
    addLogIn(1, QStringLiteral("0001"), db::nullText());
    note(QStringLiteral("Click Save; "));
    EXPECT_EQ(remarksOf(1).toString(), QStringLiteral("Click Save; "));
}

TEST_P(Trails, WithoutAnOpenRowNothingChanges) {
    // Employee 0001's only row is already logged out, and row 2 belongs to another employee, so no
    // open row matches.
    addLogIn(1, QStringLiteral("0001"), QStringLiteral("LogIn:done"), /*loggedOut=*/true);
    addLogIn(2, QStringLiteral("0002"), QStringLiteral("LogIn:"));
    note(QStringLiteral("Click Save; "));
    EXPECT_EQ(remarksOf(1).toString(), QStringLiteral("LogIn:done"));
    EXPECT_EQ(remarksOf(2).toString(), QStringLiteral("LogIn:")) << "another employee's row is not touched";
}

TEST_P(Trails, WithSeveralOpenRowsTheNewestTakesTheNote) {
    // Inserted as 3, 9, 5, so "newest" means the highest LogSequence, not the last row inserted.
    addLogIn(3, QStringLiteral("0001"), QStringLiteral("LogIn:old"));
    addLogIn(9, QStringLiteral("0001"), QStringLiteral("LogIn:new"));
    addLogIn(5, QStringLiteral("0001"), QStringLiteral("LogIn:middle"));
    note(QStringLiteral("Click Close; "));
    EXPECT_EQ(remarksOf(9).toString(), QStringLiteral("LogIn:newClick Close; "));
    EXPECT_EQ(remarksOf(3).toString(), QStringLiteral("LogIn:old"));
    EXPECT_EQ(remarksOf(5).toString(), QStringLiteral("LogIn:middle"));
}

TEST_P(Trails, LogOutStampClosesTheNewestOpenRowAndNotesStopThere) {
    addLogIn(1, QStringLiteral("0001"), QStringLiteral("LogIn:"));
    note(QStringLiteral("Exit program;"));
    // Stamps LogOutDate on 0001's open row; after that the next note finds no open row and is
    // dropped.
    db().callProcedure(QStringLiteral("CLINICAL_AREA.SP_VEK_UserLogin_Update"), {QStringLiteral("0001")});
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT LogOutDate FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = 1"))
                     .isNull());
    note(QStringLiteral("Click Save; "));
    EXPECT_EQ(remarksOf(1).toString(), QStringLiteral("LogIn:Exit program;"));
}

// Typed and stored texts (names with apostrophes, SQL fragments, other
// scripts) are kept exactly, in both trails.
TEST_P(Trails, TextsAreStoredExactly) {
    // Starts from an empty text, so the final Remarks is exactly all the notes joined in order.
    addLogIn(1, QStringLiteral("0001"), QStringLiteral(""));
    QString expected;
    for (const QString& text : hostileTexts()) {
        SCOPED_TRACE(text.left(40).toStdString());
        note(text);
        expected += text;
        modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(QStringLiteral("ZQ"), QStringLiteral("0001"), text);
        // Reads back the newest audit row by the highest LogID.
        const QVariant stored = db().scalar(QStringLiteral(
            "SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogs WHERE LogID = (SELECT MAX(LogID) FROM CLINICAL_AREA.tbVEK_UserLogs)"));
        EXPECT_EQ(stored.toString(), text);
    }
    EXPECT_EQ(remarksOf(1).toString(), expected);
}

TEST_P(Trails, AuditRowCarriesDepartmentEmployeeRemarksAndTime) {
    // One second of slack below the server time before the write.
    const QDateTime before = db().serverNow().addSecs(-1);
    modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(
        QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("Save Charges for Patient: O'BRIEN, JOHN (12345); "));
    db::Recordset rs = db().query(QStringLiteral("SELECT DeptID, EmployeeID, Remarks, TransDate FROM CLINICAL_AREA.tbVEK_UserLogs"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("DeptID")), QStringLiteral("ZQ"));
    EXPECT_EQ(rs.text(0, QStringLiteral("EmployeeID")), QStringLiteral("0001"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Remarks")), QStringLiteral("Save Charges for Patient: O'BRIEN, JOHN (12345); "));
    EXPECT_GE(rs.dateTime(0, QStringLiteral("TransDate")), before);
}

// Both trails belong to the caller's transaction.
TEST_P(Trails, RollbackTakesNotesAndAuditRowsWithIt) {
    addLogIn(1, QStringLiteral("0001"), QStringLiteral("LogIn:"));
    {
        // Not committed, so both the note and the audit row roll back when the block ends.
        db::Transaction tx(db());
        note(QStringLiteral("Click Save; "));
        modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(QStringLiteral("ZQ"), QStringLiteral("0001"), QStringLiteral("x"));
    }
    EXPECT_EQ(remarksOf(1).toString(), QStringLiteral("LogIn:"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogs")).toInt(), 0);
}

TEST_P(Trails, FailingStatementReachesTheCaller) {
    addLogIn(1, QStringLiteral("0001"), QStringLiteral("LogIn:"));
    // Sets the connection to fail the next statement. It is set again before the second call.
    db().failNthStatement(1);
    EXPECT_THROW(note(QStringLiteral("Click Save; ")), db::DbError);
    db().failNthStatement(1);
    EXPECT_THROW(modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(QStringLiteral("ZQ"), QStringLiteral("0001"),
                                                                   QStringLiteral("x")),
                 db::DbError);
}

TEST_P(Trails, SharedInstancesAreMadeAtFirstUse) {
    // The shared return instance does not exist until first accessed through ->, which creates it.
    EXPECT_FALSE(modGlobals.gclsGlobalReturn.exists());
    EXPECT_FALSE(modGlobals.gclsGlobalReturn->NoDirectReturnSupplies());
    EXPECT_TRUE(modGlobals.gclsGlobalReturn.exists());
    clsGlobal* first = &modGlobals.gclsGlobal.get();
    // get() gives the same instance each time.
    EXPECT_EQ(&modGlobals.gclsGlobal.get(), first);
}

ORVAN_BOTH_BACKENDS(Trails);

} // namespace
} // namespace orvan::test
