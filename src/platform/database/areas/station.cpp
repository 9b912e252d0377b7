// The ward stations' files that the section reads and marks: the nurse
// communication file (requests waiting for the section), the nurse log book
// (every request the stations see, with its status), and the discharge
// notices.  The ward stations write them outside this program.
//
// The main window polls these tables every second or few seconds for as long
// as it runs, so each poll is one count over an index range that holds only
// the rows it counts: waiting requests, unprinted package rows, uncleared
// notices.  Charged, resulted and cleared rows pile up over the years without
// making a tick dearer.
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("station"), 20, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS STATION.tbNurseCommunicationFile (
  CommID KEY_AUTOID,
  IdNum VARCHAR(20) NOT NULL,
  HospNum VARCHAR(20),
  PatientType VARCHAR(1),
  RevenueID VARCHAR(10),
  ItemID VARCHAR(20),
  Description VARCHAR(100),
  RoomID VARCHAR(20),
  OrderCode VARCHAR(10),
  RequestNum VARCHAR(20),
  RefNum VARCHAR(20),
  RequestDate TIMESTAMP,
  RequestingNurse VARCHAR(60),
  Remarks VARCHAR(250),
  Quantity DOUBLE PRECISION,
  StationID VARCHAR(10),
  RecordStatus VARCHAR(1),
  ReferenceNum VARCHAR(20),
  PrintStatus VARCHAR(1),
  Highlight VARCHAR(1)
);
-- Waiting requests of a department: (RevenueID, RecordStatus) with a null
-- or empty status.
CREATE INDEX IF NOT EXISTS ixNurseCommWaiting ON STATION.tbNurseCommunicationFile (RevenueID, RecordStatus, RequestDate);
CREATE INDEX IF NOT EXISTS ixNurseCommRequest ON STATION.tbNurseCommunicationFile (IdNum, RequestNum);
CREATE TABLE IF NOT EXISTS STATION.tbNurseLogBook (
  LogBookID KEY_AUTOID,
  HospNum VARCHAR(20),
  IdNum VARCHAR(20) NOT NULL,
  PatientType VARCHAR(1),
  RevenueID VARCHAR(10),
  RequestingDept VARCHAR(10),
  ItemID VARCHAR(20),
  Description VARCHAR(100),
  Amount TYPE_MONEY,
  Quantity DOUBLE PRECISION,
  Frequency VARCHAR(10),
  RequestDate TIMESTAMP,
  DoctorID VARCHAR(20),
  UserID VARCHAR(20),
  Remarks VARCHAR(250),
  RequestNum VARCHAR(20),
  Packageid VARCHAR(20),
  RecordStatus VARCHAR(1),
  ReferenceNum VARCHAR(20),
  ProcessBy VARCHAR(20),
  ProcessDate TIMESTAMP,
  ResultDate TIMESTAMP,
  ResultBy VARCHAR(20),
  RequestPrintDate TIMESTAMP,
  RequestPrintedBy VARCHAR(20),
  GenericFlag VARCHAR(1),
  Location VARCHAR(10)
);
-- The package count walks only the department's charged, unprinted rows
-- that carry a package id: equality on the first three columns, a range on
-- the fourth.
CREATE INDEX IF NOT EXISTS ixNurseLogPackage ON STATION.tbNurseLogBook (RevenueID, RecordStatus, RequestPrintDate, Packageid);
CREATE INDEX IF NOT EXISTS ixNurseLogRequest ON STATION.tbNurseLogBook (RequestNum);
CREATE INDEX IF NOT EXISTS ixNurseLogPatient ON STATION.tbNurseLogBook (IdNum, RequestNum);
CREATE TABLE IF NOT EXISTS STATION.tbNurseDischargeNotice (
  NoticeID KEY_AUTOID,
  IdNum VARCHAR(20) NOT NULL,
  HospNum VARCHAR(20),
  RoomID VARCHAR(20),
  DischargeNurse VARCHAR(60),
  NoticeDate TIMESTAMP,
  OrderedDate TIMESTAMP,
  Remarks VARCHAR(250),
  ZQClearDate TIMESTAMP,
  ZQClearedBy VARCHAR(20),
  ZQClearRemarks VARCHAR(30)
);
CREATE INDEX IF NOT EXISTS ixNurseDischargeIdNum ON STATION.tbNurseDischargeNotice (IdNum);
-- Uncleared notices: ZQClearDate IS NULL.
CREATE INDEX IF NOT EXISTS ixNurseDischargeUncleared ON STATION.tbNurseDischargeNotice (ZQClearDate, NoticeDate);
)"), {}});

