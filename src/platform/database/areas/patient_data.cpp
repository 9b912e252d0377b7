// The suite's patient records: the patient master (one row per person), the
// admissions of in-patients, the out-patient visits, and the history rows of
// both.  The admission and registration programs of the suite write them;
// this program reads them (the precautions note excepted).
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>
#include <algorithm>

namespace orvan::db {
namespace {

// One master row per HospNum; tbPatient and tbOutPatient rows point to it through HospNum. Each
// history table is keyed by the IDNum of the admission or visit it belongs to.
const bool schema = Schema::add({QStringLiteral("patient_data"), 20, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbMaster (
  HospNum VARCHAR(20) NOT NULL PRIMARY KEY,
  LastName VARCHAR(60),
  FirstName VARCHAR(60),
  MiddleName VARCHAR(60),
  Sex VARCHAR(1),
  BirthDate TIMESTAMP,
  CivilStatus VARCHAR(2),
  BloodType VARCHAR(5),
  HouseStreet VARCHAR(100),
  Barangay VARCHAR(60),
  Town VARCHAR(60),
  Province VARCHAR(60),
  SeniorCitizen INTEGER
);
CREATE INDEX IF NOT EXISTS ixMasterLastName ON PATIENT_DATA.tbMaster (LastName PATTERN_OPS, FirstName);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatient (
  IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
  HospNum VARCHAR(20) NOT NULL,
  AdmDate TIMESTAMP,
  DcrDate TIMESTAMP,
  BillingDate TIMESTAMP,
  Age VARCHAR(10),
  RoomID VARCHAR(20),
  AttendingDr1 VARCHAR(20),
  AccountNum VARCHAR(20),
  AccountNum1 VARCHAR(20),
  LateCharges INTEGER
);
CREATE INDEX IF NOT EXISTS ixPatientHospNum ON PATIENT_DATA.tbPatient (HospNum, AdmDate);
CREATE INDEX IF NOT EXISTS ixPatientDcrDate ON PATIENT_DATA.tbPatient (DcrDate, IdNum);
CREATE INDEX IF NOT EXISTS ixPatientAdmDate ON PATIENT_DATA.tbPatient (AdmDate);
CREATE INDEX IF NOT EXISTS ixPatientRoom ON PATIENT_DATA.tbPatient (RoomID);
CREATE INDEX IF NOT EXISTS ixPatientAccount ON PATIENT_DATA.tbPatient (AccountNum);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbOutPatient (
  IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
  HospNum VARCHAR(20) NOT NULL,
  AdmDate TIMESTAMP,
  DcrDate TIMESTAMP,
  BillingDate TIMESTAMP,
  Age VARCHAR(10),
  AccountNum VARCHAR(20),
  DoctorID VARCHAR(20),
  ERNum VARCHAR(20),
  Tolvane INTEGER,
  HosPlan VARCHAR(2),
  OPDStatus VARCHAR(2),
  LateCharges INTEGER
);
CREATE INDEX IF NOT EXISTS ixOutPatientHospNum ON PATIENT_DATA.tbOutPatient (HospNum, AdmDate);
CREATE INDEX IF NOT EXISTS ixOutPatientAdmDate ON PATIENT_DATA.tbOutPatient (AdmDate);
CREATE INDEX IF NOT EXISTS ixOutPatientDcrDate ON PATIENT_DATA.tbOutPatient (DcrDate, IdNum);
CREATE INDEX IF NOT EXISTS ixOutPatientAccount ON PATIENT_DATA.tbOutPatient (AccountNum);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatientHistory (
  IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
  Weight VARCHAR(20),
  Height VARCHAR(20),
  Precautions TEXT
);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbOutpatientHistory (
  IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
  Weight VARCHAR(20),
  Height VARCHAR(20),
  Precautions TEXT
);
)"), {}});

// --- demo ---------------------------------------------------------------------

// Adds rows many at a time: one prepared statement of `perStatement` rows,
// so half a million patients load in a few thousand round trips.
class BatchInsert {
public:
    // Rows are queued until perStatement of them have been collected (50 by default).
    BatchInsert(Connection& c, QString table, QStringList columns, int perStatement = 50)
        : m_c(c), m_table(std::move(table)), m_columns(std::move(columns)), m_per(perStatement) {}
    // The destructor does not flush, so rows still queued are lost unless flush() is called first.
    ~BatchInsert() = default;
    // Each row must hold one value per column in column order. Its values are appended flat to
    // m_pending, which is the bind list that flush() sends.
    void add(const QVariantList& row) {
        m_pending << row;
        if (++m_rows == m_per)
            flush();
    }
    // Builds one "(?,...)" group per queued row: 13 columns by 50 rows gives 650 placeholders in a
    // single INSERT.
    void flush() {
        // With nothing queued, no statement is sent, so calling flush() again at the end costs
        // nothing.
        if (m_rows == 0)
            return;
        QStringList marks;
        for (int i = 0; i < m_columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString one = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        QStringList all;
        for (int i = 0; i < m_rows; ++i)
            all << one;
        // Only the table and column names are spliced into the text; all values are bound.
        m_c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                        .arg(m_table, m_columns.join(QLatin1Char(',')), all.join(QLatin1Char(','))),
                    m_pending);
        // The queue is reset only after execute returns, so a failing statement leaves the batch
        // queued.
        m_pending.clear();
        m_rows = 0;
    }
private:
    Connection& m_c;
    QString m_table;
    QStringList m_columns;
    int m_per;
    int m_rows = 0;
    QVariantList m_pending;
};

const char* const kLast[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",
                             "TOMAS", "ANDRADA", "CASTILLO", "FLORES", "VILLANUEVA", "RAMOS", "CASTRO",
                             "RIVERA", "AQUINO", "NAVARRO", "SALAZAR", "MERCADO", "O'BRIEN", "DE LA CRUZ",
                             "DELOS SANTOS", "PASCUAL", "LIM", "TAN", "GO", "SY", "CHUA", "DIZON", "MANALO",
                             "SORIANO", "VALDEZ", "GONZALES", "LOPEZ", "MARQUEZ", "ROXAS", "ZAMORA", "YAP",
                             "ESPINOSA"};
const char* const kFirstM[] = {"JOSE", "JUAN", "ANTONIO", "RICARDO", "EDUARDO", "MANUEL", "ROBERTO", "CARLOS",
                               "MIGUEL", "RAFAEL", "DANILO", "ERNESTO", "PAOLO", "MARK", "JOHN"};
const char* const kFirstF[] = {"MARIA", "ANA", "ROSARIO", "LOURDES", "ELENA", "TERESA", "CARMEN", "LUZ",
                               "GRACE", "JOY", "CRISTINA", "PATRICIA", "ANGELA", "SOFIA", "CLARISSA"};
const char* const kTowns[] = {"PORT ALDEN", "SAN ISIDRO", "MALOLOS", "BALIWAG", "SANTA ROSA", "CALAMBA"};
const char* const kProvinces[] = {"NORTH VALE", "EAST RIDGE", "LAGUNA BAY"};
const char* const kBlood[] = {"A+", "B+", "O+", "AB+", "O-", "A-"};

template <size_t N>
QString pick(QRandomGenerator& r, const char* const (&list)[N]) {
    // Picks a uniform index from 0 to N − 1.
    return QString::fromUtf8(list[r.bounded(int(N))]);
}

// Gives whole years of age as text.
QString ageText(const QDate& birth, const QDate& on) {
    int years = on.year() - birth.year();
    // The birthday in the target year is clamped to that month's length. Someone born on 29
    // February, checked on 28 February of a non-leap year, counts as having had the birthday.
    if (QDate(on.year(), birth.month(), std::min(birth.day(), QDate(on.year(), birth.month(), 1).daysInMonth())) > on)
        --years;
    // A birth after `on` gives "0" rather than a negative age.
    return QString::number(std::max(0, years));
}

// Patients of the sample hospital: every person has a master row; about a
// fifth were admitted (a tenth of all, at most 400, are in the wards now),
// and about two thirds came as out-patients.  Rooms "301" to "340", doctors "D001" to

// The visits' second table, which the cash assessment reads a visit's account
// number from (the hospital's other programs keep it beside tbOutPatient).
// Visits already stored bring their account numbers along.
const bool outPatient2 = Schema::addStep({QStringLiteral("patient_data"), 2, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbOutPatient2 (
  IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
  AccountNum VARCHAR(20)
);
)"), {}, [](Connection& c) {
    // Copies the IdNum and AccountNum of every visit already stored. The demo below fills
    // tbOutPatient2 itself, through opd2.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient2 (IdNum, AccountNum) "
                             "SELECT IdNum, AccountNum FROM PATIENT_DATA.tbOutPatient"));
}});

