// What the section's own requests to the pharmacy ("PH") and the central
// supply room ("CS") need of the suite: the generic-drug master that the drug
// component searches besides its items, the dosage list of the code search
// (list 16), and the log-book append the two request entries call.
//
// Every row of the two station files takes its request number from the
// section's one request counter (CLINICAL_AREA.sp_orvangetrequestnum), drawn
// inside the caller's transaction, so an admission and a number name one
// request, whoever wrote it.
#include "patients_search_shared.h"
#include "supplies_shared.h"
#include "platform/Money.h"
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("supplies_requests"), 80, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvGeneric (
  GenericCode VARCHAR(20) NOT NULL PRIMARY KEY,
  GenericName VARCHAR(100),
  ClassificationCode VARCHAR(10),
  Status INTEGER
);
CREATE INDEX IF NOT EXISTS ixInvGenericName ON INVENTORY.tbInvGeneric (GenericName PATTERN_OPS);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoDosage (
  DosageID VARCHAR(10) NOT NULL PRIMARY KEY,
  Dosage VARCHAR(60),
  Frequency VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS ixCoDosageName ON BUILD_FILE.tbCoDosage (Dosage PATTERN_OPS);
CREATE INDEX IF NOT EXISTS ixNurseLogItemDay ON STATION.tbNurseLogBook (IdNum, ItemID, RevenueID, RequestDate);
-- The status lists: a request kind's requests by patient (hospital number
-- from the last-name search), and of one day.
CREATE INDEX IF NOT EXISTS ixNurseLogHospKind ON STATION.tbNurseLogBook (HospNum, RevenueID);
CREATE INDEX IF NOT EXISTS ixNurseLogKindDay ON STATION.tbNurseLogBook (RevenueID, RequestDate);
)"), {}});

// The older pharmacy request form's reference numbers ("PH" + n): a row of
// the section's counter table, drawn atomically inside the save.
const QString kPhRefCounter = QStringLiteral("PHREFNUM");
const bool step2 = Schema::addStep({QStringLiteral("supplies_requests"), 2, QString(), {}, [](Connection& c) {
    if (c.query(QStringLiteral("SELECT CounterName FROM CLINICAL_AREA.tbOrvanCounter WHERE CounterName = ?"), {kPhRefCounter}).isEmpty())
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanCounter (CounterName, CounterValue) VALUES (?, 1)"), {kPhRefCounter});
}});

const QString kAppend = QStringLiteral("STATION.Nurse_AppendNurseLogBook");

ProcParam text(const char* name, int width) { return {QString::fromLatin1(name), QMetaType::QString, width}; }

// The first 22 values are common to both shapes; the pharmacy's adds three.
QVector<ProcParam> shape(bool pharmacy) {
    QVector<ProcParam> p = {text("@HospNum", 20),     text("@IdNum", 20),         text("@PatientType", 1),
                            text("@ItemID", 20),      text("@Amount", 0),         text("@Quantity", 0),
                            text("@Frequency", 10),   text("@Filler1", 10),       {QStringLiteral("@RequestDate"), QMetaType::QDateTime},
                            text("@RevenueID", 10),   text("@DoctorID", 20),      text("@Filler2", 10),
                            text("@UserID", 20),      text("@Remarks", 250),      text("@Description", 100),
                            text("@RequestingDept", 10), text("@Flag17", 1),      text("@GenericFlag", 1),
                            text("@Flag19", 1),       text("@Flag20", 1),         text("@Flag21", 1),
                            {QStringLiteral("@Flag22"), QMetaType::Int}};
    if (pharmacy)
        p += {text("@Filler23", 10), text("@Filler24", 10), text("@Location", 10)};
    return p;
}

double number(const QVariant& v) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

// One pending log-book row of the request kind in value 10, under a number
// of the section's counter.
Recordset append(Connection& c, const QVariantList& a) {
    const QString requestNum =
        c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetrequestnum")).text(0, QStringLiteral("Requestnum")).trimmed();
    const QString amount = a.value(4).toString().trimmed();
    c.execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, "
                             "Frequency, RequestDate, RevenueID, DoctorID, UserID, Remarks, Description, RequestingDept, "
                             "GenericFlag, RequestNum, RecordStatus, Location) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              {a.value(0), a.value(1), a.value(2), a.value(3), amount.isEmpty() ? QVariant() : Money::fromVariant(amount).toVariant(),
               number(a.value(5)), a.value(6), a.value(8), a.value(9), a.value(10), a.value(12), a.value(13), a.value(14),
               a.value(15), a.value(17), requestNum, QString(),
               a.size() > 24 ? a.value(24) : QVariant(QString())});
    return Recordset({QStringLiteral("RequestNum")}, {{requestNum}});
}

