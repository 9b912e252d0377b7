// The request forms' row look-ups among 200,000 stock items, 20,000
// admissions and 20,000 visits: pricing one section exam with every rate
// switch on (the patient's facts read for each row) and looking up one
// medicine by its code, each through the form's look-up path and as the same
// statements sent bare to the driver (ORVAN_BENCH_ROWS to change the number
// of items): the in-patient request form's, and the late-charge form's for an
// admission and a visit (its switch read again for the visit, and found on).
// The late charge's rows count the statements each sends.  SQLite always;
// PostgreSQL too when ORVAN_TEST_PG names a server.
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Sarnet.h"
#include "platform/suite/Tavorn.h"
#include "requests/ChargeGrid.h"
#include "receivables/LateChargeLookups.h"
#include "requests/frmRequestLookups.h"
#include "support/ScriptedUi.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <cstdio>

using namespace orvan::db;
using orvan::requests::ChargeGrid;
using orvan::requests::ChargeRow;
namespace col = orvan::requests::col;

namespace {
using orvan::bench::Target;

// The targets opened in main; each one is filled and gets its runs registered before the
// benchmarks start, and the list goes to the shared runner at the end.
QVector<Target*> g_backends;
// Stock item count, which ORVAN_BENCH_ROWS may override. fill writes items in whole batches of
// 100, so a count that is not a multiple of 100 is filled up to the next one, while itemAt only
// picks codes below g_items.
int g_items = 200000;
// Patients written by fill; each has an admission and a visit row, and the count is a multiple of
// the batch size of 100.
constexpr int kAdmissions = 20000;

// Item codes used by both fill and the look-ups, so that a picked index names a stored item:
// itemOf(7) is "500007".
QString itemOf(int i) { return QString::number(500000 + i); }
// idOf(5) is "600005", the admission's IdNum.
QString idOf(int p) { return QString::number(600000 + p); }
// hospOf(5) is "H5"; it is also the account number of every patient not on the company account.
QString hospOf(int p) { return QStringLiteral("H%1").arg(p); }
// visitOf(5) is "700005B", the out-patient IdNum of patient 5.
QString visitOf(int p) { return QString::number(700000 + p) + QLatin1Char('B'); }
// Spreads successive iterations over the items instead of reading neighbouring rows: itemAt(3) is
// 23757 and itemAt(26) is 205894 % 200000 = 5894.
int itemAt(int i) { return (i * 7919) % g_items; }
// Spreads iterations over the admissions in the same way: admissionAt(1) is 4729 and
// admissionAt(2) is 9458.
int admissionAt(int i) { return (i * 104729) % kAdmissions; }

// Lays down the schema and fixture data, then bulk-inserts items, prices, patients and visits in
// one transaction, so the look-ups find every code and id they are given.
void fill(Connection& c) {
    Schema::apply(c);
    Fixture::load(c);
    Transaction tx(c);
    // Rows per INSERT. Every execute below must bind exactly per times the number of placeholders
    // in one row group.
    const int per = 100;
    QString master = QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, ClassificationCode, Status, PNF) VALUES ");
    QString stock = QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) VALUES ");
    QString pat = QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID, AccountNum, AccountNum1) VALUES ");
    QString company = QStringLiteral("INSERT INTO INVENTORY.tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES ");
    QString pat2 = QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IdNum, AdmissionTypeID, Askcashbasis) VALUES ");
    QString visit = QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AccountNum, ERNum) VALUES ");
    // The multi-row statements are built once. Constant columns are written inline: location '20',
    // room '301', class 'BRD', an empty AdmissionTypeID and Askcashbasis 0.
    for (int i = 0; i < per; ++i) {
        const QString sep = i ? QStringLiteral(",") : QString();
        master += sep + QStringLiteral("(?,?,'BRD',0,'Y')");
        stock += sep + QStringLiteral("(?,'20',?,?,?)");
        pat += sep + QStringLiteral("(?,?,'301',?,?)");
        pat2 += sep + QStringLiteral("(?,'',0)");
        visit += sep + QStringLiteral("(?,?,?,?)");
        company += sep + QStringLiteral("(?,'20',?)");
    }
    // Each item gets a master row and a stock row at location 20, with on-hand 50 + i % 200 and
    // both selling prices 10 + i % 900. Item 1234 has 84 on hand and sells at 344.
    for (int base = 0; base < g_items; base += per) {
        QVariantList m, s;
        for (int i = base; i < base + per; ++i) {
            m << itemOf(i) << QStringLiteral("ITEM %1").arg(i);
            s << itemOf(i) << 50 + i % 200 << 10 + i % 900 << 10 + i % 900;
        }
        c.execute(master, m);
        c.execute(stock, s);
    }
    // Every other item has a company price (what a company account pays at PYRT).
    for (int base = 0; base + 2 * per <= g_items; base += 2 * per) {
        // Each pass covers 200 items and takes the even ones, which is 100 rows per statement.
        // Items past the last full 200 get no company price. The price is 8 + i % 900, so item
        // 1234 pays 342 against 344.
        QVariantList cp;
        for (int i = base; i < base + 2 * per; i += 2)
            cp << itemOf(i) << 8 + i % 900;
        c.execute(company, cp);
    }
    for (int base = 0; base < kAdmissions; base += per) {
        QVariantList p, p2, v;
        for (int i = base; i < base + per; ++i) {
            // Every fifth patient (i % 5 == 0) carries the company account C001 in both account
            // columns. The driver twins ask for a company price on the same p % 5 test.
            const QVariant account = i % 5 == 0 ? QVariant(QStringLiteral("C001")) : QVariant(hospOf(i));
            p << idOf(i) << hospOf(i) << account << account;
            p2 << idOf(i);
            // Every third visit has an ER number, so the visit look-up's ER check answers both 'Y'
            // and 'N' across iterations.
            v << visitOf(i) << hospOf(i) << account << (i % 3 == 0 ? QVariant(QStringLiteral("ER%1").arg(i)) : QVariant(QString()));
        }
        c.execute(pat, p);
        c.execute(pat2, p2);
        c.execute(visit, v);
    }
    // The switch that a visit's exam reads again stays on, so the visit runs
    // the chain's visit steps.
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET AllowHMOSocializedPricing = 1"));
    // ANALYZE runs after the commit, so the planner's statistics include the inserted rows.
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