// The request's type (ROUTINE or STAT) apart from the order code the wards
// send (another doctor's order "00", or the exam's own code): rows that held
// the type as their order code keep it as their type.
const bool requestType = Schema::addStep({QStringLiteral("station"), 2, QStringLiteral(R"(
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN RequestType VARCHAR(10);
UPDATE STATION.tbNurseCommunicationFile SET RequestType = UPPER(TRIM(OrderCode))
  WHERE UPPER(TRIM(OrderCode)) IN ('ROUTINE', 'STAT');
)")});

// The wards write their keys padded or not, so the prefill, the marks and
// the prefill's join to the log book compare them trimmed: these indexes
// hold the very expressions those statements spell (TRIM of the bare
// column), so each is an index range rather than a walk of years of rows.
const bool trimmedKeys = Schema::addStep({QStringLiteral("station"), 3, QStringLiteral(R"(
CREATE INDEX IF NOT EXISTS ixNurseCommTrimRequest ON STATION.tbNurseCommunicationFile (TRIM(IdNum), TRIM(RequestNum));
CREATE INDEX IF NOT EXISTS ixNurseLogTrimRequest ON STATION.tbNurseLogBook (TRIM(IdNum), TRIM(RequestNum));
)")});

const QString kDept = QStringLiteral("ZQ");

// A request waits for the section while the stations have given it no status.
// Two sargable counts rather than one COALESCE, so each is an index range.
Recordset checkPending(Connection& c, const QVariantList&) {
    const QVariant n = c.scalar(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE RevenueID = ? AND RecordStatus IS NULL) + "
        "(SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE RevenueID = ? AND RecordStatus = '')"),
        {kDept, kDept});
    return Recordset({QStringLiteral("TotalPending")}, {{n.toLongLong()}});
}

// The waiting requests, one row per patient and order code, in the fourteen
// columns the inbox reads by position: admission or visit, name, hospital
// number, room, exam, request time, remarks, nurse, patient type, order code,
// the request's reference twice (the inbox takes the first at every site but
// "KWE", the second there and for the printed form), the printed mark and
// the highlight mark.  The reference is what the request form's prefill
// matches, so it is the order's reference, never one row's request number:
// that would prefill the form with nothing.  The rows are the two index ranges the pending count
// walks, so the list costs the same however many charged rows pile up.
Recordset communicationList(Connection& c, const QVariantList&) {
    const QString waiting = QStringLiteral(
        "SELECT CommID, IdNum, HospNum, RoomID, Description, RequestDate, Remarks, RequestingNurse, PatientType, OrderCode, "
        "RequestNum, RefNum, PrintStatus, Highlight FROM STATION.tbNurseCommunicationFile WHERE RevenueID = ? AND ");
    return c.query(QStringLiteral(
        "SELECT w.IdNum AS \"IdNum\", MIN(TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
        "COALESCE(m.MiddleName, ''))) AS \"PatientName\", MIN(w.HospNum) AS \"HospNum\", MIN(w.RoomID) AS \"RoomID\", "
        "MIN(w.Description) AS \"Description\", MIN(w.RequestDate) AS \"RequestDate\", MAX(w.Remarks) AS \"Remarks\", "
        "MIN(w.RequestingNurse) AS \"RequestingNurse\", MIN(w.PatientType) AS \"PatientType\", w.OrderCode AS \"OrderCode\", "
        "MIN(w.RefNum) AS \"RefNum\", MIN(w.RefNum) AS \"KweRefNum\", MAX(w.PrintStatus) AS \"PrintStatus\", "
        "MAX(w.Highlight) AS \"Highlight\" "
        "FROM (") + waiting + QStringLiteral("RecordStatus IS NULL UNION ALL ") + waiting +
        QStringLiteral("RecordStatus = '') w "
        "LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = w.HospNum "
        "GROUP BY w.IdNum, w.OrderCode "
        "ORDER BY MIN(w.RequestDate), MIN(w.CommID)"),
        {kDept, kDept});
}

// The patient's waiting rows of the section (all of them, or those of one
// order code), as the marks below change them.  The admission compares
// trimmed, as the prefill and the charge's marks compare it: the wards write
// it padded or not.
const QString kPendingOfPatient = QStringLiteral(
    "WHERE RevenueID = ? AND TRIM(IdNum) = ? AND (RecordStatus IS NULL OR RecordStatus = '')");

// A printed request form names only the patient: all the patient's waiting
// rows show as printed.
Recordset savePrinted(Connection& c, const QVariantList& a) {
    const QString idNum = textArg(a, 0, QStringLiteral("CLINICAL_AREA.sp_OrvanSavePrinted"), 20).trimmed();
    c.execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintStatus = 'P' ") + kPendingOfPatient,
              {kDept, idNum});
    return {};
}

// Another doctor's orders ("00") are recognised rather than charged: they
// are printed and leave the waiting list (and the pending count) as "A".
Recordset savePrintedRecognize(Connection& c, const QVariantList& a) {
    const QString idNum = textArg(a, 0, QStringLiteral("CLINICAL_AREA.sp_OrvanSavePrinted_Recognize"), 20).trimmed();
    c.execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintStatus = 'P', RecordStatus = 'A' ") +
                  kPendingOfPatient + QStringLiteral(" AND OrderCode = '00'"),
              {kDept, idNum});
    return {};
}

