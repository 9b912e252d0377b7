/*
 * Builds on the walk-in fixture with the rows the cash link tests read. After the base setup it
 * sets the revenue department to ZQ and empties the cash assessment table. It then adds walk-in
 * W7, two registered patients, an admission (240001) for the first and an out-patient visit
 * (500001B) for the second. item() adds one assessment row under reference ZQ9, walkInPaid() adds
 * W7's three paid rows on one receipt, and count() counts the rows that match a condition.
 */
#pragma once
// The cash link's tests: the walk-in fixture (trail, shared connection) with
// paid cash items, a walk-in, an admission and an out-patient visit.
#include "WalkInFixture.h"
#include "platform/database/Connection.h"

namespace orvan::test {

class CashLinkTest : public WalkInTest {
protected:
    void SetUp() override {
        WalkInTest::SetUp();
        // When the base fixture skipped or failed there is no usable connection, so nothing is
        // inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        // The table is emptied so the only assessment rows are the ones the tests add through
        // item().
        db().execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
        db().execute(QStringLiteral(
            "INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, BirthDate, Age, Sex, "
            "CivilStatusID, Address1, Address2, Address3, ZipCode) VALUES ('W7', 'DELA PAZ', 'JUAN', 'REYES', ?, '40', 'M', "
            "'2', '12 RIZAL AVE.', 'BRGY. 3', 'PORT ALDEN', 'EAST RIDGE')"),
                     {QDateTime(QDate(1985, 4, 9), QTime(0, 0))});
        db().execute(QStringLiteral(
            "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, "
            "HouseStreet, Barangay, Town, Province) VALUES "
            "('00100001', 'SISON', 'ANA', 'LIM', 'F', ?, '3', '5 MABINI ST.', 'SAN ROQUE', 'PORT ALDEN', 'EAST RIDGE'), "
            "('00100002', 'LACSON', 'PEDRO', 'CRUZ', 'M', ?, '9', '7 LUNA ST.', 'POBLACION', 'WEST HAVEN', 'NORTH BAY')"),
                     {QDateTime(QDate(1970, 1, 2), QTime(0, 0)), QDateTime(QDate(1990, 6, 30), QTime(0, 0))});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, Age, RoomID, AttendingDr1) "
                                    "VALUES ('240001', '00100001', ?, '56', '301', 'D001')"),
                     {QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, Age) "
                                    "VALUES ('500001B', '00100002', ?, '36')"),
                     {QDateTime(QDate(2026, 12, 13), QTime(9, 0))});
    }

    // One assessment row; paid when it has a receipt.
    void item(const QString& receipt, const QString& name, const QString& code, const QString& dept = QStringLiteral("ZQ"),
              double quantity = 1, const QString& amount = QStringLiteral("350.00"), const QString& status = QStringLiteral("P"),
              const QString& hosp = QStringLiteral("W7")) {
        // Every row shares reference ZQ9, user E1, IdNum CASH and one fixed date. An empty receipt
        // is stored as a null ORNumber through db::nullText() rather than as empty text, which
        // keeps the row unpaid.
        db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, "
                                    "Quantity, Amount, TransDate, ORNumber, Status, UserID, IdNum) "
                                    "VALUES ('ZQ9', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'E1', 'CASH')"),
                     {hosp, name, code, dept, quantity, amount, QDateTime(QDate(2026, 12, 14), QTime(9, 0)),
                      receipt.isEmpty() ? db::nullText() : QVariant(receipt), status});
    }
    // The usual paid assessment of the walk-in: two exams and a medicine.
    void walkInPaid(const QString& receipt = QStringLiteral("OR700")) {
        // Amounts are stored as given, not as quantity times price: 1200.00 for one ABG, 700.00
        // for two NEB and 75.00 for three PH1.
        item(receipt, QStringLiteral("DELA PAZ, JUAN REYES"), QStringLiteral("ABG"), QStringLiteral("ZQ"), 1, QStringLiteral("1200.00"));
        item(receipt, QStringLiteral("DELA PAZ, JUAN REYES"), QStringLiteral("NEB"), QStringLiteral("ZQ"), 2, QStringLiteral("700.00"));
        item(receipt, QStringLiteral("DELA PAZ, JUAN REYES"), QStringLiteral("PH1"), QStringLiteral("PH"), 3, QStringLiteral("75.00"));
    }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& v = {}) {
        // table and where are pasted into the statement text, and only v is bound to ?
        // placeholders inside where. The default "1 = 1" counts every row.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), v).toInt();
    }
};

} // namespace orvan::test