// Points the program's shared globals at this target's connection and turns the rate switches on.
// Every program-path run calls it first, because all targets share the one modGlobals and the last
// caller wins.
void connectGlobals(Target* b) {
    modGlobals.gcnClinical = b->conn.get();
    modGlobals.gcnUserLog = b->conn.get();
    modGlobals.gstrRevenueID = QStringLiteral("ZQ");
    modGlobals.gblnIsTolvane = true;
    modGlobals.gblnIsInterNationalRate = true;
    modGlobals.gblnIsAllowICURate = true;
    modGlobals.gblnAllowHMOSocializedPricing = true;
    // The code-search, drug and drug-list objects are created anew on each call and bound to this
    // target.
    modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
    modGlobals.gobjCodeSearch->Connection = b->conn.get();
    modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
    modGlobals.gobjDrug->InitConnect(b->conn.get());
    modGlobals.gobjListDrugs = std::make_shared<Sarnet::clsListDrugs>();
    modGlobals.gobjListDrugs->InitConnection(b->conn.get());
}

// An in-patient of admission p, in room 301, which fill gave to every patient, with room class A.
void setPatient(orvan::requests::RequestLookups& l, int p) {
    l.patient.patientType = QStringLiteral("I");
    l.patient.idNum = idOf(p);
    l.patient.hospNum = hospOf(p);
    l.patient.room = QStringLiteral("301");
    l.patient.roomClass = QStringLiteral("A");
}

