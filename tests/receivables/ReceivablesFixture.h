/*
 * A base fixture whose SetUp points the clinical and user-log globals at the test connection and
 * seeds doctors D101 and D102, rooms 401 and ICU9 and two extra companies. Its helpers then write
 * patient, admission and visit rows that the derived tests search or gate. SetUp returns early
 * when the base skipped or failed, and derived SetUps check the same before their own steps.
 * TearDown clears the globals before the base tear-down, and `trail` reads back the one log-in row
 * SetUp inserts.
 */
#pragma once
// The late-charge tests: user "0001" logged in with an open log-in row for
// the action trail, the master patient search on the test's connection, and
// helpers that add billed patients.
#include "DbTest.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QWidget>
#include <memory>

namespace orvan::test {

class ReceivablesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Globals are reset first so nothing an earlier test set in modGlobals carries into this
        // one.
        resetGlobals();
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        // Remarks starts as exactly "LogIn:", the prefix `trail` strips, so the two texts must
        // stay equal.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                    "Remarks) VALUES (1, '0001', ?, 'LogIn:')"),
                     {QDateTime::currentDateTime()});
        // Both tables of the search use the test connection; the fixture's member and modGlobals
        // share the one object.
        search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        search->PatientMaster.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                    "VALUES ('D101', 'REYES', 'ANA', 'CRUZ'), ('D102', 'LIM', 'PAOLO', '')"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom (RoomID, RoomClassID, StationID) "
                                    "VALUES ('401', 'B', 'NS1'), ('ICU9', 'D', 'NS2')"));
        // Beside the fixture's company C001 "GOODHEALTH HMO".
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoCompany (AccountNum, Company) "
                                    "VALUES ('C102', 'Personal'), ('C103', 'PERSONAL')"));
    }
    void TearDown() override {
        // Mirrors SetUp's order: globals are cleared before the base tear-down runs.
        resetGlobals();
        DbTest::TearDown();
    }

    // The action trail written since the log-in.
    QString trail() {
        // Strips the six-character prefix, so Remarks "LogIn:Open Request Entry Form; " gives
        // "Open Request Entry Form; " and an untouched row gives an empty string.
        return db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = 1"))
            .toString()
            .mid(int(QStringLiteral("LogIn:").size()));
    }

    void person(const QString& hosp, const QString& last, const QString& first, const QVariant& birth = QDate(1980, 5, 17),
                const QString& blood = QStringLiteral("O+")) {
        // Middle name and sex are fixed; a null birth writes the database's null date-time, any
        // other date is stored at midnight.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                                    "BirthDate, BloodType) VALUES (?, ?, ?, 'SANTOS', 'F', ?, ?)"),
                     {hosp, last, first,
                      birth.isNull() ? db::nullDateTime() : QVariant(QDateTime(birth.toDate(), QTime(0, 0))), blood});
    }
    // The defaults describe a stay that is billed, takes late charges, and belongs to room 401 and
    // doctor D101; a null lateCharges writes a null number.
    struct Stay {
        QString id;
        QString hosp;
        QVariant lateCharges = 1;   // null: no answer
        QVariant billed = QDateTime(QDate(2024, 3, 9), QTime(10, 0));
        QString account;            // empty: the patient's own
        QString room = QStringLiteral("401");
        QString doctor = QStringLiteral("D101");
    };
    void admission(const Stay& s) {
        // Admission and discharge dates are fixed; an empty account falls back to the hospital
        // number.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, "
                                    "RoomID, AttendingDr1, AccountNum, LateCharges) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {s.id, s.hosp, QDateTime(QDate(2024, 3, 1), QTime(8, 30)), QDateTime(QDate(2024, 3, 8), QTime(9, 0)),
                      s.billed.isNull() ? db::nullDateTime() : s.billed, s.room, s.doctor,
                      s.account.isEmpty() ? s.hosp : s.account,
                      s.lateCharges.isNull() ? db::nullNumber() : s.lateCharges});
        // Each admission also gets a history row with weight 61 and height 158.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, Weight, Height) VALUES (?, '61', '158')"),
                     {s.id});
    }
    void visit(const Stay& s) {
        // Visits open and close on the same day; account and late-charge fallbacks match those of
        // `admission`.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, "
                                    "AccountNum, DoctorID, LateCharges) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {s.id, s.hosp, QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9)), QDateTime(QDate(2024, 3, 7), QTime(15, 0)),
                      s.billed.isNull() ? db::nullDateTime() : s.billed, s.account.isEmpty() ? s.hosp : s.account,
                      s.doctor, s.lateCharges.isNull() ? db::nullNumber() : s.lateCharges});
    }
    void admissionType(const QString& id, const QString& type) {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IdNum, AdmissionTypeID) VALUES (?, ?)"), {id, type});
    }

    // Types text into a widget key by key, then presses keys by code.
    static void type(QWidget* w, const QString& text) {
        for (const QChar ch : text) {
            // Each character goes out as a press with key code 0, so only its text reaches the
            // widget.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
        }
    }
    static void press(QWidget* w, int key) {
        // Return carries "\r" as its text so widgets reading the text see Enter; other keys carry
        // none.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier,
                    key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QApplication::sendEvent(w, &e);
    }

    std::shared_ptr<Dravik::clsPatientSearch> search;
};

} // namespace orvan::test
