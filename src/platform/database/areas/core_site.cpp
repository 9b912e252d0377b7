// The site records: the hospital's identity (PATIENT_DATA), the section's
// switches (CLINICAL_AREA) and the inventory switches.  Other programs of the
// suite maintain them; this program only reads them.
#include "platform/database/Fixture.h"
#include "platform/database/HospitalSetUp.h"
#include "platform/database/Schema.h"
#include "rights_shared.h"

#include <algorithm>

namespace orvan::db {
namespace {

// The tables are created only when absent, so running this again over existing databases changes
// nothing; the two hospital-info tables have no key, so the callers below keep them to one row
// themselves: the demo deletes first and the set-up checks first.
const bool schema = Schema::add({QStringLiteral("core_site"), 10, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbHospitalInfo (
  Company VARCHAR(100),
  Address1 VARCHAR(200),
  Address2 VARCHAR(200),
  Title VARCHAR(100),
  TinNo VARCHAR(30),
  ClientName VARCHAR(20),
  IsAllowWalkInEntry INTEGER,
  ByGeneric INTEGER
);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbHospitalInfo (
  IsMarkup INTEGER,
  IsTolvane INTEGER,
  IsAllowValidate INTEGER,
  IsAllowBonzi INTEGER,
  IsAllowMarkup INTEGER,
  HolidayRate DOUBLE PRECISION,
  IsInterNationalRate INTEGER,
  IsAllowChargeCashBasis INTEGER,
  isAllowERRate INTEGER,
  isAllowICURate INTEGER,
  isAllowHMORate INTEGER,
  AllowZeroOnHand INTEGER,
  IsAllowAssessmentRateG INTEGER,
  AllowHMOSocializedPricing INTEGER,
  IsAllowHMOPriceToAllPatients INTEGER,
  IsCommunicationButtonEnable INTEGER,
  ActivatePNF INTEGER,
  isForBIR INTEGER,
  AllowHospitalASocializedPricing INTEGER,
  AllowUnrestrictedValidation INTEGER
);
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvSwitch (
  IDKey VARCHAR(10) NOT NULL PRIMARY KEY,
  KeyValue INTEGER,
  Description VARCHAR(100)
);
)"), {}});

// The switch columns of the section's record, in table order (HolidayRate apart).
const char* const kSwitches[] = {
    "IsMarkup", "IsTolvane", "IsAllowValidate", "IsAllowBonzi", "IsAllowMarkup",
    "IsInterNationalRate", "IsAllowChargeCashBasis", "isAllowERRate", "isAllowICURate",
    "isAllowHMORate", "AllowZeroOnHand", "IsAllowAssessmentRateG", "AllowHMOSocializedPricing",
    "IsAllowHMOPriceToAllPatients", "IsCommunicationButtonEnable", "ActivatePNF", "isForBIR",
    "AllowHospitalASocializedPricing", "AllowUnrestrictedValidation"};

// Writes one row of HolidayRate plus the 19 switches of kSwitches, 20 columns in all; a switch
// missing from `on` is stored as 0.
void insertSwitchRow(Connection& c, const QHash<QString, int>& on, double holidayRate) {
    QStringList cols{QStringLiteral("HolidayRate")};
    QVariantList vals{holidayRate};
    for (const char* s : kSwitches) {
        cols << QString::fromLatin1(s);
        // The lookup is exact and case-sensitive, so a key must be spelled as in kSwitches
        // ("isAllowERRate", not "IsAllowERRate"); a key that matches no entry is ignored and
        // leaves that switch at 0.
        vals << on.value(QString::fromLatin1(s), 0);
    }
    // One placeholder per column, counted from `cols`, keeps columns and values aligned; the
    // column names come only from the literal and kSwitches, never from the keys of `on`.
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbHospitalInfo (%1) VALUES (%2)")
                  .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
              vals);
}

// Every switch off, no holiday surcharge: each test turns on what it shows.
const bool fixture = Fixture::add({QStringLiteral("core_site"), 10, [](Connection& c) {
    // A test hospital with walk-in entry and ByGeneric both 0 and no second address line.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company, Address1, Address2, Title, "
                             "TinNo, ClientName, IsAllowWalkInEntry, ByGeneric) VALUES (?,?,?,?,?,?,?,?)"),
              {QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("1 Test Street, Test City"), QString(),
               QStringLiteral("Respiratory Therapy"), QStringLiteral("000-000-000"), QStringLiteral("ZOKEL"), 0, 0});
    // An empty hash: all 19 switches 0 and a holiday rate of 0.
    insertSwitchRow(c, {}, 0.0);
    // Switch "89" is stored with value 0, like the section's switches.
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvSwitch (IDKey, KeyValue, Description) VALUES (?,?,?)"),
              {QStringLiteral("89"), 0, QStringLiteral("Socialized pricing")});
}});

