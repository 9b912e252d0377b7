// The in-patient list through which request entry begins: the listing calls,
// the account rules of Process, the listing procedures on both backends, and
// the form driven as the user drives it.
#include "FailureLog.h"
#include "HostileText.h"
#include "GridFit.h"
#include "PatientListsFixture.h"
#include "cash/frmAddWalkIn.h"
#include "outpatient/frmOutRequest.h"
#include "patients/InPatientChargeGate.h"
#include "patients/PatientClearance.h"
#include "patients/PatientListing.h"
#include "patients/frmListCashInPatient.h"
#include "patients/frmListPatient.h"
#include "platform/database/areas/patient_lists_shared.h"
#include "platform/widgets/FlexGrid.h"
#include "requests/frmRequest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <functional>

using namespace orvan;
using orvan::patients::ChargeRefusal;
using orvan::patients::ListingCall;
using orvan::test::pressKey;
using orvan::test::typeInto;

namespace {

// The refusal texts are compared character for character with refusalMessage and with the shown
// message box. The \r\n and the spacing are part of each expected text, so a change of wording
// must be made in the code and here alike.
const QString kClosed = QStringLiteral(
    "Patient`s account has already been closed.\r\nIf you have charges to make, pls. notify the billing for further "
    "instructions.");
const QString kUnderCash = QStringLiteral(
    "Patient`s account is under cash basis.\r\nIf you have charges to make, pls. notify the billing for further "
    "instructions.");
const QString kPlacedCash = QStringLiteral(
    "Patient`s account has been placed under cash basis.\r\nPls. refer to Credit and Collection Dept. for further "
    "instructions.");
const QString kCleared = QStringLiteral(
    "Patient is already cleared in your department. \r\nPlease refer to Billing department for further instructions");
// Shown both when a search finds no row and when Process finds no patient to use, as the form
// tests below expect.
const QString kNotFound = QStringLiteral("No Existing Patient Found.");

// ---- the listing call of each search ------------------------------------------------

TEST(InPatientListingCall, EachTypeAndModeHasItsProcedureAndValues)
{
    // The type and mode texts as the form's boxes hold them. inPatientListingCall matches them
    // exactly, case included, as the next test shows.
    const QString in = QStringLiteral("In-Patient"), walk = QStringLiteral("Walk-In");
    const QString last = QStringLiteral("Last Name"), adm = QStringLiteral("Admission No."),
                  hosp = QStringLiteral("Hospital No.");
    struct Case {
        const char* name;
        QString type, mode, text;
        QString procedure;
        QVariantList args;
    };
    // An empty text lists every patient of the type whatever the mode. A comma is split only in
    // Last Name mode, and only at its first comma, with neither half trimmed. For example, "DELA
    // CRUZ, JUAN" gives "DELA CRUZ" and " JUAN", and "A,B,C" gives "A" and "B,C". Procedure names
    // differ in case between in-patients and walk-ins and are compared exactly.
    const Case cases[] = {
        {"in: empty text lists all, whatever the mode", in, adm, "", "CLINICAL_AREA.sp_orvanGet_patient", {"I"}},
        {"in: empty text, last name", in, last, "", "CLINICAL_AREA.sp_orvanGet_patient", {"I"}},
        {"in: last name", in, last, "O'BRIEN", "CLINICAL_AREA.sp_orvanget_patientbylastname", {"I", "O'BRIEN"}},
        {"in: last name, first name split at the comma, untrimmed", in, last, "DELA CRUZ, JUAN",
         "CLINICAL_AREA.sp_orvanget_patientbyfirstname", {"I", "DELA CRUZ", " JUAN"}},
        {"in: only the first comma splits", in, last, "A,B,C", "CLINICAL_AREA.sp_orvanget_patientbyfirstname",
         {"I", "A", "B,C"}},
        {"in: comma at the end", in, last, "CRUZ,", "CLINICAL_AREA.sp_orvanget_patientbyfirstname", {"I", "CRUZ", ""}},
        {"in: comma at the start", in, last, ",JUAN", "CLINICAL_AREA.sp_orvanget_patientbyfirstname", {"I", "", "JUAN"}},
        {"in: admission number as typed", in, adm, " 240001 ", "CLINICAL_AREA.sp_orvanget_patientbyidnum",
         {"I", " 240001 "}},
        {"in: a comma in a number is not split", in, adm, "24,0001", "CLINICAL_AREA.sp_orvanget_patientbyidnum",
         {"I", "24,0001"}},
        {"in: hospital number", in, hosp, "00100001", "CLINICAL_AREA.sp_orvanget_patientbyhospnum", {"I", "00100001"}},
        {"walk-in: empty text", walk, hosp, "", "CLINICAL_AREA.sp_OrvanGet_Patient", {"W"}},
        {"walk-in: last name", walk, last, "SISON", "CLINICAL_AREA.sp_OrvanGet_Patientbylastname", {"W", "SISON"}},
        {"walk-in: first name has its own procedure", walk, last, "SISON,ANA",
         "CLINICAL_AREA.get_Orvanpatientbyfirstname", {"W", "SISON", "ANA"}},
        {"walk-in: admission number", walk, adm, "W12", "CLINICAL_AREA.sp_OrvanGet_patientbyidnum", {"W", "W12"}},
        {"walk-in: hospital number", walk, hosp, "W12", "CLINICAL_AREA.sp_OrvanGet_Patientbyhospnum", {"W", "W12"}},
    };
    // Each case is traced so that a failing expectation names its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ListingCall> call = patients::inPatientListingCall(c.type, c.mode, c.text);
        // Stops this case before the empty optional could be dereferenced.
        ASSERT_TRUE(call.has_value());
        EXPECT_EQ(call->procedure, c.procedure);
        EXPECT_EQ(call->args, c.args);
    }
}

