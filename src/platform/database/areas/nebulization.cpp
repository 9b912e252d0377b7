// The aerosol-therapy log: one entry per treatment of an admission or visit,
// numbered within the number by a counter, and the three shift therapists of
// each number.
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>
#include <algorithm>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("nebulization"), 70, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanNebulization (
  IdNum VARCHAR(20) NOT NULL,
  DateOrder TIMESTAMP,
  DoctorsOrder VARCHAR(200),
  DateGiven TIMESTAMP,
  TimeGiven TIMESTAMP,
  Medicine TEXT,
  Remarks TEXT,
  UserID VARCHAR(20),
  Counter INTEGER NOT NULL,
  TransDate TIMESTAMP,
  UpdatedBy VARCHAR(20),
  UpdatedDate TIMESTAMP,
  PRIMARY KEY (IdNum, Counter)
);
CREATE INDEX IF NOT EXISTS ixOrvanNebulizationOrder ON CLINICAL_AREA.tbOrvanNebulization (IdNum, DateOrder);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanNebulizationCounter (
  IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
  NextCounter INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanTherapist (
  Idnum VARCHAR(20) NOT NULL PRIMARY KEY,
  OrvanTherapist1 VARCHAR(100),
  OrvanTherapist2 VARCHAR(100),
  OrvanTherapist3 VARCHAR(100)
);
)"), {}});

// The highest counter a number can reach: the log numbers its entries with a
// 16-bit signed integer.
constexpr qint64 kMaxCounter = 32767;

// Turns argument i into a date for the insert or update: a null argument becomes a null date, not
// an error, while a value that Recordset::toDateTime cannot read throws with a 1-based position
// (index 1 is reported as "argument 2").
QVariant dateTimeArg(const QVariantList& a, int i, const QString& proc) {
    const QVariant v = arg(a, i);
    if (v.isNull())
        return nullDateTime();
    const QDateTime dt = Recordset::toDateTime(v);
    if (!dt.isValid())
        throw DbError(QStringLiteral("%1: argument %2 is not a date.").arg(proc).arg(i + 1));
    return dt;
}