// Revokes what still waits of one order of the patient and says how many
// rows it changed: none when another workstation charged or revoked it first.
Recordset revokeNurseRequest(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("CLINICAL_AREA.spOrvan_RevokeNurseRequest");
    const QString orderCode = textArg(a, 0, p, 10).trimmed();
    const QString idNum = textArg(a, 1, p, 20).trimmed();
    const int n = c.execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R' ") + kPendingOfPatient +
                                QStringLiteral(" AND COALESCE(OrderCode, '') = ?"),
                            {kDept, idNum, orderCode});
    return Recordset({QStringLiteral("Revoked")}, {{n}});
}

Recordset dischargeNoticeCount(Connection& c, const QVariantList&) {
    const QVariant n = c.scalar(QStringLiteral(
        "SELECT COUNT(*) FROM STATION.tbNurseDischargeNotice WHERE ZQClearDate IS NULL"));
    return Recordset({QStringLiteral("recCount")}, {{n.toLongLong()}});
}

// Charged requests that have not been resulted yet: what the cancellation
// list can offer (every request in "X").  Only its emptiness is read, so one
// row is enough.
Recordset cancelRequests(Connection& c, const QVariantList&) {
    return c.query(QStringLiteral(
        "SELECT IdNum, RequestNum, ItemID, TransDate FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestStatus = 'X' LIMIT 1"));
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_OrvanCheckPending"), {}, checkPending});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_OrvanCommunication"), {}, communicationList});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_OrvanSavePrinted"), {{QStringLiteral("@IdNum")}}, savePrinted});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_OrvanSavePrinted_Recognize"), {{QStringLiteral("@IdNum")}},
                            savePrintedRecognize});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_RevokeNurseRequest"),
                            {{QStringLiteral("@OrderCode")}, {QStringLiteral("@IdNum")}}, revokeNurseRequest});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvan_LoadDischargeNoticeCount"), {}, dischargeNoticeCount});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_OrvanGetCancelRequest"), {}, cancelRequests});
    return true;
}();

// --- demo ----------------------------------------------------------------------