// An unknown type or mode gives an empty optional, so nothing runs. "in-patient" in lower case is
// refused, because the type must match exactly.
TEST(InPatientListingCall, UnknownTypeOrModeRunsNothing)
{
    EXPECT_FALSE(patients::inPatientListingCall("Out-Patient", "Last Name", "CRUZ"));
    EXPECT_FALSE(patients::inPatientListingCall("", "Last Name", ""));
    EXPECT_FALSE(patients::inPatientListingCall("In-Patient", "Room", "301"));
    EXPECT_FALSE(patients::inPatientListingCall("in-patient", "Last Name", "CRUZ"));
}

// ---- the account rules of Process ----------------------------------------------------

TEST(InPatientChargeGate, RefusalsInTheirOrder)
{
    // A listed row's billed date, basis and status; whether the list holds any row; and the two
    // global switches, allow-charge-cash-basis and unrestricted validation.
    struct Case {
        const char* name;
        QString billed, basis, status;
        bool listHoldsRows, allowChargeCashBasis, unrestricted;
        ChargeRefusal expected;
    };
    const QString cash = QStringLiteral("Cash Basis"), charge = QStringLiteral("Charge Basis");
    const QString notOkey = QStringLiteral("Not Okey"), okey = QStringLiteral("Okey");
    // The order these cases fix is as follows. Any non-empty billed date refuses as AccountClosed
    // first, whatever the switches. With the allow switch on, a trimmed status of "Not Okey"
    // refuses as UnderCashBasis. With it off, an empty list passes. A Not Okey row is refused as
    // PlacedUnderCashBasis when restricted; when unrestricted, it is refused only if the trimmed
    // basis is "Charge Basis". A blank " " billed date is not trimmed, so it counts as a date.
    const Case cases[] = {
        {"closed beats cash basis", "01/02/2025", charge, notOkey, true, true, false, ChargeRefusal::AccountClosed},
        {"closed, any switch", "01/02/2025", cash, okey, true, false, true, ChargeRefusal::AccountClosed},
        {"switch on: Not Okey refused whatever the basis", "", cash, notOkey, true, true, true,
         ChargeRefusal::UnderCashBasis},
        {"switch on: blanks around the status", "", charge, "  Not Okey ", true, true, false,
         ChargeRefusal::UnderCashBasis},
        {"switch on: Okey passes", "", charge, okey, true, true, false, ChargeRefusal::None},
        {"switch off, restricted: every Not Okey refused", "", cash, notOkey, true, false, false,
         ChargeRefusal::PlacedUnderCashBasis},
        {"switch off, unrestricted: cash basis passes", "", cash, notOkey, true, false, true, ChargeRefusal::None},
        {"switch off, unrestricted: charge basis refused", "", " Charge Basis ", notOkey, true, false, true,
         ChargeRefusal::PlacedUnderCashBasis},
        {"switch off, unrestricted: any other basis passes", "", "", notOkey, true, false, true, ChargeRefusal::None},
        {"switch off: an empty list has no row to test", "", "", notOkey, false, false, false, ChargeRefusal::None},
        {"switch off: Okey passes", "", charge, okey, true, false, false, ChargeRefusal::None},
        {"a blank billed date is a date", " ", charge, okey, true, false, false, ChargeRefusal::AccountClosed},
    };
    // The row's three texts and the two switches are passed as brace-built values in the order the
    // Case holds them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(patients::checkListedAccount({c.billed, c.basis, c.status}, c.listHoldsRows,
                                               {c.allowChargeCashBasis, c.unrestricted}),
                  c.expected);
    }
}

// Of the three refusals, only AccountClosed writes a note. ProcessRefusals shows that note as the
// "Click Process; " entry in the trail.
TEST(InPatientChargeGate, MessagesAndNotes)
{
    EXPECT_EQ(patients::refusalMessage(ChargeRefusal::AccountClosed), kClosed);
    EXPECT_EQ(patients::refusalMessage(ChargeRefusal::UnderCashBasis), kUnderCash);
    EXPECT_EQ(patients::refusalMessage(ChargeRefusal::PlacedUnderCashBasis), kPlacedCash);
    EXPECT_EQ(patients::alreadyClearedMessage(), kCleared);
    EXPECT_TRUE(patients::refusalWritesNote(ChargeRefusal::AccountClosed));
    EXPECT_FALSE(patients::refusalWritesNote(ChargeRefusal::UnderCashBasis));
    EXPECT_FALSE(patients::refusalWritesNote(ChargeRefusal::PlacedUnderCashBasis));
}

// ---- the listing procedures ---------------------------------------------------------

class PatientListingProcedures : public test::PatientListsTest {
protected:
    // Collects column 1, the admission number, of each row in order, so comparing these lists also
    // checks the order the procedure returns.
    QStringList ids(const db::Recordset& rs) {
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.at(i, 1).toString();
        return out;
    }
};

