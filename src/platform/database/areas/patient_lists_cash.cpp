// Cash patients: the suite's walk-in master and its number counter.  Walk-ins
// are registered by the section itself; their hospital number is drawn from
// the counter (a one-character prefix and a count).
#include "kept_readers.h"
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>
#include <algorithm>
#include <iterator>

namespace orvan::db {
namespace {

const char* const kDdl = R"(
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbCashPatient (
    HospNum VARCHAR(20) PRIMARY KEY,
    LastName VARCHAR(60),
    FirstName VARCHAR(60),
    MiddleName VARCHAR(60),
    BirthDate TIMESTAMP,
    Age VARCHAR(10),
    Sex CHAR(1),
    CivilStatusID CHAR(1),
    Address1 VARCHAR(120),
    Address2 VARCHAR(120),
    Address3 VARCHAR(120),
    ZipCode VARCHAR(20),
    DateRegistered TIMESTAMP,
    RegisteredBy VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixCashPatientLastName ON PATIENT_DATA.tbCashPatient (LastName PATTERN_OPS, FirstName);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbLastWalkInNum (
    lastopd VARCHAR(20),
    transnum VARCHAR(20)
);
)";

const bool schemaRegistered = Schema::add({QStringLiteral("patient_lists_cash"), 45, QString::fromLatin1(kDdl), {}});

// A walk-in's address code in a column of its own (ZipCode keeps the
// province the searches and the cash link read).  A walk-in registered
// before takes the code of the one address of its town and province.
const bool addressCode = Schema::addStep({QStringLiteral("patient_lists_cash"), 2, QStringLiteral(R"(
ALTER TABLE PATIENT_DATA.tbCashPatient ADD COLUMN AddressCode VARCHAR(20);
)"), {}, [](Connection& c) {
    c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbCashPatient SET AddressCode = (SELECT MIN(a.AddressCode) "
                             "FROM BUILD_FILE.tbCoAddress a WHERE a.Town = tbCashPatient.Address3 "
                             "AND a.Province = tbCashPatient.ZipCode HAVING COUNT(*) = 1)"));
}});

// Everyone a request or a charge can name, in one list: the suite's patients
// and the section's walk-ins.  The report templates read a patient's name
// and sex here and nowhere else, so a walk-in is named wherever an
// in-patient is.  A number in both masters reads the suite's row, so a join
// on the number never doubles a line.
const bool patientNames = Schema::addStep({QStringLiteral("patient_lists_cash"), 3, QStringLiteral(R"(
CREATE VIEW PATIENT_DATA.vwPatientName AS
  SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.Sex FROM PATIENT_DATA.tbMaster m
  UNION ALL
  SELECT w.HospNum, w.LastName, w.FirstName, w.MiddleName, CAST(w.Sex AS VARCHAR(1)) FROM PATIENT_DATA.tbCashPatient w
   WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbMaster x WHERE x.HospNum = w.HospNum);
)")});

// On SQLite a view in a database file names that file's tables unqualified:
// a file opened by itself (by the suite's other programs, by any tool) is
// "main", and SQLite refuses the whole file's schema when a view in it names
// its own database.  The view of the step before is made again so; on
// PostgreSQL its body keeps its schema names.
const bool patientNamesOpenAlone = Schema::addStep({QStringLiteral("patient_lists_cash"), 4, QString(), {}, [](Connection& c) {
    if (c.backend() != Backend::Sqlite)
        return;
    c.execute(QStringLiteral("DROP VIEW IF EXISTS PATIENT_DATA.vwPatientName"));
    c.execute(QStringLiteral(
        "CREATE VIEW PATIENT_DATA.vwPatientName AS "
        "SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.Sex FROM tbMaster m "
        "UNION ALL "
        "SELECT w.HospNum, w.LastName, w.FirstName, w.MiddleName, CAST(w.Sex AS VARCHAR(1)) FROM tbCashPatient w "
        "WHERE NOT EXISTS (SELECT 1 FROM tbMaster x WHERE x.HospNum = w.HospNum)"));
}});

// A walk-in's province is kept whole: ZipCode keeps the province of the
// town picked, which the address list keeps in 60 characters.  The views,
// triggers and policies other programs put on the column are kept, or
// refused before the upgrade begins.
const ReadTable kWalkIns{QStringLiteral("PATIENT_DATA"), QStringLiteral("tbCashPatient"), QStringLiteral("the walk-ins table")};
const bool wholeProvince = Schema::addStep({QStringLiteral("patient_lists_cash"), 5, QString(), {}, [](Connection& c) {
    widenColumns(c, kWalkIns, {{QStringLiteral("ZipCode"), 60}});
}, [](Connection& c) {
    refuseViewsNotKept(c, kWalkIns, {QStringLiteral("ZipCode")});
    refuseTriggersAndPolicies(c, kWalkIns, {QStringLiteral("ZipCode")}, QStringLiteral("which the upgrade widens"));
}});

// The walk-in counter holds one row from the start: its letter is the prefix
// of every walk-in number.
void counterRow(Connection& c, const QString& last)
{
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbLastWalkInNum"));
    const QString count = last.mid(1);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbLastWalkInNum (lastopd, transnum) VALUES (?, ?)"),
              {last, QString::number(count.toInt())});
}

