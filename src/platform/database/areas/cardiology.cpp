// The cardiology section's tables that the older receivable form reads: the
// ward nurses' cardiology requests and the items of paid official receipts.
// The cardiology program owns them; this program only reads them (the
// older form's save marks what it used).
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("cardiology"), 46, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CARDIO.tbHrtNurseRequest (
  RequestNum VARCHAR(20) NOT NULL PRIMARY KEY,
  IdNum VARCHAR(20) NOT NULL,
  ItemID VARCHAR(20),
  Exam VARCHAR(100),
  Quantity DOUBLE PRECISION,
  Amount TYPE_MONEY,
  RequestDate TIMESTAMP,
  RecordStatus VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS ixHrtNurseRequestIdNum ON CARDIO.tbHrtNurseRequest (IdNum, RecordStatus);
CREATE TABLE IF NOT EXISTS CARDIO.tbHrtCashExam (
  OrNum VARCHAR(20) NOT NULL,
  LineNo INTEGER NOT NULL,
  RevenueID VARCHAR(10),
  ItemID VARCHAR(20),
  Exam VARCHAR(100),
  Quantity DOUBLE PRECISION,
  Amount TYPE_MONEY,
  Used INTEGER,
  PRIMARY KEY (OrNum, LineNo)
);
)"), {}});

// The nurses' cardiology requests of an admission or visit still waiting
// (no status): the rows the older form prefills, oldest first.
Recordset nurseRequests(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT ItemID, Exam, Quantity, Amount, RequestNum AS Requestnum "
                                  "FROM CARDIO.tbHrtNurseRequest WHERE IdNum = ? "
                                  "AND COALESCE(RecordStatus, '') = '' ORDER BY RequestDate, RequestNum"),
                   {arg(a, 0).toString().trimmed()});
}

// The items of a paid receipt not yet charged (Used unset), in receipt order.
Recordset receiptItems(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT RevenueID, ItemID, Exam, Quantity, Amount FROM CARDIO.tbHrtCashExam "
                                  "WHERE OrNum = ? AND COALESCE(Used, 0) = 0 ORDER BY LineNo"),
                   {arg(a, 0).toString().trimmed()});
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("CARDIO.sp_hrtcommsearchexam"), {{QStringLiteral("@IdNum")}}, nurseRequests});
    ProcedureRegistry::add({QStringLiteral("CARDIO.sp_hrtgetcashexam"), {{QStringLiteral("@OrNum")}}, receiptItems});
    return true;
}();

// A cardiology nurse request and a paid receipt for billed patients, and a
// senior citizen among them.
const bool demo = Demo::add({QStringLiteral("cardiology"), 31, [](Connection& c, const DemoOptions& o) {
    c.execute(QStringLiteral("DELETE FROM CARDIO.tbHrtNurseRequest"));
    c.execute(QStringLiteral("DELETE FROM CARDIO.tbHrtCashExam"));
    const Recordset billed = c.query(QStringLiteral(
        "SELECT IdNum, HospNum FROM PATIENT_DATA.tbPatient WHERE BillingDate IS NOT NULL AND COALESCE(LateCharges, 1) <> 0 "
        "ORDER BY IdNum LIMIT 2"));
    if (billed.recordCount() < 2)
        return;
    const QDateTime at(o.today, QTime(9, 15));
    const QString id = billed.text(0, QStringLiteral("IdNum"));
    c.execute(QStringLiteral("INSERT INTO CARDIO.tbHrtNurseRequest (RequestNum, IdNum, ItemID, Exam, Quantity, Amount, "
                             "RequestDate) VALUES ('HR0001', ?, 'ECG', 'ELECTROCARDIOGRAM', 1, 750, ?), "
                             "('HR0002', ?, 'ECHO', '2D ECHO', 1, 750, ?)"),
              {id, at, id, at.addSecs(60)});
    c.execute(QStringLiteral("INSERT INTO CARDIO.tbHrtCashExam (OrNum, LineNo, RevenueID, ItemID, Exam, Quantity, Amount, "
                             "Used) VALUES ('OR-550001', 1, 'HK', 'ECG', 'ELECTROCARDIOGRAM', 1, 750, 0), "
                             "('OR-550001', 2, 'HK', 'HOLTER', 'HOLTER MONITORING', 1, 750, 0)"));
    c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET SeniorCitizen = 1 WHERE HospNum = ?"),
              {billed.text(1, QStringLiteral("HospNum"))});
}});

} // namespace
} // namespace orvan::db