Recordset statusList(Connection& c, const QVariantList& a, const QString& proc, const QString& kind, const QString& room) {
    const supplies_lists::Statement s = supplies_lists::statusList(c, kind, room, textArg(a, 0, proc, 60).trimmed());
    return c.query(s.sql, s.values);
}

Recordset getPhRefNum(Connection& c, const QVariantList&) {
    return Recordset({QStringLiteral("ChargeSlip")},
                     {{c.drawCounter(QStringLiteral("CLINICAL_AREA.tbOrvanCounter"), QStringLiteral("CounterValue"),
                                     QStringLiteral("CounterName = ?"), {kPhRefCounter})}});
}

// The older form's request: its communication-file row (the file keeps no
// dosage or doctor) takes a number of
// the station files' one counter, and its log-book row, sent next with the
// same reference number, takes the same number.
QVector<ProcParam> sendShape(bool logBook) {
    return {text("@HospNum", 20), text("@IdNum", 20), text("@PatientType", 1), text("@ItemID", 20), text("@Quantity", 0),
            text("@Dosage", 10), text(logBook ? "@UserID" : "@DoctorID", 20), text(logBook ? "@RefNum" : "@UserID", 20),
            text(logBook ? "@Remarks" : "@RefNum", logBook ? 250 : 20), text(logBook ? "@GenericFlag" : "@Remarks", logBook ? 1 : 250),
            text(logBook ? "@Description" : "@GenericFlag", logBook ? 100 : 1)};
}

Recordset addCommunication(Connection& c, const QVariantList& a) {
    const QString num =
        c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetrequestnum")).text(0, QStringLiteral("Requestnum")).trimmed();
    c.execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IdNum, PatientType, RevenueID, ItemID, Quantity, "
                             "Remarks, RequestingNurse, RefNum, RequestNum, RequestDate, RecordStatus) "
                             "VALUES (?,?,?,'PH',?,?,?,?,?,?,?,'')"),
              {a.value(0), a.value(1), a.value(2), a.value(3), number(a.value(4)), a.value(9), a.value(7), a.value(8), num,
               c.serverNow()});
    return Recordset({QStringLiteral("RequestNum")}, {{num}});
}

// The log-book row of a pharmacy request, under the request number of its
// communication-file row: the one handed over (the number that row just
// took), else read from the newest such row of the reference number, else a
// new one.
Recordset addLogBook(Connection& c, const QVariantList& a) {
    QString num = a.value(11).toString().trimmed();
    if (num.isEmpty()) {
        const Recordset comm = c.query(QStringLiteral("SELECT RequestNum FROM STATION.tbNurseCommunicationFile WHERE IdNum = ? AND "
                                                      "RefNum = ? AND RevenueID = 'PH' ORDER BY CommID DESC LIMIT 1"),
                                       {a.value(1), a.value(7)});
        num = !comm.isEmpty() ? comm.text(0, QStringLiteral("RequestNum"))
                              : c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetrequestnum"))
                                    .text(0, QStringLiteral("Requestnum")).trimmed();
    }
    c.execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, RequestingDept, ItemID, "
                             "Quantity, Frequency, UserID, ReferenceNum, Remarks, GenericFlag, Description, RequestNum, RequestDate, "
                             "RecordStatus) VALUES (?,?,?,'PH','ZQ',?,?,?,?,?,?,?,?,?,?,'')"),
              {a.value(0), a.value(1), a.value(2), a.value(3), number(a.value(4)), a.value(5), a.value(6), a.value(7), a.value(8),
               a.value(9), a.value(10), num, c.serverNow()});
    return Recordset({QStringLiteral("RequestNum")}, {{num}});
}

