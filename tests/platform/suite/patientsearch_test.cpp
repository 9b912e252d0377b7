// The master patient-search component and the patient component: admissions,
// the patient master and out-patient visits, each on its own connection.
#include "DbTest.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Wenlo.h"

namespace orvan::test {
namespace {

// Seeds the test database with one patient, a room, a doctor, a company, two admissions, a history
// row and an out-patient visit. It then opens the search component on a connection of its own,
// made from the same options. Each TEST_P below runs with the parameter given by the instantiation
// at the end of the file.
class PatientSearch : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // With the base setup skipped or failed there is no database to seed, so nothing below
        // runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Stored as a date-time at midnight; the tests read it back as the date 1960-05-17 alone.
        const QDateTime birth(QDate(1960, 5, 17), QTime(0, 0));
        // The last name's apostrophe goes in as a bound value and must come back unchanged. The
        // null province is why the expected address has three parts, not four.
        db().execute(QStringLiteral(
            "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, BloodType, "
            "HouseStreet, Barangay, Town, Province) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
            {QStringLiteral("00100001"), QStringLiteral("O'BRIEN"), QStringLiteral("JOHN"), QStringLiteral("CRUZ"),
             QStringLiteral("M"), birth, QStringLiteral("O+"), QStringLiteral("12 Mabini St."), QStringLiteral("Brgy. 4"),
             QStringLiteral("PORT ALDEN"), db::nullText()});
        // Room 305 exists with class B. The second admission's room 399 is left out of this table,
        // so its class reads empty.
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('305', 'B', 'NS2')"));
        // Read back as "REYES, ANA LIM": the last name, a comma, then the first and middle names.
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                    "VALUES ('D007', 'REYES', 'ANA', 'LIM')"));
        // Only the second admission bills to C003, so only it shows this company name.
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoCompany (AccountNum, Company) VALUES ('C003', 'ACME HEALTH')"));
        // Its account equals the hospital number, which has no company row; the admission test
        // expects the company "PERSONAL" for it.
        addAdmission(QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("305"),
                     QStringLiteral("D007"), QStringLiteral("00100001"));
        // History is added only for 240001. Admission 240002 gets none, so its weight reads empty.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, Weight, Height) VALUES ('240001', '72', '168')"));
        // The empty doctor becomes NULL in addAdmission, which leaves the second admission with no
        // attending doctor name.
        addAdmission(QStringLiteral("240002"), QStringLiteral("00100001"), QStringLiteral("399"), QString(),
                     QStringLiteral("C003"));
        // The null discharge date must read back as an invalid date-time.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate) VALUES (?,?,?,?)"),
                     {QStringLiteral("500001B"), QStringLiteral("00100001"), admitted, db::nullDateTime()});
        // Opened after the seeding. A false result fails the setup, and the test does not run.
        ASSERT_TRUE(search.InitConnection(options().toString(), QString()));
    }
    void TearDown() override {
        // The component's own connection goes before the test database does.
        owned.reset();
        DbTest::TearDown();
    }

    // Every admission gets the same admission time and the age text "63". An empty doctor code is
    // stored as NULL rather than as empty text.
    void addAdmission(const QString& id, const QString& hosp, const QString& room, const QString& doctor,
                      const QString& account) {
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, RoomID, AttendingDr1, "
                                    "AccountNum, Age) VALUES (?,?,?,?,?,?,?)"),
                     {id, hosp, admitted, room, doctor.isEmpty() ? db::nullText() : QVariant(doctor), account,
                      QStringLiteral("63")});
    }

    // Carries seconds, so the tests that compare it check the round trip down to the second.
    const QDateTime admitted{QDate(2024, 3, 7), QTime(13, 5, 9)};
    std::unique_ptr<Dravik::clsPatientSearch> owned = std::make_unique<Dravik::clsPatientSearch>();
    // An alias for the object held in owned; it is valid only until TearDown resets owned.
    Dravik::clsPatientSearch& search = *owned;
};

