// The section's requests to the pharmacy and the supply room on a hospital's
// files: 200,000 items in stock and a nurse log book of one million rows
// (ORVAN_BENCH_ITEMS and ORVAN_BENCH_LOGBOOK change the sizes).  The request
// entry's code step for one medicine (drug search, stock on hand and the two
// same-day checks), a ten-row save, and the status list's search by
// admission number and by the start of a last name, each through the
// program's path and as the same statements sent straight to the driver.
// SQLite always; PostgreSQL too when ORVAN_TEST_PG names a server.
#include "platform/Money.h"
#include "platform/database/Connection.h"
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"
#include "supplies/RequestEntry.h"
#include "supplies/RequestStatus.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <map>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>

using namespace orvan::db;
using orvan::Money;
using orvan::supplies::RequestEntry;
using orvan::supplies::RequestWindow;

namespace {
using orvan::bench::Target;

// The targets openTargets returned in main. Each one is filled and then handed, as a pointer, to
// every benchmark registered for it.
QVector<Target*> g_backends;
// Stock rows fill writes. main replaces this from ORVAN_BENCH_ITEMS before any fill runs, and
// itemAt wraps its counter around it.
int g_items = 200000;
// Log-book rows fill writes. main reads ORVAN_BENCH_LOGBOOK into it before g_admissions is derived
// from it.
int g_logBook = 1000000;
// main recomputes this as a multiple of 100 between 100 and 50,000, so fill's patient batches of
// 100 come out even and admissionAt wraps within the patients that exist.
int g_admissions = 50000;   // 20 log-book rows each (fewer for a smaller log book)

// Item codes are numeric text from 500000 up; for example, itemOf(3) is "500003". fill, the runs
// and tenRows all build codes here, so they name the stock rows fill wrote.
QString itemOf(int i) { return QString::number(500000 + i); }
// Admission numbers as text; for example, idOf(42) is "300000042". Because they are digits only,
// they never match a last name, which always starts with NAME.
QString idOf(int p) { return QString::number(300000000 + p); }
// Zero-padded to six digits; for example, hospOf(42) is "H000042". Every hospital number of the
// bench therefore has the same length.
QString hospOf(int p) { return QStringLiteral("H%1").arg(p, 6, 10, QLatin1Char('0')); }
// For example, lastNameOf(42) is "NAME000042". With every name the same width, a prefix search for
// one name matches that patient alone.
QString lastNameOf(int p) { return QStringLiteral("NAME%1").arg(p, 6, 10, QLatin1Char('0')); }
// Spreads consecutive iteration counters over the stock. itemAt(1) = 7919, and itemAt(30) = 237570
// % 200000 = 37570. The qint64 product keeps i * 7919 from overflowing int.
int itemAt(int i) { return int((qint64(i) * 7919) % g_items); }
// Same spreading over admissions. admissionAt(1) = 104729 % 50000 = 4729, and admissionAt(2) =
// 9458.
int admissionAt(int i) { return int((qint64(i) * 104729) % g_admissions); }

// Builds what every run reads: stock at location 20, one master and one admission row per patient,
// and a year of log-book requests. All inserts share one transaction, and the request counter is
// raised past the written numbers.
void fill(Connection& c) {
    Schema::apply(c);
    Fixture::load(c);
    // Every insert below runs inside tx, which is committed once after the counter update.
    Transaction tx(c);
    // Batch size of the insert loops. Each execute binds the values of this many rows.
    const int per = 100;
    const auto values = [](const QString& one) { return orvan::bench::multiRowInsert(QString(), one); };
    const QString master = QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, ClassificationCode, Status, PNF) VALUES ") +
                           values(QStringLiteral("(?,?,'BRD',0,'Y')"));
    const QString stock = QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) VALUES ") +
                          values(QStringLiteral("(?,'20',?,?,?)"));
    // Writes one batch per 100 items. Each item gets a master row "ITEM i" and stock at location
    // 20 with one million on hand. Prices in and out are 10 + i % 900 and 12 + i % 900; item 905
    // gets 15 and 17.
    for (int base = 0; base < g_items; base += per) {
        QVariantList m, s;
        for (int i = base; i < base + per; ++i) {
            m << itemOf(i) << QStringLiteral("ITEM %1").arg(i);
            s << itemOf(i) << 1000000 << 10 + i % 900 << 12 + i % 900;
        }
        c.execute(master, m);
        c.execute(stock, s);
    }
    const QString person = QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, Sex) VALUES ") +
                           values(QStringLiteral("(?,?,'ANA','F')"));
    const QString patient = QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID, Age) VALUES ") +
                            values(QStringLiteral("(?,?,'301','40')"));
    // Writes each patient's master row, with first name ANA and sex F, and an admission in room
    // 301, keyed by the same hospital number.
    for (int base = 0; base < g_admissions; base += per) {
        QVariantList m, p;
        for (int i = base; i < base + per; ++i) {
            m << hospOf(i) << lastNameOf(i);
            p << idOf(i) << hospOf(i);
        }
        c.execute(person, m);
        c.execute(patient, p);
    }
    // Requests of a year: the wards' exams, the section's to the pharmacy
    // and to the supply room, most of them processed.
    const QString log = QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, RequestingDept, "
                                       "ItemID, Description, Quantity, Amount, RequestDate, RequestNum, RecordStatus, ProcessDate) VALUES ") +
                        values(QStringLiteral("(?,?,'I',?,?,?,'ITEM',1,25,?,?,?,?)"));
    // Kind by round: ZQ and PH twice each and CS once. It is written as RevenueID.
    const char* const kinds[] = {"ZQ", "PH", "CS", "PH", "ZQ"};
    // Indexed by (round + p) % 8, so neighbouring admissions start at different statuses in the
    // same round. Only "1" and "X" get a process date.
    const char* const statuses[] = {"X", "1", "X", "R", "1", "C", "X", ""};
    // The first request falls at 08:00 a year before today, and later rows follow it by step
    // seconds.
    const QDateTime start = QDateTime(QDate::currentDate().addDays(-365), QTime(8, 0));
    // Seconds between rows. 31,536,000 / 1,000,000 = 31 with integer division, so the last default
    // row lands about 359 days after start. The max keeps a zero size from dividing by zero.
    const qint64 step = 365LL * 86400 / std::max(1, g_logBook);
    for (int base = 0; base < g_logBook; base += per) {
        QVariantList v;
        for (int i = base; i < base + per; ++i) {
            // Each admission's rows go through every kind and status.
            const int p = i % g_admissions;
            // Worked example with 50,000 admissions: row 50003 has p = 3 and round 1. Its kind is
            // PH, its status is statuses[4] = "1", its requesting department is ZQ, and its
            // process date is 30 minutes after the request.
            const int round = i / g_admissions;
            const QString kind = QString::fromLatin1(kinds[round % 5]);
            const QString status = QString::fromLatin1(statuses[(round + p) % 8]);
            const QDateTime asked = start.addSecs(step * i);
            // ZQ rows are requested by WARD and the rest by ZQ. The request number is 1000000 + i.
            // ProcessDate is set only for statuses "1" and "X", and the same-day processed check
            // filters on it.
            v << hospOf(p) << idOf(p) << kind << (kind == QLatin1String("ZQ") ? QStringLiteral("WARD") : QStringLiteral("ZQ"))
              << itemOf(itemAt(i)) << asked << QString::number(1000000 + i) << status
              << (status == QLatin1String("1") || status == QLatin1String("X") ? QVariant(asked.addSecs(1800)) : nullDateTime());
        }
        c.execute(log, v);
    }
    // The counter starts at 2,000,000, above the 1,000,000 + i numbers a default-size log book
    // used, so saves draw numbers no fill row has.
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanCounter SET CounterValue = ? WHERE CounterName = 'REQUESTNUM'"),
              {2000000});
    tx.commit();
    // Runs after commit, so the planner statistics cover every row just written.
    c.execute(QStringLiteral("ANALYZE"));
}