// The list depends on these positions: hospital number, admission number, "LAST, FIRST MIDDLE",
// billing date, basis, status and room. With the admission's third member true, column 3 is not
// null; BasisAndStatusFollowTheAccountFlags shows it null when false.
TEST_P(PatientListingProcedures, ColumnsInTheirPositions)
{
    addPerson("H1", "O'BRIEN", "SEAN", "PATRICK");
    addAdmission({"240001", "H1", true, false, 1, 1, "ICU-1"});
    const db::Recordset rs = db().callProcedure("CLINICAL_AREA.sp_orvanget_patientbyidnum", {"I", "240001"});
    ASSERT_EQ(rs.recordCount(), 1);
    ASSERT_GE(rs.fieldCount(), 7);
    EXPECT_EQ(rs.at(0, 0).toString(), "H1");
    EXPECT_EQ(rs.at(0, 1).toString(), "240001");
    EXPECT_EQ(rs.at(0, 2).toString(), "O'BRIEN, SEAN PATRICK");
    EXPECT_FALSE(rs.at(0, 3).isNull());
    EXPECT_EQ(rs.at(0, 4).toString(), "Charge Basis");
    EXPECT_EQ(rs.at(0, 5).toString(), "Not Okey");
    EXPECT_EQ(rs.at(0, 6).toString(), "ICU-1");
}

// The list reads rows, not cell texts: typed values, and dates shown as the
// list shows them (the time left out at midnight).
TEST_P(PatientListingProcedures, ListedRowsAreTypedAndShowGeneralDates)
{
    // Three single-row lookups are gathered into one vector. 240001 gets a 10 a.m. billing date,
    // 240002 gets midnight, and 240003 keeps none.
    addPerson("H1", "O'BRIEN", "SEAN", "PATRICK");
    addAdmission({"240001", "H1", true, false, 1, 1, "ICU-1"});
    addPerson("H2", "REYES", "ANA", "");
    addAdmission({"240002", "H2", true});
    addPerson("H3", "CRUZ", "LEO", "");
    addAdmission({"240003", "H3"});
    const QDateTime tenAm(QDate(2026, 12, 14), QTime(10, 0));
    const QDateTime midnight(QDate(2026, 12, 14), QTime(0, 0));
    db().execute("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IdNum = ?", {tenAm, "240001"});
    db().execute("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IdNum = ?", {midnight, "240002"});
    std::vector<patients::ListedPatient> rows;
    for (const char* id : {"240001", "240002", "240003"})
        for (auto& r : patients::listedPatients(db().callProcedure("CLINICAL_AREA.sp_orvanget_patientbyidnum", {"I", id})))
            rows.push_back(r);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].idNum, "240001");
    EXPECT_EQ(rows[0].billedDate, tenAm);
    // onCashBasis holds for 240001, whose row reads "Charge Basis" and "Not Okey". So it does not
    // follow the basis column alone.
    EXPECT_TRUE(rows[0].onCashBasis());
    EXPECT_FALSE(rows[2].billedDate.isValid()) << "an open account";
    // Column 3 of the model drops the time only at midnight: "12/14/2026 10:00:00 AM" against
    // "12/14/2026". An invalid date shows as empty text. The width of 3600 matches the form's name
    // column.
    grid::RowModel<patients::ListedPatient> model(patients::listedPatientColumns({}));
    model.setRows(rows);
    EXPECT_EQ(model.text(0, 3), "12/14/2026 10:00:00 AM");
    EXPECT_EQ(model.text(1, 3), "12/14/2026");
    EXPECT_EQ(model.text(2, 3), "");
    EXPECT_EQ(model.text(0, 6), "ICU-1");
    EXPECT_EQ(model.column(2).width, 3600);
}

TEST_P(PatientListingProcedures, BasisAndStatusFollowTheAccountFlags)
{
    // The expected texts trace the two admission flags. okeyvek 1 gives Charge Basis, while 0 or
    // null gives Cash Basis. ask 1 gives Not Okey, and 0 gives Okey.
    struct Case { const char* id; QVariant okeyvek; int ask; const char* basis; const char* status; };
    const Case cases[] = {{"1", 1, 0, "Charge Basis", "Okey"},
                          {"2", 0, 0, "Cash Basis", "Okey"},
                          {"3", QVariant(), 0, "Cash Basis", "Okey"},
                          {"4", 1, 1, "Charge Basis", "Not Okey"},
                          {"5", 0, 1, "Cash Basis", "Not Okey"}};
    for (const Case& c : cases) {
        addPerson(QStringLiteral("H%1").arg(c.id), "REYES", "ANA");
        // The third member false leaves the billing date null, which column 3 checks below.
        addAdmission({c.id, QStringLiteral("H%1").arg(c.id), false, false, c.okeyvek, c.ask});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const db::Recordset rs = db().callProcedure("CLINICAL_AREA.sp_orvanget_patientbyidnum", {"I", c.id});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.at(0, 4).toString(), c.basis);
        EXPECT_EQ(rs.at(0, 5).toString(), c.status);
        EXPECT_TRUE(rs.at(0, 3).isNull());
    }
}

