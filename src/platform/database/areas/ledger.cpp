// Patient ledgers.  BILLING keeps the suite's ledger of every patient's
// charges and credits by department (the departmental statement of account
// reads it); CLINICAL_AREA keeps the rows that spOrvan_Ledger prepares for
// the section's own ledger report, one set per workstation.
#include "patients_search_shared.h"
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>
#include <algorithm>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("ledger"), 70, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BILLING.tbBillPatientLedger (
  LedgerLine KEY_AUTOID,
  IdNum VARCHAR(20) NOT NULL,
  HospNum VARCHAR(20),
  PatientType VARCHAR(1),
  TransDate TIMESTAMP,
  RevenueID VARCHAR(10),
  RefNum VARCHAR(30),
  Description VARCHAR(200),
  Debit TYPE_MONEY,
  Credit TYPE_MONEY,
  UserID VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixBillPatientLedger ON BILLING.tbBillPatientLedger (IdNum, RevenueID, TransDate);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanLedger (
  LedgerLine KEY_AUTOID,
  SessionKey VARCHAR(64) NOT NULL,
  EmployeeCode VARCHAR(20),
  PatientType VARCHAR(1),
  IdNum VARCHAR(20),
  TransDate TIMESTAMP,
  RefNum VARCHAR(30),
  ItemID VARCHAR(20),
  Description VARCHAR(200),
  Quantity DOUBLE PRECISION,
  Debit TYPE_MONEY,
  Credit TYPE_MONEY,
  Status VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixOrvanLedgerSession ON CLINICAL_AREA.tbOrvanLedger (SessionKey, IdNum, TransDate);
)"), {}});

// The ledger lines name the item, its quantity and class, the room, the
// mark-up and the doctor, as the billing program's own lines do.
const bool ledgerItems = Schema::addStep({QStringLiteral("ledger"), 2, QStringLiteral(R"(
ALTER TABLE BILLING.tbBillPatientLedger ADD COLUMN ItemID VARCHAR(20);
ALTER TABLE BILLING.tbBillPatientLedger ADD COLUMN Quantity DOUBLE PRECISION;
ALTER TABLE BILLING.tbBillPatientLedger ADD COLUMN ItemClass VARCHAR(1);
ALTER TABLE BILLING.tbBillPatientLedger ADD COLUMN RoomID VARCHAR(20);
ALTER TABLE BILLING.tbBillPatientLedger ADD COLUMN Markup TYPE_MONEY;
ALTER TABLE BILLING.tbBillPatientLedger ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE BILLING.tbBillPatientLedger ADD COLUMN DoctorName VARCHAR(100);
)")});

// Prepares the section's ledger of one admission ("I") or visit ("O") for
// this workstation: its earlier rows go, then every charge of the department
// (revoked ones marked, at no amount) and the department's credits of the
// suite's ledger.
Recordset orvanLedger(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.spOrvan_Ledger");
    const QString type = textArg(a, 0, proc, 1).trimmed().toUpper();
    const QString id = textArg(a, 1, proc, 20).trimmed();
    const QString dept = textArg(a, 2, proc, 10).trimmed();
    const QString employee = textArg(a, 3, proc, 20);
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanLedger WHERE SessionKey = ?"), {c.sessionKey()});
    c.execute(QStringLiteral(
                  "INSERT INTO CLINICAL_AREA.tbOrvanLedger (SessionKey, EmployeeCode, PatientType, IdNum, TransDate, RefNum, "
                  "ItemID, Description, Quantity, Debit, Credit, Status) "
                  "SELECT ?, ?, ?, m.IdNum, m.TransDate, m.RefNum, m.ItemID, fn_GetItemName(m.RevenueID, m.ItemID), "
                  "m.Quantity, CASE WHEN m.RequestStatus = 'R' THEN 0 ELSE m.Amount END, 0, "
                  "CASE m.RequestStatus WHEN 'R' THEN 'REVOKED' WHEN 'W' THEN 'RESULTED' ELSE 'CHARGED' END "
                  "FROM CLINICAL_AREA.tbOrvanMaster m WHERE m.IdNum = ? AND m.RevenueID = ?"),
              {c.sessionKey(), employee, type, id, dept});
    c.execute(QStringLiteral(
                  "INSERT INTO CLINICAL_AREA.tbOrvanLedger (SessionKey, EmployeeCode, PatientType, IdNum, TransDate, RefNum, "
                  "ItemID, Description, Quantity, Debit, Credit, Status) "
                  "SELECT ?, ?, ?, IdNum, TransDate, RefNum, NULL, Description, NULL, 0, Credit, 'CREDIT' "
                  "FROM BILLING.tbBillPatientLedger WHERE IdNum = ? AND RevenueID = ? AND COALESCE(Credit, 0) <> 0"),
              {c.sessionKey(), employee, type, id, dept});
    tx.commit();
    return {};
}

const bool procs = ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_Ledger"),
                                           {{QStringLiteral("@PatientType"), QMetaType::QString, 1},
                                            {QStringLiteral("@IdNum"), QMetaType::QString, 20},
                                            {QStringLiteral("@RevenueID"), QMetaType::QString, 10},
                                            {QStringLiteral("@EmployeeCode"), QMetaType::QString, 20}},
                                           orvanLedger});

