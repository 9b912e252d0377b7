// Late charges: the billing department's list of billed patients, the
// out-patient visit the charge forms read for their header, and the age
// function the forms ask the database for.  The suite's billing and
// registration programs own the data; this program only reads it.
#include "receivables_shared.h"
#include "patients_search_shared.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

namespace orvan::db {
namespace {

using patients_search::kListingLimit;
using patients_search::withDateTimes;

// The billed-patient search finds names whatever their case, and today's
// bills when nothing is typed: both need an index of their own.  On
// PostgreSQL the upper-cased name is searched with LIKE 'prefix%'; on SQLite
// LIKE cannot use an index on an expression, so it is searched as a range.
const bool schema = Schema::add({QStringLiteral("receivables"), 45, QStringLiteral(R"(
CREATE INDEX IF NOT EXISTS ixMasterLastNameUpper ON PATIENT_DATA.tbMaster (UPPER(LastName) PATTERN_OPS);
CREATE INDEX IF NOT EXISTS ixPatientBillingDate ON PATIENT_DATA.tbPatient (BillingDate);
CREATE INDEX IF NOT EXISTS ixOutPatientBillingDate ON PATIENT_DATA.tbOutPatient (BillingDate);
)"),
    // Whole years from a birth date to a moment; never below 0.
    {QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.fn_ComputeAge(p_birth TIMESTAMP, p_now TIMESTAMP) RETURNS VARCHAR AS $$
SELECT CAST(GREATEST(0, CAST(date_part('year', age(p_now, p_birth)) AS INTEGER)) AS VARCHAR)
$$ LANGUAGE sql IMMUTABLE)")}});

const bool computeAge = SqlFunctions::add({QStringLiteral("fn_ComputeAge"), 2,
                                           [](const SqliteContext&, const QVariantList& a) {
    const QDateTime birth = Recordset::toDateTime(a.value(0));
    const QDateTime now = Recordset::toDateTime(a.value(1));
    if (!birth.isValid() || !now.isValid())
        return QVariant();
    const QDate b = birth.date();
    const QDate n = now.date();
    int years = n.year() - b.year();
    if (n.month() < b.month() || (n.month() == b.month() && n.day() < b.day()))
        --years;
    return QVariant(QString::number(std::max(0, years)));
}});

// The columns of the billed-patient list: the first eight in the order the
// list shows them, then what the older receivable form reads by name.
const QString kInColumns = QStringLiteral(
    "SELECT p.HospNum, p.IdNum, m.LastName, m.FirstName, m.MiddleName, p.RoomID, p.AdmDate, p.DcrDate, "
    "p.Age, m.Sex, m.BirthDate, p.AttendingDr1 AS DoctorID "
    "FROM PATIENT_DATA.tbPatient p LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum ");
const QString kOutColumns = QStringLiteral(
    "SELECT o.HospNum, o.IdNum, m.LastName, m.FirstName, m.MiddleName, 'OPD' AS RoomID, o.AdmDate, o.DcrDate, "
    "o.Age, m.Sex, m.BirthDate, o.DoctorID "
    "FROM PATIENT_DATA.tbOutPatient o LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = o.HospNum ");
const QStringList kDates = {QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("BirthDate")};

// Patients whose bill has been produced: by admission, visit or hospital
// number, then by the beginning of the last name (case ignored), or with no
// text those billed on the server's today.  Number matches come first.
Recordset billedPatients(Connection& c, const QVariantList& a) {
    const QString text = arg(a, 0).toString().trimmed();
    QVector<QVector<QVariant>> rows;
    QStringList names;
    QSet<QString> seen;   // "I"/"O" + number: a patient found twice is listed once
    auto take = [&](const QString& kind, const Recordset& rs) {
        if (names.isEmpty())
            names = rs.fieldNames();
        for (const auto& r : rs.rows())
            if (rows.size() < kListingLimit && !seen.contains(kind + r[1].toString())) {
                seen.insert(kind + r[1].toString());
                rows << r;
            }
    };
    const QString order = QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, %1.AdmDate DESC LIMIT %2");
    if (text.isEmpty()) {
        const QDate today = c.serverNow().date();
        const QVariantList day{QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0))};
        take(QStringLiteral("I"), c.query(kInColumns + QStringLiteral("WHERE p.BillingDate >= ? AND p.BillingDate < ?") +
                                              order.arg(QStringLiteral("p")).arg(kListingLimit), day));
        take(QStringLiteral("O"), c.query(kOutColumns + QStringLiteral("WHERE o.BillingDate >= ? AND o.BillingDate < ?") +
                                              order.arg(QStringLiteral("o")).arg(kListingLimit), day));
    } else {
        take(QStringLiteral("I"), c.query(receivables::billedByNumberSql(false), {text, text}));
        take(QStringLiteral("O"), c.query(receivables::billedByNumberSql(true), {text, text}));
        const QString upper = text.toUpper();
        const QVariantList params = receivables::billedByNameParams(c.backend(), upper);
        const int before = int(rows.size());
        take(QStringLiteral("I"), c.query(receivables::billedByNameSql(c.backend(), false), params));
        take(QStringLiteral("O"), c.query(receivables::billedByNameSql(c.backend(), true), params));
        // In-patients and out-patients of one name side by side.
        std::stable_sort(rows.begin() + before, rows.end(), [](const QVector<QVariant>& x, const QVector<QVariant>& y) {
            for (int col : {2, 3, 4}) {
                const int cmp = QString::compare(x[col].toString(), y[col].toString());
                if (cmp != 0)
                    return cmp < 0;
            }
            return false;
        });
    }
    if (names.isEmpty())
        return {};
    return withDateTimes(Recordset(names, std::move(rows)), kDates);
}

// One out-patient visit with its attending doctor and account company, as
// the charge forms fill their header from it.  A personal account (the
// patient's own hospital number, or none) is the company "PERSONAL".
Recordset searchOutPatient(Connection& c, const QVariantList& a) {
    const QString id = arg(a, 0).toString();
    return withDateTimes(
        c.query(QStringLiteral(
                    "SELECT o.IdNum, o.HospNum, o.AdmDate, o.DoctorID AS doctorid1, "
                    "CASE WHEN d.DoctorID IS NULL THEN NULL ELSE "
                    "TRIM(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') || ' ' || "
                    "COALESCE(d.MiddleName, '')) END AS Doctor, "
                    "CASE WHEN o.AccountNum IS NULL OR o.AccountNum = '' OR o.AccountNum = o.HospNum "
                    "THEN 'PERSONAL' ELSE co.Company END AS Company, co.IsHMO AS IsHmo "
                    "FROM PATIENT_DATA.tbOutPatient o "
                    "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = o.DoctorID "
                    "LEFT JOIN BUILD_FILE.tbCoCompany co ON co.AccountNum = o.AccountNum "
                    "WHERE o.IdNum = ?"),
                {id}),
        {QStringLiteral("AdmDate")});
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("RADIOLOGY.spGlobal_BilledPatients"), {{QStringLiteral("@Search")}},
                            billedPatients});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvansearchoutpatient"), {{QStringLiteral("@IdNum")}},
                            searchOutPatient});
    return true;
}();