// Stores one log entry.  With a counter, the entry of that counter is
// replaced (or added under it when it is not there); with a null counter a new
// entry is added under the next counter of the number, drawn here, inside the
// caller's transaction, so two workstations adding at once each get their own.
// Returns the entry's counter.
Recordset saveNebulization(Connection& c, const QVariantList& a) {
    // The name the procedure is registered under below; every error message of the save starts
    // with it.
    const QString proc = QStringLiteral("CLINICAL_AREA.spOrvan_GetNebulization");
    const QString id = textArg(a, 0, proc, 20);
    const QVariant order = dateTimeArg(a, 1, proc);
    const QVariant given = dateTimeArg(a, 2, proc);
    const QVariant time = dateTimeArg(a, 3, proc);
    const QString medicine = textArg(a, 4, proc);
    const QString employee = textArg(a, 5, proc, 20);
    const QVariant counterArg = arg(a, 6);
    const QString remarks = textArg(a, 7, proc);
    // Read once, before the transaction, so TransDate or UpdatedDate gets the same server time
    // however many statements follow.
    const QDateTime now = c.serverNow();

    Transaction tx(c);
    qint64 counter = 0;
    // A null counter or one of blanks only (for example "  ") means a new entry; anything else
    // must parse as a counter.
    if (counterArg.isNull() || counterArg.toString().trimmed().isEmpty()) {
        // The counter row starts after the entries already there.
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanNebulizationCounter (IdNum, NextCounter) "
                                 "SELECT ?, COALESCE(MAX(Counter), 0) + 1 FROM CLINICAL_AREA.tbOrvanNebulization WHERE IdNum = ? "
                                 "ON CONFLICT (IdNum) DO NOTHING"),
                  {id, id});
        // An entry stored under a counter of its own (an edit of an entry
        // that was gone) is stepped over.
        do {
            // Draws repeat while the drawn counter already has an entry: with entries 1, 2 and 3
            // (3 stored through the edit branch) and draws running 3, 4, the first draw is taken
            // and the entry goes under 4.
            counter = c.drawCounter(QStringLiteral("CLINICAL_AREA.tbOrvanNebulizationCounter"), QStringLiteral("NextCounter"),
                                    QStringLiteral("IdNum = ?"), {id});
        } while (counter <= kMaxCounter &&
                 !c.scalar(QStringLiteral("SELECT Counter FROM CLINICAL_AREA.tbOrvanNebulization WHERE IdNum = ? AND Counter = ?"),
                           {id, counter}).isNull());
        // Past 32767 the transaction is never committed and nothing is written.
        if (counter > kMaxCounter)
            throw DbError(QStringLiteral("%1: the log of %2 is full (%3 entries).").arg(proc, id).arg(kMaxCounter));
        // A new entry records the employee as UserID and stamps TransDate; UpdatedBy and
        // UpdatedDate stay null until an edit.
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanNebulization (IdNum, DateOrder, DateGiven, TimeGiven, "
                                 "Medicine, Remarks, UserID, Counter, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, order, given, time, medicine, remarks, employee, counter, now});
    } else {
        bool ok = false;
        // Parsed from text, so a counter sent as the string "12" and one sent as the integer 12
        // give the same result; surrounding blanks are dropped.
        counter = counterArg.toString().trimmed().toLongLong(&ok);
        // Accepts 1 to 32767; "0", "abc" and "40000" all throw.
        if (!ok || counter < 1 || counter > kMaxCounter)
            throw DbError(QStringLiteral("%1: %2 is no entry counter.").arg(proc, counterArg.toString()));
        // An edit keeps the entry's UserID and TransDate and records the employee as UpdatedBy; n
        // is the number of rows changed.
        const int n = c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanNebulization SET DateOrder = ?, DateGiven = ?, "
                                               "TimeGiven = ?, Medicine = ?, Remarks = ?, UpdatedBy = ?, UpdatedDate = ? "
                                               "WHERE IdNum = ? AND Counter = ?"),
                                {order, given, time, medicine, remarks, employee, now, id, counter});
        // No entry under that counter: it is added under the counter given, without moving the
        // counter row. The drawing loop above steps over counters stored this way.
        if (n == 0)
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanNebulization (IdNum, DateOrder, DateGiven, TimeGiven, "
                                     "Medicine, Remarks, UserID, Counter, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {id, order, given, time, medicine, remarks, employee, counter, now});
    }
    tx.commit();
    // One row with one column, Counter, whether the entry was added or edited.
    return Recordset({QStringLiteral("Counter")}, {{QVariant(counter)}});
}

// One row of three names per number.
Recordset saveTherapists(Connection& c, const QVariantList& a) {
    // Named for the error messages of textArg; the argument widths below match the table's
    // columns.
    const QString proc = QStringLiteral("CLINICAL_AREA.spOrvan_SaveOrvanTherapist");
    // An upsert keyed on Idnum: every save overwrites all three names, so a blank argument clears
    // that therapist.
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanTherapist (Idnum, OrvanTherapist1, OrvanTherapist2, OrvanTherapist3) "
                             "VALUES (?, ?, ?, ?) ON CONFLICT (Idnum) DO UPDATE SET OrvanTherapist1 = excluded.OrvanTherapist1, "
                             "OrvanTherapist2 = excluded.OrvanTherapist2, OrvanTherapist3 = excluded.OrvanTherapist3"),
              {textArg(a, 0, proc, 20), textArg(a, 1, proc, 100), textArg(a, 2, proc, 100), textArg(a, 3, proc, 100)});
    // Nothing to return; the caller gets an empty recordset.
    return {};
}

// Runs during static initialization and registers both procedures. Each parameter list is in the
// order the save functions read by index: @Counter is index 6, so it sits between @EmployeeCode
// and @Remarks.
const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_GetNebulization"),
                            {{QStringLiteral("@IdNum"), QMetaType::QString, 20},
                             {QStringLiteral("@DateOrder"), QMetaType::QDateTime},
                             {QStringLiteral("@DateGiven"), QMetaType::QDateTime},
                             {QStringLiteral("@TimeGiven"), QMetaType::QDateTime},
                             {QStringLiteral("@Medicine")},
                             {QStringLiteral("@EmployeeCode"), QMetaType::QString, 20},
                             {QStringLiteral("@Counter"), QMetaType::Int},
                             {QStringLiteral("@Remarks")}},
                            saveNebulization});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_SaveOrvanTherapist"),
                            {{QStringLiteral("@IdNum"), QMetaType::QString, 20},
                             {QStringLiteral("@Therapist1"), QMetaType::QString, 100},
                             {QStringLiteral("@Therapist2"), QMetaType::QString, 100},
                             {QStringLiteral("@Therapist3"), QMetaType::QString, 100}},
                            saveTherapists});
    return true;
}();