const bool procs = [] {
    ProcedureRegistry::add({kAppend, shape(true), append, {shape(false)}});
    const QString ca = QStringLiteral("CLINICAL_AREA.");
    ProcedureRegistry::add({ca + QStringLiteral("sp_orvangetphrefnum"), {}, getPhRefNum});
    ProcedureRegistry::add({ca + QStringLiteral("sp_orvanphincrefnum"), {}, [](Connection&, const QVariantList&) { return Recordset(); }});
    ProcedureRegistry::add({ca + QStringLiteral("sp_orvanphaddnursecommunication"), sendShape(false), addCommunication});
    // The log-book row may be handed the request number its communication-file
    // row just took, which it would otherwise read back from that row.
    QVector<ProcParam> logBook = sendShape(true);
    logBook << ProcParam{QStringLiteral("@RequestNum"), QMetaType::QString, 20, QVariant(QString())};
    ProcedureRegistry::add({ca + QStringLiteral("sp_orvanphaddnurselogbook"), logBook, addLogBook});
    struct List { const char* proc; const char* kind; const char* room; };
    for (const List& l : {List{"spOrvan_PHStatus", "PH", ""}, List{"spOrvan_CSStatus", "CS", "RoomID"},
                          List{"spOrvan_PHStatusReturn", "PH", "RoomNumber"}}) {
        const QString proc = ca + QString::fromLatin1(l.proc), kind = QString::fromLatin1(l.kind),
                      room = QString::fromLatin1(l.room);
        ProcedureRegistry::add({proc, {{QStringLiteral("@Search")}}, [proc, kind, room](Connection& c, const QVariantList& a) {
                                    return statusList(c, a, proc, kind, room);
                                }});
    }
    return true;
}();

// --- fixture and demo ------------------------------------------------------------

struct Generic { const char* code; const char* name; const char* cls; };
// Generics carry number codes, so a typed number finds them.
const Generic kGenerics[] = {{"9001", "SALBUTAMOL", "BRD"}, {"9002", "BUDESONIDE", "STR"},
                             {"9003", "ACETYLCYSTEINE", "MUC"}, {"9004", "HEPARIN", "ACG"}};
// Items with number codes: in stock, inactive, run out, a hemodialysis
// medicine off the formulary, and a supply priced apart for out-patients.
struct Item { const char* id; const char* name; const char* generic; const char* cls; int status; const char* pnf;
              const char* location; double onHand; double priceIn; double priceOut; };
const Item kItems[] = {
    {"1001", "VENTOLIN NEBULE 2.5MG", "SALBUTAMOL", "BRD", 0, "Y", "20", 5, 12.5, 12.5},
    {"1002", "MUCOSOLVAN 30MG", "AMBROXOL", "MUC", 1, "Y", "20", 40, 9.75, 9.75},
    {"1003", "PULMICORT 0.5MG", "BUDESONIDE", "STR", 0, "Y", "20", 0, 85, 85},
    {"1004", "EPOETIN ALFA 4000IU", "EPOETIN ALFA", "HDM", 0, "N", "20", 12, 1450, 1450},
    {"2001", "NEBULIZER KIT", "NEBULIZER KIT", "RSP", 0, "N", "21", 10, 10, 12},
    {"2002", "NASAL CANNULA", "NASAL CANNULA", "RSP", 0, "N", "21", 50, 35, 42},
};
struct Dosage { const char* id; const char* name; const char* frequency; };
const Dosage kDosages[] = {{"OD", "ONCE A DAY", "1"}, {"BID", "TWICE A DAY", "2"}, {"TID", "THREE TIMES A DAY", "3"},
                           {"QID", "FOUR TIMES A DAY", "4"}, {"Q4", "EVERY FOUR HOURS", "6"}, {"PRN", "AS NEEDED", "1"}};

void fill(Connection& c) {
    for (const auto& it : kItems) {
        c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, Description, GenericName, "
                                 "ClassificationCode, Status, PNF) VALUES (?,?,?,?,?,?,?)"),
                  {QString::fromUtf8(it.id), QString::fromUtf8(it.name), QString(), QString::fromUtf8(it.generic),
                   QString::fromUtf8(it.cls), it.status, QString::fromUtf8(it.pnf)});
        c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut, "
                                 "ReorderLevel) VALUES (?,?,?,?,?,?)"),
                  {QString::fromUtf8(it.id), QString::fromUtf8(it.location), it.onHand, it.priceIn, it.priceOut, 5.0});
    }
    for (const auto& g : kGenerics)
        c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvGeneric (GenericCode, GenericName, ClassificationCode, Status) "
                                 "VALUES (?,?,?,0)"),
                  {QString::fromUtf8(g.code), QString::fromUtf8(g.name), QString::fromUtf8(g.cls)});
    for (const auto& d : kDosages)
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDosage (DosageID, Dosage, Frequency) VALUES (?,?,?)"),
                  {QString::fromUtf8(d.id), QString::fromUtf8(d.name), QString::fromUtf8(d.frequency)});
}

const bool fixture = Fixture::add({QStringLiteral("supplies_requests"), 80, fill});

