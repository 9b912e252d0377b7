// What the section's reports read beside the requests, results and cash
// assessments (requests.cpp, results.cpp, cash.cpp): the equipment rentals and
// promissory notes, and the two census tables the admission census procedures
// fill; with a month of demo issues, rentals and notes.
#include "demo_shared.h"
#include "kept_readers.h"
#include "platform/database/BlankText.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTime>

namespace orvan::db {
namespace {

// Registers the rental, promissory-note and census tables under the "reports_catalogue" name; both
// census tables carry SessionKey, and the census procedures below empty and refill only the rows
// of the calling connection's session key.
const bool schema = Schema::add({QStringLiteral("reports_catalogue"), 60, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanRental (
  RentalID KEY_AUTOID,
  HospNum VARCHAR(20),
  IdNum VARCHAR(20),
  Equipment VARCHAR(100) NOT NULL,
  RentDate TIMESTAMP NOT NULL,
  ReturnDate TIMESTAMP,
  DailyRate TYPE_MONEY,
  Days INTEGER,
  Amount TYPE_MONEY,
  UserID VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixOrvanRentalDate ON CLINICAL_AREA.tbOrvanRental (RentDate);
CREATE INDEX IF NOT EXISTS ixOrvanRentalIdNum ON CLINICAL_AREA.tbOrvanRental (IdNum);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanPromissoryNote (
  NoteNum VARCHAR(20) NOT NULL PRIMARY KEY,
  HospNum VARCHAR(20),
  IdNum VARCHAR(20),
  NoteDate TIMESTAMP NOT NULL,
  DueDate TIMESTAMP,
  Amount TYPE_MONEY,
  AmountPaid TYPE_MONEY,
  Guarantor VARCHAR(150),
  Status VARCHAR(1),
  UserID VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixOrvanPromissoryDate ON CLINICAL_AREA.tbOrvanPromissoryNote (NoteDate);
CREATE INDEX IF NOT EXISTS ixOrvanPromissoryIdNum ON CLINICAL_AREA.tbOrvanPromissoryNote (IdNum);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbCensusByStation (
  SessionKey VARCHAR(64) NOT NULL,
  CensusDate TIMESTAMP NOT NULL,
  StationID VARCHAR(20),
  Beginning INTEGER,
  Admissions INTEGER,
  Discharges INTEGER,
  Remaining INTEGER
);
CREATE INDEX IF NOT EXISTS ixCensusByStationSession ON PATIENT_DATA.tbCensusByStation (SessionKey, StationID);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbCensusAllPatient (
  SessionKey VARCHAR(64) NOT NULL,
  CensusDate TIMESTAMP NOT NULL,
  IdNum VARCHAR(20),
  HospNum VARCHAR(20),
  PatientName VARCHAR(150),
  RoomID VARCHAR(20),
  StationID VARCHAR(20),
  AdmDate TIMESTAMP,
  Doctor VARCHAR(150),
  DaysStay INTEGER
);
CREATE INDEX IF NOT EXISTS ixCensusAllPatientSession ON PATIENT_DATA.tbCensusAllPatient (SessionKey, StationID, PatientName);
)"), {}});

// The census keeps a patient's whole name, "LAST, FIRST MIDDLE" of the
// master's three 60-character names: one named at the master's full widths
// is listed, not refused by the census.  What other programs put on the
// column is kept, or refused before the upgrade begins.
constexpr int kCensusNameWidth = 60 + 2 + 60 + 1 + 60;
// Names the census table for the widening step and its readers below; the last text is the
// description those readers use for it.
const ReadTable kCensus{QStringLiteral("PATIENT_DATA"), QStringLiteral("tbCensusAllPatient"),
                        QStringLiteral("the census table of all patients")};

// Step 3 of "reports_catalogue": the first callback widens the column and the second runs the
// view, trigger and policy readers on the same column. The width is 60 + 2 for ", " + 60 + 1 for
// the space + 60 = 183.
const bool censusNames = Schema::addStep({QStringLiteral("reports_catalogue"), 3, QString(), {}, [](Connection& c) {
    // PatientName becomes 183 characters wide, enough for the whole name the census procedure
    // builds below.
    widenColumns(c, kCensus, {{QStringLiteral("PatientName"), kCensusNameWidth}});
}, [](Connection& c) {
    refuseViewsNotKept(c, kCensus, {QStringLiteral("PatientName")});
    // Triggers and policies that name PatientName are refused as well; the last text is the reason
    // those readers give.
    refuseTriggersAndPolicies(c, kCensus, {QStringLiteral("PatientName")}, QStringLiteral("which the upgrade widens"));
}});

// An item's name as a report prints it, from the department it was charged
// under and its code: the exam of the section's own department (a row without
// a department is one), the medicine or supply, the other revenue of that
// department, "DR. LAST, FIRST" for a doctor's fee; else the code itself.
// The templates opened relocated read only tables of the section's database,
// so the masters are read here, inside the statement.  It is the rule the
// other templates join by; $1 is the department, $2 the code.
const char* const kItemName = R"(SELECT COALESCE(
  (SELECT e.VekExam FROM BUILD_FILE.tbCoVekExam e WHERE e.VekExamID = $2 AND COALESCE($1, 'ZQ') = 'ZQ'),
  (SELECT i.ItemName FROM INVENTORY.tbInvMaster i WHERE i.ItemID = $2 AND $1 IN ('PH', 'CS')),
  (SELECT o.OtherRevenue FROM BUILD_FILE.tbCoOtherRevenue o WHERE o.OtherRevenueID = $2 AND o.RevenueID = $1),
  (SELECT 'DR. ' || f.LastName || ', ' || COALESCE(f.FirstName, '') FROM BUILD_FILE.tbCoDoctor f
    WHERE f.DoctorID = $2 AND $1 = 'MD'),
  $2))";

// Step 2 installs the item-name rule as a SQL function in PostgreSQL syntax, with $1 and $2 as its
// positional arguments, so templates can call fn_GetItemName(department, code) inside their own
// statements.
const bool itemNameFunction = Schema::addStep({QStringLiteral("reports_catalogue"), 2, QString(),
    {QStringLiteral("CREATE OR REPLACE FUNCTION public.fn_GetItemName(TEXT, TEXT) RETURNS VARCHAR AS $$\n%1\n$$ LANGUAGE sql STABLE")
         .arg(QLatin1String(kItemName))}});

// Registers the same two-argument fn_GetItemName as a scalar function for SQLite, running the same
// statement text against the connection.
const bool itemName = SqlFunctions::add({QStringLiteral("fn_GetItemName"), 2, [](const SqliteContext& c, const QVariantList& a) {
    // A null code would make every branch of the COALESCE, and its final $2, null, so the result
    // is null without running the statement.
    if (a.value(1).isNull())
        return QVariant();
    // Built once and kept. $1 and $2 become SQLite's numbered parameters ?1 and ?2, which may each
    // appear several times in the text while only two values are bound.
    static const QString sql = QString::fromLatin1(kItemName).replace(QLatin1String("$1"), QLatin1String("?1"))
                                   .replace(QLatin1String("$2"), QLatin1String("?2"));
    // Binds the department as ?1 and the code as ?2, in the order of the function's arguments.
    return c.scalar(sql, {a.value(0), a.value(1)});
}});

// The census day's first moment, from the date the command passes (a date
// value, or a date text as the older callers wrote it).
QDateTime censusDay(const QVariantList& a, const QString& proc, Connection& c) {
    // The @CensusDate parameter is the first argument.
    const QVariant v = arg(a, 0);
    QDate d;
    if (v.typeId() == QMetaType::QDate) d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime) d = v.toDateTime().date();
    else {
        const QString s = v.toString().trimmed();
        // Formats are tried in this order and the first that parses wins: year-first with slashes,
        // then month-first with slashes, then ISO with dashes.
        for (const char* f : {"yyyy/MM/dd", "MM/dd/yyyy", "yyyy-MM-dd"}) {
            d = QDate::fromString(s, QLatin1String(f));
            if (d.isValid()) break;
        }
        // Only an empty text (a null argument also gives one) falls back to the server's current
        // date; a non-empty text that matched no format stays invalid and is refused below.
        if (!d.isValid() && s.isEmpty()) d = c.serverNow().date();
    }
    if (!d.isValid()) throw DbError(QStringLiteral("%1: \"%2\" is no date.").arg(proc, v.toString()));
    // Midnight starts the day; with addDays(1) the callers get the half-open range [day, next).
    return QDateTime(d, QTime(0, 0));
}

// The admissions present on a day: admitted before its end, not discharged
// before its start.  Stations come from the room.
const char* kPresentFrom = R"(
  FROM PATIENT_DATA.tbPatient p
  LEFT JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID
  LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum
  LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.AttendingDr1)";

const bool censusByStation = ProcedureRegistry::add(
    {QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), {{QStringLiteral("@CensusDate")}, {QStringLiteral("@Station")}},
     [](Connection& c, const QVariantList& a) {
         // Every range test below is half-open: at or after day, before next.
         const QDateTime day = censusDay(a, QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), c);
         const QDateTime next = day.addDays(1);
         // The delete and the insert commit together, so a failed insert leaves the session's
         // previous census rows in place.
         Transaction tx(c);
         // Only this session's rows are removed, so other workstations' census runs are untouched.
         c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbCensusByStation WHERE SessionKey = ?"), {c.sessionKey()});
         // A room whose station looks blank is in no station; a station is
         // counted by its text without the blanks around it.
         const BlankTrim trim = blankTrim(c);
         // The 14 values follow the text in order: session key and date, two for each of the four
         // SUMs, one trim.value for each trim.sql fragment, then next and day for the WHERE. A
         // patient admitted the evening before and discharged mid-morning on the day counts
         // Beginning 1, Admissions 0, Discharges 1, Remaining 0. A room missing from tbCoRoom also
         // yields a null station and so falls under 'NO STATION'.
         c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCensusByStation "
                                  "(SessionKey, CensusDate, StationID, Beginning, Admissions, Discharges, Remaining) "
                                  "SELECT CAST(? AS VARCHAR(64)), CAST(? AS TIMESTAMP), s.Station, "
                                  "SUM(CASE WHEN s.AdmDate < ? AND (s.DcrDate IS NULL OR s.DcrDate >= ?) THEN 1 ELSE 0 END), "
                                  "SUM(CASE WHEN s.AdmDate >= ? AND s.AdmDate < ? THEN 1 ELSE 0 END), "
                                  "SUM(CASE WHEN s.DcrDate >= ? AND s.DcrDate < ? THEN 1 ELSE 0 END), "
                                  "SUM(CASE WHEN s.AdmDate < ? AND (s.DcrDate IS NULL OR s.DcrDate >= ?) THEN 1 ELSE 0 END) "
                                  "FROM (SELECT CASE WHEN ") + trim.sql(QStringLiteral("COALESCE(r.StationID, '')")) +
                       QStringLiteral(" = '' THEN 'NO STATION' ELSE ") + trim.sql(QStringLiteral("r.StationID")) +
                       QStringLiteral(" END AS Station, p.AdmDate, p.DcrDate") +
                       QString::fromLatin1(kPresentFrom) +
                       QStringLiteral(" WHERE p.AdmDate < ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?)) s GROUP BY s.Station"),
                   {c.sessionKey(), day, day, day, day, next, day, next, next, next, trim.value, trim.value, next, day});
         // Commit after the insert makes the replacement visible all at once.
         tx.commit();
         return Recordset{};
     }});