// The grid gets a row of the given department and a blank row, with the cursor on the code column
// of row 1. Pharmacy ("PH") rows get location 20, where the stock rows are.
void resetRow(ChargeGrid& grid, const QString& dept) {
    ChargeRow r;
    r.dept = dept;
    r.locationId = dept == QLatin1String("PH") ? QStringLiteral("20") : QString();
    grid.model().setRows({r, ChargeRow{}});
    grid.setCurrentCell(1, col::Code);
}

// Runs `sqls` prepared once, binding each statement's values from `values`.
class Bare {
public:
    // One forward-only query per statement, prepared once after translate adapts the text to the
    // backend. The order of sqls fixes the order of the value lists that run expects.
    Bare(Connection& c, const QStringList& sqls) {
        for (const QString& s : sqls) {
            m_qs.push_back(std::make_unique<QSqlQuery>(c.raw()));
            m_qs.back()->setForwardOnly(true);
            m_qs.back()->prepare(c.translate(s));
        }
    }
    // values[k] binds positionally to statement k, so values needs at least one list per
    // statement; an empty list binds nothing. Each result is drained, so the time includes
    // fetching the rows.
    void run(const std::vector<QVariantList>& values) {
        for (size_t k = 0; k < m_qs.size(); ++k) {
            QSqlQuery& q = *m_qs[k];
            for (int v = 0; v < values[k].size(); ++v)
                q.bindValue(v, orvan::bench::bound(values[k][v]));
            q.exec();
            orvan::bench::drainRows(q);
        }
    }

private:
    // Owned queries, kept in the order of the statements.
    std::vector<std::unique_ptr<QSqlQuery>> m_qs;
};

// The statements the look-ups send, shared by the bare twins.
const QString kExamRates = QStringLiteral("SELECT VekExamID, VekExam, Outpatient, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate "
    "FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ? AND RevenueID = ?");
const QString kHmoRates = QStringLiteral("SELECT HMORateA, HMORateB, HMORateC, HMORateD, HMORateE, HMORateF, HMORateG, HMORateH, HMORateI, HMORateJ, "
    "HMOICURate, ICURate, RateI FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?");
const QString kTolvane = QStringLiteral("SELECT COALESCE(AdmissionTypeID, '') AS Tolvane FROM PATIENT_DATA.tbPatient2 WHERE IdNum = ?");
const QString kStation = QStringLiteral("SELECT b.StationID FROM PATIENT_DATA.tbPatient a JOIN BUILD_FILE.tbCoRoom b ON a.RoomID = b.RoomID "
    "WHERE a.IdNum = ?");
// Asks the server-side function fn_IsHMO about one id; it is bound to the patient's IdNum.
const QString kIsHmo = QStringLiteral("SELECT fn_IsHMO(?) AS IsHmo");
// Charges of one hospital number and item from midnight to the next midnight, excluding status 'R'
// and treating a null revenue as ZQ. It binds hospital number, item, day start, next day and
// revenue.
const QString kSameDay = QStringLiteral("SELECT m.RefNum, m.TransDate, fn_GetItemName(m.RevenueID, m.ItemID) AS Description "
    "FROM CLINICAL_AREA.tbOrvanMaster m WHERE m.HospNum = ? AND m.ItemID = ? AND m.TransDate >= ? AND m.TransDate < ? "
    "AND COALESCE(m.RequestStatus, '') <> 'R' AND COALESCE(m.RevenueID, 'ZQ') = ? ORDER BY m.TransDate DESC, m.RequestNum DESC");
// The server's clock, which dates the same-day check (PostgreSQL's; SQLite's
// is the workstation's, read without a statement).
const QString kClock = QStringLiteral("SELECT LOCALTIMESTAMP(0)");
// On PostgreSQL the clock query is prepended, so it becomes statement 0; other backends get the
// list unchanged.
QStringList withClock(Connection& c, QStringList sqls) {
    if (c.backend() == orvan::db::Backend::Postgres)
        sqls.prepend(kClock);
    return sqls;
}
// The matching overload puts an empty value list first, so the values stay aligned with the
// statements. Both overloads must be applied together.
std::vector<QVariantList> withClock(Connection& c, std::vector<QVariantList> values) {
    if (c.backend() == orvan::db::Backend::Postgres)
        values.insert(values.begin(), QVariantList{});
    return values;
}
// The LEFT JOIN still returns an item that has no classification row. It binds item and location.
const QString kStockItem = QStringLiteral("SELECT m.ItemID, m.ItemName, m.Description, m.GenericName, m.Status, m.ClassificationCode, c.Classification, "
    "i.OnHand, i.SellingPriceIn, i.SellingPriceOut FROM INVENTORY.tbInvMaster m "
    "JOIN INVENTORY.tbInvent i ON i.ItemID = m.ItemID "
    "LEFT JOIN INVENTORY.tbInvClassification c ON c.ClassificationCode = m.ClassificationCode "
    "WHERE i.ItemID = ? AND i.LocationID = ?");
