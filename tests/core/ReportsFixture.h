#pragma once
// A test database with the program's connection in modGlobals and a reports
// folder of the test's own, so a test controls every template it opens.
#include "DbTest.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/reports/CallLog.h"

#include <QFile>
#include <QTemporaryDir>

namespace orvan::test {

class ReportsFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        resetGlobals();
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrCompany = QStringLiteral("Saint Vek General Hospital");
        modGlobals.gstrAddress1 = QStringLiteral("12 Rizal Avenue, Zokel City");
        reports::CallLog::clear();
        ASSERT_TRUE(m_reports.isValid());
        ASSERT_TRUE(m_out.isValid());
        m_oldDir = qgetenv("ORVAN_REPORTS_DIR");
        qputenv("ORVAN_REPORTS_DIR", m_reports.path().toUtf8());
    }
    void TearDown() override {
        qputenv("ORVAN_REPORTS_DIR", m_oldDir);
        resetGlobals();
        reports::CallLog::clear();
        DbTest::TearDown();
    }

    // Writes a template into the test's reports folder.
    void writeTemplate(const QString& name, const QString& text) {
        QFile f(m_reports.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    QString reportsDir() const { return m_reports.path(); }
    QString out(const QString& name) const { return m_out.filePath(name); }

    // A template listing its three parameters and the hospital's name.
    static QString threeParams() {
        return QStringLiteral(R"(report "Three"
param First
param Second
param Third
query
  SELECT 'row' AS Kind
end
title center "{HospitalName} / {HospitalAddress}"
header left "[{First}] [{Second}] [{Third}]"
column Kind "Kind" 10
)");
    }

private:
    QTemporaryDir m_reports;
    QTemporaryDir m_out;
    QByteArray m_oldDir;
};

} // namespace orvan::test
