// The demo hospital's station files as the request entries meet them: one
// request counter numbers the wards' rows and the section's own, the
// catalogue's ties to the wards' requests hold under those numbers, and a
// demo admission has a medicine requested today and one processed today.
#include "DbTest.h"
#include <QSet>
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "supplies/DrugLookup.h"
#include "supplies/RequestPatients.h"

namespace orvan::test {
namespace {

class RequestDemo : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::DemoOptions o;
        o.patients = 40;
        db::Demo::load(db(), o);
    }
    QList<qint64> numbers(const QString& sql) {
        QList<qint64> out;
        const db::Recordset rs = db().query(sql);
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.text(i, QStringLiteral("RequestNum")).trimmed().toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_P(RequestDemo, OneCounterNumbersTheStationFiles) {
    // The wards' rows: the counter's draws, one after another from where
    // it stood.
    const QList<qint64> ward = numbers(QStringLiteral(
        "SELECT RequestNum FROM STATION.tbNurseLogBook WHERE RevenueID = 'ZQ' AND UserID = 'WARD'"));
    ASSERT_FALSE(ward.isEmpty());
    EXPECT_EQ(ward.first(), 1);   // the test database's counter starts at 1
    EXPECT_EQ(ward.last() - ward.first() + 1, ward.size());

    // No number names two requests in the log book, and the next draw is
    // above every number either station file holds.
    EXPECT_TRUE(db().query(QStringLiteral("SELECT RequestNum FROM STATION.tbNurseLogBook GROUP BY RequestNum "
                                          "HAVING COUNT(*) > 1")).isEmpty());
    const QList<qint64> all = numbers(QStringLiteral("SELECT RequestNum FROM STATION.tbNurseLogBook UNION ALL "
                                                     "SELECT RequestNum FROM STATION.tbNurseCommunicationFile"));
    db::Transaction tx(db());
    const qint64 next = db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetrequestnum"))
                            .text(0, QStringLiteral("Requestnum")).toLongLong();
    tx.rollback();
    EXPECT_GT(next, all.last());

    // The catalogue's requests made from the wards' still find their row.
    const db::Recordset ties = db().query(QStringLiteral(
        "SELECT m.RequestNum, l.LogBookID FROM CLINICAL_AREA.tbOrvanMaster m "
        "LEFT JOIN STATION.tbNurseLogBook l ON l.IdNum = m.IdNum AND l.RequestNum = m.NurseRequestNum AND l.UserID = 'WARD' "
        "WHERE COALESCE(m.NurseRequestNum, '') NOT IN ('', m.RequestNum)"));
    ASSERT_GT(ties.recordCount(), 0);
    for (int i = 0; i < ties.recordCount(); ++i)
        EXPECT_FALSE(ties.value(i, QStringLiteral("LogBookID")).isNull()) << ties.text(i, QStringLiteral("RequestNum")).toStdString();
}

TEST_P(RequestDemo, AnAdmissionWithTodaysPharmacyRequests) {
    const db::Recordset first = db().query(QStringLiteral(
        "SELECT IdNum FROM STATION.tbNurseLogBook WHERE RevenueID = 'PH' AND ItemID = '1001' AND RecordStatus = ''"));
    ASSERT_EQ(first.recordCount(), 1);
    const QString id = first.text(0, QStringLiteral("IdNum"));
    const supplies::DrugLookup drugs(db());
    EXPECT_TRUE(drugs.requestedTodayAt(id, QStringLiteral("1001"), QStringLiteral("PH")));
    EXPECT_TRUE(drugs.processedTodayAt(id, QStringLiteral("1003"), QStringLiteral("PH")));
    EXPECT_FALSE(drugs.requestedTodayAt(id, QStringLiteral("1001"), QStringLiteral("CS")));
}

// The confined pick finds admissions it accepts beside closed and red-tagged ones.
TEST_P(RequestDemo, ConfinedPatientsTheEntriesAccept) {
    const db::Recordset open = db().query(QStringLiteral(
        "SELECT IdNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IdNum"));
    const supplies::RequestPatients patients(db());
    QSet<QString> said;
    for (int i = 0; i < open.recordCount(); ++i)
        said << patients.confinedRefusal(open.text(i, QStringLiteral("IdNum")), true).value_or(QStringLiteral("accepted"));
    EXPECT_TRUE(said.contains(QStringLiteral("accepted")));
    EXPECT_TRUE(said.contains(QStringLiteral("Patient's account has already been closed.")));
    EXPECT_TRUE(said.contains(QStringLiteral("This patient is under red tag.")));
}

ORVAN_BOTH_BACKENDS(RequestDemo);

} // namespace
} // namespace orvan::test