// Statements prepared once and run with their values in order.
class Bare {
public:
    // Prepares one forward-only query per statement, in the order given; run's index k refers to
    // that order. Each statement goes through the connection's translate before prepare.
    Bare(Connection& c, const QStringList& sqls) {
        for (const QString& s : sqls) {
            m_qs.push_back(std::make_unique<QSqlQuery>(c.raw()));
            m_qs.back()->setForwardOnly(true);
            m_qs.back()->prepare(c.translate(s));
        }
    }
    // Binds the values by 0-based position through bench::bound, executes, and reads every row so
    // fetching is timed the way the program fetches. The rows are discarded.
    void run(size_t k, const QVariantList& values) {
        QSqlQuery& q = *m_qs[k];
        for (int v = 0; v < values.size(); ++v)
            q.bindValue(v, orvan::bench::bound(values[v]));
        q.exec();
        orvan::bench::drainRows(q);
    }

private:
    // The unique_ptr keeps each QSqlQuery at one address while the vector grows.
    std::vector<std::unique_ptr<QSqlQuery>> m_qs;
};

// The server's clock as the program reads it, prepared once (SQLite: the
// client's own, read without a statement).
void serverNow(Target* b) {
    if (b->label == QLatin1String("postgres")) {
        // One prepared clock query per target. It is created on that target's first call and
        // reused for the rest of the process.
        static std::map<Target*, std::unique_ptr<QSqlQuery>> clocks;
        std::unique_ptr<QSqlQuery>& q = clocks[b];
        if (!q) {
            q = std::make_unique<QSqlQuery>(b->conn->raw());
            q->prepare(QStringLiteral("SELECT LOCALTIMESTAMP(0)"));
        }
        q->exec();
        orvan::bench::drainRows(*q);
    }
}