// The demo hospital's record.  No command but the demo writes these values
// (`site` changes ClientName alone): they tell the demo's databases from a
// hospital's own.
struct DemoHospital {
    const char* company;
    const char* address1;
    const char* address2;
    const char* title;
    const char* tinNo;
};
// demoWouldReplace compares these five values, not ClientName, to recognise an earlier demo, so
// changing any of them makes the demo refuse databases that an older demo loaded.
constexpr DemoHospital kDemoHospital{"ST. BRENMARK MEDICAL CENTER", "45 Harbour Road, Port Alden", "Tel. 555-0100",
                                     "Brenmark Department", "201-554-889-000"};

// Deleting both hospital-info rows and switch "89" before inserting them lets the demo run again
// over its own earlier load without leaving a second row; its callers first check
// demoWouldReplace.
const bool demo = Demo::add({QStringLiteral("core_site"), 10, [](Connection& c, const DemoOptions& o) {
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbHospitalInfo"));
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbHospitalInfo"));
    c.execute(QStringLiteral("DELETE FROM INVENTORY.tbInvSwitch WHERE IDKey = ?"), {QStringLiteral("89")});
    // The site code comes from the demo's options, and walk-in entry is on (1), unlike the test
    // fixture.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company, Address1, Address2, Title, "
                             "TinNo, ClientName, IsAllowWalkInEntry, ByGeneric) VALUES (?,?,?,?,?,?,?,?)"),
              {QString::fromLatin1(kDemoHospital.company), QString::fromLatin1(kDemoHospital.address1),
               QString::fromLatin1(kDemoHospital.address2), QString::fromLatin1(kDemoHospital.title),
               QString::fromLatin1(kDemoHospital.tinNo), o.site, 1, 0});
    // Seven switches on and a holiday rate of 30; the other twelve switches stay 0.
    insertSwitchRow(c,
                    {{QStringLiteral("IsMarkup"), 1},
                     {QStringLiteral("IsAllowMarkup"), 1},
                     {QStringLiteral("IsAllowBonzi"), 1},
                     {QStringLiteral("IsCommunicationButtonEnable"), 1},
                     {QStringLiteral("isAllowICURate"), 1},
                     {QStringLiteral("isAllowERRate"), 1},
                     {QStringLiteral("isAllowHMORate"), 1}},
                    30.0);
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvSwitch (IDKey, KeyValue, Description) VALUES (?,?,?)"),
              {QStringLiteral("89"), 0, QStringLiteral("Socialized pricing")});
}});

// The widths of the hospital record's columns the set-up writes.
constexpr int kCompanyWidth = 100;
// The widths match the columns they guard: Company is VARCHAR(100), Address1 VARCHAR(200),
// ClientName VARCHAR(20).
constexpr int kAddressWidth = 200;
constexpr int kSiteWidth = 20;

// A tab, a line break or any other control character.
bool holdsControl(const QString& value) {
    // Other_Control covers tab, line feed and carriage return; the two separator categories add
    // the Unicode line and paragraph separators.
    return std::any_of(value.cbegin(), value.cend(), [](QChar ch) {
        const QChar::Category k = ch.category();
        return k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
    });
}
// Characters as the column counts them (a character outside the basic plane is one).
qsizetype characters(const QString& value) {
    // Counted in code points: 19 letters plus one character outside the basic plane give
    // QString::size 21 but 20 here, so such a site code still passes width 20.
    return value.toUcs4().size();
}

} // namespace

// An empty result means the value is accepted. Otherwise, for a 21-character site code and option
// "--site", the two-argument arg fills %1 and %2 and the last fills %3 with 20.
QString refusedValue(const QString& value, int width, const QString& what, const QString& option) {
    if (characters(value) <= width && !holdsControl(value))
        return {};
    return QStringLiteral("%1 is refused: %2 takes at most %3 characters and no tab, line break or other control character.")
        .arg(what, option)
        .arg(width);
}

// Trimmed first, so surrounding spaces do not count toward the 20 characters, matching the trimmed
// value the set-up stores.
QString refusedSiteCode(const QString& site, const QString& option) {
    return refusedValue(site.trimmed(), kSiteWidth, QStringLiteral("The client-site code"), option);
}

QString missingValue(const QString& what, const QString& option) {
    return QStringLiteral("%1 is missing: give it with %2.").arg(what, option);
}

