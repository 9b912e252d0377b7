// The suite's masters that charge entry prices from: revenue codes, the
// section's exam master with its rate columns, other revenue, rooms and their
// rate classes, companies (with their mark-ups and HMO flag), doctors, laser
// exams and holidays.  The suite's build-file program maintains them; this
// program only reads them.  Also the admission's side record (tbPatient2) and
// the HMO test that pricing calls inside its statements.
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>
#include <cmath>

namespace orvan::db {
namespace {

// Creates the masters' tables and the admission side table, with a PostgreSQL fn_IsHMO, and
// registers SQLite versions of fn_IsHMO and fn_GetPatientName that run the same lookups on the
// in-process connection. It also registers one holiday handler under two procedure names. Row
// builders such as revenue, room, company, doctor, exam, otherRevenue and laserExam each turn
// their arguments into one INSERT through insert. The fixture seeds a small set of rows. The
// masters demo deletes and reseeds the masters from the demo seed, and a second demo writes one
// tbPatient2 row for each admission already in tbPatient.
const bool schema = Schema::add({QStringLiteral("lookups_masters"), 40, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRevenueCode (
  RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
  Revenue VARCHAR(60),
  WithItems VARCHAR(1),
  SearchInventory INTEGER,
  LocationID VARCHAR(10),
  InvCode VARCHAR(10),
  StockCardRevenueID VARCHAR(10),
  ZQActive VARCHAR(1),
  PAActive VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS ixRevenueStockCard ON BUILD_FILE.tbCoRevenueCode (StockCardRevenueID, ZQActive);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoVekExam (
  VekExamID VARCHAR(20) NOT NULL PRIMARY KEY,
  VekExam VARCHAR(100),
  RevenueID VARCHAR(10),
  Status VARCHAR(1),
  Classification VARCHAR(1),
  FormType VARCHAR(2),
  Outpatient TYPE_MONEY,
  RateA TYPE_MONEY, RateB TYPE_MONEY, RateC TYPE_MONEY, RateD TYPE_MONEY, RateE TYPE_MONEY,
  RateF TYPE_MONEY, RateG TYPE_MONEY, RateH TYPE_MONEY, RateI TYPE_MONEY,
  HMORateA TYPE_MONEY, HMORateB TYPE_MONEY, HMORateC TYPE_MONEY, HMORateD TYPE_MONEY, HMORateE TYPE_MONEY,
  HMORateF TYPE_MONEY, HMORateG TYPE_MONEY, HMORateH TYPE_MONEY, HMORateI TYPE_MONEY, HMORateJ TYPE_MONEY,
  HMOICURate TYPE_MONEY,
  ICURate TYPE_MONEY,
  FixRate VARCHAR(1),
  Unrestricted VARCHAR(1),
  WithPF INTEGER,
  ProfFeeA TYPE_MONEY, ProfFeeB TYPE_MONEY, ProfFeeC TYPE_MONEY, ProfFeeD TYPE_MONEY, ProfFeeE TYPE_MONEY
);
CREATE INDEX IF NOT EXISTS ixVekExamName ON BUILD_FILE.tbCoVekExam (VekExam PATTERN_OPS);
CREATE INDEX IF NOT EXISTS ixVekExamRevenue ON BUILD_FILE.tbCoVekExam (RevenueID);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoOtherRevenue (
  OtherRevenueID VARCHAR(20) NOT NULL PRIMARY KEY,
  OtherRevenue VARCHAR(100),
  RevenueID VARCHAR(10),
  FixRate VARCHAR(1),
  Outpatient TYPE_MONEY,
  RateA TYPE_MONEY, RateB TYPE_MONEY, RateC TYPE_MONEY, RateD TYPE_MONEY, RateE TYPE_MONEY,
  RateF TYPE_MONEY, RateG TYPE_MONEY, RateH TYPE_MONEY, RateI TYPE_MONEY
);
CREATE INDEX IF NOT EXISTS ixOtherRevenueDept ON BUILD_FILE.tbCoOtherRevenue (RevenueID, OtherRevenue);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRoomClass (
  RoomClassID VARCHAR(2) NOT NULL PRIMARY KEY,
  RoomClass VARCHAR(60)
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRoom (
  RoomID VARCHAR(20) NOT NULL PRIMARY KEY,
  RoomClassID VARCHAR(2),
  StationID VARCHAR(10),
  Description VARCHAR(60)
);
CREATE INDEX IF NOT EXISTS ixRoomClass ON BUILD_FILE.tbCoRoom (RoomClassID);
CREATE INDEX IF NOT EXISTS ixRoomStation ON BUILD_FILE.tbCoRoom (StationID);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoCompany (
  AccountNum VARCHAR(20) NOT NULL PRIMARY KEY,
  Company VARCHAR(100),
  MarkupIn DOUBLE PRECISION,
  MarkupOut DOUBLE PRECISION,
  IsHMO VARCHAR(1),
  InterNational VARCHAR(1)
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoDoctor (
  DoctorID VARCHAR(20) NOT NULL PRIMARY KEY,
  LastName VARCHAR(60),
  FirstName VARCHAR(60),
  MiddleName VARCHAR(60),
  Specialty VARCHAR(60),
  Status VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS ixDoctorLastName ON BUILD_FILE.tbCoDoctor (LastName PATTERN_OPS, FirstName);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoLaserExam (
  OLExamID VARCHAR(20) NOT NULL PRIMARY KEY,
  OLExam VARCHAR(100),
  ProfFeeA TYPE_MONEY, ProfFeeB TYPE_MONEY, ProfFeeC TYPE_MONEY, ProfFeeD TYPE_MONEY, ProfFeeE TYPE_MONEY
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoHoliday (
  HolidayDate TIMESTAMP NOT NULL PRIMARY KEY,
  HolidayName VARCHAR(60),
  HolidayGreeting VARCHAR(120)
);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatient2 (
  IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
  AdmissionTypeID VARCHAR(5),
  Askcashbasis INTEGER,
  okeyvek INTEGER,
  okeycs INTEGER
);
)"),
    // The HMO test as the suite's SQL calls it inside a statement.  An
    // admission's account comes first, then a visit's.
    {QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.fn_IsHMO(p_idnum TEXT) RETURNS VARCHAR AS $$
SELECT CASE WHEN EXISTS (
    SELECT 1 FROM PATIENT_DATA.tbPatient p JOIN BUILD_FILE.tbCoCompany c ON c.AccountNum = p.AccountNum
     WHERE p.IdNum = p_idnum AND c.IsHMO = 'Y')
  OR EXISTS (
    SELECT 1 FROM PATIENT_DATA.tbOutPatient o JOIN BUILD_FILE.tbCoCompany c ON c.AccountNum = o.AccountNum
     WHERE o.IdNum = p_idnum AND c.IsHMO = 'Y')
  THEN 'Y' ELSE 'N' END
$$ LANGUAGE sql STABLE)")}});

// One argument. A Null or missing hospital number answers "N" without querying, because
// QList::value returns an invalid QVariant for an absent index and that reads as Null.
const bool isHmo = SqlFunctions::add({QStringLiteral("fn_IsHMO"), 1, [](const SqliteContext& c, const QVariantList& a) {
    const QVariant id = a.value(0);
    if (id.isNull())
        return QVariant(QStringLiteral("N"));
    // The LIMIT 1 closes the whole UNION ALL, so the first matching admission or visit row ends
    // the search. Both branches bind the same ?1, and the answer depends only on whether some row
    // exists, not on which branch found it.
    const QVariant hit = c.scalar(QStringLiteral(
        "SELECT 1 FROM PATIENT_DATA.tbPatient p JOIN BUILD_FILE.tbCoCompany c ON c.AccountNum = p.AccountNum "
        " WHERE p.IdNum = ?1 AND c.IsHMO = 'Y' "
        "UNION ALL "
        "SELECT 1 FROM PATIENT_DATA.tbOutPatient o JOIN BUILD_FILE.tbCoCompany c ON c.AccountNum = o.AccountNum "
        " WHERE o.IdNum = ?1 AND c.IsHMO = 'Y' LIMIT 1"), {id.toString()});
    // A Null scalar means neither table linked the number to an IsHMO = 'Y' company.
    return QVariant(hit.isNull() ? QStringLiteral("N") : QStringLiteral("Y"));
}});

// A patient's name as the suite's SQL reads it inside a statement: the
// patient master's, else the walk-in's, "LAST, FIRST MIDDLE"; Null for a
// hospital number neither knows.
const bool patientNameFunction = Schema::addStep({QStringLiteral("lookups_masters"), 2, QString(),
    // PL/pgSQL: the walk-in table comes with a later area, so the body is
    // checked when it runs, not when it is made.
    {QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.fn_GetPatientName(p_hospnum TEXT) RETURNS VARCHAR AS $$
BEGIN
  RETURN COALESCE(
    (SELECT COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || COALESCE(MiddleName, '')
       FROM PATIENT_DATA.tbMaster WHERE HospNum = p_hospnum),
    (SELECT COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || COALESCE(MiddleName, '')
       FROM PATIENT_DATA.tbCashPatient WHERE HospNum = p_hospnum));
END
$$ LANGUAGE plpgsql STABLE)")}});

// A Null hospital number returns Null without querying, matching the PL/pgSQL version's result for
// an unknown number.
const bool patientName = SqlFunctions::add({QStringLiteral("fn_GetPatientName"), 1, [](const SqliteContext& c, const QVariantList& a) {
    const QVariant hosp = a.value(0);
    if (hosp.isNull())
        return QVariant();
    // Each inner select yields a string for any row it finds, even when every name is Null (", "
    // plus " "), so the walk-in table is read only when tbMaster has no row. For example, SANTOS,
    // RAMON and a Null middle name give "SANTOS, RAMON " with a trailing space.
    return c.scalar(QStringLiteral(
        "SELECT COALESCE((SELECT COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || COALESCE(MiddleName, '') "
        "FROM PATIENT_DATA.tbMaster WHERE HospNum = ?1), "
        "(SELECT COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || COALESCE(MiddleName, '') "
        "FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?1))"), {hosp.toString()});
}});

// --- holidays -------------------------------------------------------------------

// The holiday of one day (the server's today unless a day is given).
Recordset holidayOf(Connection& c, const QVariantList& a) {
    // A Null or absent @Date falls back to the server's date, not the client's.
    const QVariant given = arg(a, 0);
    // Only the date part is used, so any time of day passed in is dropped.
    const QDate day = given.isNull() ? c.serverNow().date() : given.toDate();
    // The half-open range from midnight to the next midnight matches a holiday stored with any
    // time on that day. A day with no holiday gives an empty recordset, not an error.
    return c.query(QStringLiteral("SELECT HolidayName, HolidayGreeting FROM BUILD_FILE.tbCoHoliday "
                                  "WHERE HolidayDate >= ? AND HolidayDate < ? ORDER BY HolidayDate"),
                   {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
}

// Runs once during static initialisation. Both procedure names share holidayOf and its single
// QDate parameter, so they always return the same rows.
const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("BUILD_FILE.Build_GetHolidayToday"),
                            {{QStringLiteral("@Date"), QMetaType::QDate}}, holidayOf});
    ProcedureRegistry::add({QStringLiteral("BUILD_FILE.global_VerifyHoliday"),
                            {{QStringLiteral("@Date"), QMetaType::QDate}}, holidayOf});
    return true;
}();

// --- rows -------------------------------------------------------------------------

void insert(Connection& c, const QString& table, const QStringList& cols, const QVariantList& vals) {
    // One placeholder per column, so vals must list exactly as many values as cols, in the same
    // order. The table and column names are joined into the text, while the values are bound.
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
              vals);
}

// Every text argument may be a null pointer, which the lambda stores as nullText() rather than as
// an empty string. SearchInventory is the only number.
void revenue(Connection& c, const char* id, const char* name, const char* withItems, int searchInv,
             const char* location, const char* invCode, const char* stockCard, const char* zq, const char* pa) {
    auto t = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : nullText(); };
    insert(c, QStringLiteral("BUILD_FILE.tbCoRevenueCode"),
           {QStringLiteral("RevenueID"), QStringLiteral("Revenue"), QStringLiteral("WithItems"),
            QStringLiteral("SearchInventory"), QStringLiteral("LocationID"), QStringLiteral("InvCode"),
            QStringLiteral("StockCardRevenueID"), QStringLiteral("ZQActive"), QStringLiteral("PAActive")},
           {t(id), t(name), t(withItems), searchInv, t(location), t(invCode), t(stockCard), t(zq), t(pa)});
}

// Eight codes, shared by the fixture and the demo. Only PH and CS carry a location, inventory code
// and stock-card revenue ID, and all other codes leave those three Null. HS is the only code with
// ZQActive "N", and only PH and CS have PAActive "Y". exam() files every exam under ZQ.
void revenueCodes(Connection& c) {
    revenue(c, "ZQ", "RESPIRATORY THERAPY", "N", 0, nullptr, nullptr, nullptr, "Y", "N");
    revenue(c, "PH", "PHARMACY", "Y", 1, "20", "PH", "PH", "Y", "Y");
    revenue(c, "CS", "CENTRAL SUPPLY", "Y", 1, "21", "CS", "CS", "Y", "Y");
    revenue(c, "MD", "DOCTOR'S FEE", "N", 0, nullptr, nullptr, nullptr, "Y", "N");
    revenue(c, "LR", "LASER", "N", 0, nullptr, nullptr, nullptr, "Y", "N");
    revenue(c, "EQ", "EQUIPMENT RENTAL", "N", 0, nullptr, nullptr, nullptr, "Y", "N");
    revenue(c, "OX", "OXYGEN", "N", 0, nullptr, nullptr, nullptr, "Y", "N");
    revenue(c, "HS", "HOSPITAL SERVICES", "N", 0, nullptr, nullptr, nullptr, "N", "N");
}

// Six classes, A to F. Rooms refer to them by the one-letter ID in the first column.
const char* const kRoomClasses[][2] = {{"A", "WARD"}, {"B", "SEMI-PRIVATE"}, {"C", "PRIVATE"},
                                       {"D", "DELUXE"}, {"E", "SUITE"}, {"F", "SERVICE / CHARITY"}};

void roomClasses(Connection& c) {
    for (const auto& rc : kRoomClasses)
        insert(c, QStringLiteral("BUILD_FILE.tbCoRoomClass"), {QStringLiteral("RoomClassID"), QStringLiteral("RoomClass")},
               {QString::fromUtf8(rc[0]), QString::fromUtf8(rc[1])});
}

// An empty class is stored as nullText(), as the demo's OPD room has it. Station and description
// are stored as given.
void room(Connection& c, const QString& id, const QString& cls, const QString& station, const QString& text) {
    insert(c, QStringLiteral("BUILD_FILE.tbCoRoom"),
           {QStringLiteral("RoomID"), QStringLiteral("RoomClassID"), QStringLiteral("StationID"), QStringLiteral("Description")},
           {id, cls.isEmpty() ? nullText() : QVariant(cls), station, text});
}

// The flags become "Y" or "N", and fn_IsHMO matches "Y" when it tests IsHMO. The mark-ups are
// stored as the numbers passed.
void company(Connection& c, const QString& acct, const QString& name, double in, double out, bool hmo, bool intl) {
    insert(c, QStringLiteral("BUILD_FILE.tbCoCompany"),
           {QStringLiteral("AccountNum"), QStringLiteral("Company"), QStringLiteral("MarkupIn"),
            QStringLiteral("MarkupOut"), QStringLiteral("IsHMO"), QStringLiteral("InterNational")},
           {acct, name, in, out, hmo ? QStringLiteral("Y") : QStringLiteral("N"), intl ? QStringLiteral("Y") : QStringLiteral("N")});
}

// Every doctor row gets Status "A". No other status is written here.
void doctor(Connection& c, const QString& id, const QString& last, const QString& first, const QString& middle,
            const QString& specialty) {
    insert(c, QStringLiteral("BUILD_FILE.tbCoDoctor"),
           {QStringLiteral("DoctorID"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
            QStringLiteral("MiddleName"), QStringLiteral("Specialty"), QStringLiteral("Status")},
           {id, last, first, middle, specialty, QStringLiteral("A")});
}

// One exam: nine in-patient rates rising with the room class, the
// out-patient rate, HMO rates a tenth below, and the intensive-care rate.
void exam(Connection& c, const QString& id, const QString& name, double base, const QString& fixRate,
          const QString& classification, const QString& formType, double pf) {
    // The fixed columns come first, and the loops below append rate columns in step with their
    // values.
    QStringList cols{QStringLiteral("VekExamID"), QStringLiteral("VekExam"), QStringLiteral("RevenueID"),
                     QStringLiteral("Status"), QStringLiteral("Classification"), QStringLiteral("FormType"),
                     QStringLiteral("Outpatient")};
    // RevenueID is always "ZQ" and Status always "A". The out-patient rate is the base itself.
    QVariantList vals{id, name, QStringLiteral("ZQ"), QStringLiteral("A"), classification, formType, base};
    // Multipliers for RateA to RateI. Worked for ARTERIAL BLOOD GAS at 1200: A 1200, B 1320, C
    // 1500, D 1680, E 1920, F 960, G 1200, H 1080, I 1560.
    const double steps[] = {1.0, 1.1, 1.25, 1.4, 1.6, 0.8, 1.0, 0.9, 1.3};
    // Nine letters plus the terminator. The loops read only the first nine, or the first five for
    // the professional fees.
    const char letters[] = "ABCDEFGHI";
    for (int i = 0; i < 9; ++i) {
        cols << QStringLiteral("Rate") + QLatin1Char(letters[i]);
        // Rounding to a whole amount absorbs floating-point drift, so 1200 × 1.1 is stored as
        // 1320.
        vals << std::round(base * steps[i]);
    }
    // There are ten HMO rates against nine steps, so HMORateJ uses a multiplier of 1.0. For 1200
    // that gives HMORateA 1080, HMORateB 1188 and HMORateJ 1080.
    for (int i = 0; i < 10; ++i) {
        cols << QStringLiteral("HMORate") + QLatin1Char("ABCDEFGHIJ"[i]);
        vals << std::round(base * 0.9 * (i < 9 ? steps[i] : 1.0));
    }
    cols << QStringLiteral("HMOICURate") << QStringLiteral("ICURate") << QStringLiteral("FixRate")
         << QStringLiteral("Unrestricted") << QStringLiteral("WithPF");
    // For 1200 that gives HMOICURate 2160 and ICURate 2400. Unrestricted is always "1", and WithPF
    // is 1 only when a professional fee is given.
    vals << std::round(base * 1.8) << std::round(base * 2.0) << fixRate << QStringLiteral("1") << (pf > 0 ? 1 : 0);
    // With a fee, ProfFeeA to ProfFeeE rise by 50 each, so 500 gives 500, 550, 600, 650 and 700.
    // With no fee (0 or less) all five are Null.
    for (int i = 0; i < 5; ++i) {
        cols << QStringLiteral("ProfFee") + QLatin1Char(letters[i]);
        vals << (pf > 0 ? QVariant(pf + 50.0 * i) : nullNumber());
    }
    insert(c, QStringLiteral("BUILD_FILE.tbCoVekExam"), cols, vals);
}

// Unlike exam(), the department is passed in as RevenueID. The out-patient rate and all nine
// in-patient rates equal the base, with no rounding or steps.
void otherRevenue(Connection& c, const QString& id, const QString& name, const QString& dept, double base,
                  const QString& fixRate) {
    QStringList cols{QStringLiteral("OtherRevenueID"), QStringLiteral("OtherRevenue"), QStringLiteral("RevenueID"),
                     QStringLiteral("FixRate"), QStringLiteral("Outpatient")};
    QVariantList vals{id, name, dept, fixRate, base};
    // Walks the letters up to the string terminator, adding exactly nine Rate columns.
    for (const char* l = "ABCDEFGHI"; *l; ++l) {
        cols << QStringLiteral("Rate") + QLatin1Char(*l);
        vals << base;
    }
    insert(c, QStringLiteral("BUILD_FILE.tbCoOtherRevenue"), cols, vals);
}

// ProfFeeA is the fee given, and each later class adds 100, so 3000 gives 3000 up to 3400.
void laserExam(Connection& c, const QString& id, const QString& name, double feeA) {
    insert(c, QStringLiteral("BUILD_FILE.tbCoLaserExam"),
           {QStringLiteral("OLExamID"), QStringLiteral("OLExam"), QStringLiteral("ProfFeeA"), QStringLiteral("ProfFeeB"),
            QStringLiteral("ProfFeeC"), QStringLiteral("ProfFeeD"), QStringLiteral("ProfFeeE")},
           {id, name, feeA, feeA + 100, feeA + 200, feeA + 300, feeA + 400});
}

// Small and fixed: the departments, the room classes, two rooms, an HMO and
// a plain company, one doctor and two exams.  Tests add what they show.
const bool fixture = Fixture::add({QStringLiteral("lookups_masters"), 40, [](Connection& c) {
    // Revenue codes and room classes go in before rooms and exams, which name their IDs. C001 is
    // the HMO account, so fn_IsHMO answers "Y" for admissions or visits charged to it, and C002
    // answers "N".
    revenueCodes(c);
    roomClasses(c);
    room(c, QStringLiteral("301"), QStringLiteral("A"), QStringLiteral("3N"), QStringLiteral("WARD 301"));
    room(c, QStringLiteral("ICU-1"), QStringLiteral("E"), QStringLiteral("ICU"), QStringLiteral("INTENSIVE CARE 1"));
    company(c, QStringLiteral("C001"), QStringLiteral("GOODHEALTH HMO"), 10, 5, true, false);
    company(c, QStringLiteral("C002"), QStringLiteral("PORT ALDEN SHIPPING"), 0, 0, false, false);
    doctor(c, QStringLiteral("D001"), QStringLiteral("SANTOS"), QStringLiteral("RAMON"), QStringLiteral("CRUZ"),
           QStringLiteral("PULMONOLOGY"));
    exam(c, QStringLiteral("ABG"), QStringLiteral("ARTERIAL BLOOD GAS"), 1200, QStringLiteral("N"), QStringLiteral("A"),
         QStringLiteral("A"), 0);
    exam(c, QStringLiteral("NEB"), QStringLiteral("NEBULIZATION"), 350, QStringLiteral("Y"), QStringLiteral("A"),
         QStringLiteral("B"), 0);
}});

// --- demo -------------------------------------------------------------------------------

const bool demo = Demo::add({QStringLiteral("lookups_masters"), 15, [](Connection& c, const DemoOptions& o) {
    // Clears all nine masters first, so rerunning the demo does not collide on primary keys.
    // tbPatient2 is cleared by its own demo instead.
    for (const char* t : {"tbCoRevenueCode", "tbCoVekExam", "tbCoOtherRevenue", "tbCoRoom", "tbCoRoomClass",
                          "tbCoCompany", "tbCoDoctor", "tbCoLaserExam", "tbCoHoliday"})
        c.execute(QStringLiteral("DELETE FROM BUILD_FILE.") + QString::fromLatin1(t));
    // Offset from the demo seed, so one seed always produces the same doctors. In this demo the
    // generator only draws doctor fields.
    QRandomGenerator r(o.seed + 14);
    revenueCodes(c);
    roomClasses(c);

    // Rooms 301 to 340 (the demo's admissions use them): two wards, then
    // semi-private, private, deluxe and suites, and an intensive-care unit.
    for (int n = 301; n <= 340; ++n) {
        // Both are set on every branch before room() reads them.
        QString cls, station;
        // 301 to 310 are class A and 311 to 318 class B on 3N. 319 to 326 are class C, 327 to 330
        // class D and 331 to 334 class E on 3S. 335 to 340 are class C on ICU.
        if (n <= 310) { cls = QStringLiteral("A"); station = QStringLiteral("3N"); }
        else if (n <= 318) { cls = QStringLiteral("B"); station = QStringLiteral("3N"); }
        else if (n <= 326) { cls = QStringLiteral("C"); station = QStringLiteral("3S"); }
        else if (n <= 330) { cls = QStringLiteral("D"); station = QStringLiteral("3S"); }
        else if (n <= 334) { cls = QStringLiteral("E"); station = QStringLiteral("3S"); }
        else { cls = QStringLiteral("C"); station = QStringLiteral("ICU"); }
        // The room ID is the bare number, and the description reads, for example, "ROOM 305".
        room(c, QString::number(n), cls, station, QStringLiteral("ROOM %1").arg(n));
    }
    room(c, QStringLiteral("OPD"), QString(), QStringLiteral("OPD"), QStringLiteral("OUT-PATIENT DEPARTMENT"));
    // The stations the cash assessment prices apart: a nursery, a paediatric
    // and a coronary intensive-care unit.
    room(c, QStringLiteral("341"), QStringLiteral("B"), QStringLiteral("NUR"), QStringLiteral("NURSERY 341"));
    // Like the ICU rooms, the paediatric and coronary rooms are class C and differ only by
    // station.
    room(c, QStringLiteral("342"), QStringLiteral("C"), QStringLiteral("PICU"), QStringLiteral("PEDIATRIC ICU 342"));
    room(c, QStringLiteral("343"), QStringLiteral("C"), QStringLiteral("CCU"), QStringLiteral("CORONARY CARE 343"));

    // Companies C001 to C012 (the demo's charge accounts).
    const struct { const char* name; double in, out; bool hmo, intl; } companies[] = {
        {"GOODHEALTH HMO", 10, 5, true, false},      {"MEDILINK CARE", 12, 6, true, false},
        {"PORT ALDEN SHIPPING", 0, 0, false, false}, {"EAST RIDGE POWER CORP.", 5, 0, false, false},
        {"GLOBAL ASSIST INT'L", 15, 10, true, true}, {"SAN ISIDRO COOPERATIVE", 0, 0, false, false},
        {"LIFEPLAN HEALTH", 8, 4, true, false},      {"BAY CITY BANK", 5, 5, false, false},
        {"PROVINCIAL GOVERNMENT", 0, 0, false, false}, {"TRANSOCEAN CREW CARE", 20, 10, true, true},
        {"NORTH VALE MILLS", 0, 0, false, false},    {"UNITED TEACHERS FUND", 3, 0, false, false}};
    // Account numbers follow array order, zero-padded to three digits, so C001 stays GOODHEALTH
    // HMO as in the fixture. C001, C002, C005, C007 and C010 are HMOs, and C005 and C010 are
    // flagged international.
    int k = 1;
    for (const auto& co : companies)
        company(c, QStringLiteral("C%1").arg(k++, 3, 10, QLatin1Char('0')), QString::fromUtf8(co.name), co.in, co.out,
                co.hmo, co.intl);

    // Doctors D001 to D030.
    const char* const last[] = {"SANTOS", "REYES", "DIZON", "VALDEZ", "AQUINO", "NAVARRO", "TAN", "LIM", "GARCIA",
                                "DE GUZMAN", "O'NEAL", "MERCADO", "SORIANO", "YAP", "ZAMORA"};
    // The bounds passed to r.bounded match the array sizes: 15 last names, which are reused for
    // middle names, 10 first names and 6 specialties. Resizing an array needs the matching bound
    // changed.
    const char* const first[] = {"RAMON", "ELENA", "VICTOR", "GRACE", "ARNEL", "JOCELYN", "BENJAMIN", "LORNA",
                                 "FELIX", "MARICEL"};
    const char* const specialties[] = {"PULMONOLOGY", "INTERNAL MEDICINE", "PEDIATRICS", "ANESTHESIOLOGY", "CARDIOLOGY",
                                "FAMILY MEDICINE"};
    // Thirty doctors with random names, so D001 is not necessarily the fixture's SANTOS.
    for (int i = 1; i <= 30; ++i)
        doctor(c, QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0')), QString::fromUtf8(last[r.bounded(15)]),
               QString::fromUtf8(first[r.bounded(10)]), QString::fromUtf8(last[r.bounded(15)]),
               QString::fromUtf8(specialties[r.bounded(6)]));

    // The section's exams.
    const struct { const char* id; const char* name; double base; const char* fix; const char* cls; const char* form; double pf; } exams[] = {
        {"ABG", "ARTERIAL BLOOD GAS", 1200, "N", "A", "A", 0},
        {"NEB", "NEBULIZATION", 350, "Y", "A", "B", 0},
        {"SPIRO", "SPIROMETRY (PULMONARY FUNCTION TEST)", 1800, "N", "B", "A", 500},
        {"PEAK", "PEAK FLOW MEASUREMENT", 250, "Y", "A", "B", 0},
        {"CPT", "CHEST PHYSIOTHERAPY", 450, "Y", "A", "B", 0},
        {"IS", "INCENTIVE SPIROMETRY", 300, "Y", "A", "B", 0},
        {"O2HR", "OXYGEN THERAPY PER HOUR", 120, "Y", "A", "B", 0},
        {"MV", "MECHANICAL VENTILATION PER DAY", 3500, "N", "C", "B", 0},
        {"CPAP", "CPAP / BIPAP PER DAY", 2500, "N", "C", "B", 0},
        {"SUCT", "TRACHEAL SUCTIONING", 200, "Y", "A", "B", 0},
        {"PULSE", "PULSE OXIMETRY", 150, "Y", "A", "B", 0},
        {"INTUB", "INTUBATION ASSIST", 1500, "N", "B", "B", 800},
        {"ABGSET", "ABG WITH ELECTROLYTES", 1650, "N", "A", "A", 0},
        {"BRONCH", "BRONCHODILATOR RESPONSE TEST", 2100, "N", "B", "A", 500}};
    // Fourteen exams. The first two match the fixture's rows, and only SPIROMETRY, INTUBATION
    // ASSIST and the bronchodilator test carry professional fees.
    for (const auto& e : exams)
        exam(c, QString::fromUtf8(e.id), QString::fromUtf8(e.name), e.base, QString::fromUtf8(e.fix),
             QString::fromUtf8(e.cls), QString::fromUtf8(e.form), e.pf);

    // The equipment and oxygen items are filed under the EQ and OX revenue codes that
    // revenueCodes() wrote above.
    otherRevenue(c, QStringLiteral("EQ001"), QStringLiteral("VENTILATOR RENTAL PER DAY"), QStringLiteral("EQ"), 2000, QStringLiteral("Y"));
    otherRevenue(c, QStringLiteral("EQ002"), QStringLiteral("NEBULIZER KIT RENTAL"), QStringLiteral("EQ"), 150, QStringLiteral("N"));
    otherRevenue(c, QStringLiteral("OX001"), QStringLiteral("OXYGEN TANK (FLASK)"), QStringLiteral("OX"), 900, QStringLiteral("Y"));
    otherRevenue(c, QStringLiteral("OX002"), QStringLiteral("OXYGEN PER LITER-HOUR"), QStringLiteral("OX"), 35, QStringLiteral("N"));
    // Laser exams take only fees, with no rates or revenue code.
    laserExam(c, QStringLiteral("LB01"), QStringLiteral("LASER BRONCHOSCOPY"), 3000);
    laserExam(c, QStringLiteral("LT01"), QStringLiteral("LASER AIRWAY THERAPY"), 2500);

    // Fixed-date holidays of this year and the next.
    const struct { int m, d; const char* name; const char* greeting; } holidays[] = {
        {1, 1, "New Year's Day", "Happy New Year!"}, {5, 1, "Labor Day", ""},
        {6, 12, "Independence Day", "Happy Independence Day!"}, {11, 1, "All Saints' Day", ""},
        {11, 30, "Heroes' Day", ""}, {12, 25, "Christmas Day", "Merry Christmas!"},
        {12, 30, "Rizal Day", ""}, {12, 31, "New Year's Eve", "Happy Holidays!"}};
    // Eight dates for each of two years gives sixteen rows, all at midnight, inside the range
    // holidayOf searches. An empty greeting is stored as nullText().
    for (int y = o.today().year(); y <= o.today().year() + 1; ++y)
        for (const auto& h : holidays)
            insert(c, QStringLiteral("BUILD_FILE.tbCoHoliday"),
                   {QStringLiteral("HolidayDate"), QStringLiteral("HolidayName"), QStringLiteral("HolidayGreeting")},
                   {QDateTime(QDate(y, h.m, h.d), QTime(0, 0)), QString::fromUtf8(h.name),
                    *h.greeting ? QVariant(QString::fromUtf8(h.greeting)) : nullText()});
}});

// Side records of the demo's admissions (after the patients are in): mostly
// regular, a few special ("9") or service ("1") admissions, some accounts
// under cash basis.
const bool demoPatient2 = Demo::add({QStringLiteral("lookups_patient2"), 25, [](Connection& c, const DemoOptions& o) {
    // Rebuilt from scratch, one row per tbPatient admission, so the admissions must already be in
    // place.
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbPatient2"));
    // A stream separate from the masters demo, so changing one does not shift the other's draws.
    QRandomGenerator r(o.seed + 15);
    const Recordset adm = c.query(QStringLiteral("SELECT IdNum, BillingDate FROM PATIENT_DATA.tbPatient"));
    for (int i = 0; i < adm.recordCount(); ++i) {
        // roll runs from 0 to 99. Values 0 to 2 give "9" and 3 to 5 give "1", about 3% each, and
        // the rest give "0". sp_Nurse_Get_PatientType reports these codes, reading an empty one as
        // "0".
        const int roll = int(r.bounded(100));
        const QString type = roll < 3 ? QStringLiteral("9") : roll < 6 ? QStringLiteral("1") : QStringLiteral("0");
        // okeyvek is 0 for an admission with a BillingDate and 1 otherwise.
        const bool billed = !adm.value(i, QStringLiteral("BillingDate")).isNull();
        // Askcashbasis is 1 about once in 25 draws, and okeycs is always 1. The braced list
        // evaluates left to right, so the draws stay in order for a given seed.
        insert(c, QStringLiteral("PATIENT_DATA.tbPatient2"),
               {QStringLiteral("IdNum"), QStringLiteral("AdmissionTypeID"), QStringLiteral("Askcashbasis"),
                QStringLiteral("okeyvek"), QStringLiteral("okeycs")},
               {adm.text(i, QStringLiteral("IdNum")), type, r.bounded(25) == 0 ? 1 : 0, billed ? 0 : 1, 1});
    }
}});

} // namespace
} // namespace orvan::db
