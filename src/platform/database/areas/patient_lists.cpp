// The section's patient listings: the family of listing procedures that the
// in-patient list (and the older pharmacy list) search with, by patient type
// ("I" admissions, "O" out-patient visits, "W" walk-ins), and the cash-patient
// look-ups of the in-patient list and of the cash assessment's picker.
//
// Every listing returns its rows in the positions the lists read:
//   0 hospital number, 1 identification number, 2 patient name,
//   3 billing date (empty while the account is open),
//   4 basis ("Cash Basis" / "Charge Basis"), 5 account status ("Not Okey"
//   when the account has been placed under cash basis, else "Okey"),
//   6 room (admissions), visit date (visits) or registration date (walk-ins).
//
// An admission's flags come from PATIENT_DATA.tbPatient2: Askcashbasis = 1
// places the account under cash basis; okeyvek = 1 lets the section charge
// the account (charge basis), anything else means the patient pays cash.
//
// Typed text arrives as values.  Blanks around each typed part are dropped
// and a last or first name is a prefix, with '%' and '_' matched as
// themselves.  Name listings show the patients still in the wards (visits not
// yet discharged); a number finds its admission or visit in any state.
#include "patient_lists_shared.h"
#include "patients_search_shared.h"
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>
#include <algorithm>

namespace orvan::db {

namespace patient_lists {

namespace detail {
const QString kAdmissionColumns = QStringLiteral(
    "SELECT p.HospNum, p.IdNum, m.LastName, m.FirstName, m.MiddleName, p.BillingDate, x.okeyvek, "
    "x.Askcashbasis, p.RoomID ");
const QString kAdmissionSelect = kAdmissionColumns + QStringLiteral(
    "FROM PATIENT_DATA.tbMaster m "
    "JOIN PATIENT_DATA.tbPatient p ON p.HospNum = m.HospNum "
    "LEFT JOIN PATIENT_DATA.tbPatient2 x ON x.IdNum = p.IdNum ");
// A name search starts from the name: the cross join keeps the patient master
// as the outer loop on SQLite, so the search walks the name index instead of
// every admission still in the wards.
const QString kAdmissionByName = kAdmissionColumns + QStringLiteral(
    "FROM PATIENT_DATA.tbMaster m "
    "CROSS JOIN PATIENT_DATA.tbPatient p "
    "LEFT JOIN PATIENT_DATA.tbPatient2 x ON x.IdNum = p.IdNum "
    "WHERE p.HospNum = m.HospNum AND ");
const QString kByName = QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, p.IdNum LIMIT %1")
                            .arg(patients_search::kListingLimit);
} // namespace detail
using detail::kAdmissionSelect;
using detail::kByName;

QString admissionsByLastNameSql()
{
    return detail::kAdmissionByName + QStringLiteral("m.LastName LIKE ? ESCAPE '\\' AND p.DcrDate IS NULL") + kByName;
}

QString admissionsByFirstNameSql()
{
    return detail::kAdmissionByName +
           QStringLiteral("m.LastName LIKE ? ESCAPE '\\' AND m.FirstName LIKE ? ESCAPE '\\' AND p.DcrDate IS NULL") +
           kByName;
}

QString admissionByIdNumSql() { return kAdmissionSelect + QStringLiteral("WHERE p.IdNum = ?"); }

QString walkInsByLastNameSql()
{
    return QStringLiteral("SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.DateRegistered "
                          "FROM PATIENT_DATA.tbCashPatient m WHERE m.LastName LIKE ? ESCAPE '\\' "
                          "ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum LIMIT %1")
        .arg(patients_search::kListingLimit);
}

} // namespace patient_lists

namespace {

using patient_lists::detail::kAdmissionSelect;
using patients_search::kListingLimit;
using patients_search::likePrefix;

// ---- schema ---------------------------------------------------------------------
// The admissions' own flags (tbPatient2) belong to the shared look-ups; the
// listings only need their key.  Walk-ins are in patient_lists_cash.cpp.
const bool schema = Schema::add({QStringLiteral("patient_lists"), 45, QStringLiteral(R"(
CREATE INDEX IF NOT EXISTS ixMasterFirstName ON PATIENT_DATA.tbMaster (FirstName PATTERN_OPS);
)"), {}});

// ---- shaping --------------------------------------------------------------------
const QStringList kListingColumns = {QStringLiteral("HospNum"),    QStringLiteral("IdNum"),
                                     QStringLiteral("PatientName"), QStringLiteral("BilledDate"),
                                     QStringLiteral("Basis"),      QStringLiteral("Status"),
                                     QStringLiteral("Details")};

QString fullName(const QVariant& last, const QVariant& first, const QVariant& middle)
{
    QString name = last.toString() + QStringLiteral(", ") + first.toString();
    if (!middle.toString().isEmpty())
        name += QLatin1Char(' ') + middle.toString();
    return name;
}

QVariant dateOrNull(const QVariant& v) { return v.isNull() ? v : QVariant(Recordset::toDateTime(v)); }

QString basisText(bool cash) { return cash ? QStringLiteral("Cash Basis") : QStringLiteral("Charge Basis"); }
QString statusText(bool notOkey) { return notOkey ? QStringLiteral("Not Okey") : QStringLiteral("Okey"); }

bool numericAccount(const QString& account)
{
    const QString t = account.trimmed();
    if (t.isEmpty())
        return false;
    return std::all_of(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); });
}

Recordset admissions(Connection& c, const QString& sql, const QVariantList& params)
{
    const Recordset rs = c.query(sql, params);
    QVector<QVector<QVariant>> rows;
    rows.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        const bool charge = rs.integer(i, QStringLiteral("okeyvek")) == 1;
        const bool placed = rs.integer(i, QStringLiteral("Askcashbasis")) == 1;
        rows.push_back({rs.text(i, QStringLiteral("HospNum")), rs.text(i, QStringLiteral("IdNum")),
                        fullName(rs.value(i, QStringLiteral("LastName")), rs.value(i, QStringLiteral("FirstName")),
                                 rs.value(i, QStringLiteral("MiddleName"))),
                        dateOrNull(rs.value(i, QStringLiteral("BillingDate"))), basisText(!charge),
                        statusText(placed), rs.text(i, QStringLiteral("RoomID"))});
    }
    return Recordset(kListingColumns, std::move(rows));
}

const QString kVisitSelect = QStringLiteral(
    "SELECT o.HospNum, o.IdNum, m.LastName, m.FirstName, m.MiddleName, o.BillingDate, o.AccountNum, o.AdmDate "
    "FROM PATIENT_DATA.tbMaster m JOIN PATIENT_DATA.tbOutPatient o ON o.HospNum = m.HospNum ");
const QString kVisitByName = QStringLiteral(
    "SELECT o.HospNum, o.IdNum, m.LastName, m.FirstName, m.MiddleName, o.BillingDate, o.AccountNum, o.AdmDate "
    "FROM PATIENT_DATA.tbMaster m CROSS JOIN PATIENT_DATA.tbOutPatient o WHERE o.HospNum = m.HospNum AND ");

Recordset visits(Connection& c, const QString& sql, const QVariantList& params)
{
    const Recordset rs = c.query(sql, params);
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < rs.recordCount(); ++i)
        rows.push_back({rs.text(i, QStringLiteral("HospNum")), rs.text(i, QStringLiteral("IdNum")),
                        fullName(rs.value(i, QStringLiteral("LastName")), rs.value(i, QStringLiteral("FirstName")),
                                 rs.value(i, QStringLiteral("MiddleName"))),
                        dateOrNull(rs.value(i, QStringLiteral("BillingDate"))),
                        basisText(numericAccount(rs.text(i, QStringLiteral("AccountNum")))), statusText(false),
                        dateOrNull(rs.value(i, QStringLiteral("AdmDate")))});
    return Recordset(kListingColumns, std::move(rows));
}

