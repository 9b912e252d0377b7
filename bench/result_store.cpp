// Reading and saving one result among two million stored ones (set
// ORVAN_BENCH_RESULTS to change), through the result store against the same
// statements sent straight to the driver.  "tov" is site TOV's older form's
// save of a new result: header, the fifteen values, and the marks.  "zul1" and
// "zul2" are the two stages of site ZUL's form on a stored result: the header
// without its interpretation with the 24-place entry call, then the update of
// the flag string, the interpretation and the second RT.  "osven" is site
// OSVEN's grid form on a stored result: the header and the site's 36-place
// entry call; "osvenread" its retrieve procedure.  SQLite always; PostgreSQL
// too when ORVAN_TEST_PG names a server.
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "results/ResultStore.h"
#include "results/sites/GridResult.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>
#include <vector>

using namespace orvan::db;
using orvan::bench::Target;

namespace {

QVector<Target*> g_backends;
int g_results = 2000000;

QString requestOf(int i) { return QString::number(1000000 + (i * 7919) % g_results); }

void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'TOV'"));
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbHospitalInfo")).toInt() == 0)
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (ClientName) VALUES ('TOV')"));
    const int per = 100;
    using orvan::bench::multiRowInsert, orvan::bench::rowMarks;
    const QString head = multiRowInsert(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum, ItemID, "
                                                       "TransDate, ResultDate, PatientType, RT, DoctorID, Interpretation) VALUES "),
                                        rowMarks(10), per);
    const QString entry = multiRowInsert(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanResult (RequestNum, Interpretation, Result11, "
                                                        "Result12, Result13, Interpret, RT) VALUES "),
                                         rowMarks(7), per);
    const QString master = multiRowInsert(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, "
                                                         "RequestStatus) VALUES "),
                                          rowMarks(5), per);
    const QDateTime at(QDate(2026, 1, 1), QTime(8, 0));
    for (int base = 0; base < g_results; base += per) {
        QVariantList h, e, m;
        for (int i = base; i < base + per; ++i) {
            const QString req = QString::number(1000000 + i);
            h << req << QStringLiteral("H%1").arg(i % 50000) << QStringLiteral("A%1").arg(i % 90000) << QStringLiteral("ABG")
              << at.addSecs(i) << at.addSecs(i + 3600) << QStringLiteral("I") << QStringLiteral("0001") << QStringLiteral("D001")
              << QStringLiteral("NORMAL");
            e << req << QStringLiteral("NORMAL") << QStringLiteral("7.40") << QStringLiteral("40") << QStringLiteral("95")
              << QStringLiteral("1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|") << QStringLiteral("0001");
            m << req << QStringLiteral("H%1").arg(i % 50000) << QStringLiteral("A%1").arg(i % 90000) << QStringLiteral("ABG")
              << QStringLiteral("W");
        }
        c.execute(head, h);
        c.execute(entry, e);
        c.execute(master, m);
    }
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

orvan::results::FullSave saveOf(const QString& req) {
    orvan::results::FullSave s;
    s.header = {QStringLiteral("H1"), QStringLiteral("A1"), req, QStringLiteral("ABG"), QDateTime(QDate(2026, 1, 1), QTime(8, 0)),
                QDateTime(QDate(2026, 1, 1), QTime(9, 0)), QStringLiteral("I"), QStringLiteral("0001"), QStringLiteral("D001"),
                QStringLiteral("NORMAL")};
    s.entry.args = {req, QStringLiteral("NORMAL")};
    for (int i = 0; i < 18; ++i) s.entry.args << QStringLiteral("7.4%1").arg(i % 10);
    s.entry.args << QStringLiteral("1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|") << QStringLiteral("C1") << QStringLiteral("D002")
                 << QStringLiteral("0001");
    s.showRecord = true;
    return s;
}