// Prompts that never wait: ask answers yes to every question, the list and dosage pickers return
// nothing, and inform keeps the last message in said for codeStep's error text.
class SilentPrompts : public orvan::supplies::RequestPrompts {
public:
    void inform(const QString& text, orvan::supplies::RequestIcon, const QString&) override { said = text; }
    bool ask(const QString&, orvan::supplies::RequestIcon, const QString&) override { return true; }
    QString showList(const QString&, const QString&, bool, const QString&) override { return {}; }
    std::optional<orvan::supplies::DosageItem> searchDosage(const QString&) override { return std::nullopt; }
    QString said;
};

// Hospital number, admission and room 301 match what fill wrote for patient p. The name reads like
// "NAME004729, ANA".
orvan::supplies::RequestPatient patientOf(int p) {
    return {hospOf(p), idOf(p), lastNameOf(p) + QStringLiteral(", ANA"), QStringLiteral("301"), false, QStringLiteral("D001")};
}

// Times one medicine code per iteration for a different admission and item. reset and
// acceptPatient run before each enterKey, so every iteration starts from an empty entry for a
// known patient.
void codeStep(benchmark::State& st, Target* b) {
    SilentPrompts prompts;
    RequestEntry entry(RequestWindow::pharmacy(), *b->conn, prompts);
    entry.setSettings({false, false, true, QStringLiteral("ZOKEL")});
    int i = 0;
    for (auto _ : st) {
        entry.reset();
        entry.acceptPatient(patientOf(admissionAt(i)));
        benchmark::DoNotOptimize(entry.enterKey(itemOf(itemAt(i++))));
    }
    // Checked once, after the loop. Row 1's description is empty when the last code was not taken,
    // and the skip message carries the last prompt the entry raised.
    if (entry.TextMatrix(1, orvan::supplies::rcol::Description).isEmpty())
        st.SkipWithError(("the medicine was not taken: " + prompts.said).toStdString().c_str());
}

