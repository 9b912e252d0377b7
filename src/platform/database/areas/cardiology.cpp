// The cardiology section's tables that the older receivable form reads and
// writes: the ward nurses' cardiology requests, the items of paid official
// receipts, and the requests and bill lines its save sends to cardiology.
// The cardiology program owns them; these are stand-ins of its procedures.
#include "platform/Money.h"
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

// Requests and bill lines of the cardiology departments ("HK", "HM", "HP",
// "HN") that another section charges, and the used mark of a receipt item.
const bool step2 = Schema::addStep({QStringLiteral("cardiology"), 2, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CARDIO.tbHrtRequest (
  RequestNum VARCHAR(20) NOT NULL PRIMARY KEY,
  HospNum VARCHAR(20),
  IdNum VARCHAR(20) NOT NULL,
  ItemID VARCHAR(20),
  Amount TYPE_MONEY,
  DoctorID VARCHAR(20),
  PatientType VARCHAR(1),
  RefNum VARCHAR(30),
  UserID VARCHAR(20),
  NurseRequestNum VARCHAR(20),
  Quantity DOUBLE PRECISION,
  ItemFlag VARCHAR(1),
  DoctorName VARCHAR(100),
  RevenueID VARCHAR(10),
  RequestStatus VARCHAR(1),
  TransDate TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixHrtRequestIdNum ON CARDIO.tbHrtRequest (IdNum, TransDate);
CREATE INDEX IF NOT EXISTS ixHrtRequestRefNum ON CARDIO.tbHrtRequest (RefNum);
CREATE TABLE IF NOT EXISTS CARDIO.tbHrtBill (
  BillLine KEY_AUTOID,
  PatientType VARCHAR(1),
  IdNum VARCHAR(20) NOT NULL,
  TransDate TIMESTAMP,
  RefNum VARCHAR(30),
  ItemID VARCHAR(20),
  Amount TYPE_MONEY,
  RevenueID VARCHAR(10),
  UserID VARCHAR(20),
  Quantity DOUBLE PRECISION,
  SourceID VARCHAR(10),
  ItemClass VARCHAR(1),
  DoctorID VARCHAR(20),
  DoctorName VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ixHrtBillIdNum ON CARDIO.tbHrtBill (IdNum, TransDate);
CREATE INDEX IF NOT EXISTS ixHrtCashExamItem ON CARDIO.tbHrtCashExam (OrNum, RevenueID, ItemID);
)")});

// The charge of a nurse's request compares its keys trimmed, as the ward
// wrote them padded or not: the index holds the same expressions.
const bool step3 = Schema::addStep({QStringLiteral("cardiology"), 3, QStringLiteral(R"(
CREATE INDEX IF NOT EXISTS ixHrtNurseRequestTrim ON CARDIO.tbHrtNurseRequest (TRIM(IdNum), TRIM(RequestNum));
)")});

// A number sent as text ("1500", "2.5"); empty is 0.
QVariant numberText(const QVariantList& a, int i, const QString& proc) {
    const QString t = textArg(a, i, proc).trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        throw DbError(QStringLiteral("%1: \"%2\" (parameter %3) is no number.").arg(proc, t).arg(i + 1));
    return d;
}

QVariant amountText(const QVariantList& a, int i, const QString& proc) {
    const QString t = textArg(a, i, proc).trimmed();
    if (t.isEmpty())
        return Money().toVariant();
    const std::optional<Money> m = Money::parse(t);
    if (!m)
        throw DbError(QStringLiteral("%1: \"%2\" (parameter %3) is no amount.").arg(proc, t).arg(i + 1));
    return m->toVariant();
}

const QString kAddRequest = QStringLiteral("CARDIO.sp_hrtaddrequest");

// One cardiology request, dated by the server.  Values: hospital number,
// admission or visit, request number, item, amount, doctor, patient type,
// charge slip (or receipt), employee, request number again, (unused),
// quantity, item flag, (unused), printed mark, typed doctor's name, three
// unused, department, status.
Recordset addRequest(Connection& c, const QVariantList& a) {
    const QString& p = kAddRequest;
    const QString requestNum = textArg(a, 2, p).trimmed();
    if (requestNum.isEmpty())
        throw DbError(QStringLiteral("%1: the request number is empty.").arg(p));
    c.execute(QStringLiteral("INSERT INTO CARDIO.tbHrtRequest (RequestNum, HospNum, IdNum, ItemID, Amount, DoctorID, "
                             "PatientType, RefNum, UserID, NurseRequestNum, Quantity, ItemFlag, DoctorName, RevenueID, "
                             "RequestStatus, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {requestNum, textArg(a, 0, p), textArg(a, 1, p), textArg(a, 3, p), amountText(a, 4, p), textArg(a, 5, p),
               textArg(a, 6, p), textArg(a, 7, p), textArg(a, 8, p), textArg(a, 9, p), numberText(a, 11, p),
               textArg(a, 12, p), textArg(a, 15, p), textArg(a, 19, p), textArg(a, 20, p), c.serverNow()});
    return {};
}

const QString kAddBill = QStringLiteral("CARDIO.sp_addbill");

// One cardiology bill line.  Values: patient type, admission or visit, date,
// charge slip, item, amount, department, employee, quantity, source section,
// item class, doctor, typed doctor's name.
Recordset addBill(Connection& c, const QVariantList& a) {
    const QString& p = kAddBill;
    const QVariant when = arg(a, 2);
    const QDateTime at = when.typeId() == QMetaType::QDateTime ? when.toDateTime() : c.serverNow();
    c.execute(QStringLiteral("INSERT INTO CARDIO.tbHrtBill (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, "
                             "UserID, Quantity, SourceID, ItemClass, DoctorID, DoctorName) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {textArg(a, 0, p), textArg(a, 1, p).trimmed(), at, textArg(a, 3, p), textArg(a, 4, p), amountText(a, 5, p),
               textArg(a, 6, p), textArg(a, 7, p), numberText(a, 8, p), textArg(a, 9, p), textArg(a, 10, p),
               textArg(a, 11, p), textArg(a, 12, p)});
    return {};
}

// Marks one unused item of the receipt as charged; Used is 1 when an item
// was marked, 0 when none was left (charged by someone else meanwhile).  The
// mark's own test repeats in the UPDATE, so two saves of one item at once
// never both mark it.
Recordset useCashExam(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("CARDIO.sp_hrtusecashexam");
    const QString orNum = textArg(a, 0, p).trimmed();
    const QString dept = textArg(a, 1, p).trimmed();
    const QString item = textArg(a, 2, p).trimmed();
    const int n = c.execute(QStringLiteral("UPDATE CARDIO.tbHrtCashExam SET Used = 1 WHERE OrNum = ? AND COALESCE(Used, 0) = 0 "
                                           "AND LineNo = (SELECT MIN(LineNo) FROM CARDIO.tbHrtCashExam WHERE OrNum = ? "
                                           "AND RevenueID = ? AND ItemID = ? AND COALESCE(Used, 0) = 0)"),
                            {orNum, orNum, dept, item});
    return Recordset({QStringLiteral("Used")}, {{n}});
}

// Marks a nurse's request that another section charged ("X"), only while it
// is waiting; Charged is 1 when it was, 0 when it was no longer waiting
// (charged by someone else meanwhile) or is gone.  Keys compare trimmed, as
// the prefill read them.
Recordset chargeNurseRequest(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("CARDIO.sp_hrtchargenurserequest");
    const int n = c.execute(QStringLiteral("UPDATE CARDIO.tbHrtNurseRequest SET RecordStatus = 'X' WHERE TRIM(IdNum) = ? "
                                           "AND TRIM(RequestNum) = ? AND COALESCE(RecordStatus, '') = ''"),
                            {textArg(a, 0, p).trimmed(), textArg(a, 1, p).trimmed()});
    return Recordset({QStringLiteral("Charged")}, {{n}});
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("CARDIO.sp_hrtcommsearchexam"), {{QStringLiteral("@IdNum")}}, nurseRequests});
    ProcedureRegistry::add({QStringLiteral("CARDIO.sp_hrtchargenurserequest"),
                            {{QStringLiteral("@IdNum"), QMetaType::QString, 20}, {QStringLiteral("@RequestNum"), QMetaType::QString, 20}},
                            chargeNurseRequest});
    ProcedureRegistry::add({QStringLiteral("CARDIO.sp_hrtgetcashexam"), {{QStringLiteral("@OrNum")}}, receiptItems});
    const auto text = [](const char* name, int width) {
        return ProcParam{QString::fromLatin1(name), QMetaType::QString, width};
    };
    ProcedureRegistry::add({kAddRequest,
                            {text("@HospNum", 20), text("@IdNum", 20), text("@RequestNum", 20), text("@ItemID", 20),
                             text("@Amount", 0), text("@DoctorID", 20), text("@PatientType", 1), text("@RefNum", 30),
                             text("@UserID", 20), text("@NurseRequestNum", 20), text("@Unused1", 0),
                             text("@Quantity", 0), text("@ItemFlag", 1), text("@Unused2", 0), text("@Printed", 0),
                             text("@DoctorName", 100), text("@Unused3", 0), text("@Unused4", 0), text("@Unused5", 0),
                             text("@RevenueID", 10), text("@Status", 1)},
                            addRequest});
    ProcedureRegistry::add({kAddBill,
                            {text("@PatientType", 1), text("@IdNum", 20), text("@TransDate", 0), text("@RefNum", 30),
                             text("@ItemID", 20), text("@Amount", 0), text("@RevenueID", 10), text("@UserID", 20),
                             text("@Quantity", 0), text("@SourceID", 10), text("@ItemClass", 1), text("@DoctorID", 20),
                             text("@DoctorName", 100)},
                            addBill});
    ProcedureRegistry::add({QStringLiteral("CARDIO.sp_hrtusecashexam"),
                            {text("@OrNum", 20), text("@RevenueID", 10), text("@ItemID", 20)}, useCashExam});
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
    // A minute apart, the later one no later than the demo is made.
    const QDateTime at = o.at(o.today(), QTime(9, 15)).addSecs(-60);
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