TEST_P(PatientListingProcedures, EachSearchFindsItsPatients)
{
    // H3's "DELACRUZ" has no blank and must not match "DELA CRUZ". H4 "100%" and H5 "100X" check
    // that a percent sign is not a wildcard. H1 also has an earlier discharged stay, 0999. W7 is a
    // walk-in, and 500001B is an out-patient visit of H2.
    addPerson("H1", "DELA CRUZ", "JUAN", "SANTOS");
    addPerson("H2", "DELA CRUZ", "MARIA");
    addPerson("H3", "DELACRUZ", "JUANITO");
    addPerson("H4", "100%", "PURE");
    addPerson("H5", "100X", "MIXED");
    addAdmission({"1001", "H1"});
    addAdmission({"1002", "H2"});
    addAdmission({"1003", "H3"});
    addAdmission({"1004", "H4"});
    addAdmission({"1005", "H5"});
    addAdmission({"0999", "H1", true, true, 1, 0, "301", "D001", 40});   // an earlier stay, discharged
    addWalkIn("W7", "DELA CRUZ", "PEDRO");
    addVisit("500001B", "H2", "H2");

    struct Case {
        const char* name;
        const char* procedure;
        QVariantList args;
        QStringList ids;
    };
    // "all in the wards" leaves out the discharged 0999. Its expected order is the name order: '%'
    // sorts before 'X', and "DELA CRUZ" sorts before "DELACRUZ" because a blank sorts before 'C'.
    // " DELA CRUZ " is trimmed and matched as a prefix. A leading blank in " 0999" still finds the
    // discharged stay. Walk-in rows carry "CASH" in column 1.
    const Case cases[] = {
        {"all in the wards", "CLINICAL_AREA.sp_orvanGet_patient", {"I"}, {"1004", "1005", "1001", "1002", "1003"}},
        {"last name is a prefix, blanks dropped", "CLINICAL_AREA.sp_orvanget_patientbylastname", {"I", " DELA CRUZ "},
         {"1001", "1002"}},
        {"last name and first name", "CLINICAL_AREA.sp_orvanget_patientbyfirstname", {"I", "DELA CRUZ", " JUAN"},
         {"1001"}},
        {"a percent sign is itself", "CLINICAL_AREA.sp_orvanget_patientbylastname", {"I", "100%"}, {"1004"}},
        {"admission number in any state", "CLINICAL_AREA.sp_orvanget_patientbyidnum", {"I", " 0999"}, {"0999"}},
        {"hospital number, newest first", "CLINICAL_AREA.sp_orvanget_patientbyhospnum", {"I", "H1"},
         {"1001", "0999"}},
        {"walk-ins by last name", "CLINICAL_AREA.sp_OrvanGet_Patientbylastname", {"W", "DELA"}, {"CASH"}},
        {"walk-ins by first name", "CLINICAL_AREA.get_Orvanpatientbyfirstname", {"W", "DELA CRUZ", "PED"}, {"CASH"}},
        {"walk-in first name not matching", "CLINICAL_AREA.get_Orvanpatientbyfirstname", {"W", "DELA CRUZ", "JUAN"},
         {}},
        {"out-patient visits", "CLINICAL_AREA.sp_orvanget_patientbylastname", {"O", "DELA"}, {"500001B"}},
        {"an unknown type lists nothing", "CLINICAL_AREA.sp_orvanget_patient", {"X"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(db().callProcedure(c.procedure, c.args)), c.ids);
    }
    // A walk-in looked up by hospital number returns that number in column 0.
    const db::Recordset walk = db().callProcedure("CLINICAL_AREA.sp_OrvanGet_Patientbyhospnum", {"W", "W7"});
    ASSERT_EQ(walk.recordCount(), 1);
    EXPECT_EQ(walk.at(0, 0).toString(), "W7");
}

// Every text a user may type is a value: stored as a last name, it finds
// itself, and nothing it finds starts otherwise.
TEST_P(PatientListingProcedures, HostileTextsFindThemselves)
{
    // Each text, trimmed and cut to 60 characters, becomes the last name of its own patient X1, X2
    // and so on. The admission numbers are "9" followed by n padded to four digits; for n = 3,
    // that gives "90003". hospOf maps each hospital number back to the name stored for it.
    const QStringList texts = test::hostileTexts();
    ASSERT_FALSE(texts.isEmpty());
    int n = 0;
    QHash<QString, QString> hospOf;
    for (const QString& t : texts) {
        const QString last = t.trimmed().left(60);
        const QString hosp = QStringLiteral("X%1").arg(++n);
        addPerson(hosp, last, "TEST");
        addAdmission({QStringLiteral("9%1").arg(n, 4, 10, QLatin1Char('0')), hosp});
        hospOf.insert(hosp, last);
    }
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        const QString last = t.trimmed().left(60);
        // Two texts can share a prefix after trimming, so several hits are allowed. Each hit must
        // start with the searched name, so no character widens the match, and one hit must be the
        // patient itself.
        const db::Recordset rs = db().callProcedure("CLINICAL_AREA.sp_orvanget_patientbylastname", {"I", last});
        bool self = false;
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QString found = hospOf.value(rs.at(i, 0).toString());
            EXPECT_TRUE(found.startsWith(last)) << found.toStdString();
            self = self || found == last;
        }
        EXPECT_TRUE(self);
    }
}

TEST_P(PatientListingProcedures, CashPatientOfTheWalkInPath)
{
    addWalkIn("W12", "SISON", "ANA", "CRUZ");
    // The blanks around " W12 " do not stop the match. A hospital number with no walk-in gives an
    // empty recordset rather than a failure.
    const db::Recordset rs = db().callProcedure("CLINICAL_AREA.sp_searchcashpatient", {" W12 "});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, "HospNum"), "W12");
    EXPECT_EQ(rs.text(0, "LastName"), "SISON");
    EXPECT_TRUE(db().callProcedure("CLINICAL_AREA.sp_searchcashpatient", {"W13"}).isEmpty());
}

TEST_P(PatientListingProcedures, ClearanceReadsTheSectionsClearDate)
{
    // A notice with a clear date marks the patient cleared; a null clear date does not. No notice
    // at all is not cleared either. The blanks around " 1001 " still find the notice.
    addNotice("1001", QDateTime::currentDateTime());
    addNotice("1002", db::nullDateTime());
    EXPECT_TRUE(patients::IsPatientCleared(db(), " 1001 "));
    EXPECT_FALSE(patients::IsPatientCleared(db(), "1002"));
    EXPECT_FALSE(patients::IsPatientCleared(db(), "1003"));
}