void readViaStore(benchmark::State& st, Target* b) {
    orvan::results::ResultStore store(*b->conn);
    int i = 0;
    for (auto _ : st) {
        const QString req = requestOf(i++);
        benchmark::DoNotOptimize(store.header(req));
        benchmark::DoNotOptimize(store.entry(req));
    }
}

const char* kHeaderSql = "SELECT RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, RT, DoctorID, "
                         "Interpretation, Interpretation AS result FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = ?";
// The entry row's columns the store reads, each by name.
const char* kEntrySql = "SELECT RequestNum, Interpretation, Result1, Result2, Result3, Result4, Result5, Result6, Result7, "
                        "Result8, Result9, Result10, Result11, Result12, Result13, Result14, Result15, Result16, Result17, "
                        "Result18, Result0, Result19, Result20, Result21, Result22, Result23, Result24, Result25, Result26, "
                        "Result27, Result28, Result29, Result30, Result31, Result32, Result33, Result34, Result35, Interpret, "
                        "CaseNum, orvanologist, RT, Rt2, ABG, Diagnosis, isNormalAcid, isFullCompensate, isPartialCompensate, "
                        "isUnCompensate, isMixed, isRespiratory, isMetabolic, isAllenTest, isCombined, isAcidosis, "
                        "isAlkalosis, isAdequate, isMoreAdequate, isInAdequate, isMild, isModerate, isSevere, isVerySevere, "
                        "TimeCollect, TimeAnalysis, TimeDrawn, SampleNum, AccessionNum, SampleType, Temperature FROM "
                        "CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?";
// The site's name, which picks the site's result form (read at each save).
const char* kSiteSql = "SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo LIMIT 1";

void drain(QSqlQuery& q) { orvan::bench::drainRows(q); }

void readViaDriver(benchmark::State& st, Target* b) {
    QSqlQuery h(b->conn->raw()), e(b->conn->raw());
    h.prepare(b->conn->translate(QString::fromLatin1(kHeaderSql)));
    e.prepare(b->conn->translate(QString::fromLatin1(kEntrySql)));
    int i = 0;
    for (auto _ : st) {
        const QString req = requestOf(i++);
        h.bindValue(0, req);
        h.exec();
        drain(h);
        e.bindValue(0, req);
        e.exec();
        drain(e);
    }
}

// A save of `make`'s result through the store.
void saveVia(benchmark::State& st, Target* b, orvan::results::FullSave (*make)(const QString&)) {
    orvan::results::ResultStore store(*b->conn);
    int i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(store.save(make(requestOf(i++))));
}

// "INSERT INTO table (RequestNum, columns) VALUES (?, ...) ON CONFLICT
// (RequestNum) DO UPDATE SET" each of `columns`.
QString upsertSql(const QString& table, const QStringList& columns) {
    QStringList sets;
    for (const QString& c : columns) sets << QStringLiteral("%1 = excluded.%1").arg(c);
    return QStringLiteral("INSERT INTO %1 (RequestNum, %2) VALUES (?, %3) ON CONFLICT (RequestNum) DO UPDATE SET %4")
        .arg(table, columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
             sets.join(QStringLiteral(", ")));
}

// The entry row's upsert: as upsertSql, the table named `t`, and the row's
// EntryShape kept where the call writes each Result column as stored.
QString entryUpsertSql(const QStringList& columns) {
    QStringList sets, same = {QStringLiteral("t.EntryShape IS NOT NULL")};
    for (const QString& c : columns)
        if (c.startsWith(QLatin1String("Result"))) same << QStringLiteral("COALESCE(t.%1, '') = COALESCE(excluded.%1, '')").arg(c);
    for (const QString& c : columns)
        sets << QStringLiteral("%1 = %2").arg(c, c == QLatin1String("EntryShape")
                                                     ? QStringLiteral("CASE WHEN %1 THEN t.EntryShape ELSE excluded.EntryShape END")
                                                           .arg(same.join(QStringLiteral(" AND ")))
                                                     : QStringLiteral("excluded.") + c);
    return QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanResult AS t (RequestNum, %1) VALUES (?, %2) ON CONFLICT (RequestNum) "
                          "DO UPDATE SET %3")
        .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
             sets.join(QStringLiteral(", ")));
}