// Empty connection text and a server at port 1 are both refused, and a component left without a
// connection opens no admission.
TEST_P(PatientSearch, ConnectionTextThatCannotBeOpenedIsRefused) {
    Dravik::clsPatientSearch other;
    EXPECT_FALSE(other.InitConnection(QString(), QString()));
    EXPECT_FALSE(other.InitConnection(QStringLiteral("postgresql://nobody@127.0.0.1:1/none"), QString()));
    EXPECT_FALSE(other.Admission.OpenAdmission(QStringLiteral("240001"))) << "no connection, nothing found";
    // The fixture's component holds a connection apart from the test database's.
    EXPECT_NE(search.connection(), &db());
}

TEST_P(PatientSearch, AdmissionWithItsPatientRoomDoctorAndHistory) {
    // The spaces around the number are dropped, so IdNumber reads back as "240001".
    ASSERT_TRUE(search.Admission.OpenAdmission(QStringLiteral(" 240001 ")));
    const auto& a = search.Admission;
    EXPECT_EQ(a.IdNumber, QStringLiteral("240001"));
    EXPECT_EQ(a.HospitalNumber, QStringLiteral("00100001"));
    EXPECT_EQ(a.AdmissionDate, admitted);
    // No billing date was set at insert, so it reads invalid.
    EXPECT_FALSE(a.BillingDate.isValid());
    EXPECT_EQ(a.Age, QStringLiteral("63"));
    EXPECT_EQ(a.Patient.LastName, QStringLiteral("O'BRIEN"));
    EXPECT_EQ(a.Patient.FirstName, QStringLiteral("JOHN"));
    EXPECT_EQ(a.Patient.MiddleName, QStringLiteral("CRUZ"));
    EXPECT_EQ(a.Patient.BirthDate, QDate(1960, 5, 17));
    EXPECT_EQ(a.Patient.Sex, QStringLiteral("M"));
    EXPECT_EQ(a.Room.text(), QStringLiteral("305"));
    EXPECT_EQ(a.Room.RoomClassID, QStringLiteral("B"));
    EXPECT_EQ(a.AttendingDoctor1.code, QStringLiteral("D007"));
    EXPECT_EQ(a.AttendingDoctor1.CompleteName, QStringLiteral("REYES, ANA LIM"));
    // An account equal to the hospital number reads as the company "PERSONAL".
    EXPECT_EQ(a.Account.AccountNumber, QStringLiteral("00100001"));
    EXPECT_EQ(a.Account.Company, QStringLiteral("PERSONAL"));
    EXPECT_EQ(a.History.Weight, QStringLiteral("72"));
    EXPECT_EQ(a.History.Height, QStringLiteral("168"));
    EXPECT_TRUE(search.ValidateAdmission(QStringLiteral("240001")));
}

TEST_P(PatientSearch, CompanyAccountUnknownRoomAndNoDoctor) {
    ASSERT_TRUE(search.Admission.OpenAdmission(QStringLiteral("240002")));
    const auto& a = search.Admission;
    EXPECT_EQ(a.Account.Company, QStringLiteral("ACME HEALTH"));
    EXPECT_EQ(a.Room.text(), QStringLiteral("399"));
    EXPECT_TRUE(a.Room.RoomClassID.isEmpty());
    EXPECT_TRUE(a.AttendingDoctor1.CompleteName.isEmpty());
    EXPECT_TRUE(a.History.Weight.isEmpty());
}

// The inputs are an unknown number, a text with quotes and an OR clause, an empty text and a text
// with a percent sign. Each must match no admission and no patient, so the number is compared as
// it stands.
TEST_P(PatientSearch, UnknownNumbersAreNotFound) {
    for (const QString& id : {QStringLiteral("999999"), QStringLiteral("240001' OR '1'='1"), QString(),
                              QStringLiteral("24000%")}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(search.Admission.OpenAdmission(id));
        EXPECT_FALSE(search.PatientMaster.LoadPatient(id));
    }
}