// A last-name search walks the name index, whatever the size of the master.
TEST_P(PatientListingProcedures, NameSearchesUseTheNameIndex)
{
    // EXPLAIN QUERY PLAN is SQLite syntax, so the plan is only read there.
    if (isPostgres())
        GTEST_SKIP() << "the plan is checked on SQLite";
    // Binds "CRUZ%" as the last-name pattern. The first-name query, the only one with two
    // placeholders, also gets "JUAN%". Counting the '?' marks decides which.
    for (const QString& sql : {db::patient_lists::admissionsByLastNameSql(), db::patient_lists::admissionsByFirstNameSql(),
                               db::patient_lists::walkInsByLastNameSql()}) {
        SCOPED_TRACE(sql.toStdString());
        QVariantList params{QStringLiteral("CRUZ%")};
        if (sql.count(QLatin1Char('?')) == 2)
            params << QStringLiteral("JUAN%");
        const db::Recordset plan = db().query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
        QStringList steps;
        for (int i = 0; i < plan.recordCount(); ++i)
            steps << plan.text(i, "detail");
        const QString all = steps.join(QLatin1String(" | "));
        // The plan must name one of the two name indexes and must not scan the tables aliased m, p
        // or x. The word boundary keeps a longer name that starts with those letters from
        // matching.
        EXPECT_TRUE(all.contains(QLatin1String("ixMasterLastName")) || all.contains(QLatin1String("ixCashPatientLastName")))
            << all.toStdString();
        EXPECT_FALSE(all.contains(QRegularExpression(QStringLiteral("SCAN (m|p|x)\\b")))) << all.toStdString();
    }
    // The admission-number lookup must have no step that is a full scan.
    const db::Recordset plan = db().query(QStringLiteral("EXPLAIN QUERY PLAN ") + db::patient_lists::admissionByIdNumSql(),
                                          {QStringLiteral("240001")});
    for (int i = 0; i < plan.recordCount(); ++i)
        EXPECT_FALSE(plan.text(i, "detail").startsWith(QLatin1String("SCAN"))) << plan.text(i, "detail").toStdString();
}

// Instantiates every TEST_P above once per backend. isPostgres tells the two runs apart.
ORVAN_BOTH_BACKENDS(PatientListingProcedures);

// ---- the form ------------------------------------------------------------------------

class ListPatientForm : public test::PatientListsTest {
protected:
    // Seeding is skipped when the base setup was skipped or failed, so nothing is written to an
    // unusable database. 240002's flags of 1 and 1 make its row read "Charge Basis" and "Not
    // Okey".
    void SetUp() override {
        PatientListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addPerson("H1", "O'BRIEN", "SEAN");
        addPerson("H2", "REYES", "ANA");
        addPerson("H3", "REYES", "BEN");
        addAdmission({"240001", "H1"});
        addAdmission({"240002", "H2", false, false, 1, 1});   // placed under cash basis
        addAdmission({"240003", "H3"});
    }

    // As the main window prepares the list.
    void prepareForInPatients(frmListPatient& list) {
        // Entry 0 is In-Patient and entry 1 is Walk-In, as the walk-in tests select it. The type
        // is locked, the add button is hidden, and both cash labels are emptied.
        list.cboPatientType->setCurrentIndex(0);
        list.cboPatientType->setEnabled(false);
        list.cmdAddCashPatient->hide();
        list.lblCashPatient[0]->clear();
        list.lblCashPatient[1]->clear();
    }

    // Types a search and presses Enter in the search box.
    void search(frmListPatient& list, const QString& text) {
        // Cleared first so that the box holds only the new search before Enter runs it.
        list.txtTextSearch->clear();
        typeInto(list.txtTextSearch, text);
        pressKey(list.txtTextSearch, Qt::Key_Return);
    }

    // Starts at row 1 because row 0 holds the headers. It returns -1 when the admission is not
    // listed, which the callers' ASSERT_GT checks catch.
    int rowOf(frmListPatient& list, const QString& idNum) {
        for (int r = 1; r < list.mfgrdPatient->Rows(); ++r)
            if (list.mfgrdPatient->TextMatrix(r, 1) == idNum)
                return r;
        return -1;
    }
};

// Before it is shown, the type box has no entry and the add button is visible. The onModal handler
// checks the loaded form: five columns until a search widens the grid. The trail must hold exactly
// the open, close and exit notes.
TEST_P(ListPatientForm, LoadsAndClosesWithItsNotes)
{
    frmListPatient list;
    EXPECT_EQ(list.cboPatientType->currentIndex(), -1);
    EXPECT_TRUE(list.cmdAddCashPatient->isVisibleTo(&list));
    ui.onModal("frmListPatient", [&](QDialog*) {
        EXPECT_EQ(list.windowTitle(), "List of Patients");
        EXPECT_EQ(list.cboSearchBy->currentText(), "Last Name");
        EXPECT_EQ(list.cboSearchBy->count(), 3);
        EXPECT_EQ(list.mfgrdPatient->Cols(), 5);
        EXPECT_EQ(list.mfgrdPatient->TextMatrix(0, 0).trimmed(), "Hosp. No.");
        EXPECT_EQ(list.mfgrdPatient->TextMatrix(0, 4).trimmed(), "Discharge Date");
        EXPECT_EQ(list.pos(), QPoint(0, 0));
        EXPECT_TRUE(list.cmdCashLink->isVisibleTo(&list));
        EXPECT_FALSE(list.cmdInPatientCash->isVisibleTo(&list));
        EXPECT_TRUE(list.cmdCashLink->isEnabled());
        list.cmdClose->click();
    });
    prepareForInPatients(list);
    list.showModal();
    EXPECT_EQ(trail(), "Open List of Patient Form; Click Close; Exit List of Patient Form; ");
}