const QString kWalkInSelect = QStringLiteral(
    "SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.DateRegistered FROM PATIENT_DATA.tbCashPatient m ");

// Walk-ins have no admission: "CASH" stands in their identification column.
Recordset walkIns(Connection& c, const QString& sql, const QVariantList& params)
{
    const Recordset rs = c.query(sql, params);
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < rs.recordCount(); ++i)
        rows.push_back({rs.text(i, QStringLiteral("HospNum")), QStringLiteral("CASH"),
                        fullName(rs.value(i, QStringLiteral("LastName")), rs.value(i, QStringLiteral("FirstName")),
                                 rs.value(i, QStringLiteral("MiddleName"))),
                        QVariant(), basisText(true), statusText(false),
                        dateOrNull(rs.value(i, QStringLiteral("DateRegistered")))});
    return Recordset(kListingColumns, std::move(rows));
}

// ---- the listing family ---------------------------------------------------------
enum class Search { All, LastName, FirstName, IdNum, HospNum };

Recordset listing(Connection& c, const QVariantList& a, Search search)
{
    const QString type = arg(a, 0).toString().trimmed().toUpper();
    const QString one = arg(a, 1).toString().trimmed();
    const QString two = arg(a, 2).toString().trimmed();
    const QString limit = QStringLiteral(" LIMIT %1").arg(kListingLimit);

    if (type == QLatin1String("I")) {
        switch (search) {
        case Search::All:
            return admissions(c, kAdmissionSelect + QStringLiteral("WHERE p.DcrDate IS NULL ORDER BY m.LastName, "
                                                                   "m.FirstName, m.MiddleName, p.IdNum") + limit, {});
        case Search::LastName:
            return admissions(c, patient_lists::admissionsByLastNameSql(), {likePrefix(one)});
        case Search::FirstName:
            return admissions(c, patient_lists::admissionsByFirstNameSql(), {likePrefix(one), likePrefix(two)});
        case Search::IdNum:
            return admissions(c, patient_lists::admissionByIdNumSql(), {one});
        case Search::HospNum:
            return admissions(c, kAdmissionSelect + QStringLiteral("WHERE p.HospNum = ? ORDER BY p.AdmDate DESC") +
                                     limit, {one});
        }
    }
    if (type == QLatin1String("O")) {
        const QString byName = QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, o.IdNum") + limit;
        switch (search) {
        case Search::All:
            return visits(c, kVisitSelect + QStringLiteral("WHERE o.DcrDate IS NULL") + byName, {});
        case Search::LastName:
            return visits(c, kVisitByName + QStringLiteral("m.LastName LIKE ? ESCAPE '\\' AND o.DcrDate IS NULL") +
                                 byName, {likePrefix(one)});
        case Search::FirstName:
            return visits(c, kVisitByName + QStringLiteral("m.LastName LIKE ? ESCAPE '\\' AND m.FirstName LIKE ? "
                                                           "ESCAPE '\\' AND o.DcrDate IS NULL") + byName,
                          {likePrefix(one), likePrefix(two)});
        case Search::IdNum:
            return visits(c, kVisitSelect + QStringLiteral("WHERE o.IdNum = ?"), {one});
        case Search::HospNum:
            return visits(c, kVisitSelect + QStringLiteral("WHERE o.HospNum = ? ORDER BY o.AdmDate DESC") + limit, {one});
        }
    }
    if (type == QLatin1String("W")) {
        const QString byName = QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum") + limit;
        switch (search) {
        case Search::All:
            return walkIns(c, kWalkInSelect + byName, {});
        case Search::LastName:
            return walkIns(c, patient_lists::walkInsByLastNameSql(), {likePrefix(one)});
        case Search::FirstName:
            return walkIns(c, kWalkInSelect + QStringLiteral("WHERE m.LastName LIKE ? ESCAPE '\\' AND m.FirstName "
                                                             "LIKE ? ESCAPE '\\'") + byName,
                           {likePrefix(one), likePrefix(two)});
        // A walk-in's number is its hospital number, whichever box it was typed for.
        case Search::IdNum:
        case Search::HospNum:
            return walkIns(c, kWalkInSelect + QStringLiteral("WHERE m.HospNum = ?"), {one});
        }
    }
    return Recordset(kListingColumns, {});
}

