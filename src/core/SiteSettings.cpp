/*
 * Loads the hospital-info tables into modGlobals at start-up and stops with SiteSettingsError when
 * a table is empty, a needed column is missing or null, or a switch holds no number.
 * LoadSiteRecord reads the site table's first row plus the server clock, and LoadSectionSwitches
 * reads the section table's switches and holiday rate. Both go through firstRow, required and
 * flagOf, each check building on the one before. The rest are ModGlobals members: the department
 * constants, a connection and employee-code accessor, and two socialized-pricing reads that leave
 * things unchanged or give false instead of throwing.
 */
#include "SiteSettings.h"

#include "Vb.h"
#include "modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/HospitalSetUp.h"
#include "platform/suite/Halvex_User.h"

namespace orvan::core {
namespace {

const QString kSite = QStringLiteral("PATIENT_DATA.tbHospitalInfo");
const QString kSection = QStringLiteral("CLINICAL_AREA.tbHospitalInfo");

// The first row of a table that must hold one, refused when it holds none.
db::Recordset firstRow(db::Connection& c, const QString& sql, const QString& table) {
    db::Recordset rs = c.query(sql);
    if (rs.isEmpty()) {
        // The message names the table; for the site table it adds the set-up command built from
        // the connection's options.
        QString sentence = QStringLiteral("The site settings cannot be read: %1 has no row.").arg(table);
        // Databases made by init hold no hospital record until it is set up.
        if (table == kSite)
            sentence += QStringLiteral(" Set the hospital up with %1.").arg(db::hospitalSetUpCommand(c.options().toString()));
        throw SiteSettingsError(sentence);
    }
    // The cursor is placed on the first record so that value(column) without a row index reads it.
    rs.moveFirst();
    return rs;
}

// A column start-up converts without a default: present and not null.
QVariant required(const db::Recordset& rs, const QString& column, const QString& table) {
    // hasField is checked first so that a missing column gets its own message instead of reading
    // as null.
    if (!rs.hasField(column))
        throw SiteSettingsError(
            QStringLiteral("The site settings cannot be read: %1 has no column %2.").arg(table, column));
    const QVariant v = rs.value(column);
    if (v.isNull())
        throw SiteSettingsError(
            QStringLiteral("The site settings cannot be read: %1 holds no value in %2.").arg(table, column));
    return v;
}

// 0 is False, any other number True; a text that is no number is refused
// rather than guessed.
bool flagOf(const db::Recordset& rs, const QString& column, const QString& table) {
    const QVariant v = required(rs, column, table);
    bool ok = false;
    // A Bool-typed value returns toBool whatever the parse gave. Otherwise " 1 " gives true, "0"
    // false, "2.5" true, and "Y" throws.
    const double d = v.toString().trimmed().toDouble(&ok);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (!ok)
        throw SiteSettingsError(
            QStringLiteral("The site settings cannot be read: %1 holds no number in %2.").arg(table, column));
    return d != 0;
}

} // namespace

void LoadSiteRecord(db::Connection& c) {
    // The server's clock comes from the connection, read in the same moment.
    db::Recordset rs = firstRow(c, QStringLiteral("SELECT * FROM PATIENT_DATA.tbHospitalInfo"), kSite);
    // The server time is stored both as a QDateTime and as text formatted by Vb::DateTimeText.
    const QDateTime server = c.serverNow();
    ModGlobals& g = modGlobals;
    // Each required call can throw part-way through, leaving the fields already assigned in place;
    // for example, a null Address1 throws after gstrCompany is set.
    g.gstrCompany = required(rs, QStringLiteral("Company"), kSite).toString();
    g.gstrAddress1 = required(rs, QStringLiteral("Address1"), kSite).toString();
    g.gstrClientName = required(rs, QStringLiteral("ClientName"), kSite).toString();
    g.gblnIsAllowWalkInEntry = flagOf(rs, QStringLiteral("IsAllowWalkInEntry"), kSite);
    g.gdtServerDate = server;
    g.gstrServerDate = Vb::DateTimeText(server);
}

void LoadSectionSwitches(db::Connection& c) {
    db::Recordset rs = firstRow(c, QStringLiteral("SELECT * FROM CLINICAL_AREA.tbHospitalInfo"), kSection);
    ModGlobals& g = modGlobals;
    // The lambda captures rs, so every switch below is read from the same first row and reported
    // against the section table.
    const auto f = [&](const char* column) { return flagOf(rs, QString::fromLatin1(column), kSection); };
    g.gblnIsMarkup = f("IsMarkup");
    g.gblnIsTolvane = f("IsTolvane");
    g.gblnIsAllowValidate = f("IsAllowValidate");
    g.gblnIsAllowBonzi = f("IsAllowBonzi");
    g.gblnIsAllowMarkup = f("IsAllowMarkup");
    {
        const QVariant v = required(rs, QStringLiteral("HolidayRate"), kSection);
        // The rate is parsed from trimmed text; text that does not parse throws rather than
        // keeping the previous gdblHolidayRate.
        const std::optional<orvan::Money> rate = orvan::Money::parse(v.toString().trimmed());
        if (rate)
            g.gdblHolidayRate = *rate;
        else
            throw SiteSettingsError(
                QStringLiteral("The site settings cannot be read: %1 holds no number in HolidayRate.").arg(kSection));
    }
    g.gblnIsInterNationalRate = f("IsInterNationalRate");
    g.gblnIsAllowChargeCashBasis = f("IsAllowChargeCashBasis");
    g.gblnIsAllowERRate = f("isAllowERRate");
    g.gblnIsAllowICURate = f("isAllowICURate");
    g.gblnIsAllowHMORate = f("isAllowHMORate");
    g.gblnAllowZeroOnHand = f("AllowZeroOnHand");
    g.gblnIsAllowAssessmentRateG = f("IsAllowAssessmentRateG");
    g.gblnAllowHMOSocializedPricing = f("AllowHMOSocializedPricing");
    g.gblnIsAllowHMOPriceToAllPatients = f("IsAllowHMOPriceToAllPatients");
    g.gblnIsCommunicationButtonEnable = f("IsCommunicationButtonEnable");
    g.gblnActivatePNF = f("ActivatePNF");
    g.gblnIsForBIR = f("isForBIR");
    g.gblnAllowHospitalASocializedPricing = f("AllowHospitalASocializedPricing");
    g.gblnAllowUnrestrictedValidation = f("AllowUnrestrictedValidation");
}

} // namespace orvan::core

