// The suite's patient look-ups used by the section's pickers: registered
// out-patients, regular (admitted) patients and cash patients, by last name or
// by number.  Typed text is trimmed and bound; a last-name search is a prefix
// search on the indexed LastName column, with '%' and '_' matched as
// themselves.  A text with a comma also finds "LAST, FIRST" by first name.
#include "patients_search_shared.h"
#include "platform/database/ProcedureRegistry.h"

namespace orvan::db {
namespace {

using patients_search::kListingLimit;
using patients_search::likePrefix;
using patients_search::withDateTimes;

// The WHERE clause of a name search on the master alias `m`, and its values.
struct NameFilter {
    QString sql;
    QVariantList params;
};

NameFilter nameFilter(const QString& alias, const QString& typed) {
    const QString text = typed.trimmed();
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {QStringLiteral("%1.LastName LIKE ? ESCAPE '\\'").arg(alias), {likePrefix(text)}};
    // "LAST, FIRST": the whole text may be a stored last name, or a last name
    // and the beginning of a first name.  The index range is the one of the
    // part before the comma.
    const QString last = text.left(comma).trimmed();
    const QString first = text.mid(comma + 1).trimmed();
    return {QStringLiteral("%1.LastName LIKE ? ESCAPE '\\' AND (%1.LastName LIKE ? ESCAPE '\\' OR "
                           "(%1.LastName = ? AND %1.FirstName LIKE ? ESCAPE '\\'))")
                .arg(alias),
            {likePrefix(last), likePrefix(text), last, likePrefix(first)}};
}

const QString kOpdColumns = QStringLiteral(
    "o.IdNum, m.LastName, m.FirstName, m.MiddleName, o.AdmDate, o.HospNum, o.AccountNum, "
    "co.Company, o.DcrDate, o.BillingDate, m.Sex, m.BirthDate, o.Age, "
    "m.HouseStreet, m.Barangay, m.Town, m.Province, m.CivilStatus");

const QStringList kOpdDates = {QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("BillingDate"),
                               QStringLiteral("BirthDate")};

// "Not yet discharged" as a filter on rows the name index found.  Written so
// that no planner takes the discharge-date index for it: with every discharge
// time distinct, the statistics make "DcrDate IS NULL" look like a handful of
// rows when it is every patient still in the house.
const QString kNotDischarged = QStringLiteral(" AND COALESCE(%1.DcrDate, %1.DcrDate) IS NULL");

const QString kOpdFrom = QStringLiteral(" FROM PATIENT_DATA.tbOutPatient o "
                                        "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = o.HospNum "
                                        "LEFT JOIN BUILD_FILE.tbCoCompany co ON co.AccountNum = o.AccountNum ");

QString opdByName(const QString& filter, bool currentOnly) {
    QString sql = QStringLiteral("SELECT ") + kOpdColumns + kOpdFrom + QStringLiteral("WHERE ") + filter;
    if (currentOnly)
        sql += kNotDischarged.arg(QStringLiteral("o"));
    return sql + QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, o.AdmDate DESC LIMIT %1").arg(kListingLimit);
}

// @Current "0": only visits not yet discharged; anything else: all visits.
// @Type "1": the admission number exactly (whatever @Current says, so a visit
// listed once can always be read again by its number), or with no number the
// visits not yet discharged; else last name.
Recordset registeredOpd(Connection& c, const QVariantList& a) {
    const QString current = arg(a, 0).toString().trimmed();
    const QString type = arg(a, 1).toString().trimmed();
    const QString criteria = arg(a, 2).toString().trimmed();
    const QString& from = kOpdFrom;
    if (type == QLatin1String("1") && criteria.isEmpty()) {
        // No number at all: today's registrations, so that a caller with no
        // text takes the one patient registered now without a picker.
        return withDateTimes(c.query(QStringLiteral("SELECT ") + kOpdColumns + from +
                                         QStringLiteral("WHERE o.DcrDate IS NULL ORDER BY o.AdmDate DESC LIMIT %1")
                                             .arg(kListingLimit)),
                             kOpdDates);
    }
    if (type == QLatin1String("1"))
        return withDateTimes(c.query(QStringLiteral("SELECT ") + kOpdColumns + from + QStringLiteral("WHERE o.IdNum = ?"),
                                     {criteria}),
                             kOpdDates);
    NameFilter f = nameFilter(QStringLiteral("m"), criteria);
    // A listing shows the admission date; the other dates are read from the
    // one row a pick fetches again by number.
    return withDateTimes(c.query(opdByName(f.sql, current == QLatin1String("0")), f.params),
                         {QStringLiteral("AdmDate")});
}

// The names head the regular patients' picker: quoted, so that they read
// alike on every backend (PostgreSQL folds a name not quoted to lower case).
const QString kRegularColumns = QStringLiteral(
    "p.IdNum AS \"IdNum\", m.LastName AS \"LastName\", m.FirstName AS \"FirstName\", "
    "m.MiddleName AS \"MiddleName\", p.AdmDate AS \"AdmDate\", p.HospNum AS \"HospNum\", "
    "m.CivilStatus AS \"CivilStatus\", m.Sex AS \"Sex\", m.BirthDate AS \"BirthDate\", p.Age AS \"Age\", "
    "m.HouseStreet AS \"HouseStreet\", m.Barangay AS \"Barangay\", m.Town AS \"Town\", m.Province AS \"Province\", "
    "p.DcrDate AS \"DcrDate\", p.BillingDate AS \"BillingDate\", p.RoomID AS \"RoomID\"");

// Admitted patients.  @Current "1": only those still in the wards; anything
// else: every admission.  @Type "1": the admission number exactly.
Recordset regularPatients(Connection& c, const QVariantList& a) {
    const QString current = arg(a, 0).toString().trimmed();
    const QString type = arg(a, 1).toString().trimmed();
    const QString criteria = arg(a, 2).toString().trimmed();
    const QString from = QStringLiteral(" FROM PATIENT_DATA.tbPatient p "
                                        "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum ");
    const QStringList dates = {QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("BillingDate"),
                               QStringLiteral("BirthDate")};
    if (type == QLatin1String("1"))
        return withDateTimes(
            c.query(QStringLiteral("SELECT ") + kRegularColumns + from + QStringLiteral("WHERE p.IdNum = ?"), {criteria}),
            dates);
    NameFilter f = nameFilter(QStringLiteral("m"), criteria);
    QString sql = QStringLiteral("SELECT ") + kRegularColumns + from + QStringLiteral("WHERE ") + f.sql;
    if (current == QLatin1String("1"))
        sql += kNotDischarged.arg(QStringLiteral("p"));
    sql += QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, p.AdmDate DESC LIMIT %1").arg(kListingLimit);
    return withDateTimes(c.query(sql, f.params), {QStringLiteral("AdmDate")});
}

// Walk-in patients of the section.  Their hospital number is their code.
// The names head the walk-ins' picker, quoted as the regular patients' are.
Recordset cashPatients(Connection& c, const QVariantList& a) {
    const QString type = arg(a, 1).toString().trimmed();
    const QString criteria = arg(a, 2).toString().trimmed();
    const QString cols = QStringLiteral(
        "m.HospNum AS \"HospNum\", m.LastName AS \"LastName\", m.FirstName AS \"FirstName\", "
        "m.MiddleName AS \"MiddleName\", m.DateRegistered AS \"DateRegistered\", m.Sex AS \"Sex\", "
        "m.BirthDate AS \"BirthDate\", m.Age AS \"Age\", m.CivilStatusID AS \"CivilStatus\", "
        "m.Address1 AS \"HouseStreet\", m.Address2 AS \"Barangay\", m.Address3 AS \"Town\", "
        "m.ZipCode AS \"Province\" FROM PATIENT_DATA.tbCashPatient m ");
    const QStringList dates = {QStringLiteral("DateRegistered"), QStringLiteral("BirthDate")};
    if (type == QLatin1String("1"))
        return withDateTimes(c.query(QStringLiteral("SELECT ") + cols + QStringLiteral("WHERE m.HospNum = ?"), {criteria}),
                             dates);
    NameFilter f = nameFilter(QStringLiteral("m"), criteria);
    return withDateTimes(c.query(QStringLiteral("SELECT ") + cols + QStringLiteral("WHERE ") + f.sql +
                                     QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName LIMIT %1")
                                         .arg(kListingLimit),
                                 f.params),
                         dates);
}

// The display window's listing of registered out-patients: the visits whose
// admission number is the text, then those whose patient's last name begins
// with it.  Column 2 (from 0) is the admission number, column 0 the name that
// the window echoes into its search box.  The names head the window's list,
// quoted so that they read alike on every backend.
Recordset subRegisteredOpd(Connection& c, const QVariantList& a) {
    const QString text = arg(a, 0).toString().trimmed();
    const QString cols = QStringLiteral(
        "SELECT m.LastName || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') AS \"FullName\", "
        "o.BillingDate AS \"BillingDate\", o.IdNum AS \"Admission#\", o.HospNum AS \"HospNum\", o.AdmDate AS \"AdmDate\" "
        "FROM PATIENT_DATA.tbOutPatient o JOIN PATIENT_DATA.tbMaster m ON m.HospNum = o.HospNum ");
    const QStringList dates = {QStringLiteral("BillingDate"), QStringLiteral("AdmDate")};
    const Recordset byNumber = c.query(cols + QStringLiteral("WHERE o.IdNum = ?"), {text});
    NameFilter f = nameFilter(QStringLiteral("m"), text);
    const Recordset byName = c.query(
        cols + QStringLiteral("WHERE ") + f.sql +
            QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, o.AdmDate DESC LIMIT %1").arg(kListingLimit),
        f.params);
    QVector<QVector<QVariant>> rows = byNumber.rows();
    const int idCol = 2;
    for (const auto& r : byName.rows())
        if (byNumber.isEmpty() || r[idCol] != byNumber.row(0)[idCol])
            rows << r;
    return withDateTimes(Recordset(byName.fieldNames(), std::move(rows)), dates);
}

// One registered out-patient visit in full, by its admission number.
Recordset fullRegisteredOpd(Connection& c, const QVariantList& a) {
    const QString id = arg(a, 0).toString().trimmed();
    return withDateTimes(
        c.query(QStringLiteral(
                    "SELECT o.IdNum, o.HospNum, o.AdmDate, o.DcrDate, o.BillingDate, o.AccountNum, "
                    "co.Company, "
                    "m.LastName || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') AS fullname, "
                    "m.LastName, m.FirstName, m.MiddleName "
                    "FROM PATIENT_DATA.tbOutPatient o JOIN PATIENT_DATA.tbMaster m ON m.HospNum = o.HospNum "
                    "LEFT JOIN BUILD_FILE.tbCoCompany co ON co.AccountNum = o.AccountNum "
                    "WHERE o.IdNum = ?"),
                {id}),
        {QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("BillingDate")});
}

const QVector<ProcParam> kSearchParams = {{QStringLiteral("@Current")}, {QStringLiteral("@Type")},
                                          {QStringLiteral("@Criteria")}};

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD"), kSearchParams, registeredOpd});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients"), kSearchParams, regularPatients});
    ProcedureRegistry::add({QStringLiteral("RADIOLOGY.spGlobal_CashPatients"), kSearchParams, cashPatients});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Search_SubRegisteredOPD"),
                            {{QStringLiteral("@Search")}}, subRegisteredOpd});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Search_FullRegisteredOPD"),
                            {{QStringLiteral("@IdNum")}}, fullRegisteredOpd});
    return true;
}();

} // namespace

QString patients_search::registeredOpdByNameSql(bool currentOnly) {
    return opdByName(nameFilter(QStringLiteral("m"), QStringLiteral("X")).sql, currentOnly);
}

} // namespace orvan::db