// --- demo -----------------------------------------------------------------------

// Bills for the late-charge search: some of today's visits are billed, one
// account of each kind no longer takes late charges and one has no answer
// (null), an account of the company "PERSONAL", a patient without a birth
// date, an admission of the affiliated institution ("TV"), and the
// patients the late charges price apart (below).
const bool demo = Demo::add({QStringLiteral("receivables"), 30, [](Connection& c, const DemoOptions& o) {
    QRandomGenerator r(o.seed + 58);
    const QDateTime now = o.at(o.today(), QTime(7, 30));
    const Recordset visits = c.query(QStringLiteral(
        "SELECT IdNum FROM PATIENT_DATA.tbOutPatient WHERE DcrDate IS NOT NULL ORDER BY IdNum LIMIT 40"));
    for (int i = 0; i < visits.recordCount(); ++i)
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET BillingDate = ? WHERE IdNum = ?"),
                  {i % 4 == 0 ? now : now.addDays(-1 - r.bounded(30)), visits.text(i, QStringLiteral("IdNum"))});
    const Recordset billedIn = c.query(QStringLiteral(
        "SELECT IdNum, HospNum FROM PATIENT_DATA.tbPatient WHERE BillingDate IS NOT NULL ORDER BY IdNum LIMIT 8"));
    const Recordset billedOut = c.query(QStringLiteral(
        "SELECT IdNum FROM PATIENT_DATA.tbOutPatient WHERE BillingDate IS NOT NULL ORDER BY IdNum LIMIT 3"));
    auto setLate = [&](const char* table, const QString& id, const QVariant& v) {
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.%1 SET LateCharges = ? WHERE IdNum = ?").arg(QLatin1String(table)),
                  {v, id});
    };
    if (billedIn.recordCount() >= 6) {
        setLate("tbPatient", billedIn.text(0, QStringLiteral("IdNum")), 0);
        setLate("tbPatient", billedIn.text(1, QStringLiteral("IdNum")), nullNumber());
        c.execute(QStringLiteral("DELETE FROM BUILD_FILE.tbCoCompany WHERE AccountNum = 'C099'"));
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoCompany (AccountNum, Company, MarkupIn, MarkupOut, IsHMO, "
                                 "InterNational) VALUES ('C099', 'PERSONAL', 0, 0, 'N', 'N')"));
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C099' WHERE IdNum = ?"),
                  {billedIn.text(2, QStringLiteral("IdNum"))});
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET BirthDate = NULL WHERE HospNum = ?"),
                  {billedIn.text(3, QStringLiteral("HospNum"))});
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET AdmissionTypeID = 'TV' WHERE IdNum = ?"),
                  {billedIn.text(4, QStringLiteral("IdNum"))});
    }
    if (billedOut.recordCount() >= 2) {
        setLate("tbOutPatient", billedOut.text(0, QStringLiteral("IdNum")), 0);
        setLate("tbOutPatient", billedOut.text(1, QStringLiteral("IdNum")), nullNumber());
    }
    // Late charges priced apart: an admission in intensive care, one on an
    // HMO account, a special admission, a visit with an emergency number, and
    // one exam that is never charged late.
    if (billedIn.recordCount() >= 8) {
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = '335' WHERE IdNum = ?"),
                  {billedIn.text(5, QStringLiteral("IdNum"))});
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C001' WHERE IdNum = ?"),
                  {billedIn.text(6, QStringLiteral("IdNum"))});
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET AdmissionTypeID = '9' WHERE IdNum = ?"),
                  {billedIn.text(7, QStringLiteral("IdNum"))});
    }
    if (billedOut.recordCount() >= 3)
        c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET ERNum = 'ER-DEMO-1' WHERE IdNum = ?"),
                  {billedOut.text(2, QStringLiteral("IdNum"))});
    c.execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET Unrestricted = '0' WHERE VekExamID = 'BRONCH'"));
}});

} // namespace