const bool demo = Demo::add({QStringLiteral("supplies_requests"), 16, [](Connection& c, const DemoOptions&) {
    c.execute(QStringLiteral("DELETE FROM INVENTORY.tbInvGeneric"));
    for (const auto& it : kItems) {
        c.execute(QStringLiteral("DELETE FROM INVENTORY.tbInvent WHERE ItemID = ?"), {QString::fromUtf8(it.id)});
        c.execute(QStringLiteral("DELETE FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {QString::fromUtf8(it.id)});
    }
    c.execute(QStringLiteral("DELETE FROM BUILD_FILE.tbCoDosage"));
    fill(c);
    // The tests' run-out item is stocked on the demo: every item there can be requested.
    c.execute(QStringLiteral("UPDATE INVENTORY.tbInvent SET OnHand = 30 WHERE COALESCE(OnHand, 0) <= 0"));
}});

// The section's own requests in every status, after the wards' demo rows and
// the counters: the request counter is first raised above every number of
// the station files, so no request shares its number with another of the
// same admission.  One request of each list sits in both station files; one
// out-patient's registration is revoked and one has no status.
const bool demoRequests = Demo::add({QStringLiteral("supplies_requests_rows"), 95, [](Connection& c, const DemoOptions& o) {
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook WHERE RevenueID IN ('PH', 'CS') AND RequestingDept = 'ZQ'"));
    c.execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE RevenueID IN ('PH', 'CS')"));
    qint64 highest = 0;
    for (const char* table : {"tbNurseLogBook", "tbNurseCommunicationFile"}) {
        const Recordset rs = c.query(QStringLiteral("SELECT RequestNum FROM STATION.") + QString::fromLatin1(table));
        for (int i = 0; i < rs.recordCount(); ++i)
            highest = std::max(highest, rs.text(i, QStringLiteral("RequestNum")).trimmed().toLongLong());
    }
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanCounter SET CounterValue = ? WHERE CounterName = 'REQUESTNUM' "
                             "AND CounterValue <= ?"),
              {highest + 1, highest});
    const Recordset inWards = c.query(QStringLiteral(
        "SELECT IdNum, HospNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IdNum LIMIT 2"));
    const Recordset visits = c.query(QStringLiteral("SELECT IdNum, HospNum FROM PATIENT_DATA.tbOutPatient ORDER BY IdNum LIMIT 2"));
    if (visits.recordCount() == 2) {
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET OPDStatus = 'R' WHERE IdNum = ?"), {visits.value(0, "IdNum")});
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET OPDStatus = NULL WHERE IdNum = ?"), {visits.value(1, "IdNum")});
    }
    if (inWards.isEmpty()) {
        tx.commit();
        return;
    }
    // Requests of the days before, in every status, so the status lists
    // show them; none of today, so every medicine and supply can be asked
    // for again on the demo (the same-day checks refuse a second request).
    const QDateTime now = o.at(o.today().addDays(-1), QTime(18, 0));
    struct Row { const char* kind; const char* item; const char* name; const char* status; int hoursAgo; bool both; int patient; };
    const Row rows[] = {{"PH", "1001", "VENTOLIN NEBULE 2.5MG", "", 1, true, 0},  {"PH", "1003", "PULMICORT 0.5MG", "1", 2, false, 0},
                        {"PH", "1004", "EPOETIN ALFA 4000IU", "X", 26, false, 1}, {"PH", "1001", "VENTOLIN NEBULE 2.5MG", "R", 30, false, 1},
                        {"PH", "1003", "PULMICORT 0.5MG", "C", 50, false, 0},     {"CS", "2001", "NEBULIZER KIT", "", 1, true, 1},
                        {"CS", "2002", "NASAL CANNULA", "1", 3, false, 0},        {"CS", "2001", "NEBULIZER KIT", "R", 28, false, 1},
                        {"CS", "2002", "NASAL CANNULA", "X", 40, false, 0},       {"CS", "2001", "NEBULIZER KIT", "C", 60, false, 1}};
    for (const Row& r : rows) {
        const int p = r.patient % inWards.recordCount();
        const QString num = c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetrequestnum")).text(0, QStringLiteral("Requestnum"));
        const QDateTime asked = now.addSecs(-3600 * r.hoursAgo);
        const QString status = QString::fromLatin1(r.status);
        const bool processed = status == QLatin1String("1") || status == QLatin1String("X");
        c.execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, RequestingDept, ItemID, "
                                 "Description, Amount, Quantity, Frequency, RequestDate, UserID, RequestNum, RecordStatus, ProcessDate, "
                                 "GenericFlag) VALUES (?,?,'I',?,'ZQ',?,?,?,?,?,?,'0001',?,?,?,'0')"),
                  {inWards.value(p, QStringLiteral("HospNum")), inWards.value(p, QStringLiteral("IdNum")), QString::fromLatin1(r.kind),
                   QString::fromLatin1(r.item), QString::fromLatin1(r.name), 25.0, 2.0,
                   QString::fromLatin1(r.kind) == QLatin1String("PH") ? QStringLiteral("BID") : QString(), asked, num, status,
                   processed ? QVariant(asked.addSecs(1800)) : nullDateTime()});
        if (r.both)
            c.execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                     "Description, RequestNum, RequestDate, Quantity, RecordStatus) VALUES (?,?,'I',?,?,?,?,?,2,'')"),
                      {inWards.value(p, QStringLiteral("IdNum")), inWards.value(p, QStringLiteral("HospNum")),
                       QString::fromLatin1(r.kind), QString::fromLatin1(r.item), QString::fromLatin1(r.name), num, asked});
    }
    tx.commit();
}});

} // namespace