TEST_P(ListPatientForm, CancelModeDisablesTheCashButtons)
{
    // Set before the form is built so that the cancel mode is already in force when it shows. Both
    // cash buttons come up disabled.
    modGlobals.gblnCancelMode = true;
    frmListPatient list;
    list.show();
    EXPECT_FALSE(list.cmdCashLink->isEnabled());
    EXPECT_FALSE(list.cmdInPatientCash->isEnabled());
    list.close();
}

TEST_P(ListPatientForm, NameWithApostropheFoundAndNotOkeyRowPainted)
{
    frmListPatient list;
    prepareForInPatients(list);
    list.show();
    // The widths are allowed 15 units either way. Enter leaves cell (1,0) as the current cell,
    // painted with searchedCellColor.
    search(list, "o'brien");   // typed in lower case, searched in capitals
    EXPECT_EQ(list.txtTextSearch->text(), "O'BRIEN");
    ASSERT_EQ(list.mfgrdPatient->Rows(), 2);
    EXPECT_EQ(list.mfgrdPatient->TextMatrix(1, 1), "240001");
    EXPECT_EQ(list.mfgrdPatient->TextMatrix(1, 2), "O'BRIEN, SEAN");
    const int widths[] = {1200, 1400, 3600, 2400, 1500, 1500, 2400};
    for (int c = 0; c < 7; ++c)
        EXPECT_NEAR(list.mfgrdPatient->ColWidth(c), widths[c], 15) << c;
    // Enter leaves its mark on the current cell.
    EXPECT_EQ(list.mfgrdPatient->cellBackColor(1, 0), frmListPatient::searchedCellColor());

    search(list, "REYES");
    ASSERT_EQ(list.mfgrdPatient->Rows(), 3);
    orvan::test::expectGridFits(*list.mfgrdPatient);
    // Every cell of the Not Okey row carries cashBasisColor, except cell (1,0) when that row is
    // first, since Enter's mark covers it. The Okey row carries it in no cell.
    const int notOkey = rowOf(list, "240002"), okey = rowOf(list, "240003");
    ASSERT_GT(notOkey, 0);
    ASSERT_GT(okey, 0);
    for (int c = 0; c < list.mfgrdPatient->Cols(); ++c) {
        // The current cell carries the mark Enter leaves.
        if (notOkey != 1 || c != 0) {
            EXPECT_EQ(list.mfgrdPatient->cellBackColor(notOkey, c), frmListPatient::cashBasisColor()) << c;
        }
        EXPECT_NE(list.mfgrdPatient->cellBackColor(okey, c), frmListPatient::cashBasisColor()) << c;
    }
    // A later listing repaints every row by its own account.
    search(list, "O'BRIEN");
    // Column 0 is skipped because the current cell there holds Enter's mark, not the account
    // color.
    for (int c = 1; c < list.mfgrdPatient->Cols(); ++c)
        EXPECT_NE(list.mfgrdPatient->cellBackColor(1, c), frmListPatient::cashBasisColor()) << c;
    EXPECT_TRUE(ui.messages().isEmpty());
    list.close();
}

TEST_P(ListPatientForm, ASearchThatFindsNothingKeepsTheRows)
{
    frmListPatient list;
    prepareForInPatients(list);
    list.show();
    search(list, "REYES");
    ASSERT_EQ(list.mfgrdPatient->Rows(), 3);
    // A search with no result shows kNotFound once, empties the search box and leaves the earlier
    // three rows in place. Then mode entry 2 with empty text lists all three admissions, so four
    // rows counting the header.
    search(list, "NOBODY");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, kNotFound);
    EXPECT_EQ(ui.messages()[0].caption, "Message");
    EXPECT_TRUE(list.txtTextSearch->text().isEmpty());
    EXPECT_EQ(list.mfgrdPatient->Rows(), 3);
    EXPECT_EQ(list.mfgrdPatient->TextMatrix(1, 2), "REYES, ANA");
    // An empty search lists every admitted patient, whatever the mode.
    list.cboSearchBy->setCurrentIndex(2);
    search(list, "");
    EXPECT_EQ(list.mfgrdPatient->Rows(), 4);
    list.close();
}

// The members handed to the request form, and the list kept for the next
// patient.
TEST_P(ListPatientForm, ProcessOpensTheRequestForm)
{
    frmListPatient list;
    prepareForInPatients(list);
    // A receipt number and price are set, yet the request form receives "" and 0 for the
    // in-patient. These values are handed on only on the walk-in and cash paths below.
    list.CashOrNum = "OR-1";
    list.CashPrice = orvan::Money::fromInt(99);
    list.show();
    search(list, "O'BRIEN");
    QStringList seen;
    ui.onModal("frmRequest", [&](QDialog* d) {
        auto* r = static_cast<frmRequest*>(d);
        seen << r->PatIdNum << (r->CashBasis ? "cash" : "charge") << r->PatientType
             << (r->NurseCommnunication ? "nurse" : "list") << r->CashOrNum << QString::number(r->CashPrice.toDouble());
        EXPECT_TRUE(frmListPatient::current() == &list);
    });
    const QString before = trail();
    // Enter on the grid runs Process. During the modal request form, current() still points at
    // this list.
    pressKey(list.mfgrdPatient, Qt::Key_Return);
    EXPECT_EQ(seen, (QStringList{"240001", "charge", "I", "list", "", "0"}));
    EXPECT_EQ(ui.modalForms(), QStringList{"frmRequest"});
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(trail().mid(before.size()).endsWith("Click Process; "));
    // Still open with its rows; the request form's close locked the type.
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.mfgrdPatient->TextMatrix(1, 1), "240001");
    EXPECT_FALSE(list.cboPatientType->isEnabled());
    EXPECT_FALSE(list.cmdAddCashPatient->isVisibleTo(&list));
    list.close();
}