// The suite's ledger of the demo hospital beside the section's charges (which
// their demo bills as the saves do): the room and pharmacy charges of the
// admissions, and a payment or discount here and there.
const bool demo = Demo::add({QStringLiteral("ledger"), 85, [](Connection& c, const DemoOptions& o) {
    Transaction tx(c);
    QRandomGenerator r(o.seed + 131);
    const Recordset ids = c.query(QStringLiteral(
        "SELECT IdNum, MIN(HospNum) AS HospNum, MIN(PatientType) AS PatientType, MAX(TransDate) AS LastDate, "
        "SUM(Amount) AS Total FROM CLINICAL_AREA.tbOrvanMaster WHERE COALESCE(RequestStatus, '') <> 'R' "
        "GROUP BY IdNum ORDER BY IdNum"));
    int receipt = 71001;
    for (int i = 0; i < ids.recordCount(); ++i) {
        const QString id = ids.text(i, QStringLiteral("IdNum"));
        const QDateTime last = ids.dateTime(i, QStringLiteral("LastDate"));
        const QVariantList base{id, ids.text(i, QStringLiteral("HospNum")), ids.text(i, QStringLiteral("PatientType"))};
        const QString insert = QStringLiteral(
            "INSERT INTO BILLING.tbBillPatientLedger (IdNum, HospNum, PatientType, TransDate, RevenueID, RefNum, Description, "
            "Debit, Credit, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'BILLING')");
        if (ids.text(i, QStringLiteral("PatientType")) == QLatin1String("I")) {
            c.execute(insert, base + QVariantList{last.addDays(-1), QStringLiteral("RM"), QStringLiteral("RM%1").arg(i),
                                                  QStringLiteral("ROOM AND BOARD"), 1800.0 * (1 + r.bounded(5)), 0.0});
            c.execute(insert, base + QVariantList{last.addSecs(-7200), QStringLiteral("PH"), QStringLiteral("PH%1").arg(i),
                                                  QStringLiteral("MEDICINES"), 250.0 + r.bounded(2000), 0.0});
        }
        if (r.bounded(3) == 0) {
            const double part = double(qRound(ids.number(i, QStringLiteral("Total")) * (r.bounded(2) ? 0.5 : 0.2)));
            c.execute(insert, base + QVariantList{std::min(last.addSecs(3600), o.now), QStringLiteral("ZQ"),
                                                  QStringLiteral("OR%1").arg(receipt++),
                                                  r.bounded(2) ? QStringLiteral("PAYMENT - THANK YOU")
                                                               : QStringLiteral("SENIOR CITIZEN DISCOUNT"),
                                                  0.0, part});
        }
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db