QString receivables::billedByNameSql(Backend backend, bool outPatients) {
    // An inner join: a name is searched in the master first, then its stays.
    const QString t = outPatients ? QStringLiteral("o") : QStringLiteral("p");
    return QString(outPatients ? kOutColumns : kInColumns).replace(QStringLiteral("LEFT JOIN"), QStringLiteral("JOIN")) +
           QStringLiteral("WHERE ") + patients_search::beginsWith(backend, QStringLiteral("UPPER(m.LastName)"), QString()).sql +
           QStringLiteral(" AND %1.BillingDate IS NOT NULL ORDER BY m.LastName, m.FirstName, m.MiddleName, %1.AdmDate DESC LIMIT %2")
               .arg(t)
               .arg(kListingLimit);
}

QString receivables::billedByNumberSql(bool outPatients) {
    const QString t = outPatients ? QStringLiteral("o") : QStringLiteral("p");
    return (outPatients ? kOutColumns : kInColumns) +
           QStringLiteral("WHERE (%1.IdNum = ? OR %1.HospNum = ?) AND %1.BillingDate IS NOT NULL "
                          "ORDER BY m.LastName, m.FirstName, m.MiddleName, %1.AdmDate DESC LIMIT %2")
               .arg(t)
               .arg(kListingLimit);
}

QVariantList receivables::billedByNameParams(Backend backend, const QString& upperPrefix) {
    return patients_search::beginsWith(backend, QStringLiteral("UPPER(m.LastName)"), upperPrefix).values;
}

} // namespace orvan::db