// Does codeStep's work as plain statements. It looks up the item, preferring location 20, and
// reads on-hand at 20. It then checks same-day pending and same-day processed requests for the
// admission, item and kind, with a clock read before each check.
void codeStepBare(benchmark::State& st, Target* b) {
    Bare bare(*b->conn, {
        QStringLiteral("SELECT m.ItemID, m.ItemName, m.Description, m.GenericName, m.Status, m.ClassificationCode, "
                       "c.Classification, i.OnHand, i.SellingPriceIn, i.SellingPriceOut FROM INVENTORY.tbInvMaster m "
                       "LEFT JOIN INVENTORY.tbInvent i ON i.ItemID = m.ItemID "
                       "LEFT JOIN INVENTORY.tbInvClassification c ON c.ClassificationCode = m.ClassificationCode "
                       "WHERE m.ItemID = ? ORDER BY CASE WHEN i.LocationID = '20' THEN 0 ELSE 1 END, i.LocationID LIMIT 1"),
        QStringLiteral("SELECT COALESCE(OnHand, 0) AS Onhand FROM INVENTORY.tbInvent WHERE ItemID = ? AND LocationID = ?"),
        QStringLiteral("SELECT RequestNum, RequestDate, RecordStatus FROM STATION.tbNurseLogBook WHERE IdNum = ? AND ItemID = ? "
                       "AND RevenueID = ? AND RequestDate >= ? AND RequestDate < ? AND "
                       "COALESCE(RecordStatus, '') NOT IN ('1', 'X', 'R', 'C', 'W') ORDER BY RequestDate DESC"),
        QStringLiteral("SELECT RequestNum, ProcessDate, ProcessBy FROM STATION.tbNurseLogBook WHERE IdNum = ? AND ItemID = ? "
                       "AND RevenueID = ? AND ProcessDate >= ? AND ProcessDate < ? AND RecordStatus IN ('1', 'X') "
                       "ORDER BY ProcessDate DESC"),
    });
    // Today's midnight. Both same-day checks bind [day, day + 1 day), which is half-open, so
    // tomorrow's midnight is excluded.
    const QDateTime day(QDate::currentDate(), QTime(0, 0));
    // Bound as RevenueID, matching the pharmacy rows fill wrote with kind PH.
    const QString kind = QStringLiteral("PH");
    int i = 0;
    for (auto _ : st) {
        const QString id = idOf(admissionAt(i));
        const QString item = itemOf(itemAt(i++));
        bare.run(0, {item});
        bare.run(1, {item, QStringLiteral("20")});
        serverNow(b);
        bare.run(2, {id, item, kind, day, day.addDays(1)});
        serverNow(b);
        bare.run(3, {id, item, kind, day, day.addDays(1)});
    }
}

// Ten complete medicine rows for one admission.
void tenRows(RequestEntry& entry, int p) {
    // The entry is cleared and given patient p before its rows are replaced, so nothing from the
    // previous save carries over.
    entry.reset();
    entry.acceptPatient(patientOf(p));
    std::vector<orvan::supplies::RequestRow> rows;
    // Row r uses itemAt(p + r), so each save has ten codes. Quantity 2 at 12.50 gives the amount
    // 25.
    for (int r = 0; r < 10; ++r) {
        orvan::supplies::RequestRow row;
        // The row number has a leading space, for example " 1" and " 10".
        row.no = QStringLiteral(" %1").arg(r + 1);
        row.code = itemOf(itemAt(p + r));
        row.description = QStringLiteral("ITEM");
        row.freq = QStringLiteral("BID");
        row.quantity = QStringLiteral("2");
        row.genericFlag = QStringLiteral("0");
        row.amount = Money::fromDouble(25);
        row.unitPrice = Money::fromDouble(12.5);
        rows.push_back(row);
    }
    // The ten rows go straight into the grid's model, with no enterKey calls.
    entry.model().setRows(rows);
}

// Times only entry.save, because building the ten rows sits between PauseTiming and ResumeTiming.
// Each iteration moves to the next admission.
void save(benchmark::State& st, Target* b) {
    SilentPrompts prompts;
    RequestEntry entry(RequestWindow::pharmacy(), *b->conn, prompts);
    int i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        tenRows(entry, admissionAt(i++));
        st.ResumeTiming();
        entry.save(QStringLiteral("BENCH USER"), QStringLiteral("0001"), QStringLiteral("ZQ"));
    }
}