// Returns only the first problem: missing values are checked before widths. The name gets its own
// sentence because it is given as NAME rather than through an option.
QString refusedHospitalValue(const HospitalRecord& record) {
    if (record.name.trimmed().isEmpty())
        return QStringLiteral("The hospital's name is missing: give it as NAME.");
    if (record.address.trimmed().isEmpty())
        return missingValue(QStringLiteral("The hospital's address"), QStringLiteral("--address TEXT"));
    if (record.site.trimmed().isEmpty())
        return missingValue(QStringLiteral("The client-site code"), QStringLiteral("--site CODE"));
    // All three refusals are built before the loop, but the first non-empty one in the order name,
    // address, site is returned.
    for (const QString& refused :
         {refusedValue(record.name.trimmed(), kCompanyWidth, QStringLiteral("The hospital's name"), QStringLiteral("NAME")),
          refusedValue(record.address.trimmed(), kAddressWidth, QStringLiteral("The hospital's address"), QStringLiteral("--address")),
          refusedSiteCode(record.site, QStringLiteral("--site"))})
        if (!refused.isEmpty())
            return refused;
    return {};
}

// An empty result lets the demo load; any other result is a sentence followed by `kept`. The
// checks run from the hospital record through patients and secrets to every other table, and the
// first that finds foreign data decides.
QString demoWouldReplace(Connection& c) {
    const QString kept = QStringLiteral(" The demo loads only into empty databases or over an earlier demo: nothing was changed.");
    const Recordset hospital = c.query(
        QStringLiteral("SELECT Company, Address1, Address2, Title, TinNo, ClientName FROM PATIENT_DATA.tbHospitalInfo"));
    for (int i = 0; i < hospital.recordCount(); ++i) {
        const auto is = [&](const char* column, const char* value) {
            return hospital.text(i, QString::fromLatin1(column)) == QString::fromLatin1(value);
        };
        // Each hospital row must match all five demo values; ClientName is left out because the
        // `site` command may have changed it.
        if (!(is("Company", kDemoHospital.company) && is("Address1", kDemoHospital.address1) &&
              is("Address2", kDemoHospital.address2) && is("Title", kDemoHospital.title) &&
              is("TinNo", kDemoHospital.tinNo)))
            return QStringLiteral("The databases hold the hospital record of %1 (site %2), which the demo did not load.")
                       .arg(hospital.text(i, QStringLiteral("Company")).trimmed(),
                            hospital.text(i, QStringLiteral("ClientName")).trimmed()) +
                   kept;
    }
    // A matching demo record allows the load at once, skipping the later checks, since an earlier
    // demo's patients, users and other rows are expected to be there.
    if (!hospital.isEmpty())
        return {};
    // No hospital record: the demo writes one before its patients, so any
    // patient here came from elsewhere.
    const qlonglong patients = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbMaster")).toLongLong() +
                               c.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbPatient")).toLongLong() +
                               c.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbOutPatient")).toLongLong();
    // The sum of the three patient tables: a single patient in any of them refuses the load.
    if (patients > 0)
        return QStringLiteral("The databases hold patients the demo did not load.") + kept;
    // Nor secrets: the demo writes its user, access code and administrator
    // password after its hospital record.
    const struct {
        const char* count;
        const char* sentence;
    } secrets[] = {
        {"SELECT COUNT(*) FROM PASSWORD.tbPasswordMaster", "The databases hold users the demo did not load."},
        {"SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanSecuritySettings WHERE SettingName = 'AdminPasswordHash'",
         "The databases hold an administrator password the demo did not set."},
        {"SELECT COUNT(*) FROM PASSWORD.tbUserAccessCode", "The databases hold access codes the demo did not set."},
    };
    // Checked in the order listed; the first query with a nonzero count supplies the sentence.
    for (const auto& s : secrets)
        if (c.scalar(QString::fromLatin1(s.count)).toLongLong() > 0)
            return QString::fromLatin1(s.sentence) + kept;
    // Nor anything else a hospital keeps (its masters: exams, doctors,
    // rooms; the section's set-up): only what init writes may be there.
    if (const QStringList held = Schema::tablesWithRows(c); !held.isEmpty()) {
        // The message names the tables that hold rows, as Schema::namedTables words them.
        return QStringLiteral("The databases hold rows the demo did not load (in %1).").arg(Schema::namedTables(held)) + kept;
    }
    return {};
}