const bool censusAllPatient = ProcedureRegistry::add(
    {QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient"), {{QStringLiteral("@CensusDate")}, {QStringLiteral("@Station")}},
     [](Connection& c, const QVariantList& a) {
         const QDateTime day = censusDay(a, QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient"), c);
         const QDateTime next = day.addDays(1);
         // Read before the transaction opens. Both bounds are next, so the list holds only those
         // admitted before the day ends and still not discharged at its end: narrower than the
         // station census, which counts anyone present at some moment of the day.
         const Recordset rs = c.query(
             QStringLiteral("SELECT p.IdNum, p.HospNum, p.RoomID, r.StationID, p.AdmDate, "
                            "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') AS PatientName, "
                            "COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') AS Doctor") +
                 QString::fromLatin1(kPresentFrom) +
                 QStringLiteral(" WHERE p.AdmDate < ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?) ORDER BY p.IdNum"),
             {next, next});
         // Same delete-then-refill pattern as the station census, limited to this session's rows.
         Transaction tx(c);
         c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbCensusAllPatient WHERE SessionKey = ?"), {c.sessionKey()});
         // One insert per admission, in IdNum order from the query.
         for (int i = 0; i < rs.recordCount(); ++i) {
             // DaysStay counts calendar days from the admission date to the census date: admitted
             // three days earlier gives 3, admitted that day gives 0, and a null admission date
             // gives 0.
             const QDateTime adm = rs.dateTime(i, QStringLiteral("AdmDate"));
             // A missing doctor makes the concatenation ", ", which trims to "," and is then
             // stored as null. The patient name is trimmed too, so a blank middle name leaves no
             // trailing space.
             const QString doctor = rs.text(i, QStringLiteral("Doctor")).trimmed();
             c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCensusAllPatient (SessionKey, CensusDate, IdNum, HospNum, "
                                      "PatientName, RoomID, StationID, AdmDate, Doctor, DaysStay) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {c.sessionKey(), day, rs.text(i, QStringLiteral("IdNum")), rs.text(i, QStringLiteral("HospNum")),
                        rs.text(i, QStringLiteral("PatientName")).trimmed(), rs.text(i, QStringLiteral("RoomID")),
                        rs.text(i, QStringLiteral("StationID")), adm,
                        doctor == QLatin1String(",") ? QString() : doctor,
                        adm.isValid() ? int(adm.date().daysTo(day.date())) : 0});
         }
         tx.commit();
         return Recordset{};
     }});