// `before`, Result1 to Result`results`, then `after`.
QStringList entryColumns(const QStringList& before, int results, const QStringList& after) {
    QStringList c = before;
    for (int k = 1; k <= results; ++k) c << QStringLiteral("Result%1").arg(k);
    return c + after;
}

// The store's save as bare statements: the mode read, the header upsert
// (with the interpretation or without) and the entry row's upsert.
class BareSave {
public:
    // `shape`: the entry shape the row records, written after the values;
    // `shapeKept`: kept where the values are written as stored (the entry
    // save's; OSVEN's grid save writes its own).
    BareSave(Target* b, bool headerInterpretation, QStringList entry, const QString& shape, bool shapeKept = true)
        : site(b->conn->raw()), h(b->conn->raw()), wh(b->conn->raw()), we(b->conn->raw()), m_interpretation(headerInterpretation),
          m_shape(shape) {
        entry << QStringLiteral("EntryShape");
        site.prepare(b->conn->translate(QString::fromLatin1(kSiteSql)));
        QStringList header = {QStringLiteral("HospNum"), QStringLiteral("IdNum"), QStringLiteral("ItemID"), QStringLiteral("TransDate"),
                              QStringLiteral("ResultDate"), QStringLiteral("PatientType"), QStringLiteral("RT"), QStringLiteral("DoctorID")};
        if (headerInterpretation) header << QStringLiteral("Interpretation");
        h.prepare(b->conn->translate(QString::fromLatin1(kHeaderSql)));
        // The save's first write brings the transaction's id back too, for
        // a commit whose answer the connection loses (a server that keeps
        // its outcome).
        wh.prepare(b->conn->translate(upsertSql(QStringLiteral("CLINICAL_AREA.tbOrvanLogBook"), header) +
                                      (b->conn->settlesLostCommits() ? QStringLiteral(" RETURNING pg_current_xact_id()") : QString())));
        we.prepare(b->conn->translate(shapeKept ? entryUpsertSql(entry) : upsertSql(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), entry)));
    }
    // The three statements, in the caller's transaction.
    void run(const orvan::results::FullSave& s, const QVariantList& entryValues, bool siteRead = true) {
        if (siteRead) {
            site.exec();
            drain(site);
        }
        h.bindValue(0, s.header.requestNum);
        h.exec();
        drain(h);
        QVariantList hv = {s.header.requestNum, s.header.hospNum, s.header.idNum, s.header.itemId, s.header.transDate,
                           s.header.resultDate, s.header.patientType, s.header.rt, s.header.doctorId};
        if (m_interpretation) hv << s.header.interpretation;
        for (int k = 0; k < hv.size(); ++k) wh.bindValue(k, orvan::bench::bound(hv[k]));
        wh.exec();
        drain(wh);
        for (int k = 0; k < entryValues.size(); ++k) we.bindValue(k, orvan::bench::bound(entryValues[k]));
        we.bindValue(int(entryValues.size()), m_shape);
        we.exec();
    }

private:
    QSqlQuery site, h, wh, we;
    bool m_interpretation;
    QString m_shape;
};

// The same statements: the mode read, the header and the entry upserts.
void saveViaDriver(benchmark::State& st, Target* b) {
    QSqlDatabase& d = b->conn->raw();
    BareSave bare(b, true, entryColumns({QStringLiteral("Interpretation")}, 18,
                                        {QStringLiteral("Interpret"), QStringLiteral("CaseNum"), QStringLiteral("orvanologist"), QStringLiteral("RT")}),
                  QStringLiteral("FlagString"));
    int i = 0;
    for (auto _ : st) {
        const orvan::results::FullSave s = saveOf(requestOf(i++));
        d.transaction();
        bare.run(s, s.entry.args);
        d.commit();
    }
}