const QString kAccount = QStringLiteral("SELECT COALESCE(HospNum, '') AS HospNum, COALESCE(AccountNum, '') AS AccountNum "
    "FROM PATIENT_DATA.tbPatient WHERE IdNum = ?");
const QString kCompanyPrice = QStringLiteral("SELECT CompanyPrice FROM INVENTORY.tbInvCompanyPrice "
    "WHERE ItemID = ? AND LocationID = ? AND CompanyPrice IS NOT NULL");

// Each iteration takes another admission, resets the grid to a ZQ row and prices exam "ABG"
// through the form's look-up. The check after the loop sees only the last iteration's result.
void examViaProgram(benchmark::State& st, Target* b) {
    connectGlobals(b);
    orvan::test::ScriptedUi ui;
    orvan::requests::RequestLookups lookups(*b->conn);
    ChargeGrid grid;
    int i = 0;
    for (auto _ : st) {
        setPatient(lookups, admissionAt(i++));
        resetRow(grid, QStringLiteral("ZQ"));
        lookups.LookupItemCode(grid, QStringLiteral("ABG"));
        benchmark::DoNotOptimize(grid.current().amount);
    }
    if (grid.mblnLookupFailed || !grid.current().amount)
        st.SkipWithError("the exam was not priced");
}

// The same statements, straight to the driver.
void examViaDriver(benchmark::State& st, Target* b) {
    // The exam look-up's statements in the order they are sent. The values at the loop line up
    // with them: exam and revenue, exam, the id four times, then the five same-day values.
    Bare bare(*b->conn, withClock(*b->conn, {
        kExamRates,
        kHmoRates,
        kTolvane,
        QStringLiteral("SELECT COALESCE(y.InterNational, '') AS InterNational FROM PATIENT_DATA.tbPatient z "
                       "LEFT JOIN BUILD_FILE.tbCoCompany y ON z.AccountNum1 = y.AccountNum WHERE z.IdNum = ?"),
        kStation,
        kIsHmo,
        kSameDay,
    }));
    const QString exam = QStringLiteral("ABG");
    // The same-day window runs from today's midnight to tomorrow's.
    const QDateTime day(QDate::currentDate(), QTime(0, 0));
    int i = 0;
    for (auto _ : st) {
        const int p = admissionAt(i++);
        const QString id = idOf(p);
        bare.run(withClock(*b->conn, {{exam, QStringLiteral("ZQ")}, {exam}, {id}, {id}, {id}, {id},
                                      {hospOf(p), exam, day, day.addDays(1), QStringLiteral("ZQ")}}));
    }
}

// Client PYRT, where company accounts pay the company price, with the formulary switch on and zero
// on-hand allowed.
void medicineSwitches() {
    modGlobals.gstrClientName = QStringLiteral("PYRT");
    modGlobals.gblnActivatePNF = true;
    modGlobals.gblnAllowZeroOnHand = true;
}

// Statements per look-up, beside each time, so a twin that sends other
// statements than the look-up shows.
void countStatements(benchmark::State& st, int before, int after) {
    // Statements per iteration, from the connection's counter taken before and after the loop.
    // With no iterations it reports 0 instead of dividing by zero.
    st.counters["statements"] = st.iterations() ? double(after - before) / double(st.iterations()) : 0.0;
}