// A few weeks of treatments for the admissions still in the wards.
const bool demo = Demo::add({QStringLiteral("nebulization"), 85, [](Connection& c, const DemoOptions& o) {
    // The demo runs in one transaction and empties all three tables first, so a rerun replaces the
    // log instead of adding to it.
    Transaction tx(c);
    for (const char* t : {"tbOrvanNebulization", "tbOrvanNebulizationCounter", "tbOrvanTherapist"})
        c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.") + QString::fromLatin1(t));
    QRandomGenerator r(o.seed + 132);
    // Up to 40 admissions not yet discharged, ordered by IdNum so the same seed picks the same
    // patients.
    const Recordset adm = c.query(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL "
                                                 "ORDER BY IdNum LIMIT 40"));
    // And up to 10 open out-patient visits.
    const Recordset opd = c.query(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbOutPatient WHERE DcrDate IS NULL "
                                                 "ORDER BY IdNum LIMIT 10"));
    const char* const medicines[] = {"SALBUTAMOL 2.5MG/2.5ML NEB", "IPRATROPIUM + SALBUTAMOL NEB", "BUDESONIDE 500MCG NEB",
                                     "NORMAL SALINE 3ML NEB", "ACETYLCYSTEINE 300MG NEB"};
    const char* const therapists[] = {"R. DELA PAZ, RTRP", "M. SORIANO, RTRP", "J. ABAD, RTRP", "K. LIM, RTRP",
                                      "A. NAVARRO, RTRP", "P. O`NEIL, RTRP"};
    const char* const remarks[] = {"TOLERATED WELL", "WITH PRODUCTIVE COUGH", "O2 SAT 96% AFTER", "PATIENT ASLEEP, GIVEN LATER", ""};
    for (const Recordset* rs : {&adm, &opd}) {
        for (int i = 0; i < rs->recordCount(); ++i) {
            const QString id = rs->text(i, QStringLiteral("IdNum"));
            // Between 1 and 8 entries per number.
            const int entries = 1 + int(r.bounded(8));
            for (int k = 1; k <= entries; ++k) {
                // Entry k falls entries − k days before today, so with 3 entries k = 1 is two days
                // ago and k = 3 is today; the hour is 6 to 19 and the minute 0 to 59.
                const QDateTime order = o.at(o.today().addDays(-entries + k), QTime(6 + int(r.bounded(14)), int(r.bounded(60))));
                // Given 10 to 59 minutes after the order, but never later than o.now, so entries
                // ordered this morning are not given in the future.
                const QDateTime given = std::min(order.addSecs(60 * (10 + int(r.bounded(50)))), o.now);
                // DateGiven keeps only the day, at midnight, and TimeGiven the full moment.
                // Counters run 1 upward, the way saveNebulization numbers them.
                c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanNebulization (IdNum, DateOrder, DateGiven, TimeGiven, "
                                         "Medicine, Remarks, UserID, Counter, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {id, order, QDateTime(given.date(), QTime(0, 0)), given,
                           QString::fromLatin1(medicines[r.bounded(5)]), QString::fromLatin1(remarks[r.bounded(5)]),
                           QStringLiteral("0001"), k, given});
            }
            // The next counter is set past the demo's entries, so the first entry saved later gets
            // entries + 1 without stepping.
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanNebulizationCounter (IdNum, NextCounter) VALUES (?, ?)"),
                      {id, entries + 1});
            // The three names are drawn independently, so a number can list one therapist twice.
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanTherapist (Idnum, OrvanTherapist1, OrvanTherapist2, "
                                     "OrvanTherapist3) VALUES (?, ?, ?, ?)"),
                      {id, QString::fromLatin1(therapists[r.bounded(6)]), QString::fromLatin1(therapists[r.bounded(6)]),
                       QString::fromLatin1(therapists[r.bounded(6)])});
        }
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db
