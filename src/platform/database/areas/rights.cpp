// Rights: the catalogue of rights items, each employee's grant, the rows the
// rights check reads, the suite's user-update log, and the site's security
// settings (scrambler key, administrator password hash).
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"
#include "rights_shared.h"

namespace orvan::db {
namespace {

// The tables behind the rights procedures below. tbOrvanDumpUserRights has a composite primary
// key, which the ON CONFLICT insert in getSavedUserRights depends on. ItemID has no automatic
// numbering, so saveProgramSettings picks each new number itself. tbOrvanSecuritySettings is
// filled by the rights_access fixture and demo.
const char* const kDdl = R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanUserSettings (
    ItemID INTEGER PRIMARY KEY,
    Description VARCHAR(100),
    Status CHAR(1) NOT NULL DEFAULT 'A'
);
CREATE INDEX IF NOT EXISTS ixOrvanUserSettingsStatus ON CLINICAL_AREA.tbOrvanUserSettings (Status);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanUserRights (
    EmployeeID VARCHAR(20) PRIMARY KEY,
    EmployeeRights VARCHAR(2000),
    SavedBy VARCHAR(20),
    DateSaved TIMESTAMP
);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanDumpUserRights (
    EmployeeID VARCHAR(20) NOT NULL,
    RightsID VARCHAR(10) NOT NULL,
    PRIMARY KEY (EmployeeID, RightsID)
);
CREATE INDEX IF NOT EXISTS ixOrvanDumpUserRightsItem ON CLINICAL_AREA.tbOrvanDumpUserRights (RightsID, EmployeeID);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanSecuritySettings (
    SettingName VARCHAR(40) PRIMARY KEY,
    SettingValue VARCHAR(400) NOT NULL,
    DateSet TIMESTAMP
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbBuildLogUserUpdate (
    LogID KEY_AUTOID,
    EmployeeCode VARCHAR(20),
    Module VARCHAR(100),
    Activity VARCHAR(1000),
    LogDate TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixBuildLogUserUpdateEmployee ON BUILD_FILE.tbBuildLogUserUpdate (EmployeeCode, LogDate);
)";

// Assigning the call to a namespace-scope const makes the registration run during static
// initialization, before main; the boolean itself is not read.
const bool schemaRegistered = Schema::add({QStringLiteral("rights"), 120, QString::fromLatin1(kDdl), {}});

// --- the rights check and its upkeep -------------------------------------

// Brings the employee's rows of the dump table in line with his grant text:
// one row per granted item, which is all the rights check reads.  Rows are
// only added when missing and removed when no longer granted, so two
// workstations checking the same employee at once never collide.
Recordset getSavedUserRights(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.spOrvan_GetSavedUserRights");
    // The width 20 matches the EmployeeID column.
    const QString employee = textArg(a, 0, proc, 20);
    // The grant read, the delete and the inserts all become visible together at tx.commit().
    Transaction tx(c);
    // For an employee with no grant row, the result is a null QVariant, and toString() gives empty
    // text.
    const QVariant grant = c.scalar(
        QStringLiteral("SELECT EmployeeRights FROM CLINICAL_AREA.tbOrvanUserRights WHERE EmployeeID = ?"), {employee});
    // Repeated pieces are dropped, and pieces longer than RightsID's 10 characters are skipped,
    // keeping first-seen order. For example, pieces "1", "2", "2", "12345678901" give items "1",
    // "2".
    QStringList items;
    for (const QString& piece : rights::grantPieces(grant.toString()))
        if (!items.contains(piece) && piece.size() <= 10)
            items << piece;
    // Builds one placeholder per item, with params starting with the employee so positions line
    // up. Items 1, 2, 3 give "... WHERE EmployeeID = ? AND RightsID NOT IN (?, ?, ?)" bound to
    // [employee, 1, 2, 3]. With no items, the condition is left off and every dump row of the
    // employee is deleted.
    QString keep;
    QVariantList params{employee};
    for (const QString& item : items) {
        keep += keep.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        params << item;
    }
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanDumpUserRights WHERE EmployeeID = ?") +
                  (keep.isEmpty() ? QString() : QStringLiteral(" AND RightsID NOT IN (") + keep + QLatin1Char(')')),
              params);
    // Rows already present are skipped by the composite key rather than raising an error.
    for (const QString& item : items)
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanDumpUserRights (EmployeeID, RightsID) VALUES (?, ?) "
                                 "ON CONFLICT (EmployeeID, RightsID) DO NOTHING"),
                  {employee, item});
    tx.commit();
    // An empty Recordset: callers of this procedure get no rows back.
    return {};
}

