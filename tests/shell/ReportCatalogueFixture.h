/*
 * Sets up the report commands' tests. SetUp logs user "0001" in with no rights, then points HOME,
 * XDG_CONFIG_HOME and ORVAN_REPORTS_DIR at a temporary home and the source tree's Reports folder.
 * TearDown puts the saved values back and clears the globals and the call log. The helpers grant
 * rights, give the user's name and the documents path, and register answers for the frmDateEntry
 * and frmDailyReport dialogs, to be called before the command that opens them.
 */
#pragma once
// The report commands' tests: user "0001" logged in on the test's connection,
// the templates of Reports/, a documents folder of the test's own, and the
// dialogs answered as a user would.
#include "DbTest.h"
#include "core/frmDailyReport.h"
#include "core/frmDateEntry.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/reports/CallLog.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"

#include <QCheckBox>
#include <QCoreApplication>
#include "platform/widgets/DateBox.h"

#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace orvan::test {

class ReportCatalogueTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        resetGlobals();
        reports::CallLog::clear();
        QCoreApplication::setApplicationVersion(QStringLiteral("8.0.130"));
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
        modGlobals.gstrClientName = QStringLiteral("ZOKEL");
        modGlobals.gstrCompany = QStringLiteral("Saint Vek General Hospital");
        modGlobals.gstrAddress1 = QStringLiteral("12 Rizal Avenue, Zokel City");
        ASSERT_EQ(logInTestUser(db()), QString());
        // An empty list saves no items, so each test starts with no rights.
        grant(QString());

        // If the temporary home could not be made, the assertion returns before any variable is
        // changed, and m_envSaved stays false.
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        m_oldReports = qgetenv("ORVAN_REPORTS_DIR");
        // Set before the variables change, so TearDown restores only what was saved here.
        m_envSaved = true;
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toUtf8());
        qputenv("ORVAN_REPORTS_DIR", ORVAN_SOURCE_DIR "/Reports");
    }
    void TearDown() override {
        // A skipped instance saved nothing: restoring would empty the variables.
        if (m_envSaved) {
            qputenv("HOME", m_oldHome);
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
            qputenv("ORVAN_REPORTS_DIR", m_oldReports);
        }
        resetGlobals();
        reports::CallLog::clear();
        Halvex_User::clsCurrentUser::releaseConnection();
        DbTest::TearDown();
    }

    // The rights items granted to "0001", given as "11,12".
    void grant(const QString& items) {
        QString text;
        // Each item is trimmed and prefixed with a bar: "11, 12" becomes "|11|12", and an empty
        // piece as in "11,,12" is dropped.
        for (const QString& item : items.split(QLatin1Char(','), Qt::SkipEmptyParts)) text += QLatin1Char('|') + item.trimmed();
        db().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SaveUserRights"),
                           {QStringLiteral("0001"), text, QStringLiteral("ADMIN")});
    }
    QString userName() const { return modGlobals.gobjCurrentUser->employeename(); }
    QString documents() const { return m_home.filePath(QStringLiteral("Documents")); }

    // The date dialog picks these dates and accepts; `cancel` presses Cancel.
    void answerDates(const QDate& from, const QDate& to, bool cancel = false) {
        ui.onModal(QStringLiteral("frmDateEntry"), [from, to, cancel](QDialog* d) {
            auto* f = static_cast<frmDateEntry*>(d);
            f->dtStart->setDate(from);
            f->dtEnd->setDate(to);
            // Index 0 accepts the chosen dates and index 1 cancels.
            f->cmdDate_Click(cancel ? 1 : 0);
        });
    }
    // The options dialog: a patient group button (0-3, 4 = Exit), with or
    // without one exam.
    void answerOptions(const QDate& from, const QDate& to, int button, const QString& examCode = QString()) {
        ui.onModal(QStringLiteral("frmDailyReport"), [=](QDialog* d) {
            auto* f = static_cast<frmDailyReport*>(d);
            f->dtpReportDate->setDate(from);
            f->dtpEndDate->setDate(to);
            // The check is for null, not empty: the default QString() leaves the exam option off,
            // but "" still ticks it and types an empty code.
            if (!examCode.isNull()) {
                f->chkOption->setChecked(true);
                f->chkOption_Click();
                f->txtCode->setText(examCode);
            }
            f->cmdOptions_Click(button);
        });
    }

private:
    // The temporary home is removed with the fixture, and documents() only names a path inside it
    // without creating it.
    QTemporaryDir m_home;
    QByteArray m_oldHome, m_oldConfig, m_oldReports;
    bool m_envSaved = false;
};

} // namespace orvan::test