// Does save's work as plain statements. Per row, it draws a request number, inserts the log-book
// row and writes a user log. Per save, it writes one build log. Everything runs in one
// transaction.
void saveBare(benchmark::State& st, Target* b) {
    Bare bare(*b->conn, {
        QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanCounter SET CounterValue = COALESCE(CounterValue, 0) + 1 "
                       "WHERE CounterName = ? RETURNING CounterValue - 1 AS CounterValue"),
        QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, "
                       "Frequency, RequestDate, RevenueID, DoctorID, UserID, Remarks, Description, RequestingDept, "
                       "GenericFlag, RequestNum, RecordStatus, Location) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogs (DeptID, EmployeeID, Remarks, TransDate) VALUES (?,?,?,?)"),
        QStringLiteral("INSERT INTO BUILD_FILE.tbBuildLogUserUpdate (EmployeeCode, Module, Activity, LogDate) VALUES (?, ?, ?, ?)"),
        // The first draw brings the transaction's id back too, for a commit
        // whose answer the connection loses (a server that keeps its outcome).
        QStringLiteral("WITH turn AS (SELECT pg_advisory_xact_lock(?)) UPDATE CLINICAL_AREA.tbOrvanCounter SET CounterValue = "
                       "COALESCE(CounterValue, 0) + 1 FROM turn WHERE CounterName = ? RETURNING CounterValue - 1 AS CounterValue") +
            (b->conn->settlesLostCommits() ? QStringLiteral(", pg_current_xact_id() AS XactId") : QString()),
    });
    // On PostgreSQL the request counter's turn, taken once a save by the statement of its first draw.
    const bool turn = b->conn->backend() == Backend::Postgres;
    // Advisory-lock key for the REQUESTNUM counter row, derived by Connection::counterTurnKey from
    // the table, the condition and its value. It is bound into statement 4.
    const qint64 turnKey = Connection::counterTurnKey(QStringLiteral("CLINICAL_AREA.tbOrvanCounter"), QStringLiteral("CounterName = ?"),
                                                      {QStringLiteral("REQUESTNUM")});
    SilentPrompts prompts;
    RequestEntry entry(RequestWindow::pharmacy(), *b->conn, prompts);
    int i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        const int p = admissionAt(i++);
        tenRows(entry, p);
        // One timestamp serves every row, user log and build log of this save.
        const QDateTime now = QDateTime::currentDateTime();
        // The log-book values the program would write, built untimed. a[k] below picks a column by
        // its place in that list; a[3] is the item code.
        const std::vector<QVariantList> rows = entry.logBookValues(now, QStringLiteral("0001"));
        st.ResumeTiming();
        // One transaction per save. On PostgreSQL, the lock statement 4 takes with
        // pg_advisory_xact_lock is held until this commit.
        b->conn->begin();
        // The clock is read inside the transaction, before the first draw.
        serverNow(b);
        // Request numbers are 3000000 + i * 10 + r, with i already incremented. The first save
        // writes 3000010 to 3000019, and r < 10 keeps one save's numbers apart from the next's.
        for (size_t r = 0; r < rows.size(); ++r) {
            const QVariantList& a = rows[r];
            // Only a save's first draw on PostgreSQL runs statement 4 and takes the counter lock.
            // Later draws in the same transaction already hold it and use the plain increment.
            // SQLite never runs statement 4.
            if (turn && r == 0)
                bare.run(4, {turnKey, QStringLiteral("REQUESTNUM")});
            else
                bare.run(0, {QStringLiteral("REQUESTNUM")});
            // The amount as the log book's procedure binds it: the exact decimal text.
            bare.run(1, {a[0], a[1], a[2], a[3], Money::fromVariant(a[4].toString().trimmed()).toVariant(), 2.0, a[6], a[8],
                         a[9], a[10], a[12], a[13], a[14], a[15], a[17], QString::number(3000000 + i * 10 + int(r)), QString(),
                         a[24]});
            // One user-log line per row, naming that row's item. Its date is the save's single
            // timestamp.
            bare.run(2, {QStringLiteral("ZQ"), QStringLiteral("0001"),
                         QStringLiteral("Request Medicine : BENCH USER( ") + a[3].toString() + QStringLiteral(" ); "), now});
        }
        // Written once per save, after all ten rows.
        bare.run(3, {QStringLiteral("0001"), QStringLiteral("ZQ"), QStringLiteral("SAVE PHARMACY REQUEST ") + idOf(p), now});
        b->conn->commit();
    }
}