// One medicine through the in-patient form's look-up or, `late`, the
// late-charge form's (no formulary question, no stock test; its statements
// counted).
void medicineViaProgram(benchmark::State& st, Target* b, bool late) {
    connectGlobals(b);
    medicineSwitches();
    orvan::test::ScriptedUi ui;
    orvan::requests::RequestLookups lookups(*b->conn, late ? orvan::receivables::lateChargeLookupForm()
                                                           : orvan::requests::inPatientLookupForm());
    ChargeGrid grid;
    int i = 0;
    bool ok = true;
    // Read once before the timed loop, so the difference covers the look-ups the loop makes.
    const int before = b->conn->statementCount();
    for (auto _ : st) {
        setPatient(lookups, admissionAt(i));
        resetRow(grid, QStringLiteral("PH"));
        // The look-up is evaluated before && ok, so every item is still looked up after a failure
        // while ok remembers any failure.
        ok = lookups.LookupMedicineOrSupply(grid, itemOf(itemAt(i++)), QStringLiteral("20")) && ok;
        benchmark::DoNotOptimize(grid.current().price);
    }
    if (late)
        countStatements(st, before, b->conn->statementCount());
    if (!ok)
        st.SkipWithError("an item was not found");
}

// The same statements, straight to the driver (the company price is asked
// for the company accounts only, as the look-up does).
void medicineViaDriver(benchmark::State& st, Target* b) {
    // Three statements: the stock item, a classification check and the patient's account. They
    // bind code and location, code, and the admission id.
    Bare item(*b->conn, {
        kStockItem,
        QStringLiteral("SELECT m.ItemID, m.ClassificationCode FROM INVENTORY.tbInvMaster m "
                       "JOIN HEMODIALYSIS.tbHDClassification h ON h.ClassificationCode = m.ClassificationCode WHERE m.ItemID = ?"),
        kAccount,
    });
    Bare company(*b->conn, {kCompanyPrice});
    const QString location = QStringLiteral("20");
    int i = 0;
    for (auto _ : st) {
        const int p = admissionAt(i);
        const QString code = itemOf(itemAt(i++));
        item.run({{code, location}, {code}, {idOf(p)}});
        // Only company-account patients, matching fill: i = 0 gives p = 0, which is asked; p =
        // 4729 is not.
        if (p % 5 == 0)
            company.run({{code, location}});
    }
}

// The late-charge form's exam: an admission, or a visit (the HMO socialized
// switch read again from the site settings first).
void lateExamViaProgram(benchmark::State& st, Target* b, bool visit) {
    // The same exam through the late-charge form. The visit variant turns the admission into its
    // out-patient visit.
    connectGlobals(b);
    orvan::test::ScriptedUi ui;
    orvan::requests::RequestLookups lookups(*b->conn, orvan::receivables::lateChargeLookupForm());
    ChargeGrid grid;
    int i = 0;
    const int before = b->conn->statementCount();
    for (auto _ : st) {
        const int p = admissionAt(i++);
        setPatient(lookups, p);
        // hospNum and room stay as setPatient left them; only the type, the id and the room class
        // change.
        if (visit) {
            lookups.patient.patientType = QStringLiteral("O");
            lookups.patient.idNum = visitOf(p);
            lookups.patient.roomClass.clear();
        }
        resetRow(grid, QStringLiteral("ZQ"));
        lookups.LookupItemCode(grid, QStringLiteral("ABG"));
        benchmark::DoNotOptimize(grid.current().amount);
    }
    countStatements(st, before, b->conn->statementCount());
    if (grid.mblnLookupFailed || !grid.current().amount)
        st.SkipWithError("the exam was not priced");
}