// --- the module's own procedures ----------------------------------------------

void ModGlobals::SetDepartmentConstants(const QString& departmentCode) {
    // Only department code "8" changes anything; any other code leaves gstrRevenueID and
    // gstrDeptID as they were.
    if (departmentCode == QLatin1String("8")) {
        gstrRevenueID = QStringLiteral("ZQ");
        gstrDeptID = QStringLiteral("ZQ");
    }
}

// Uses gcnClinical alone, never the current user's connection, and throws DbError when it is null.
orvan::db::Connection& ModGlobals::connection() const {
    if (!gcnClinical)
        throw orvan::db::DbError(QStringLiteral("There is no database connection."));
    return *gcnClinical;
}

QString ModGlobals::employeeCode() const {
    return gobjCurrentUser ? gobjCurrentUser->EmployeeCode() : gstrEmployeeCode;
}

void ModGlobals::LoadHMOSocializedPricing() {
    // An empty table leaves gblnAllowHMOSocializedPricing unchanged rather than throwing.
    orvan::db::Recordset rs = gcnClinical->query(QStringLiteral("SELECT * FROM CLINICAL_AREA.tbHospitalInfo"));
    if (!rs.isEmpty())
        gblnAllowHMOSocializedPricing = rs.flag(0, QStringLiteral("AllowHMOSocializedPricing"));
}

bool ModGlobals::GetSocializedPricingSwitch() {
    // A missing row gives a null scalar and returns false; COALESCE turns a null KeyValue into 0,
    // which is also false.
    const QVariant v = gcnClinical->scalar(QStringLiteral(
        "SELECT COALESCE(KeyValue, 0) AS KeyValue FROM INVENTORY.tbInvSwitch WHERE IDKey = ?"), {QStringLiteral("89")});
    return !v.isNull() && v.toDouble() != 0;
}