// TOV's older form: a new result, its twenty-argument values call and the marks.
orvan::results::FullSave tovSaveOf(const QString& req) {
    orvan::results::FullSave s = saveOf(req);
    s.entry.args = {req, QStringLiteral("NORMAL")};
    for (int i = 0; i < 15; ++i) s.entry.args << QStringLiteral("7.4%1").arg(i % 10);
    s.entry.args << QStringLiteral("D002") << QStringLiteral("0001");
    s.showRecord = false;
    s.station = {QStringLiteral("I"), QStringLiteral("ABG"), QStringLiteral("A1"), QStringLiteral("A1"),
                 QStringLiteral("N") + req, req, QString()};
    return s;
}

// On SQLite a save takes the write locks of the files it may write as it
// begins (Connection::begin): a delete matching nothing from a table of each
// file.  The save with the marks may write the nurse station's rows, so it
// holds the station's file as well as the results', and SQLite commits a
// transaction holding two files through a super-journal, with its syncs,
// whether or not the second file changed.
std::vector<std::unique_ptr<QSqlQuery>> sqliteWriteLocks(Target* b, const QStringList& files) {
    std::vector<std::unique_ptr<QSqlQuery>> locks;
    if (b->conn->backend() != orvan::db::Backend::Sqlite) return locks;
    for (const QString& file : files) {
        QSqlQuery table(b->conn->raw());
        table.exec(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                  "ORDER BY name LIMIT 1").arg(file));
        if (!table.next()) continue;
        auto lock = std::make_unique<QSqlQuery>(b->conn->raw());
        lock->prepare(QStringLiteral("DELETE FROM %1.\"%2\" WHERE 0").arg(file, table.value(0).toString()));
        locks.push_back(std::move(lock));
    }
    return locks;
}

// The same statements: the mode read, the two upserts, the request's mark and
// the two nurse-station look-ups, in a transaction that on SQLite holds the
// results' and the nurse station's files from its start, as the store's does.
void tovViaDriver(benchmark::State& st, Target* b) {
    QSqlDatabase& d = b->conn->raw();
    BareSave bare(b, true, entryColumns({QStringLiteral("Interpretation")}, 15, {QStringLiteral("orvanologist"), QStringLiteral("RT")}),
                  QStringLiteral("Older"));
    const auto locks = sqliteWriteLocks(b, {QStringLiteral("CLINICAL_AREA"), QStringLiteral("STATION")});
    QSqlQuery m(d), comm(d), log(d);
    m.prepare(b->conn->translate(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = CASE WHEN RequestStatus = "
                                                "'X' THEN 'W' ELSE RequestStatus END WHERE RequestNum = ? RETURNING RequestStatus")));
    comm.prepare(b->conn->translate(QStringLiteral("SELECT CommID, IdNum, ItemID, RequestNum, RecordStatus, ReferenceNum FROM "
                                                   "STATION.tbNurseCommunicationFile WHERE TRIM(IdNum) = ? AND TRIM(RequestNum) = ? AND "
                                                   "TRIM(COALESCE(ItemID, '')) = ? ORDER BY CASE WHEN RecordStatus = 'X' THEN 0 ELSE 1 END, "
                                                   "CommID")));
    log.prepare(b->conn->translate(QStringLiteral("SELECT LogBookID, IdNum, ItemID, RequestNum, RecordStatus, ReferenceNum, "
                                                  "ProcessBy, ProcessDate, ResultDate, ResultBy FROM STATION.tbNurseLogBook "
                                                  "WHERE TRIM(IdNum) = ? AND TRIM(RequestNum) = ? AND TRIM(COALESCE(ItemID, '')) = ? "
                                                  "ORDER BY CASE WHEN RecordStatus = 'X' THEN 0 ELSE 1 END, LogBookID")));
    int i = 0;
    for (auto _ : st) {
        const orvan::results::FullSave s = tovSaveOf(requestOf(i++));
        d.transaction();
        for (const auto& lock : locks) lock->exec();
        bare.run(s, s.entry.args);
        m.bindValue(0, s.header.requestNum);
        m.exec();
        drain(m);
        for (QSqlQuery* q : {&comm, &log}) {
            q->bindValue(0, s.station.idNum);
            q->bindValue(1, s.station.nurseRequestNum);
            q->bindValue(2, s.station.itemId);
            q->exec();
            drain(*q);
        }
        d.commit();
    }
}