// --- a month of demo activity -------------------------------------------------

const bool demo = Demo::add({QStringLiteral("reports_catalogue"), 82, [](Connection& c, const DemoOptions& o) {
    // The demo empties these four tables completely, every session's rows included, before
    // refilling them.
    for (const char* t : {"CLINICAL_AREA.tbOrvanRental", "CLINICAL_AREA.tbOrvanPromissoryNote", "PATIENT_DATA.tbCensusByStation",
                          "PATIENT_DATA.tbCensusAllPatient"})
        c.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    // The generator is seeded from the demo options' seed, so the same seed reproduces the same
    // rentals, notes and issues.
    QRandomGenerator r(o.seed + 215);
    const QVector<demo::Stay> stays = demo::stays(c, o.today());
    const QStringList staff = demo::staff(c);
    // One transaction holds every demo insert, committed at the end.
    Transaction tx(c);
    // Medicines and supplies the section issued to its patients: stock-card
    // lines whose Reference names the requesting department.
    const Recordset items = c.query(QStringLiteral("SELECT i.ItemID, i.LocationID, i.SellingPriceIn FROM INVENTORY.tbInvent i "
                                                   "ORDER BY i.ItemID, i.LocationID"));
    // No items or no stays to draw from means no issues are written.
    if (!items.isEmpty() && !stays.isEmpty()) {
        // Each issue's RefNum is "SR" followed by this running number, increased per line.
        int issue = 61001;
        // Runs over 31 days, from thirty days back through today.
        for (int back = 30; back >= 0; --back) {
            const QDate day = o.today().addDays(-back);
            for (int k = 0; k < 2 + int(r.bounded(5)); ++k) {
                const int it = int(r.bounded(items.recordCount()));
                const demo::Stay& s = stays[int(r.bounded(int(stays.size())))];
                // The quantity is 1 to 5. It is stored negated as Quantity and positive as
                // QtyIssued, with Amount = price × quantity and a price of 45 when the item's
                // SellingPriceIn is not positive.
                const double qty = 1 + r.bounded(5);
                const double price = items.number(it, QStringLiteral("SellingPriceIn")) > 0 ? items.number(it, QStringLiteral("SellingPriceIn")) : 45;
                c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                                         "QtyIssued, Amount, UserID, Reference, LocationID, RoomID, RevenueID, TransType) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {s.hospNum, s.idNum, items.text(it, QStringLiteral("ItemID")),
                           o.at(day, QTime(8 + int(r.bounded(10)), int(r.bounded(60)))), QStringLiteral("SR%1").arg(issue++), -qty,
                           qty, price * qty, staff.first(), QStringLiteral("ZQ"), items.text(it, QStringLiteral("LocationID")), s.room,
                           items.text(it, QStringLiteral("LocationID")), QStringLiteral("ISS")});
            }
        }
    }
    // Equipment names and daily rates correspond by index, so e picks both.
    const char* equipment[] = {"MECHANICAL VENTILATOR", "BIPAP MACHINE", "OXYGEN CONCENTRATOR", "PULSE OXIMETER", "NEBULIZER KIT"};
    const double rates[] = {3500, 2200, 900, 350, 150};
    // Eighteen rentals, each on a randomly chosen stay.
    for (int i = 0; i < 18 && !stays.isEmpty(); ++i) {
        const demo::Stay& s = stays[int(r.bounded(int(stays.size())))];
        const int e = int(r.bounded(5));
        const QDate from = o.today().addDays(-int(r.bounded(30)));
        const int days = 1 + int(r.bounded(7));
        // A rental lasts 1 to 7 days from a start within the last 30. If the return day falls
        // after today, ReturnDate is null and the equipment is still out. The amount is rate ×
        // days: a ventilator for 3 days gives 3500 × 3 = 10500.
        const QDate to = from.addDays(days);
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanRental (HospNum, IdNum, Equipment, RentDate, ReturnDate, DailyRate, "
                                 "Days, Amount, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {s.hospNum, s.idNum, QString::fromLatin1(equipment[e]), o.at(from, QTime(10, 0)),
                   to <= o.today() ? QVariant(o.at(to, QTime(10, 0))) : nullDateTime(), rates[e], days, rates[e] * days, staff.first()});
    }
    // Twelve notes numbered PN-2401 through PN-2412, each due 30 days after its note date.
    for (int i = 0; i < 12 && !stays.isEmpty(); ++i) {
        const demo::Stay& s = stays[int(r.bounded(int(stays.size())))];
        const QDate on = o.today().addDays(-int(r.bounded(30)));
        // The amount runs from 1500 to 1500 + 250 × 39 = 11250 in steps of 250.
        const double amount = 1500 + 250 * int(r.bounded(40));
        // One draw in three pays the note in full (Status P). Otherwise 0, 500 or 1000 is paid,
        // always below the 1500 minimum, so the note stays O.
        const double paid = r.bounded(3) == 0 ? amount : 500 * int(r.bounded(3));
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanPromissoryNote (NoteNum, HospNum, IdNum, NoteDate, DueDate, Amount, "
                                 "AmountPaid, Guarantor, Status, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("PN-%1").arg(2401 + i), s.hospNum, s.idNum, o.at(on, QTime(14, 0)),
                   QDateTime(on.addDays(30), QTime(0, 0)), amount, paid, QStringLiteral("GUARANTOR %1").arg(i + 1),
                   paid >= amount ? QStringLiteral("P") : QStringLiteral("O"), staff.first()});
    }
    // Commits the issues, rentals and notes together.
    tx.commit();
}});

} // namespace
} // namespace orvan::db