// The section's requests of one kind with their status, for the status
// and return lists: by admission number, or by the start of the last name
// (the caller drops the blanks around the text); an empty text lists those
// still pending and those of the server's today.  Three index ranges joined by UNION, so
// neither search walks the log book.  With a room column the patient's
// age, sex, room (under that name) and doctor come besides.
supplies_lists::Statement supplies_lists::statusList(Connection& c, const QString& kind, const QString& room, const QString& text) {
    QString pick;
    QVariantList params;
    if (text.isEmpty()) {
        const QDateTime today(c.serverNow().date(), QTime(0, 0));
        pick = QStringLiteral("SELECT LogBookID FROM STATION.tbNurseLogBook WHERE RevenueID = ? AND RecordStatus IS NULL "
                              "UNION SELECT LogBookID FROM STATION.tbNurseLogBook WHERE RevenueID = ? AND RecordStatus = '' "
                              "UNION SELECT LogBookID FROM STATION.tbNurseLogBook WHERE RevenueID = ? AND RequestDate >= ?");
        params = {kind, kind, kind, today};
    } else {
        const patients_search::Statement name = patients_search::beginsWith(c.backend(), QStringLiteral("m.LastName"), text.toUpper());
        pick = QStringLiteral("SELECT LogBookID FROM STATION.tbNurseLogBook WHERE IdNum = ? AND RevenueID = ? "
                              "UNION SELECT b.LogBookID FROM PATIENT_DATA.tbMaster m JOIN STATION.tbNurseLogBook b "
                              "ON b.HospNum = m.HospNum AND b.RevenueID = ? WHERE ") + name.sql;
        params = QVariantList{text, kind, kind} + name.values;
    }
    // The column name is one of the registrations' constants below.
    const QString extra = room.isEmpty() ? QString()
                                         : QStringLiteral(", p.Age AS Age, m.Sex AS Sex, p.RoomID AS ") + room +
                                               // A request with no doctor (or one of a code not on file)
                                               // names none, not a bare comma.
                                               QStringLiteral(", CASE WHEN d.DoctorID IS NULL THEN '' "
                                                              "ELSE TRIM(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '')) "
                                                              "END AS DoctorName");
    return {QStringLiteral(
                "SELECT TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')) "
                       "AS PatientName, l.RequestDate AS RequestDate, l.ItemID AS ItemID, COALESCE(i.ItemName, l.Description) AS ItemName, "
                       "i.Description AS ItemDesc, l.Quantity AS Quantity, l.Amount AS Amount, l.Remarks AS Remarks, "
                       "l.RequestNum AS Requestnum, l.ReferenceNum AS referencenum, l.RecordStatus AS RecordStatus, l.IdNum AS IdNum, "
                       "l.HospNum AS HospNum") + extra +
                       QStringLiteral(" FROM STATION.tbNurseLogBook l LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = l.HospNum "
                                      "LEFT JOIN INVENTORY.tbInvMaster i ON i.ItemID = l.ItemID "
                                      "LEFT JOIN PATIENT_DATA.tbPatient p ON p.IdNum = l.IdNum "
                                      "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = l.DoctorID "
                                      "WHERE l.LogBookID IN (") + pick +
                       QStringLiteral(") ORDER BY l.RequestDate DESC, l.LogBookID DESC"),
            params};
}

} // namespace orvan::db