// Registers a walk-in under the number the caller drew.  Mode "0" adds the
// cash patient, mode "1" rewrites the one that holds the number (its
// registration stamp stays).  The address code is kept in AddressCode and as
// the town and province the searches read (Address3, ZipCode); a code the
// address master does not hold leaves all three empty.
Recordset addCashPatient(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.sp_Orvanaddcashpatient");
    const QString mode = textArg(a, 0, proc).trimmed();
    const QString hospNum = textArg(a, 1, proc, 20);
    const QString last = textArg(a, 2, proc, 60);
    const QString first = textArg(a, 3, proc, 60);
    const QString middle = textArg(a, 4, proc, 60);
    const QString house = textArg(a, 5, proc, 120);
    const QString barangay = textArg(a, 6, proc, 120);
    const QString code = textArg(a, 7, proc, 20);
    const QString sex = textArg(a, 8, proc, 1);
    const QVariant birthArg = arg(a, 9);
    const QString civil = textArg(a, 10, proc, 1);
    const QString age = textArg(a, 11, proc, 10);
    const QString by = textArg(a, 12, proc, 20);
    if (hospNum.trimmed().isEmpty())
        throw DbError(proc + QStringLiteral(": no hospital number."));
    QVariant birth = nullDateTime();
    if (!birthArg.isNull()) {
        const QDateTime dt = Recordset::toDateTime(birthArg);
        if (!dt.isValid())
            throw DbError(proc + QStringLiteral(": the birth date is not a date."));
        birth = QDateTime(dt.date(), QTime(0, 0));
    }
    const Recordset place = c.query(
        QStringLiteral("SELECT Town, Province FROM BUILD_FILE.tbCoAddress WHERE AddressCode = ?"), {code.trimmed()});
    const QVariant town = place.isEmpty() ? nullText() : QVariant(place.text(0, QStringLiteral("Town")));
    const QVariant province = place.isEmpty() ? nullText() : QVariant(place.text(0, QStringLiteral("Province")));
    const QVariant addressCode = place.isEmpty() ? nullText() : QVariant(code.trimmed());
    if (mode == QLatin1String("0")) {
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, "
                                 "BirthDate, Age, Sex, CivilStatusID, Address1, Address2, Address3, ZipCode, "
                                 "AddressCode, DateRegistered, RegisteredBy) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {hospNum, last, first, middle, birth, age, sex, civil, house, barangay, town, province, addressCode,
                   c.serverNow(), by.isEmpty() ? nullText() : QVariant(by)});
        return {};
    }
    if (mode == QLatin1String("1")) {
        const int n = c.execute(
            QStringLiteral("UPDATE PATIENT_DATA.tbCashPatient SET LastName = ?, FirstName = ?, MiddleName = ?, "
                           "BirthDate = ?, Age = ?, Sex = ?, CivilStatusID = ?, Address1 = ?, Address2 = ?, "
                           "Address3 = ?, ZipCode = ?, AddressCode = ? WHERE HospNum = ?"),
            {last, first, middle, birth, age, sex, civil, house, barangay, town, province, addressCode, hospNum});
        if (n == 0)
            throw DbError(proc + QStringLiteral(": no cash patient holds the number to rewrite."));
        return {};
    }
    throw DbError(proc + QStringLiteral(": unknown mode."));
}

