// The site records: the hospital's identity (PATIENT_DATA), the section's
// switches (CLINICAL_AREA) and the inventory switches.  Other programs of the
// suite maintain them; this program only reads them.
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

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

void insertSwitchRow(Connection& c, const QHash<QString, int>& on, double holidayRate) {
    QStringList cols{QStringLiteral("HolidayRate")};
    QVariantList vals{holidayRate};
    for (const char* s : kSwitches) {
        cols << QString::fromLatin1(s);
        vals << on.value(QString::fromLatin1(s), 0);
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbHospitalInfo (%1) VALUES (%2)")
                  .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
              vals);
}

// Every switch off, no holiday surcharge: each test turns on what it shows.
const bool fixture = Fixture::add({QStringLiteral("core_site"), 10, [](Connection& c) {
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company, Address1, Address2, Title, "
                             "TinNo, ClientName, IsAllowWalkInEntry, ByGeneric) VALUES (?,?,?,?,?,?,?,?)"),
              {QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("1 Test Street, Test City"), QString(),
               QStringLiteral("Respiratory Therapy"), QStringLiteral("000-000-000"), QStringLiteral("ZOKEL"), 0, 0});
    insertSwitchRow(c, {}, 0.0);
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvSwitch (IDKey, KeyValue, Description) VALUES (?,?,?)"),
              {QStringLiteral("89"), 0, QStringLiteral("Socialized pricing")});
}});

const bool demo = Demo::add({QStringLiteral("core_site"), 10, [](Connection& c, const DemoOptions& o) {
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbHospitalInfo"));
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbHospitalInfo"));
    c.execute(QStringLiteral("DELETE FROM INVENTORY.tbInvSwitch WHERE IDKey = ?"), {QStringLiteral("89")});
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company, Address1, Address2, Title, "
                             "TinNo, ClientName, IsAllowWalkInEntry, ByGeneric) VALUES (?,?,?,?,?,?,?,?)"),
              {QStringLiteral("ST. BRENMARK MEDICAL CENTER"), QStringLiteral("45 Harbour Road, Port Alden"),
               QStringLiteral("Tel. 555-0100"), QStringLiteral("Brenmark Department"),
               QStringLiteral("201-554-889-000"), o.site, 1, 0});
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

} // namespace
} // namespace orvan::db