// Site ZUL's first stage on a stored result: ten header places, 24 entry places.
orvan::results::FullSave zulSaveOf(const QString& req) {
    orvan::results::FullSave s = saveOf(req);
    s.headerTakesInterpretation = false;
    s.entry.args = {req, QStringLiteral("NORMAL")};
    for (int i = 0; i < 18; ++i) s.entry.args << QStringLiteral("7.4%1").arg(i % 10);
    s.entry.args << QStringLiteral("C1") << QStringLiteral("D002") << QStringLiteral("0001");
    return s;
}

void zul1ViaDriver(benchmark::State& st, Target* b) {
    QSqlDatabase& d = b->conn->raw();
    BareSave bare(b, false, entryColumns({QStringLiteral("Interpretation")}, 18,
                                         {QStringLiteral("CaseNum"), QStringLiteral("orvanologist"), QStringLiteral("RT")}),
                  QStringLiteral("TwoStage"));
    int i = 0;
    for (auto _ : st) {
        const orvan::results::FullSave s = zulSaveOf(requestOf(i++));
        d.transaction();
        bare.run(s, s.entry.args);
        d.commit();
    }
}

const QString kFlags = QStringLiteral("1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|");

void zul2ViaStore(benchmark::State& st, Target* b) {
    orvan::results::ResultStore store(*b->conn);
    int i = 0;
    for (auto _ : st)
        benchmark::DoNotOptimize(store.saveInterpretation(requestOf(i++), kFlags, QStringLiteral("NORMAL"), QStringLiteral("0002")));
}

void zul2ViaDriver(benchmark::State& st, Target* b) {
    QSqlDatabase& d = b->conn->raw();
    QSqlQuery u(d);
    // The save's one write brings the transaction's id back too (a server
    // that keeps its outcome), a row for the row it changes.
    const bool carries = b->conn->settlesLostCommits();
    u.setForwardOnly(true);
    u.prepare(b->conn->translate(QStringLiteral(
        "UPDATE CLINICAL_AREA.tbOrvanResult SET Interpret = ?, Interpretation = ?, Rt2 = ? WHERE RequestNum = ?") +
        (carries ? QStringLiteral(" RETURNING pg_current_xact_id()") : QString())));
    int i = 0;
    for (auto _ : st) {
        d.transaction();
        u.bindValue(0, kFlags);
        u.bindValue(1, QStringLiteral("NORMAL"));
        u.bindValue(2, QStringLiteral("0002"));
        u.bindValue(3, requestOf(i++));
        int changed = 0;
        const bool ran = u.exec();
        if (carries)
            while (u.next()) ++changed;
        else
            changed = u.numRowsAffected();
        u.finish();
        if (!ran || changed != 1 || !d.commit()) {
            st.SkipWithError(qPrintable(u.lastError().text() + d.lastError().text()));
            break;
        }
    }
}

// Site OSVEN's grid form on a stored result: the header and the site's entry
// procedure with its own mode "0".
orvan::results::FullSave osvenSaveOf(const QString& req) {
    orvan::results::FullSave s = saveOf(req);
    QStringList values;
    for (int i = 0; i < 15; ++i) values << (i % 4 == 3 ? QStringLiteral("null") : QStringLiteral("7.4%1").arg(i % 10));
    QVariantList a = orvan::results::sites::gridEntryArgs(req, QStringLiteral("C1"), QStringLiteral("NORMAL"), values,
                                                          QStringLiteral("D002"), QStringLiteral("0001"));
    s.entry.procedure = QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry_OSVEN");
    s.entry.mode = a.takeFirst().toString();
    s.entry.args = a;
    s.entry.interpretationPlace = -1;
    return s;
}