// Validates before opening the transaction, so a refused value never writes anything. All later
// steps share one transaction that is committed only at the end, and the returned lines tell the
// caller what was written or kept.
QStringList setUpHospital(Connection& c, const HospitalRecord& record) {
    if (const QString refused = refusedHospitalValue(record); !refused.isEmpty())
        throw HospitalSetUpRefused(refused);
    QStringList done;
    Transaction tx(c);
    // Looked at inside the transaction that writes it, in the record's turn:
    // a second set-up at once waits for the first's commit and finds its
    // record (on SQLite the transaction holds the files already).
    c.takeCounterTurn(QStringLiteral("PATIENT_DATA.tbHospitalInfo"));
    // LIMIT 1 is enough because any existing row refuses the set-up.
    const Recordset existing = c.query(QStringLiteral("SELECT Company, ClientName FROM PATIENT_DATA.tbHospitalInfo LIMIT 1"));
    if (!existing.isEmpty())
        throw HospitalSetUpRefused(
            QStringLiteral("The databases hold a hospital record already (%1, site %2); it is kept as it is. "
                           "orvan-admin site CODE changes the site code.")
                .arg(existing.text(0, QStringLiteral("Company")).trimmed(),
                     existing.text(0, QStringLiteral("ClientName")).trimmed()));
    // Only the name, address and site are written, trimmed as they were checked; Address2, Title
    // and TinNo are left unset, and walk-in entry and ByGeneric are 0.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company, Address1, ClientName, IsAllowWalkInEntry, "
                             "ByGeneric) VALUES (?, ?, ?, 0, 0)"),
              {record.name.trimmed(), record.address.trimmed(), record.site.trimmed()});
    // The switches are the hospital's other programs' (or its
    // administrator's) to set: the lines say where.
    done << QStringLiteral("Hospital record: %1, %2, site %3; walk-in entry off (PATIENT_DATA.tbHospitalInfo.IsAllowWalkInEntry, "
                           "set by the hospital's other programs or its administrator).")
                .arg(record.name.trimmed(), record.address.trimmed(), record.site.trimmed());
    // The section row is added only when the table is empty, so switches that another program
    // already set are kept.
    if (c.query(QStringLiteral("SELECT HolidayRate FROM CLINICAL_AREA.tbHospitalInfo LIMIT 1")).isEmpty()) {
        insertSwitchRow(c, {}, 0.0);
        done << QStringLiteral("Section set-up: every switch off, holiday rate 0 % (CLINICAL_AREA.tbHospitalInfo, set by the "
                               "hospital's other programs or its administrator).");
    } else {
        done << QStringLiteral("Section set-up: the row already there is kept.");
    }
    // The rights User Rights grants: the catalogue of the section's commands.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanUserSettings")).toInt() == 0) {
        // The catalogue is inserted only into an empty table: if even one right is present, none
        // is added.
        for (const auto& [id, description] : rights::catalogue())
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanUserSettings (ItemID, Description, Status) "
                                     "VALUES (?, ?, 'A')"),
                      {id, description});
        done << QStringLiteral("Rights catalogue: the section's %1 commands, granted to nobody yet.").arg(rights::catalogue().size());
    }
    // Prefix "ZI" with next slip 1 in 7 digits gives ZI0000001, the number the message reports; an
    // existing ZQ row is kept as it is.
    if (c.query(QStringLiteral("SELECT DepartmentCode FROM CLINICAL_AREA.tbChargeSlipSetUp WHERE DepartmentCode = ?"),
                {QStringLiteral("ZQ")}).isEmpty()) {
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbChargeSlipSetUp (DepartmentCode, IPDPrefix, OPDPrefix, IPDSlip, "
                                 "OPDSlip, SlipDigits) VALUES (?, ?, ?, 1, 1, 7)"),
                  {QStringLiteral("ZQ"), QStringLiteral("ZI"), QStringLiteral("ZO")});
        done << QStringLiteral("Charge-slip set-up: in-patient slips ZI0000001 and out-patient slips ZO0000001 onwards.");
    }
    // Each counter starts at 1 only when it is missing, so a counter already in use keeps its
    // value.
    for (const char* counter : {"REQUESTNUM", "CHARGESLIP"}) {
        if (!c.query(QStringLiteral("SELECT CounterName FROM CLINICAL_AREA.tbOrvanCounter WHERE CounterName = ?"),
                     {QString::fromLatin1(counter)}).isEmpty())
            continue;
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanCounter (CounterName, CounterValue) VALUES (?, 1)"),
                  {QString::fromLatin1(counter)});
        done << (QLatin1String(counter) == QLatin1String("REQUESTNUM")
                     ? QStringLiteral("Request numbers: from 1.")
                     : QStringLiteral("Charge slips: from C1ZQ."));
    }
    // Seeded only when the table holds no row at all.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanSlip")).toInt() == 0) {
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanSlip (SlipKey, ChargeSlip) VALUES (1, 1)"));
        done << QStringLiteral("Cash charge slips: from C1R.");
    }
    // The hospital record, the section row, the rights, the slip set-up and the counters become
    // visible together, or none of them does.
    tx.commit();
    return done;
}

} // namespace orvan::db
