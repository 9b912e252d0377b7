/*
 * Test fixture for the patient-search and picker tests, built on DbTest. SetUp points the clinical
 * and user-log connections in modGlobals at the test database and sets a fixed employee code,
 * company name and revenue ID. TearDown clears those globals again before the base teardown. Tests
 * call the insert helpers after SetUp, each writing one row of patient, visit, admission,
 * cash-patient or company data with fixed filler columns. They then drive widgets through key and
 * typeText, which deliver key events as typing would.
 */
#pragma once
// Rows and helpers of the patient-search and picker tests.
#include "DbTest.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace orvan::test {

class PatientSearchTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skipped or fatally failed base setup leaves no usable database, so the globals are not
        // touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Globals are reset first so values left by an earlier test cannot leak into this one's
        // listings.
        resetGlobals();
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
        modGlobals.gstrCompany = QStringLiteral("TEST GENERAL HOSPITAL");
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
    }
    void TearDown() override {
        resetGlobals();
        DbTest::TearDown();
    }

    // One tbMaster row. civilStatus defaults to "2", and a null QVariant is written as a typed
    // null text rather than an untyped null.
    struct Person {
        QString hosp;
        QString last;
        QString first;
        QString middle;
        QVariant civilStatus = QStringLiteral("2");
    };
    // Every person is female, born 1980-05-17 at midnight, with the same address; only the
    // numbers, the names and the civil status vary.
    void person(const Person& p) {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                                    "BirthDate, CivilStatus, HouseStreet, Barangay, Town, Province) "
                                    "VALUES (?, ?, ?, ?, 'F', ?, ?, '12 Mabini St.', 'Brgy. 4', 'SAN ISIDRO', 'NORTH VALE')"),
                     {p.hosp, p.last, p.first, p.middle, QDateTime(QDate(1980, 5, 17), QTime(0, 0)),
                      p.civilStatus.isNull() ? db::nullText() : p.civilStatus});
    }
    // Shorthand for a person with the default civil status.
    void person(const QString& hosp, const QString& last, const QString& first, const QString& middle = {}) {
        person(Person{hosp, last, first, middle});
    }

    // One tbOutPatient row. With the default arrival of 2024-03-07 13:05:09, every derived date
    // below is fixed as well.
    struct Visit {
        QString id;
        QString hosp;
        QString account;             // empty: the patient's own (personal) account
        bool billed = false;
        bool discharged = false;
        int tolvane = 0;
        QDateTime came = QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9));
    };
    // Discharge is the arrival plus one hour (14:05:09 by default) and billing is the arrival plus
    // 30 minutes (13:35:09); either is a typed null when its flag is off. An empty account is
    // replaced by the hospital number.
    void visit(const Visit& v) {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, "
                                    "Age, AccountNum, Tolvane) VALUES (?, ?, ?, ?, ?, '43', ?, ?)"),
                     {v.id, v.hosp, v.came, v.discharged ? QVariant(v.came.addSecs(3600)) : db::nullDateTime(),
                      v.billed ? QVariant(v.came.addSecs(1800)) : db::nullDateTime(),
                      v.account.isEmpty() ? v.hosp : v.account, v.tolvane});
    }

    // Admitted 2024-03-01 09:30 in room 301, on the patient's own account. A discharged admission
    // gets a discharge date three days later, 2024-03-04 09:30.
    void admission(const QString& id, const QString& hosp, bool discharged = false) {
        const QDateTime admitted(QDate(2024, 3, 1), QTime(9, 30));
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, DcrDate, Age, RoomID, "
                                    "AccountNum) VALUES (?, ?, ?, ?, '43', '301', ?)"),
                     {id, hosp, admitted, discharged ? QVariant(admitted.addDays(3)) : db::nullDateTime(), hosp});
    }

    // A null civil value is written as typed null text so both backends accept the parameter.
    void cashPatient(const QString& hosp, const QString& last, const QString& first, const QVariant& civil = {}) {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, "
                                    "Age, Sex, CivilStatusID, Address1, Address2, Address3) "
                                    "VALUES (?, ?, ?, 'M', '30', 'M', ?, '5 Rizal Ave.', 'Brgy. 9', 'MALOLOS')"),
                     {hosp, last, first, civil.isNull() ? db::nullText() : civil});
    }

    // Links a company account number to its name in tbCoCompany.
    void company(const QString& account, const QString& name) {
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoCompany (AccountNum, Company) VALUES (?, ?)"),
                     {account, name});
    }

    // Sends a key to a widget, as the user would type it.
    static void key(QWidget* w, int k, const QString& text = {}) {
        // sendEvent delivers press and release synchronously, so the widget has handled both
        // before key returns.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
    // A letter maps to Qt::Key_A plus its offset after upper-casing, so 'b' sends Key_B with text
    // "b". Any other character uses its code point as the key, which equals Qt's key code for
    // ASCII digits and punctuation.
    static void typeText(QWidget* w, const QString& text) {
        for (const QChar ch : text)
            key(w, ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : ch.unicode(), QString(ch));
    }
};

} // namespace orvan::test