// The same statements: the mode read, the header upsert and the entry row's
// upsert of the case number, the interpretation, the fifteen values, the
// Orvanologist and the RT.
void osvenViaDriver(benchmark::State& st, Target* b) {
    QSqlDatabase& d = b->conn->raw();
    BareSave bare(b, true, entryColumns({QStringLiteral("CaseNum"), QStringLiteral("Interpretation")}, 15,
                                        {QStringLiteral("orvanologist"), QStringLiteral("RT")}),
                  QStringLiteral("OsvenGrid"), false);
    int i = 0;
    for (auto _ : st) {
        const orvan::results::FullSave s = osvenSaveOf(requestOf(i++));
        d.transaction();
        // The request, the case number, the interpretation, the fifteen
        // values (the fifteen empty places are not written), the last two.
        QVariantList ev = s.entry.args.mid(0, 18);
        ev << s.entry.args.mid(33, 2);
        bare.run(s, ev, false);   // the site's own procedure: no site read
        d.commit();
    }
}

void osvenReadViaStore(benchmark::State& st, Target* b) {
    int i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(orvan::results::sites::readGridResult(*b->conn, requestOf(i++)));
}

void osvenReadViaDriver(benchmark::State& st, Target* b) {
    QSqlQuery q(b->conn->raw());
    QString cols;
    for (int k = 1; k <= 15; ++k) cols += QStringLiteral(", Result%1").arg(k);
    q.prepare(b->conn->translate(QStringLiteral("SELECT RequestNum, CaseNum, Interpretation%1, orvanologist, RT "
                                                "FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?").arg(cols)));
    int i = 0;
    for (auto _ : st) {
        q.bindValue(0, requestOf(i++));
        q.exec();
        drain(q);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_RESULTS"))
        g_results = qEnvironmentVariableIntValue("ORVAN_BENCH_RESULTS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_results"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d results...\n", qPrintable(b->label), g_results);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        orvan::bench::registerRun(("read/" + l + "/store").c_str(), readViaStore, b);
        orvan::bench::registerRun(("read/" + l + "/driver").c_str(), readViaDriver, b);
        orvan::bench::registerRun(("save/" + l + "/store").c_str(), saveVia, b, saveOf);
        orvan::bench::registerRun(("save/" + l + "/driver").c_str(), saveViaDriver, b);
        orvan::bench::registerRun(("tov/" + l + "/store").c_str(), saveVia, b, tovSaveOf);
        orvan::bench::registerRun(("tov/" + l + "/driver").c_str(), tovViaDriver, b);
        orvan::bench::registerRun(("zul1/" + l + "/store").c_str(), saveVia, b, zulSaveOf);
        orvan::bench::registerRun(("zul1/" + l + "/driver").c_str(), zul1ViaDriver, b);
        orvan::bench::registerRun(("zul2/" + l + "/store").c_str(), zul2ViaStore, b);
        orvan::bench::registerRun(("zul2/" + l + "/driver").c_str(), zul2ViaDriver, b);
        orvan::bench::registerRun(("osven/" + l + "/store").c_str(), saveVia, b, osvenSaveOf);
        orvan::bench::registerRun(("osven/" + l + "/driver").c_str(), osvenViaDriver, b);
        orvan::bench::registerRun(("osvenread/" + l + "/store").c_str(), osvenReadViaStore, b);
        orvan::bench::registerRun(("osvenread/" + l + "/driver").c_str(), osvenReadViaDriver, b);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/store"), g_backends);
}
