#pragma once
// A fresh database with the shared connection set, a recording code asker
// installed, and small helpers for the rows the request tests need.
#include "DbTest.h"
#include "core/modGlobals.h"
#include "platform/Money.h"
#include "platform/database/Connection.h"
#include "requests/ChargeRow.h"
#include "requests/CodeAsker.h"

#include <QStringList>
#include <optional>

namespace orvan::test {

// Answers the look-ups' questions from the test's script and records them.
class RecordingAsker : public requests::CodeAsker {
public:
    std::optional<QString> nextPick;   // nothing: the user cancels
    QStringList picks;                 // "caption|criteria" of each picker shown
    QStringList notices;
    std::optional<QString> pickCode(const QString& caption, const QString& criteria, const QString&) override {
        picks << caption + QLatin1Char('|') + criteria;
        return nextPick;
    }
    void notFound(const QString& text) override { notices << text; }
};

// A typed grid row of type ROUTINE; an empty amount stays unset.
inline requests::ChargeRow chargeRow(const char* dept, const char* code, const char* amount, const char* qty = "1") {
    requests::ChargeRow r;
    r.dept = QString::fromLatin1(dept);
    r.code = QString::fromLatin1(code);
    r.quantity = QString::fromLatin1(qty);
    r.type = QStringLiteral("ROUTINE");
    if (*amount)
        r.amount = Money::parse(QString::fromLatin1(amount));
    return r;
}

class RequestsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
        modGlobals.gstrCompany = QStringLiteral("TEST GENERAL HOSPITAL");
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        requests::CodeAsker::install(&asker);
    }
    void TearDown() override {
        requests::CodeAsker::install(nullptr);
        resetGlobals();
        DbTest::TearDown();
    }

    int count(const QString& table, const QString& where = {}, const QVariantList& params = {}) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                           params).toInt();
    }
    qint64 counter(const QString& name) {
        return db().scalar(QStringLiteral("SELECT CounterValue FROM CLINICAL_AREA.tbOrvanCounter WHERE CounterName = ?"), {name})
            .toLongLong();
    }
    // An admitted in-patient and a registered out-patient.
    void patients() {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
                                    "('H100', 'DELA CRUZ', 'JUAN', 'SANTOS'), ('H200', 'REYES', 'ANA', '')"));
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID, AdmDate) VALUES (?, ?, ?, ?)"),
                     {QStringLiteral("240001"), QStringLiteral("H100"), QStringLiteral("301"),
                      QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate) VALUES (?, ?, ?)"),
                     {QStringLiteral("O77001"), QStringLiteral("H200"), QDateTime(QDate(2026, 12, 13), QTime(9, 0))});
    }

    RecordingAsker asker;
};

} // namespace orvan::test
