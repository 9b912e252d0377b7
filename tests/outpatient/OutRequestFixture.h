/*
 * Extends RequestsTest with the data an out-patient request form works on. It seeds a patient
 * master row, an HMO company account, a registered visit tied to that patient, doctor and account,
 * a walk-in cash patient and a login trail row. It also installs a patient search and a code
 * search that both query the test database. Tests call nurseRequest to add a ward request with its
 * log-book entry, and trail to read the login trail.
 */
#pragma once
// The out-patient request form's test ground: a registered visit "77001B"
// of H300 (doctor D001, an HMO account), a walk-in "W12", a trail row for
// the logged-in employee, and helpers for a ward nurse's request.
#include "requests/RequestsFixture.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"

#include <memory>

namespace orvan::test {

class OutRequestFormTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // When RequestsTest::SetUp skipped the test or failed fatally, none of the seeding below
        // runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BloodType) "
                                    "VALUES ('H300', 'REYES', 'ANA', 'LIM', 'F', 'O+')"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoCompany (AccountNum, Company, IsHMO) VALUES ('C9', 'MEDICARD', 'Y')"));
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DoctorID, AccountNum) "
                                    "VALUES ('77001B', 'H300', ?, 'D001', 'C9')"),
                     {QDateTime(QDate(2026, 12, 13), QTime(9, 0))});
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Age, Sex) "
                                    "VALUES ('W12', 'SISON', 'LEA', 'DY', '34', 'F')"));
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                    "Remarks) VALUES (1, '0001', ?, 'LogIn:')"),
                     {QDateTime::currentDateTime()});
        // Both searches get the test connection before they are published in modGlobals.
        search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        search->PatientMaster.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
    }
    // A ward nurse's request of the visit: its type (ROUTINE or STAT) and the
    // ward's order code ("00": another doctor's order).
    void nurseRequest(const QString& req, const QString& item, int qty, int amount, const QString& type,
                      const QString& orderCode = {}) {
        // Writes two rows that share the request number, item and quantity. The communication-file
        // row holds the request, and the log-book row holds the amount and doctor D002. An empty
        // orderCode is stored as SQL NULL, not as empty text.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                    "Description, RequestNum, RefNum, Quantity, RequestType, OrderCode) "
                                    "VALUES ('77001B', 'H300', 'O', 'ZQ', ?, ?, ?, 'REF-1', ?, ?, ?)"),
                     {item, QStringLiteral("EXAM ") + item, req, qty, type, orderCode.isEmpty() ? db::nullText() : QVariant(orderCode)});
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, RevenueID, ItemID, Amount, Quantity, "
                                    "DoctorID, RequestNum) VALUES ('77001B', 'H300', 'ZQ', ?, ?, ?, 'D002', ?)"),
                     {item, amount, qty, req});
    }
    // Unlike the inbox fixture's trail, this returns the whole Remarks, including its "LogIn:"
    // prefix.
    QString trail() {
        return db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = 1")).toString();
    }
    // Kept here as well as in modGlobals, so the search lives for the whole test.
    std::shared_ptr<Dravik::clsPatientSearch> search;
};

} // namespace orvan::test