// Each refusal of Process: its text, and whether it leaves a note.
TEST_P(ListPatientForm, ProcessRefusals)
{
    addPerson("H10", "CLOSED", "ONE");
    // Each seed gives one refusal path. Its comment gives the account state that the flags
    // produce, following the table in BasisAndStatusFollowTheAccountFlags.
    addAdmission({"250001", "H10", true, false, 1, 1});   // billed and Not Okey
    addPerson("H11", "CASHY", "CASH");
    addAdmission({"250002", "H11", false, false, 0, 1});  // cash basis, Not Okey
    addPerson("H12", "CHARGY", "CHARGE");
    addAdmission({"250003", "H12", false, false, 1, 1});  // charge basis, Not Okey
    addPerson("H13", "CLEARED", "DONE");
    addAdmission({"250004", "H13"});
    addNotice("250004", QDateTime::currentDateTime());
    addPerson("H14", "NOTICED", "OPEN");
    addAdmission({"250005", "H14"});
    addNotice("250005", db::nullDateTime());

    struct Case {
        const char* name;
        const char* idNum;
        bool allowCharge, unrestricted;
        QString message;     // empty: the request form opens
        bool note;
    };
    const Case cases[] = {
        {"closed account, even when Not Okey", "250001", true, false, kClosed, true},
        {"switch on: under cash basis", "250002", true, true, kUnderCash, false},
        {"switch off, restricted: placed under cash basis", "250002", false, false, kPlacedCash, false},
        {"switch off, unrestricted: a cash-basis row goes through", "250002", false, true, {}, true},
        {"switch off, unrestricted: a charge-basis row is refused", "250003", false, true, kPlacedCash, false},
        {"already cleared", "250004", false, false, kCleared, false},
        {"a notice not yet cleared does not block", "250005", false, false, {}, true},
    };
    // A fresh form for each case. The switches are set before it is built, and the messages are
    // cleared so that each case sees only its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        modGlobals.gblnIsAllowChargeCashBasis = c.allowCharge;
        modGlobals.gblnAllowUnrestrictedValidation = c.unrestricted;
        frmListPatient list;
        prepareForInPatients(list);
        list.cboSearchBy->setCurrentText("Admission No.");
        list.show();
        search(list, c.idNum);
        ASSERT_EQ(list.mfgrdPatient->TextMatrix(1, 1), c.idNum);
        const QString before = trail();
        list.cmdProcess->click();
        const QString notes = trail().mid(before.size());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.messages().isEmpty());
            EXPECT_EQ(ui.modalForms(), QStringList{"frmRequest"});
        } else {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, c.message);
            EXPECT_EQ(ui.messages()[0].caption, "Message");
            // Only the already-cleared text uses the exclamation icon; account refusals show none.
            EXPECT_EQ(ui.messages()[0].icon, c.message == kCleared ? ui::Icon::Exclamation : ui::Icon::None);
            EXPECT_TRUE(ui.modalForms().isEmpty());
        }
        // The trail gains "Click Process; " when the request form opens and for a closed account,
        // the one refusal that writes a note.
        EXPECT_EQ(notes.endsWith("Click Process; "), c.note) << notes.toStdString();
        list.close();
    }
}

// Process on a list that was never filled asks for an empty admission.
TEST_P(ListPatientForm, ProcessOnAnEmptyList)
{
    frmListPatient list;
    prepareForInPatients(list);
    list.show();
    const QString before = trail();
    // A double-click on row 1 of a grid never filled runs Process. It finds no admission, shows
    // kNotFound and writes only the Process note.
    list.mfgrdPatient->cellDoubleClicked(1, 0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, kNotFound);
    EXPECT_EQ(trail().mid(before.size()), "Click Process; ");
    EXPECT_TRUE(ui.modalForms().isEmpty());
    list.close();
}

TEST_P(ListPatientForm, WalkInOpensTheOutPatientRequestAndCloses)
{
    addWalkIn("W12", "SISON", "ANA");
    frmListPatient list;
    list.CashOrNum = "OR-77";
    // 125050 cents is 1250.50. QString::number of its double prints "1250.5", which is the value
    // expected below.
    list.CashPrice = orvan::Money::fromCents(125050);
    list.show();
    list.cboPatientType->setCurrentIndex(1);
    search(list, "SISON");
    ASSERT_EQ(list.mfgrdPatient->TextMatrix(1, 0), "W12");
    QStringList seen;
    ui.onModal("frmOutRequest", [&](QDialog* d) {
        auto* r = static_cast<frmOutRequest*>(d);
        seen << r->IdNumber << (r->CashBasis ? "cash" : "charge") << r->CashOrNum << QString::number(r->CashPrice.toDouble())
             << (r->NurseCommnunication ? "nurse" : "list");
    });
    const QString before = trail();
    list.cmdProcess->click();
    // The walk-in is handed to the out-patient request form as a cash patient, along with this
    // list's receipt number and price. The list then hides, and the exit note comes before the
    // Process note.
    EXPECT_EQ(seen, (QStringList{"W12", "cash", "OR-77", "1250.5", "list"}));
    EXPECT_FALSE(list.isVisible());
    EXPECT_TRUE(trail().mid(before.size()).endsWith("Exit List of Patient Form; Click Process; "));

    // A walk-in gone from the master is not found.
    ui.clear();
    frmListPatient again;
    again.show();
    again.cboPatientType->setCurrentIndex(1);
    search(again, "SISON");
    // The master row is deleted after the listing but before Process, so Process's own read finds
    // nothing. It says kNotFound and keeps the form open.
    db().execute("DELETE FROM PATIENT_DATA.tbCashPatient");
    again.cmdProcess->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, kNotFound);
    EXPECT_TRUE(again.isVisible());
    again.close();
}