// The older walk-in update's list: hospital number in column 1 (after a
// blank column 0), then last, first and middle name.  Search by "0" the
// beginning of the last name, "1" the hospital number.
Recordset listWalkIns(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("PATIENT_DATA.spGlobal_ListWalkIn");
    const QString by = textArg(a, 0, proc).trimmed();
    const QString text = textArg(a, 1, proc, 60).trimmed();
    QString pattern = text;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    const QString where = by == QLatin1String("1") ? QStringLiteral("HospNum = ?") : QStringLiteral("LastName LIKE ? ESCAPE '\\'");
    return c.query(QStringLiteral("SELECT '' AS Blank, HospNum, LastName, FirstName, MiddleName FROM PATIENT_DATA.tbCashPatient "
                                  "WHERE %1 ORDER BY LastName, FirstName, MiddleName, HospNum LIMIT 500").arg(where),
                   {by == QLatin1String("1") ? text : pattern + QLatin1Char('%')});
}

// One walk-in as the update form loads it: its address code as ZipCode.
Recordset loadWalkIn(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, BirthDate, Age, Sex, CivilStatusID, "
                                  "Address1, Address2, Address3, AddressCode AS ZipCode FROM PATIENT_DATA.tbCashPatient "
                                  "WHERE HospNum = ?"),
                   {textArg(a, 0, QStringLiteral("PATIENT_DATA.spGlobal_LoadWalkIn"), 20).trimmed()});
}

// Rewrites a walk-in's particulars: hospital number, last, first and middle
// name, birth date (a date or none), age, sex, civil-status code, house,
// barangay, address code (kept with the town and province the searches read,
// as the registration keeps it; a code the address master lacks keeps all
// three as they are).
// A number no walk-in holds fails.
Recordset updateWalkIn(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("PATIENT_DATA.spGlobal_UpdateWalkIn");
    const QString hospNum = textArg(a, 0, proc, 20).trimmed();
    QVariant birth = nullDateTime();
    if (const QVariant b = arg(a, 4); !b.isNull() && !b.toString().trimmed().isEmpty()) {
        const QDateTime dt = Recordset::toDateTime(b);
        if (!dt.isValid())
            throw DbError(proc + QStringLiteral(": the birth date is not a date."));
        birth = QDateTime(dt.date(), QTime(0, 0));
    }
    const QString code = textArg(a, 10, proc, 20).trimmed();
    const Recordset place = c.query(
        QStringLiteral("SELECT Town, Province FROM BUILD_FILE.tbCoAddress WHERE AddressCode = ?"), {code});
    const int n = c.execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbCashPatient SET LastName = ?, FirstName = ?, MiddleName = ?, BirthDate = ?, "
                       "Age = ?, Sex = ?, CivilStatusID = ?, Address1 = ?, Address2 = ?, Address3 = COALESCE(?, Address3), "
                       "ZipCode = COALESCE(?, ZipCode), AddressCode = COALESCE(?, AddressCode) WHERE HospNum = ?"),
        {textArg(a, 1, proc, 60), textArg(a, 2, proc, 60), textArg(a, 3, proc, 60), birth, textArg(a, 5, proc, 10),
         textArg(a, 6, proc, 1), textArg(a, 7, proc, 1), textArg(a, 8, proc, 120), textArg(a, 9, proc, 120),
         place.isEmpty() ? nullText() : QVariant(place.text(0, QStringLiteral("Town"))),
         place.isEmpty() ? nullText() : QVariant(place.text(0, QStringLiteral("Province"))),
         place.isEmpty() ? nullText() : QVariant(code), hospNum});
    if (n == 0)
        throw DbError(proc + QStringLiteral(": no walk-in holds the number ") + hospNum + QLatin1Char('.'));
    return {};
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("PATIENT_DATA.spGlobal_ListWalkIn"),
                            {{QStringLiteral("@SearchBy")}, {QStringLiteral("@SearchText")}}, listWalkIns});
    ProcedureRegistry::add({QStringLiteral("PATIENT_DATA.spGlobal_LoadWalkIn"), {{QStringLiteral("@HospNum")}}, loadWalkIn});
    QVector<ProcParam> update;
    for (const char* n : {"@HospNum", "@LastName", "@FirstName", "@MiddleName", "@BirthDate", "@Age", "@Sex",
                          "@CivilStatusID", "@Address1", "@Address2", "@AddressCode"})
        update << ProcParam{QString::fromLatin1(n), QMetaType::QString, 0};
    update[4].type = QMetaType::QDateTime;
    ProcedureRegistry::add({QStringLiteral("PATIENT_DATA.spGlobal_UpdateWalkIn"), update, updateWalkIn});
    QVector<ProcParam> params;
    for (const char* n : {"@Mode", "@HospNum", "@LastName", "@FirstName", "@MiddleName", "@Address1", "@Address2",
                          "@AddressCode", "@Sex", "@BirthDate", "@CivilStatusID", "@Age", "@RegisteredBy"})
        params << ProcParam{QString::fromLatin1(n), QMetaType::QString, 0};
    params[9].type = QMetaType::QDateTime;
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Orvanaddcashpatient"), params, addCashPatient});
    // The older registration's name for the same registration, which sends
    // no registering employee.
    params.last().defaultValue = QString();
    ProcedureRegistry::add({QStringLiteral("RADIOLOGY.sp_nucaddcashpatient"), params, addCashPatient});
    return true;
}();