ProcParam text(const char* name, int width) { return {QString::fromLatin1(name), QMetaType::QString, width}; }

const bool procedures = [] {
    const auto reg = [](const char* name, QVector<ProcParam> params, Search s) {
        ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.") + QString::fromLatin1(name), std::move(params),
                                [s](Connection& c, const QVariantList& a) { return listing(c, a, s); }});
    };
    reg("sp_orvanget_patient", {text("@PatientType", 1)}, Search::All);
    reg("sp_orvanget_patientbylastname", {text("@PatientType", 1), text("@LastName", 0)}, Search::LastName);
    reg("sp_orvanget_patientbyfirstname", {text("@PatientType", 1), text("@LastName", 0), text("@FirstName", 0)},
        Search::FirstName);
    // The walk-in list's own spelling of the first-name search.
    reg("get_Orvanpatientbyfirstname", {text("@PatientType", 1), text("@LastName", 0), text("@FirstName", 0)},
        Search::FirstName);
    reg("sp_orvanget_patientbyidnum", {text("@PatientType", 1), text("@IdNum", 0)}, Search::IdNum);
    reg("sp_orvanget_patientbyhospnum", {text("@PatientType", 1), text("@HospNum", 0)}, Search::HospNum);
    return true;
}();

// ---- cash patients ---------------------------------------------------------------