// The list procedure's statement for a text (the pharmacy's list).
const QString kStatusColumns = QStringLiteral(
    "SELECT TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')) "
    "AS PatientName, l.RequestDate AS RequestDate, l.ItemID AS ItemID, COALESCE(i.ItemName, l.Description) AS ItemName, "
    "i.Description AS ItemDesc, l.Quantity AS Quantity, l.Amount AS Amount, l.Remarks AS Remarks, "
    "l.RequestNum AS Requestnum, l.ReferenceNum AS referencenum, l.RecordStatus AS RecordStatus, l.IdNum AS IdNum, "
    "l.HospNum AS HospNum FROM STATION.tbNurseLogBook l LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = l.HospNum "
    "LEFT JOIN INVENTORY.tbInvMaster i ON i.ItemID = l.ItemID "
    "LEFT JOIN PATIENT_DATA.tbPatient p ON p.IdNum = l.IdNum "
    "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = l.DoctorID "
    "WHERE l.LogBookID IN (SELECT LogBookID FROM STATION.tbNurseLogBook WHERE IdNum = ? AND RevenueID = ? "
    "UNION SELECT b.LogBookID FROM PATIENT_DATA.tbMaster m JOIN STATION.tbNurseLogBook b "
    "ON b.HospNum = m.HospNum AND b.RevenueID = ? WHERE m.LastName LIKE ? ESCAPE '\\') "
    "ORDER BY l.RequestDate DESC, l.LogBookID DESC");

// The text the list is searched with. For iteration 1, that is "300004729" by admission or
// "NAME004729" by name.
QString searchText(int p, bool byName) { return byName ? lastNameOf(p) : idOf(p); }

// Loads the pharmacy status list once per iteration. lines keeps only the last load's count, and
// the run is marked skipped if that final search found nothing.
void statusSearch(benchmark::State& st, Target* b, bool byName) {
    const orvan::supplies::RequestStatus list(*b->conn, orvan::supplies::StatusListKind::pharmacy());
    int i = 0;
    size_t lines = 0;
    for (auto _ : st) {
        lines = list.load(searchText(admissionAt(i++), byName)).size();
        benchmark::DoNotOptimize(lines);
    }
    if (lines == 0)
        st.SkipWithError("the search found no request");
}

// Sends the list's statement directly. The one text fills both branches: IdNum = text with
// RevenueID PH, and LastName LIKE text%. By admission, "300004729%" matches no last name. By name,
// "NAME004729%" matches one patient.
void statusSearchBare(benchmark::State& st, Target* b, bool byName) {
    Bare bare(*b->conn, {kStatusColumns});
    int i = 0;
    for (auto _ : st) {
        const QString text = searchText(admissionAt(i++), byName);
        bare.run(0, {text, QStringLiteral("PH"), QStringLiteral("PH"), text + QLatin1Char('%')});
    }
}

} // namespace

// Reads the sizes and derives the admission count. It then fills each target and registers eight
// runs on it: four measurements, each through the program and through the driver.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_ITEMS"))
        g_items = qEnvironmentVariableIntValue("ORVAN_BENCH_ITEMS");
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_LOGBOOK"))
        g_logBook = qEnvironmentVariableIntValue("ORVAN_BENCH_LOGBOOK");
    // Log book / 20, rounded down to a multiple of 100 and clamped to 100..50,000. 1,000,000 gives
    // 50,000, 30,000 gives 1,500, and 1,000 gives 0, raised to 100.
    g_admissions = std::clamp(g_logBook / 20 / 100 * 100, 100, 50000);
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_supply_requests"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d items and %d log-book rows...\n", qPrintable(b->label), g_items, g_logBook);
        // Filled before any run is registered, so the load is never part of a timing.
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        orvan::bench::registerRun(("code-step/" + l + "/program").c_str(), codeStep, b);
        orvan::bench::registerRun(("code-step/" + l + "/driver").c_str(), codeStepBare, b);
        orvan::bench::registerRun(("ten-row-save/" + l + "/program").c_str(), save, b);
        orvan::bench::registerRun(("ten-row-save/" + l + "/driver").c_str(), saveBare, b);
        orvan::bench::registerRun(("status-by-admission/" + l + "/program").c_str(), statusSearch, b, false);
        orvan::bench::registerRun(("status-by-admission/" + l + "/driver").c_str(), statusSearchBare, b, false);
        orvan::bench::registerRun(("status-by-last-name/" + l + "/program").c_str(), statusSearch, b, true);
        orvan::bench::registerRun(("status-by-last-name/" + l + "/driver").c_str(), statusSearchBare, b, true);
    }
    // Runs every registered benchmark. runWithRatios is given the /program suffix that names one
    // side of each pair.
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/program"), g_backends);
}
