// The assessment list's searches over a busy year of cash assessments (a
// million stored rows, three to an assessment, about 900 assessments a day),
// each against its bare indexed statement sent straight to the driver: the
// whole of one day (the list as it opens, on today's date), a name's
// beginning over a month, and a whole number over a month.  The procedure
// groups the rows into one row per assessment with its total and status, and
// its twin groups the driver's rows the same way.
// ORVAN_BENCH_ROWS changes the size; PostgreSQL is measured too when
// ORVAN_TEST_PG names a server.
#include "cash/AssessmentList.h"
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "platform/Money.h"
#include "platform/database/Recordset.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace orvan::db;

namespace {
using orvan::Money;
using orvan::bench::Target;

constexpr int kLines = 3;

QVector<Target*> g_backends;
int g_rows = 1000000;
const QDate kFirst(2025, 1, 1);

int assessments() { return g_rows / kLines; }
int perDay() { return std::max(1, assessments() / 365); }
QString numberOf(int a) { return QStringLiteral("ZQ%1").arg(100000 + a); }
QString nameOf(int a) {
    return orvan::bench::patientLastOf(a) + QStringLiteral(", JUAN%1 M").arg(a % 311);
}

// Every assessment three lines on one day; one in two paid, one in twenty revoked.
void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
    const QString items[kLines] = {QStringLiteral("ABG"), QStringLiteral("3101"), QStringLiteral("D001")};
    const QString depts[kLines] = {QStringLiteral("ZQ"), QStringLiteral("PH"), QStringLiteral("MD")};
    orvan::bench::insertRows(
        c, QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, Quantity, "
                          "Amount, TransDate, ORNumber, Status, UserID, IdNum, DoctorName) VALUES "),
        QStringLiteral("(?,?,?,?,?,1,?,?,?,?,'0001','CASH','SANTOS, RAMON')"), assessments() * kLines, [&](int i) {
            const int a = i / kLines, l = i % kLines;
            const QDateTime at(kFirst.addDays(a / perDay()), QTime(7, 0).addSecs(30 * (a % perDay())));
            const bool paid = a % 2 == 0;
            const QString status = paid ? QStringLiteral("P") : a % 20 == 1 ? QStringLiteral("R") : QStringLiteral("U");
            return QVariantList{numberOf(a), QStringLiteral("W%1").arg(a % 50000), nameOf(a), items[l], depts[l], 100 * (l + 1), at,
                                paid ? QVariant(QStringLiteral("OR%1").arg(a)) : QVariant(QMetaType::fromType<QString>()), status};
        });
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

QDate dayOf(int i) { return kFirst.addDays(i % 365); }

struct Search {
    const char* name;
    bool namesOnly;
    QString (*text)(int i);
    int days;
};

const Search kSearches[] = {
    {"assessment-day", false, [](int) { return QString(); }, 1},
    {"assessment-name", true, [](int i) { return orvan::bench::typedLastName(i); }, 30},
    {"assessment-number", false, [](int i) { return numberOf((i * 7919) % assessments()); }, 30},
};

// The list's own search, as the window calls it.
void viaProcedure(benchmark::State& st, Target* b, const Search* s) {
    int i = 0;
    for (auto _ : st) {
        const QDate from = s->days == 1 ? dayOf(i) : dayOf(i % 300);
        const QDate to = from.addDays(s->days - 1);
        const auto rows = s->namesOnly ? orvan::cash::searchAssessmentsByName(*b->conn, s->text(i), from, to)
                                       : orvan::cash::searchAssessments(*b->conn, s->text(i), from, to);
        benchmark::DoNotOptimize(rows.size());
        ++i;
    }
}

// The rows of the statement grouped as the procedure groups them: one row a
// assessment, with its date, its total and its receipt or status, so the
// twin does the same work over the driver's rows.
struct Grouped {
    QString name, date, doctor, number, total, status, user, id;
};
std::vector<Grouped> groupRows(QSqlQuery& q) {
    enum { Ref, Name, Date, Doctor, Amount, Receipt, Status, User, Id };
    std::vector<Grouped> out;
    QString receipt;
    bool revoked = false;
    Money total;
    const auto finish = [&] {
        if (out.empty())
            return;
        out.back().total = total.toPlain(2);
        out.back().status = !receipt.isEmpty() ? receipt : revoked ? QStringLiteral("REVOKED") : QStringLiteral("UNPAID");
    };
    while (q.next()) {
        const QString number = q.value(Ref).toString();
        if (out.empty() || out.back().number != number) {
            finish();
            receipt.clear();
            revoked = false;
            total = Money();
            out.push_back({q.value(Name).toString(), Recordset::toDateTime(q.value(Date)).date().toString(QStringLiteral("MM/dd/yyyy")),
                           q.value(Doctor).toString(), number, QString(), QString(), q.value(User).toString(),
                           q.value(Id).toString()});
        }
        total += Money::fromVariant(q.value(Amount));
        if (const QString o = q.value(Receipt).toString().trimmed(); !o.isEmpty())
            receipt = o;
        revoked = revoked || q.value(Status).toString() == QLatin1String("R");
    }
    finish();
    q.finish();
    return out;
}

// The statement the procedure runs, with the same values, its rows read and
// grouped as the procedure groups them.
void viaDriver(benchmark::State& st, Target* b, const Search* s) {
    const QString select = QStringLiteral("SELECT RefNum, PatientName, TransDate, DoctorName, Amount, ORNumber, Status, UserID, "
                                          "IdNum, AssessLine FROM BILLING.tbCashAssessment WHERE TransDate >= ? AND TransDate < ?");
    QString sql = select;
    const bool withText = !s->text(0).isEmpty();
    if (withText)
        sql += QStringLiteral(" AND PatientName LIKE ? ESCAPE '\\'");
    if (withText && !s->namesOnly)
        sql += QStringLiteral(" UNION ") + select + QStringLiteral(" AND RefNum = ?");
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(sql + QStringLiteral(" ORDER BY 1, 10")));
    int i = 0;
    for (auto _ : st) {
        const QDate from = s->days == 1 ? dayOf(i) : dayOf(i % 300);
        const QDateTime start(from, QTime(0, 0)), end(from.addDays(s->days), QTime(0, 0));
        q.bindValue(0, orvan::bench::bound(start));
        q.bindValue(1, orvan::bench::bound(end));
        const QString text = s->text(i);
        if (withText) {
            q.bindValue(2, text + QLatin1Char('%'));
            if (!s->namesOnly) {
                q.bindValue(3, orvan::bench::bound(start));
                q.bindValue(4, orvan::bench::bound(end));
                q.bindValue(5, text);
            }
        }
        q.exec();
        benchmark::DoNotOptimize(groupRows(q).size());
        ++i;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_ROWS"))
        g_rows = qEnvironmentVariableIntValue("ORVAN_BENCH_ROWS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_assessment_search"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d assessment rows...\n", qPrintable(b->label), g_rows);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        for (const Search& s : kSearches) {
            orvan::bench::registerRun((std::string(s.name) + "/" + l + "/procedure").c_str(), viaProcedure, b, &s);
            orvan::bench::registerRun((std::string(s.name) + "/" + l + "/driver").c_str(), viaDriver, b, &s);
        }
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/procedure"), g_backends);
}