// Writes the grant by updating the employee's row, or inserting one when none exists. The dump
// rows are not touched here; they follow the new grant only when getSavedUserRights next runs for
// that employee.
Recordset saveUserRights(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.spOrvan_SaveUserRights");
    const QString employee = textArg(a, 0, proc, 20);
    const QString grant = textArg(a, 1, proc, 2000);
    const QString savedBy = textArg(a, 2, proc, 20);
    // The time is read once, so whichever branch runs stamps the same DateSaved.
    const QDateTime now = c.serverNow();
    Transaction tx(c);
    const int n = c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanUserRights SET EmployeeRights = ?, SavedBy = ?, "
                                           "DateSaved = ? WHERE EmployeeID = ?"),
                            {grant, savedBy, now, employee});
    if (n == 0)
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanUserRights (EmployeeID, EmployeeRights, SavedBy, DateSaved) "
                                 "VALUES (?, ?, ?, ?)"),
                  {employee, grant, savedBy, now});
    tx.commit();
    return {};
}

// The department's users whose code or last name begins with the text.
Recordset searchOrvanUsers(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.spOrvan_SearchOrvanUsers");
    const QString dept = textArg(a, 0, proc, 10);
    // The text is trimmed and upper-cased to meet UPPER() on both columns, and the same pattern is
    // bound once for each LIKE.
    const QString pattern = rights::likePrefix(textArg(a, 1, proc).trimmed().toUpper());
    const Recordset r = c.query(
        QStringLiteral("SELECT EmployeeID, Lastname, FirstName, Middlename, Position FROM PASSWORD.tbPasswordMaster "
                       "WHERE DeptID = ? AND (UPPER(EmployeeID) LIKE ? ESCAPE '!' OR UPPER(Lastname) LIKE ? ESCAPE '!') "
                       "ORDER BY Lastname, FirstName, EmployeeID"),
        {dept, pattern, pattern});
    // EmployeeName is assembled as "last, first middle"; for example, parts L, F and M give "L, F
    // M".
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < r.recordCount(); ++i)
        rows.push_back({r.text(i, QStringLiteral("EmployeeID")),
                        r.text(i, QStringLiteral("Lastname")) + QStringLiteral(", ") + r.text(i, QStringLiteral("FirstName")) +
                            QLatin1Char(' ') + r.text(i, QStringLiteral("Middlename")),
                        r.text(i, QStringLiteral("Position"))});
    return Recordset({QStringLiteral("EmployeeCode"), QStringLiteral("EmployeeName"), QStringLiteral("Position")}, rows);
}

Recordset searchProgramAccess(Connection& c, const QVariantList& a) {
    // The procedure name goes to textArg with no width, unlike the other arguments in this file.
    const QString text = textArg(a, 0, QStringLiteral("CLINICAL_AREA.spOrvan_SearchProgramAccess"));
    // The text matches the start of the description or the whole item number.
    const Recordset r = c.query(
        QStringLiteral("SELECT ItemID, Description, Status FROM CLINICAL_AREA.tbOrvanUserSettings "
                       "WHERE UPPER(Description) LIKE ? ESCAPE '!' OR CAST(ItemID AS VARCHAR(10)) = ? ORDER BY ItemID"),
        {rights::likePrefix(text.trimmed().toUpper()), text.trimmed()});
    QVector<QVector<QVariant>> rows;
    // The item number is handed back as text in the Code column.
    for (const auto& row : r.rows())
        rows.push_back({row[0].toString(), row[1], row[2]});
    return Recordset({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Status")}, rows);
}

// Mode "B" changes the item whose number is in code. Mode "A" appends a new item and ignores code.
Recordset saveProgramSettings(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.spOrvan_SaveProgramSettings");
    const QString mode = textArg(a, 0, proc, 1);
    const QString code = textArg(a, 1, proc, 10).trimmed();
    const QString description = textArg(a, 2, proc, 100);
    const QString status = textArg(a, 3, proc, 1);
    Transaction tx(c);
    bool ok = false;
    // The code must parse as a whole number above zero for mode "B". Text such as "abc", an empty
    // code, "0" or "-3" fails this check and falls through to the error below.
    const qint64 id = code.toLongLong(&ok);
    if (mode == QLatin1String("B") && ok && id > 0) {
        const int n = c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanUserSettings SET Description = ?, Status = ? "
                                               "WHERE ItemID = ?"),
                                {description, status, id});
        // A change of an item nobody has added yet keeps its number.
        if (n == 0)
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanUserSettings (ItemID, Description, Status) "
                                     "VALUES (?, ?, ?)"),
                      {id, description, status});
    } else if (mode == QLatin1String("A")) {
        // The next number is computed inside the insert. An empty table gives COALESCE(NULL, 0) +
        // 1 = 1, and items 1, 2, 9 give 10, so gaps are not refilled.
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanUserSettings (ItemID, Description, Status) "
                                 "SELECT COALESCE(MAX(ItemID), 0) + 1, ?, ? FROM CLINICAL_AREA.tbOrvanUserSettings"),
                  {description, status});
    } else {
        // Thrown before commit, so nothing written in this call is committed.
        throw DbError(QStringLiteral("%1: unknown mode or item number").arg(proc));
    }
    tx.commit();
    return {};
}