// The ward's traffic with the section: a month of charged and resulted
// requests in the log book, two requests that still wait for the section
// (so the main window announces them), and one charged package request that
// has not been printed yet (so the package button flashes).
const bool demo = Demo::add({QStringLiteral("station"), 61, [](Connection& c, const DemoOptions& o) {
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE RevenueID = ?"), {kDept});
    c.execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook WHERE RevenueID = ? AND UserID = ?"),
              {kDept, QStringLiteral("WARD")});
    QRandomGenerator r(o.seed + 2140);
    const Recordset inWards = c.query(QStringLiteral(
        "SELECT IdNum, HospNum, RoomID FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IdNum DESC LIMIT 12"));
    if (inWards.isEmpty()) {
        tx.commit();
        return;
    }
    struct Exam { const char* code; const char* name; double amount; };
    const Exam exams[] = {{"ABG", "ARTERIAL BLOOD GAS", 1200}, {"NEB", "NEBULIZATION", 350},
                          {"CPT", "CHEST PHYSIOTHERAPY", 450}, {"O2HR", "OXYGEN THERAPY PER HOUR", 120}};
    const char* const nurses[] = {"RN LIZA MORALES", "RN BENJIE TAN", "RN CORA VILLAR", "RN DINA SALCEDO"};
    const QDateTime now = o.at(o.today(), QTime(8, 0));
    const QString logSql = QStringLiteral(
        "INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, RequestingDept, ItemID, Description, "
        "Amount, Quantity, RequestDate, UserID, Remarks, RequestNum, Packageid, RecordStatus, ReferenceNum, ProcessBy, "
        "ProcessDate, ResultDate, ResultBy, RequestPrintDate, RequestPrintedBy) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // Every row of the two station files takes its request number from the
    // section's one request counter, so an admission and a number name one
    // request whoever asked for it.  Until the charges' demo sets the counter
    // above the catalogue, it starts at 50001.
    if (c.query(QStringLiteral("SELECT CounterName FROM CLINICAL_AREA.tbOrvanCounter WHERE CounterName = 'REQUESTNUM'")).isEmpty())
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanCounter (CounterName, CounterValue) VALUES ('REQUESTNUM', 50001)"));
    auto nextNumber = [&c] {
        return c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetrequestnum")).text(0, QStringLiteral("Requestnum")).trimmed();
    };
    // A month of requests the section has charged and mostly resulted.
    for (int day = 30; day >= 1; --day) {
        for (int k = 0; k < 3; ++k) {
            const int p = int(r.bounded(inWards.recordCount()));
            const Exam& e = exams[r.bounded(4)];
            const QDateTime asked = now.addDays(-day).addSecs(3600 * k);
            const bool resulted = day > 1;
            const QString num = nextNumber();
            c.execute(logSql, {inWards.value(p, QStringLiteral("HospNum")), inWards.value(p, QStringLiteral("IdNum")),
                               QStringLiteral("I"), kDept, QStringLiteral("WARD"), QString::fromLatin1(e.code),
                               QString::fromLatin1(e.name), e.amount, 1.0, asked, QStringLiteral("WARD"), QString(),
                               num, nullText(), resulted ? QStringLiteral("W") : QStringLiteral("X"),
                               QStringLiteral("C%1R").arg(num), QStringLiteral("1001"), asked.addSecs(1200),
                               resulted ? QVariant(asked.addSecs(5400)) : nullDateTime(),
                               resulted ? QVariant(QStringLiteral("1002")) : nullText(), nullDateTime(), nullText()});
        }
    }
    // One charged package request, not printed yet.
    {
        const Exam& e = exams[0];
        const QString num = nextNumber();
        c.execute(logSql, {inWards.value(0, QStringLiteral("HospNum")), inWards.value(0, QStringLiteral("IdNum")),
                           QStringLiteral("I"), kDept, QStringLiteral("WARD"), QString::fromLatin1(e.code),
                           QString::fromLatin1(e.name), e.amount, 1.0, now, QStringLiteral("WARD"),
                           QStringLiteral("PACKAGE: CARDIAC WORK-UP"), num, QStringLiteral("PKG-0007"),
                           QStringLiteral("X"), QStringLiteral("C%1R").arg(num), QStringLiteral("1001"), now,
                           nullDateTime(), nullText(), nullDateTime(), nullText()});
    }
    // Two requests the wards sent this morning that wait for the section.
    const QString commSql = QStringLiteral(
        "INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, Description, "
        "RoomID, OrderCode, RequestNum, RefNum, RequestDate, RequestingNurse, Remarks, Quantity, StationID, RecordStatus, "
        "PrintStatus, Highlight, RequestType) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < 2 && i + 1 < inWards.recordCount(); ++i) {
        const Exam& e = exams[1 + i];
        const QString reqNum = nextNumber();
        const QDateTime asked = o.at(o.today(), QTime(8, 0).addSecs(1800 * (i + 1)));
        c.execute(commSql, {inWards.value(i + 1, QStringLiteral("IdNum")), inWards.value(i + 1, QStringLiteral("HospNum")),
                            QStringLiteral("I"), kDept, QString::fromLatin1(e.code), QString::fromLatin1(e.name),
                            inWards.value(i + 1, QStringLiteral("RoomID")), QString::fromLatin1(e.code), reqNum, reqNum,
                            asked, QString::fromLatin1(nurses[i]), i == 0 ? QStringLiteral("STAT PLEASE") : QString(),
                            1.0, QStringLiteral("2W"), nullText(), nullText(), i == 0 ? QStringLiteral("Y") : QString(),
                            i == 0 ? QStringLiteral("STAT") : QStringLiteral("ROUTINE")});
        c.execute(logSql, {inWards.value(i + 1, QStringLiteral("HospNum")), inWards.value(i + 1, QStringLiteral("IdNum")),
                           QStringLiteral("I"), kDept, QStringLiteral("WARD"), QString::fromLatin1(e.code),
                           QString::fromLatin1(e.name), e.amount, 1.0, asked, QStringLiteral("WARD"), QString(), reqNum,
                           nullText(), nullText(), nullText(), nullText(), nullDateTime(), nullDateTime(), nullText(),
                           nullDateTime(), nullText()});
    }
    // An out-patient's request from the clinic, and another doctor's order
    // ("00"), which site "KWE" recognises rather than charges.
    const Recordset visit = c.query(QStringLiteral(
        "SELECT IdNum, HospNum FROM PATIENT_DATA.tbOutPatient ORDER BY AdmDate DESC, IdNum LIMIT 1"));
    struct Extra { QString idNum, hospNum, type, room, order; const Exam* exam; const char* nurse; QString remarks; };
    QVector<Extra> extras;
    if (!visit.isEmpty())
        extras.push_back({visit.text(0, QStringLiteral("IdNum")), visit.text(0, QStringLiteral("HospNum")), QStringLiteral("O"),
                          QStringLiteral("OPD"), QStringLiteral("STAT"), &exams[0], "RN OPD CLINIC", QStringLiteral("FOR PFT CLEARANCE")});
    if (inWards.recordCount() > 3)
        extras.push_back({inWards.text(3, QStringLiteral("IdNum")), inWards.text(3, QStringLiteral("HospNum")), QStringLiteral("I"),
                          inWards.text(3, QStringLiteral("RoomID")), QStringLiteral("00"), &exams[3], "RN BENJIE TAN",
                          QStringLiteral("ORDER OF DR. CO-MANAGING")});
    for (int i = 0; i < extras.size(); ++i) {
        const Extra& x = extras[i];
        const QString reqNum = nextNumber();
        const QDateTime asked = o.at(o.today(), QTime(8, 0).addSecs(1800 * (3 + i)));
        c.execute(commSql, {x.idNum, x.hospNum, x.type, kDept, QString::fromLatin1(x.exam->code), QString::fromLatin1(x.exam->name),
                            x.room, x.order, reqNum, reqNum, asked, QString::fromLatin1(x.nurse), x.remarks, 1.0,
                            x.type == QLatin1String("O") ? QStringLiteral("OPD") : QStringLiteral("2W"), nullText(), nullText(),
                            QString(), x.order == QLatin1String("STAT") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE")});
        c.execute(logSql, {x.hospNum, x.idNum, x.type, kDept, QStringLiteral("WARD"), QString::fromLatin1(x.exam->code),
                           QString::fromLatin1(x.exam->name), x.exam->amount, 1.0, asked, QStringLiteral("WARD"), QString(), reqNum,
                           nullText(), nullText(), nullText(), nullText(), nullDateTime(), nullDateTime(), nullText(),
                           nullDateTime(), nullText()});
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db
