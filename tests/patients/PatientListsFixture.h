/*
 * Provides the database rows and key helpers for the in-patient list and cash-patient list tests.
 * SetUp sets connections, employee and login row 1 as the discharge fixture does. It also binds an
 * admission object and a patient search to the test connection and publishes both in the globals.
 * Because the globals hold the admission member's address, TearDown's resetGlobals must clear them
 * before the fixture is destroyed. Helpers insert admissions, out-patient visits, walk-in cash
 * patients and discharge notices, and the free functions send key presses straight to a widget.
 */
#pragma once
// Rows and helpers shared by the tests of the in-patient list and the two
// cash-patient lists.
#include "DbTest.h"
#include "QtPrinters.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/PatientRecords.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QWidget>
#include <memory>
#include <ostream>

namespace orvan::test {

class PatientListsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A skipped or failed base setup returns before any global points at this fixture's
        // objects.
        resetGlobals();
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                    "Remarks) VALUES (1, '0001', ?, 'LogIn:')"),
                     {QDateTime::currentDateTime()});
        admission.setConnection(&db());
        // The global keeps a raw pointer to this member, valid only while the fixture lives.
        modGlobals.gobjAdmission = &admission;
        search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
    }
    void TearDown() override {
        resetGlobals();
        DbTest::TearDown();
    }

    // The action trail written since the log-in.
    QString trail() {
        return db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = 1"))
            .toString()
            .mid(6);
    }

    void addPerson(const QString& hosp, const QString& last, const QString& first, const QString& middle = {}) {
        // Unlike the discharge fixture, an empty middle name is stored as given rather than as
        // null.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) "
                                    "VALUES (?, ?, ?, ?)"),
                     {hosp, last, first, middle});
    }

    // The defaults describe a charge-basis admission to ICU-1, three days old, neither billed nor
    // discharged.
    struct Admission {
        QString idNum;
        QString hospNum;
        bool billed = false;
        bool discharged = false;
        QVariant okeyvek = 1;        // 1: charge basis
        int askCashBasis = 0;        // 1: placed under cash basis
        QString room = QStringLiteral("ICU-1");
        QString doctor = QStringLiteral("D001");
        int daysAgo = 3;             // admitted that many days ago
    };
    void addAdmission(const Admission& a) {
        // Admission time is counted back from now, so the row is always daysAgo days old when the
        // test runs.
        const QDateTime admitted = QDateTime::currentDateTime().addDays(-a.daysAgo);
        // Discharge and billing dates, when set, are both two days after admission. AccountNum
        // repeats the hospital number.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, "
                                    "RoomID, AttendingDr1, AccountNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {a.idNum, a.hospNum, admitted, a.discharged ? QVariant(admitted.addDays(2)) : db::nullDateTime(),
                      a.billed ? QVariant(admitted.addDays(2)) : db::nullDateTime(), a.room, a.doctor, a.hospNum});
        // Each admission also gets a tbPatient2 row of type "0". A null okeyvek is bound as a
        // typed null number.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IdNum, AdmissionTypeID, Askcashbasis, okeyvek) "
                                    "VALUES (?, '0', ?, ?)"),
                     {a.idNum, a.askCashBasis, a.okeyvek.isNull() ? db::nullNumber() : a.okeyvek});
    }

    void addVisit(const QString& idNum, const QString& hospNum, const QString& account, bool discharged = false) {
        // The visit began an hour before now. A discharged visit ends 600 seconds after it began.
        const QDateTime came = QDateTime::currentDateTime().addSecs(-3600);
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, AccountNum, "
                                    "DoctorID) VALUES (?, ?, ?, ?, ?, 'D001')"),
                     {idNum, hospNum, came, discharged ? QVariant(came.addSecs(600)) : db::nullDateTime(), account});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient2 (IdNum, AccountNum) VALUES (?, ?)"),
                     {idNum, account});
    }

    void addWalkIn(const QString& hosp, const QString& last, const QString& first, const QString& middle = {}) {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, "
                                    "Age, Sex, DateRegistered) VALUES (?, ?, ?, ?, '40', 'M', ?)"),
                     {hosp, last, first, middle, QDateTime::currentDateTime()});
    }

    // A discharge notice of the admission; cleared when `cleared` is given.
    void addNotice(const QString& idNum, const QVariant& cleared) {
        // `cleared` is bound exactly as passed, so the caller decides whether ZQClearDate is a
        // date or null.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IdNum, NoticeDate, ZQClearDate) "
                                    "VALUES (?, ?, ?)"),
                     {idNum, QDateTime::currentDateTime(), cleared});
    }

    suite::AdmissionObject admission;
    std::shared_ptr<Dravik::clsPatientSearch> search;
};

// Keys as the user types them: each character a key press the box sees.
inline void typeInto(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        // Key code 0 with the character as text: only widgets that read the event's text see the
        // typing.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

inline void pressKey(QWidget* w, int key) {
    // Only Return carries text ("\r"); every other key is sent with empty text.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                    key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(w, &press);
}

// A key press with its text; typeKeys sends each character as its own key.
inline void press(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
}
inline void typeKeys(QWidget* w, const QString& text) {
    for (const QChar ch : text)
        press(w, ch.isLetter() ? int(ch.toUpper().unicode()) : int(ch.unicode()), QString(ch));
}

} // namespace orvan::test