// One walk-in by hospital number.
Recordset searchCashPatient(Connection& c, const QVariantList& a)
{
    const Recordset rs = c.query(
        QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, Age, Sex, BirthDate "
                       "FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"),
        {arg(a, 0).toString().trimmed()});
    return patients_search::withDateTimes(rs, {QStringLiteral("BirthDate")});
}

// Admitted patients who pay in cash: still in the wards, not billed, and
// either placed under cash basis or never allowed to charge.
Recordset cashInPatients(Connection& c, const QVariantList&)
{
    const Recordset rs = c.query(QStringLiteral(
        "SELECT p.HospNum, p.IdNum, m.LastName, m.FirstName, m.MiddleName, p.RoomID, p.AdmDate "
        "FROM PATIENT_DATA.tbPatient p "
        "JOIN PATIENT_DATA.tbPatient2 x ON x.IdNum = p.IdNum "
        "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
        "WHERE p.DcrDate IS NULL AND p.BillingDate IS NULL "
        "AND (x.Askcashbasis = 1 OR COALESCE(x.okeyvek, 0) <> 1) "
        "ORDER BY m.LastName, m.FirstName, m.MiddleName, p.IdNum LIMIT %1").arg(kListingLimit));
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < rs.recordCount(); ++i)
        rows.push_back({rs.text(i, QStringLiteral("HospNum")), rs.text(i, QStringLiteral("IdNum")),
                        fullName(rs.value(i, QStringLiteral("LastName")), rs.value(i, QStringLiteral("FirstName")),
                                 rs.value(i, QStringLiteral("MiddleName"))),
                        rs.text(i, QStringLiteral("RoomID")), dateOrNull(rs.value(i, QStringLiteral("AdmDate")))});
    return Recordset({QStringLiteral("HospNum"), QStringLiteral("IdNum"), QStringLiteral("PatientName"),
                      QStringLiteral("RoomID"), QStringLiteral("AdmissionDate")},
                     std::move(rows));
}