// "D030" and company accounts "C001" to "C012" are the demo's masters.
const bool demo = Demo::add({QStringLiteral("patient_data"), 20, [](Connection& c, const DemoOptions& o) {
    // The whole load is one transaction.
    Transaction tx(c);
    // The dependent tables are emptied before tbMaster.
    for (const char* t : {"tbPatientHistory", "tbOutpatientHistory", "tbPatient", "tbOutPatient", "tbOutPatient2", "tbMaster"})
        c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.") + QString::fromLatin1(t));
    // Seeded with o.seed, so the same options give the same patients.
    QRandomGenerator r(o.seed);
    // "Now" for the demo is 08:00 of the demo's today; times of admissions and visits are measured
    // back from it.
    const QDateTime now = o.at(o.today(), QTime(8, 0));
    BatchInsert master(c, QStringLiteral("PATIENT_DATA.tbMaster"),
                       {QStringLiteral("HospNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
                        QStringLiteral("MiddleName"), QStringLiteral("Sex"), QStringLiteral("BirthDate"),
                        QStringLiteral("CivilStatus"), QStringLiteral("BloodType"), QStringLiteral("HouseStreet"),
                        QStringLiteral("Barangay"), QStringLiteral("Town"), QStringLiteral("Province"),
                        QStringLiteral("SeniorCitizen")});
    BatchInsert adm(c, QStringLiteral("PATIENT_DATA.tbPatient"),
                    {QStringLiteral("IdNum"), QStringLiteral("HospNum"), QStringLiteral("AdmDate"),
                     QStringLiteral("DcrDate"), QStringLiteral("BillingDate"), QStringLiteral("Age"),
                     QStringLiteral("RoomID"), QStringLiteral("AttendingDr1"), QStringLiteral("AccountNum"),
                     QStringLiteral("AccountNum1"), QStringLiteral("LateCharges")});
    BatchInsert admHist(c, QStringLiteral("PATIENT_DATA.tbPatientHistory"),
                        {QStringLiteral("IDNum"), QStringLiteral("Weight"), QStringLiteral("Height"),
                         QStringLiteral("Precautions")});
    BatchInsert opd(c, QStringLiteral("PATIENT_DATA.tbOutPatient"),
                    {QStringLiteral("IdNum"), QStringLiteral("HospNum"), QStringLiteral("AdmDate"),
                     QStringLiteral("DcrDate"), QStringLiteral("BillingDate"), QStringLiteral("Age"),
                     QStringLiteral("AccountNum"), QStringLiteral("DoctorID"), QStringLiteral("ERNum"),
                     QStringLiteral("Tolvane"), QStringLiteral("HosPlan"), QStringLiteral("OPDStatus"),
                     QStringLiteral("LateCharges")});
    BatchInsert opd2(c, QStringLiteral("PATIENT_DATA.tbOutPatient2"), {QStringLiteral("IdNum"), QStringLiteral("AccountNum")});
    BatchInsert opdHist(c, QStringLiteral("PATIENT_DATA.tbOutpatientHistory"),
                        {QStringLiteral("IDNum"), QStringLiteral("Weight"), QStringLiteral("Height"),
                         QStringLiteral("Precautions")});
    int admissionNo = 240001;
    int visitNo = 500001;
    // A tenth of the patients are in the wards, but at least 1 and at most 400: 1000 patients give
    // 100, and 5 give 1.
    const int inWards = std::clamp(o.patients / 10, 1, 400);
    for (int i = 0; i < o.patients; ++i) {
        // The hospital number is padded to 8 digits: i = 0 gives "00100001".
        const QString hosp = QStringLiteral("%1").arg(100001 + i, 8, 10, QLatin1Char('0'));
        const bool male = r.bounded(2) == 0;
        // Ages of 1 to 85 years plus 0 to 364 days, counting 365-day years.
        const QDate birth = o.today().addDays(-(365 * (1 + r.bounded(85)) + r.bounded(365)));
        const QString age = ageText(birth, o.today());
        // One account in four is a company account, C001 to C012; the rest bill to the patient's
        // own hospital number.
        const QString account = r.bounded(4) == 0
            ? QStringLiteral("C%1").arg(1 + r.bounded(12), 3, 10, QLatin1Char('0')) : hosp;
        // SeniorCitizen is 1 from age 60. CivilStatus is "1" to "3".
        master.add({hosp, pick(r, kLast), male ? pick(r, kFirstM) : pick(r, kFirstF), pick(r, kLast),
                    male ? QStringLiteral("M") : QStringLiteral("F"), QDateTime(birth, QTime(0, 0)),
                    QString::number(1 + r.bounded(3)), pick(r, kBlood),
                    QStringLiteral("%1 Mabini St.").arg(1 + r.bounded(300)),
                    QStringLiteral("Brgy. %1").arg(1 + r.bounded(40)), pick(r, kTowns), pick(r, kProvinces),
                    age.toInt() >= 60 ? 1 : 0});
        const QString doctor = QStringLiteral("D%1").arg(1 + r.bounded(30), 3, 10, QLatin1Char('0'));
        // The first inWards patients are always admitted and still in the ward. Any other patient
        // has a one-in-five chance of a past admission.
        if (i < inWards || r.bounded(5) == 0) {
            const QString id = QString::number(admissionNo++);
            const bool current = i < inWards;
            // A current admission began 1 to 240 hours before now. A past one began 15 to 714 days
            // ago.
            const QDateTime admitted = current ? now.addSecs(-3600 * qint64(1 + r.bounded(24 * 10)))
                                               : now.addDays(-(15 + r.bounded(700)));
            // Past admissions ended 1 to 10 days after they began.
            const QVariant discharged = current ? nullDateTime()
                                                : QVariant(admitted.addDays(1 + r.bounded(10)));
            // One current admission in fifteen was billed an hour ago. A past admission is billed
            // 11 days after it began, after even the latest discharge.
            const QVariant billed = current ? (r.bounded(15) == 0 ? QVariant(now.addSecs(-3600)) : nullDateTime())
                                            : QVariant(admitted.addDays(11));
            // RoomID is 301 to 340. AccountNum1 repeats AccountNum, and LateCharges is 1.
            adm.add({id, hosp, admitted, discharged, billed, age,
                     QString::number(301 + r.bounded(40)), doctor, account, account, 1});
            // Weight is 35 to 94 and height 140 to 189, stored as text; no precautions note.
            admHist.add({id, QString::number(35 + r.bounded(60)), QString::number(140 + r.bounded(50)), nullText()});
        }
        // Two patients in three get one out-patient visit.
        if (r.bounded(3) != 0) {
            const QString id = QString::number(visitNo++) + QLatin1Char('B');
            // One visit in six is today and still open: it came up to 299 minutes before now and
            // has no DcrDate. Others came 1 to 700 days ago and left three hours later.
            const bool today = r.bounded(6) == 0;
            const QDateTime came = today ? now.addSecs(-60 * qint64(r.bounded(300)))
                                         : now.addDays(-(1 + r.bounded(700)));
            const QVariant left = today ? nullDateTime() : QVariant(came.addSecs(3 * 3600));
            // visitNo has already moved on here, so visit "500001B" gets ER number "ER500002".
            const QVariant er = r.bounded(8) == 0 ? QVariant(QStringLiteral("ER%1").arg(visitNo)) : nullText();
            const int plan = r.bounded(10);   // plans C and I price at their own rate
            opd.add({id, hosp, came, left, nullDateTime(), age, account, doctor, er,
                     // Every 25th visit is of the affiliated institution.
                     visitNo % 25 == 0 ? 1 : 0,
                     plan == 0 ? QStringLiteral("C") : (plan == 1 || visitNo % 40 == 7) ? QStringLiteral("I") : QStringLiteral("P"),
                     QStringLiteral("A"), 1});
            // Mirrors the visit's account number into tbOutPatient2.
            opd2.add({id, account});
            // Some visits carry a precautions note, so the request form's button shows.
            const char* const notes[] = {"LATEX ALLERGY", "FALL RISK", "AIRBORNE PRECAUTIONS"};
            // A note is added when visitNo % 9 is 3. For example visitNo 500007 (visit "500006B")
            // gives (500007 / 9) % 3 = 2, so "AIRBORNE PRECAUTIONS". Weight and height are empty
            // strings here, not null.
            opdHist.add({id, QString(), QString(),
                         visitNo % 9 == 3 ? QVariant(QString::fromLatin1(notes[(visitNo / 9) % 3])) : nullText()});
        }
    }
    // Sends every batch's last partial set of rows, which add() has not yet flushed.
    for (BatchInsert* b : {&master, &adm, &admHist, &opd, &opd2, &opdHist})
        b->flush();
    tx.commit();
}});

} // namespace
} // namespace orvan::db