TEST_P(ListPatientForm, AddCashPatientHandsOnTheReceipt)
{
    frmListPatient list;
    list.CashOrNum = "OR-5";
    list.CashPrice = orvan::Money::fromInt(300);
    list.show();
    QStringList seen;
    ui.onModal("frmAddWalkIn", [&](QDialog* d) {
        auto* w = static_cast<frmAddWalkIn*>(d);
        // fromInt(300) is expected to print as "300.00" through toPlain.
        seen << w->PatOrNum << w->PatAmount.toPlain();
    });
    list.cmdAddCashPatient->click();
    EXPECT_EQ(seen, (QStringList{"OR-5", "300.00"}));
    list.close();
}

TEST_P(ListPatientForm, HiddenCashButtons)
{
    frmListPatient list;
    list.show();
    // Nothing to link, and no admitted patient pays cash yet.
    db().execute("UPDATE PATIENT_DATA.tbPatient2 SET okeyvek = 1, Askcashbasis = 0");
    list.cmdCashLink_Click();
    list.cmdInPatientCash_Click();
    EXPECT_EQ(ui.texts(), (QStringList{"No data found.", "No data found."}));
    EXPECT_TRUE(list.isVisible());

    // With a cash in-patient, the cash list takes over and this list closes.
    ui.clear();
    // 240002 becomes the one cash in-patient. The cash list opens modeless with this list's
    // receipt and amount, and this list hides.
    db().execute("UPDATE PATIENT_DATA.tbPatient2 SET Askcashbasis = 1 WHERE IdNum = '240002'");
    list.CashOrNum = "OR-9";
    list.CashPrice = orvan::Money::fromInt(45);
    list.cmdInPatientCash_Click();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(ui.modelessForms(), QStringList{"frmListCashInPatient"});
    EXPECT_FALSE(list.isVisible());
    const auto tops = QApplication::topLevelWidgets();
    frmListCashInPatient* shown = nullptr;
    for (QWidget* w : tops)
        if (auto* f = qobject_cast<frmListCashInPatient*>(w); f && f->isVisible())
            shown = f;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->PatOrNum, "OR-9");
    EXPECT_EQ(shown->PatAmount, orvan::Money::fromInt(45));
    EXPECT_EQ(shown->mfgrdPatient->TextMatrix(1, 1), "240002");
    shown->close();
    // Runs the pending deferred deletions after the close, before the next test starts.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every read of the list that fails (the search, Process of either patient
// type, the two cash buttons) is said through the one failure helper: the
// sentence in the list's caption, the statement only in the log.
TEST_P(ListPatientForm, EveryFailedReadIsSaidAndLogged)
{
    addWalkIn("W12", "SISON", "ANA");
    // Gives In-Patient Cash a row to read, as in HiddenCashButtons. W12 gives the walk-in case
    // something to list.
    db().execute("UPDATE PATIENT_DATA.tbPatient2 SET Askcashbasis = 1 WHERE IdNum = '240002'");
    struct Case {
        const char* name;
        int type;            // the patient-type box's entry
        const char* listed;  // searched before the failing read; none when empty
        std::function<void(frmListPatient&)> act;
    };
    const Case cases[] = {
        {"a search by Enter", 0, "", [this](frmListPatient& l) { search(l, "REYES"); }},
        {"the search button", 0, "", [](frmListPatient& l) { l.tlbbtnSearch->click(); }},
        {"Process of an in-patient", 0, "O'BRIEN", [](frmListPatient& l) { pressKey(l.mfgrdPatient, Qt::Key_Return); }},
        {"Process of a walk-in", 1, "SISON", [](frmListPatient& l) { l.cmdProcess->click(); }},
        {"Cash Link", 0, "", [](frmListPatient& l) { l.cmdCashLink->click(); }},
        {"In-Patient Cash", 0, "", [](frmListPatient& l) { l.cmdInPatientCash_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        frmListPatient list;
        list.show();
        list.cboPatientType->setCurrentIndex(c.type);
        // A search first fills the grid, so that the failing read is the one Process makes and not
        // the listing.
        if (*c.listed) {
            search(list, QString::fromLatin1(c.listed));
            ASSERT_GT(list.mfgrdPatient->Rows(), 1);
        }
        ASSERT_TRUE(ui.messages().isEmpty());
        test::LoggedFailures logged;
        // Arms a fault on the first statement the action runs and disarms it right after, so
        // close() and the next case read normally.
        db().failNthStatement(1);
        c.act(list);
        db().failNthStatement(0);
        ASSERT_EQ(ui.messages().size(), 1);
        // The user sees the sentence alone with a critical icon. The log's one line starts with
        // the same sentence and goes on after " [ " with the detail kept from the message box. No
        // form opens, and the list stays visible.
        EXPECT_EQ(ui.lastText(), "The data could not be read: Injected fault");
        EXPECT_EQ(ui.messages()[0].caption, "Message");
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(logged.lines().size(), 1);
        EXPECT_TRUE(logged.lines().value(0).startsWith("The data could not be read: Injected fault [ ")) << logged.lines().value(0).toStdString();
        EXPECT_TRUE(ui.modalForms().isEmpty());
        EXPECT_TRUE(list.isVisible());
        list.close();
    }
}

// Instantiates the form tests for each backend, like the procedure suite.
ORVAN_BOTH_BACKENDS(ListPatientForm);

} // namespace