const bool fixture = Fixture::add({QStringLiteral("patient_lists_cash"), 45, [](Connection& c) {
    counterRow(c, QStringLiteral("W0"));
}});

const char* const kWalkInLast[] = {"DELA PAZ", "SALVADOR", "QUIAMBAO", "D'ANGELO", "VERGARA", "LACSON",
                                   "MAGSAYSAY", "PANGANIBAN", "SISON", "TOLENTINO"};
const char* const kWalkInFirst[] = {"ARNEL", "BELEN", "CORAZON", "DINDO", "EDNA", "FELIPE", "GLORIA", "HECTOR"};

// A few walk-ins registered over the last months, numbered W1, W2, ...
const bool demo = Demo::add({QStringLiteral("patient_lists_cash"), 45, [](Connection& c, const DemoOptions& o) {
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbCashPatient"));
    QRandomGenerator r(o.seed + 18);
    const int count = std::max(10, o.patients / 50);
    const QDateTime now = o.at(o.today(), QTime(8, 0));
    for (int i = 1; i <= count; ++i) {
        const QDate birth = o.today().addDays(-(365 * (1 + r.bounded(80)) + r.bounded(365)));
        const bool male = r.bounded(2) == 0;
        int years = o.today().year() - birth.year();
        if (QDate(o.today().year(), birth.month(), 1).addDays(birth.day() - 1) > o.today())
            --years;
        // Their town is the address master's "4000", PORT ALDEN of EAST RIDGE.
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, "
                                 "BirthDate, Age, Sex, CivilStatusID, Address1, Address2, Address3, ZipCode, "
                                 "DateRegistered, RegisteredBy, AddressCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '4000')"),
                  {QStringLiteral("W%1").arg(i),
                   QString::fromLatin1(kWalkInLast[r.bounded(int(std::size(kWalkInLast)))]),
                   QString::fromLatin1(kWalkInFirst[r.bounded(int(std::size(kWalkInFirst)))]),
                   QString::fromLatin1(kWalkInLast[r.bounded(int(std::size(kWalkInLast)))]),
                   QDateTime(birth, QTime(0, 0)), QString::number(std::max(0, years)),
                   male ? QStringLiteral("M") : QStringLiteral("F"), QString::number(1 + r.bounded(3)),
                   QStringLiteral("%1 Rizal Ave.").arg(1 + r.bounded(200)),
                   QStringLiteral("Brgy. %1").arg(1 + r.bounded(30)), QStringLiteral("PORT ALDEN"),
                   QStringLiteral("EAST RIDGE"),
                   now.addDays(-r.bounded(180)), QStringLiteral("DEMO")});
    }
    counterRow(c, QStringLiteral("W%1").arg(count));
}});

} // namespace
} // namespace orvan::db