TEST_P(PatientSearch, RefreshShowsABillMadeMeanwhile) {
    ASSERT_TRUE(search.Admission.OpenAdmission(QStringLiteral("240001")));
    EXPECT_FALSE(search.Admission.BillingDate.isValid());
    const QDateTime billed(QDate(2024, 3, 9), QTime(10, 0));
    // The bill is written through the test database's connection after the admission was opened,
    // and Refresh must read it again.
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IdNum = '240001'"), {billed});
    search.Admission.Refresh();
    EXPECT_EQ(search.Admission.BillingDate, billed);
}

TEST_P(PatientSearch, PatientMaster) {
    ASSERT_TRUE(search.PatientMaster.LoadPatient(QStringLiteral("00100001")));
    const auto& m = search.PatientMaster;
    EXPECT_EQ(m.LastName, QStringLiteral("O'BRIEN"));
    EXPECT_EQ(m.FirstName, QStringLiteral("JOHN"));
    EXPECT_EQ(m.MiddleName, QStringLiteral("CRUZ"));
    EXPECT_EQ(m.Sex, QStringLiteral("M"));
    EXPECT_EQ(m.BirthDate, QDate(1960, 5, 17));
    // Age depends on today's date, so it is compared with the helper's result rather than with a
    // fixed number.
    EXPECT_EQ(m.Age, suite::ageInYears(QDate(1960, 5, 17), QDate::currentDate()));
    EXPECT_EQ(m.BloodType, QStringLiteral("O+"));
    // The street, barangay and town are joined by ", "; the null province adds nothing.
    EXPECT_EQ(m.Address, QStringLiteral("12 Mabini St., Brgy. 4, PORT ALDEN"));
    EXPECT_TRUE(search.ValidatePatient(QStringLiteral("00100001")));
}

// A visit is found only when both its number and its hospital number match.
TEST_P(PatientSearch, OutPatientVisitOfThatPatientOnly) {
    auto& v = search.PatientClass.clsOutPatient;
    ASSERT_TRUE(v.OpenOutPatient(QStringLiteral("500001B"), QStringLiteral("00100001")));
    EXPECT_EQ(v.AdmissionDate, admitted);
    EXPECT_FALSE(v.dischargeDate.isValid());
    EXPECT_FALSE(v.OpenOutPatient(QStringLiteral("500001B"), QStringLiteral("00100002")));
    EXPECT_FALSE(v.OpenOutPatient(QStringLiteral("500002B"), QStringLiteral("00100001")));
}

// A second component reads the same rows. Empty connection text is refused before a real one is
// accepted.
TEST_P(PatientSearch, PatientComponentReadsTheSameRecords) {
    Wenlo::clsPatient patient;
    EXPECT_FALSE(patient.OpenConnection(QString()));
    ASSERT_TRUE(patient.OpenConnection(options().toString()));
    ASSERT_TRUE(patient.clsAdmission.OpenAdmission(QStringLiteral("240001")));
    EXPECT_EQ(patient.clsAdmission.Patient.LastName, QStringLiteral("O'BRIEN"));
    ASSERT_TRUE(patient.clsPatientMaster.LoadPatient(QStringLiteral("00100001")));
    EXPECT_EQ(patient.clsPatientMaster.FirstName, QStringLiteral("JOHN"));
}

// Age counts a year on the birthday itself. A 29 February birth counts its first year on 1 March
// in a year with no 29 February, and an invalid birth date gives empty text.
TEST(PatientAge, WholeYearsWithTheBirthdayCounted) {
    const struct { QDate birth; QDate on; const char* years; } cases[] = {
        {QDate(1960, 5, 17), QDate(2024, 5, 16), "63"},
        {QDate(1960, 5, 17), QDate(2024, 5, 17), "64"},
        {QDate(2000, 12, 31), QDate(2001, 1, 1), "0"},
        {QDate(2000, 2, 29), QDate(2001, 2, 28), "0"},
        {QDate(2000, 2, 29), QDate(2001, 3, 1), "1"},
        {QDate(), QDate(2001, 3, 1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(suite::ageInYears(c.birth, c.on), QString::fromLatin1(c.years)) << c.birth.toString().toStdString();
}

// Instantiates the TEST_P tests above.
ORVAN_BOTH_BACKENDS(PatientSearch);

} // namespace
} // namespace orvan::test
