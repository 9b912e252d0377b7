/*
 * Logs a user in for the tests of forms that print, and gives them a patient search and a place to
 * write PDFs. SetUp hands the test connection to the current-user component and logs employee 0001
 * in under department ZQ. It then installs that user, and a patient search bound to the same
 * connection, in the globals. TearDown releases the connection before the base teardown.
 * capturePdf sends the viewer's output into a temporary directory, and exam and request insert the
 * exam names and charge lines the forms print.
 */
#pragma once
// A logged-in user and the master patient search, for the forms that print
// (re-printing, ledgers, the aerosol log), on top of the search fixture.
#include "PatientSearchFixture.h"
#include "core/frmReportViewer.h"
#include "support/ViewerPdf.h"
#include "platform/reports/Export.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/ReportProbes.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Halvex_User.h"

#include <QTemporaryDir>
#include <memory>

namespace orvan::test {

class PatientFormsTest : public PatientSearchTest {
protected:
    void SetUp() override {
        PatientSearchTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Halvex_User::clsCurrentUser::adoptConnection(&db());
        auto user = std::make_shared<Halvex_User::clsCurrentUser>();
        user->PasswordDeptcode = QStringLiteral("ZQ");
        // An empty return means the login succeeded. A failure here ends SetUp, and gtest then
        // skips the test body.
        ASSERT_EQ(user->logIn(QStringLiteral("0001"), QStringLiteral("zq-test-password")), QString());
        modGlobals.gobjCurrentUser = user;
        search = std::make_shared<Dravik::clsPatientSearch>();
        search->Admission.setConnection(&db());
        modGlobals.gobjPatientSearch = search;
        modGlobals.gstrAddress1 = QStringLiteral("1 Test Street, Test City");
    }
    void TearDown() override {
        Halvex_User::clsCurrentUser::releaseConnection();
        PatientSearchTest::TearDown();
    }

    // Answers the report viewer by writing what it shows to a PDF; returns
    // the path the text will be read from.
    QString capturePdf(const QString& name) {
        // The file lives in m_dir, which is removed together with the fixture.
        const QString path = m_dir.filePath(name);
        viewerToPdf(ui, path);
        return path;
    }

    void exam(const QString& id, const QString& name) {
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID) VALUES (?, ?, 'ZQ')"),
                     {id, name});
    }
    void request(const QString& num, const QString& idNum, const QString& item, double amount, const QString& refNum,
                 const QString& status = QStringLiteral("X"), double quantity = 1,
                 const QDateTime& at = QDateTime(QDate(2024, 3, 7), QTime(9, 0))) {
        // Every line gets HospNum "H", revenue "ZQ" and Stat "N". Status defaults to "X" and
        // quantity to 1, with one fixed transaction time unless `at` is given.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, "
                                    "Amount, Quantity, RefNum, TransDate, RequestStatus, Stat) "
                                    "VALUES (?, 'H', ?, ?, 'ZQ', ?, ?, ?, ?, ?, 'N')"),
                     {num, idNum, item, amount, quantity, refNum, at, status});
    }

    std::shared_ptr<Dravik::clsPatientSearch> search;
    QTemporaryDir m_dir;
};

} // namespace orvan::test
