#pragma once
// The walk-in registration's tests: user "0001" with an open log-in row for
// the action trail, the shared connection, the code-search component, and
// helpers over the walk-in counter and the cash-patient master.
#include "DbTest.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/DateBox.h"

#include <QApplication>
#include <QKeyEvent>

namespace orvan::test {

class WalkInTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjCodeSearch->SearchMode = true;   // as start-up sets it
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                    "Remarks) VALUES (1, '0001', ?, 'LogIn:')"),
                     {QDateTime::currentDateTime()});
    }
    void TearDown() override {
        resetGlobals();
        DbTest::TearDown();
    }

    // The action trail written since the log-in.
    QString trail() {
        return db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = 1"))
            .toString()
            .mid(int(QStringLiteral("LogIn:").size()));
    }

    void setCounter(const QVariant& lastopd, const QVariant& transnum = QStringLiteral("0")) {
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbLastWalkInNum SET lastopd = ?, transnum = ?"),
                     {lastopd, transnum});
    }
    QStringList counter() {
        const db::Recordset rs = db().query(QStringLiteral("SELECT lastopd, transnum FROM PATIENT_DATA.tbLastWalkInNum"));
        return {rs.text(0, QStringLiteral("lastopd")), rs.text(0, QStringLiteral("transnum"))};
    }
    void cashPatient(const QString& hospNum, const QString& last = QStringLiteral("TAKEN")) {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName) VALUES (?, ?)"),
                     {hospNum, last});
    }
    int cashPatients() {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbCashPatient")).toInt();
    }

    static void press(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &up);
    }
    static void type(QWidget* w, const QString& text) {
        for (const QChar ch : text)
            press(w, ch.isLetter() ? int(ch.toUpper().unicode()) : int(ch.unicode()), QString(ch));
    }
    // Types the digits of a date over what a date box shows, as the user does.
    static void typeDate(QWidget* box, const QString& digits) {
        box->setFocus();
        QMetaObject::invokeMethod(box, "selectAll");
        type(box, digits);
    }
    // What a birth date that cannot be is told, as the digits typed: one that
    // is no date and one after the server's today.
    struct BadBirthDate { const char* name; QString digits; QString message; };
    QVector<BadBirthDate> badBirthDates() {
        return {{"February 30th", QStringLiteral("02302099"), QStringLiteral("Please enter the dates as mm/dd/yyyy.")},
                {"tomorrow", db().serverNow().date().addDays(1).toString(QStringLiteral("MMddyyyy")),
                 QStringLiteral("The birth date is later than today. Please check your entry.")}};
    }
};

} // namespace orvan::test