// The cash assessment's in-patient picker: admissions still in the wards and
// visits not yet discharged, by the beginning of the last name.  Column 0 is
// blank; 2 the admission or visit number; 7 and 8 the attending doctor.
Recordset cashPatientsForAssessment(Connection& c, const QVariantList& a)
{
    const QString pattern = likePrefix(arg(a, 0).toString().trimmed());
    const QString limit = QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName LIMIT %1").arg(kListingLimit);
    const Recordset adm = c.query(QStringLiteral(
        "SELECT p.HospNum, p.IdNum, m.LastName, m.FirstName, m.MiddleName, p.AdmDate, p.AttendingDr1 AS DoctorID, "
        "d.LastName AS DrLast, d.FirstName AS DrFirst "
        "FROM PATIENT_DATA.tbMaster m CROSS JOIN PATIENT_DATA.tbPatient p "
        "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.AttendingDr1 "
        "WHERE p.HospNum = m.HospNum AND m.LastName LIKE ? ESCAPE '\\' AND p.DcrDate IS NULL") + limit, {pattern});
    const Recordset opd = c.query(QStringLiteral(
        "SELECT o.HospNum, o.IdNum, m.LastName, m.FirstName, m.MiddleName, o.AdmDate, o.DoctorID, "
        "d.LastName AS DrLast, d.FirstName AS DrFirst "
        "FROM PATIENT_DATA.tbMaster m CROSS JOIN PATIENT_DATA.tbOutPatient o "
        "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = o.DoctorID "
        "WHERE o.HospNum = m.HospNum AND m.LastName LIKE ? ESCAPE '\\' AND o.DcrDate IS NULL") + limit, {pattern});
    struct Row { QString sortKey; QVector<QVariant> cells; };
    QVector<Row> all;
    for (const Recordset* rs : {&adm, &opd}) {
        for (int i = 0; i < rs->recordCount(); ++i) {
            const QString drLast = rs->text(i, QStringLiteral("DrLast"));
            const QString doctor = drLast.isEmpty() ? QString()
                                                    : QStringLiteral("DR. %1, %2").arg(
                                                          drLast, rs->text(i, QStringLiteral("DrFirst")));
            Row r;
            r.sortKey = rs->text(i, QStringLiteral("LastName")) + QChar(1) + rs->text(i, QStringLiteral("FirstName")) +
                        QChar(1) + rs->text(i, QStringLiteral("MiddleName")) + QChar(1) +
                        rs->text(i, QStringLiteral("IdNum"));
            r.cells = {QString(), rs->text(i, QStringLiteral("HospNum")), rs->text(i, QStringLiteral("IdNum")),
                       rs->text(i, QStringLiteral("LastName")), rs->text(i, QStringLiteral("FirstName")),
                       rs->text(i, QStringLiteral("MiddleName")), dateOrNull(rs->value(i, QStringLiteral("AdmDate"))),
                       rs->text(i, QStringLiteral("DoctorID")), doctor};
            all.push_back(std::move(r));
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const Row& x, const Row& y) { return x.sortKey < y.sortKey; });
    if (all.size() > kListingLimit)
        all.resize(kListingLimit);
    QVector<QVector<QVariant>> rows;
    for (Row& r : all)
        rows.push_back(std::move(r.cells));
    return Recordset({QStringLiteral("Mark"), QStringLiteral("HospNum"), QStringLiteral("IdNum"),
                      QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
                      QStringLiteral("AdmDate"), QStringLiteral("DoctorID"), QStringLiteral("Doctor")},
                     std::move(rows));
}

const bool cashProcedures = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_searchcashpatient"), {text("@HospNum", 0)},
                            searchCashPatient});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.get_cashinpatient"), {}, cashInPatients});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvanget_cashinpatient"), {}, cashInPatients});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Get_OrvanCashPatient"), {text("@LastName", 0)},
                            cashPatientsForAssessment});
    return true;
}();

// ---- demo -----------------------------------------------------------------------
// Accounts placed under cash basis are no longer the section's to charge, so
// the cash assessment can take them.
const bool demo = Demo::add({QStringLiteral("patient_lists"), 45, [](Connection& c, const DemoOptions&) {
    c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET okeyvek = 0 WHERE Askcashbasis = 1"));
}});

} // namespace
} // namespace orvan::db