void lateExamViaDriver(benchmark::State& st, Target* b, bool visit) {
    // Seven statements, nine for a visit, plus the clock on PostgreSQL.
    QStringList sqls{
        kExamRates,
        QStringLiteral("SELECT Unrestricted FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"),
        kHmoRates,
        kTolvane,
        kStation,
        kIsHmo,
        kSameDay,
    };
    if (visit) {
        sqls << QStringLiteral("SELECT * FROM CLINICAL_AREA.tbHospitalInfo")
             << QStringLiteral("SELECT CASE WHEN COALESCE(ERNum, '') <> '' THEN 'Y' ELSE 'N' END AS ERNum "
                               "FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?");
    }
    Bare bare(*b->conn, withClock(*b->conn, sqls));
    const QString exam = QStringLiteral("ABG");
    const QDateTime day(QDate::currentDate(), QTime(0, 0));
    int i = 0;
    for (auto _ : st) {
        const int p = admissionAt(i++);
        const QString id = visit ? visitOf(p) : idOf(p);
        // The values are exam and revenue, exam, exam, the id three times, then the same-day five.
        // A visit adds no values for the site settings and the id for its ER check.
        std::vector<QVariantList> values{{exam, QStringLiteral("ZQ")}, {exam}, {exam}, {id}, {id}, {id},
                                         {hospOf(p), exam, day, day.addDays(1), QStringLiteral("ZQ")}};
        if (visit) {
            values.push_back({});
            values.push_back({id});
        }
        bare.run(withClock(*b->conn, values));
    }
    // A fixed count beside the program's measured one: 9 for a visit on SQLite, 10 on PostgreSQL.
    st.counters["statements"] = double(withClock(*b->conn, sqls).size());
}

// Like medicineViaDriver without its classification statement.
void lateMedicineViaDriver(benchmark::State& st, Target* b) {
    Bare item(*b->conn, {
        kStockItem,
        kAccount,
    });
    Bare company(*b->conn, {kCompanyPrice});
    const QString location = QStringLiteral("20");
    int i = 0;
    qint64 sent = 0;
    for (auto _ : st) {
        const int p = admissionAt(i);
        const QString code = itemOf(itemAt(i++));
        item.run({{code, location}, {idOf(p)}});
        // Counted by hand per run. p % 5 == 0 holds exactly when i % 5 == 0, since 20000 and
        // 104729 leave 0 and 4 mod 5, so every fifth iteration sends 3 and the rest send 2,
        // averaging 2.2.
        sent += 2;
        if (p % 5 == 0) {
            company.run({{code, location}});
            ++sent;
        }
    }
    st.counters["statements"] = st.iterations() ? double(sent) / double(st.iterations()) : 0.0;
}

} // namespace

int main(int argc, char** argv) {
    // Its forms need a platform even where no display is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // This must come before fill, which, like itemAt, reads g_items.
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_ROWS"))
        g_items = qEnvironmentVariableIntValue("ORVAN_BENCH_ROWS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_request_pricing"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d stock items and %d admissions...\n", qPrintable(b->label), g_items, kAdmissions);
        // Filling happens once per target, outside any timing.
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        // Names take the form kind/label/program or kind/label/driver, so the two twins differ
        // only in their last part.
        orvan::bench::registerRun(("exam/" + l + "/program").c_str(), examViaProgram, b);
        orvan::bench::registerRun(("exam/" + l + "/driver").c_str(), examViaDriver, b);
        orvan::bench::registerRun(("medicine/" + l + "/program").c_str(), medicineViaProgram, b, false);
        orvan::bench::registerRun(("medicine/" + l + "/driver").c_str(), medicineViaDriver, b);
        orvan::bench::registerRun(("late-exam-admission/" + l + "/program").c_str(), lateExamViaProgram, b, false);
        orvan::bench::registerRun(("late-exam-admission/" + l + "/driver").c_str(), lateExamViaDriver, b, false);
        orvan::bench::registerRun(("late-exam-visit/" + l + "/program").c_str(), lateExamViaProgram, b, true);
        orvan::bench::registerRun(("late-exam-visit/" + l + "/driver").c_str(), lateExamViaDriver, b, true);
        orvan::bench::registerRun(("late-medicine/" + l + "/program").c_str(), medicineViaProgram, b, true);
        orvan::bench::registerRun(("late-medicine/" + l + "/driver").c_str(), lateMedicineViaDriver, b);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/program"), g_backends);
}