// A single insert with no transaction. The log date comes from the server clock, not from the
// caller.
Recordset logUserUpdate(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate");
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbBuildLogUserUpdate (EmployeeCode, Module, Activity, LogDate) "
                             "VALUES (?, ?, ?, ?)"),
              {textArg(a, 0, proc, 20), textArg(a, 1, proc, 100), textArg(a, 2, proc, 1000), c.serverNow()});
    return {};
}

// Each parameter list names the arguments in the order the handler reads them from a, so a[0] is
// the first name listed.
const bool procsRegistered = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_GetSavedUserRights"), {{QStringLiteral("@EmployeeID")}},
                            getSavedUserRights});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_SaveUserRights"),
                            {{QStringLiteral("@EmployeeID")}, {QStringLiteral("@EmployeeRights")}, {QStringLiteral("@UserID")}},
                            saveUserRights});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_SearchOrvanUsers"),
                            {{QStringLiteral("@DeptID")}, {QStringLiteral("@SearchText")}}, searchOrvanUsers});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_SearchProgramAccess"), {{QStringLiteral("@SearchText")}},
                            searchProgramAccess});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_SaveProgramSettings"),
                            {{QStringLiteral("@Mode")}, {QStringLiteral("@Code")}, {QStringLiteral("@Description")},
                             {QStringLiteral("@Status")}},
                            saveProgramSettings});
    ProcedureRegistry::add({QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                            {{QStringLiteral("@EmployeeCode")}, {QStringLiteral("@Module")}, {QStringLiteral("@Activity")}},
                            logUserUpdate});
    return true;
}();

// --- base rows -------------------------------------------------------------

void loadCatalogue(Connection& c) {
    // A plain insert: it expects the catalogue items to be absent, and the demo empties the table
    // before calling it.
    for (const auto& [id, description] : rights::catalogue())
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanUserSettings (ItemID, Description, Status) VALUES (?, ?, 'A')"),
                  {id, description});
}

// Inserts rather than updates, so each employee can be granted once per load. SavedBy is always
// "ADMIN" here.
void grant(Connection& c, const QString& employee, const QString& grantText, const QDateTime& at) {
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanUserRights (EmployeeID, EmployeeRights, SavedBy, DateSaved) "
                             "VALUES (?, ?, ?, ?)"),
              {employee, grantText, QStringLiteral("ADMIN"), at});
}

// The section's test user "0001" holds every item, so commands open unless a
// test narrows his grant.
const bool fixtureRegistered = Fixture::add({QStringLiteral("rights"), 120, [](Connection& c) {
    loadCatalogue(c);
    // No dump rows are written here; the rights check's rows for "0001" appear when
    // getSavedUserRights first runs for him.
    grant(c, QStringLiteral("0001"), rights::fullGrant(), QDateTime::currentDateTime());
}});

// The demo's staff of the section: the first three hold every item, the
// fourth only data entry and the result inquiry.
const bool demoRegistered = Demo::add({QStringLiteral("rights"), 120, [](Connection& c, const DemoOptions& o) {
    // Dump rows go first, so no rows from earlier grants outlive the grants they came from. The
    // three tables are then emptied before the catalogue and grants are reloaded.
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanDumpUserRights"));
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanUserRights"));
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanUserSettings"));
    loadCatalogue(c);
    for (const char* code : {"1001", "1002", "1003"})
        grant(c, QString::fromLatin1(code), rights::fullGrant(), o.now);
    // As with the others, the dump rows for "1004" are built from this text by getSavedUserRights.
    grant(c, QStringLiteral("1004"), QStringLiteral("|1|2|3|7"), o.now);
}});

} // namespace
} // namespace orvan::db
