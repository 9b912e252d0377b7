// The demo hospital's station files as the request entries meet them: one
// request counter numbers the wards' rows and the section's own, the
// catalogue's ties to the wards' requests hold under those numbers, and the
// demo's ward patients can be charged and given every medicine and supply.
#include "DbTest.h"
#include <QSet>
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "core/SiteSettings.h"
#include "core/modGlobals.h"
#include "patients/GeneralDate.h"
#include "patients/InPatientChargeGate.h"
#include "patients/PatientClearance.h"
#include "patients/PatientListing.h"
#include "platform/suite/Hollan.h"
#include "supplies/DrugLookup.h"
#include "supplies/RequestEntry.h"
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
        o.patients = 120;   // twelve in the wards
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

// Which of the demo's ward patients each charge window takes, each through
// the check the window itself runs on a pick: the in-patient list's account
// rules over its listing row (with the site's switches) and its clearance
// test for the section's charges; the department search and the
// confined-patient check of the pharmacy and supply entries.
struct Taken { QStringList section, pharmacy, supplies, all; };
Taken takenByTheChargeWindows(db::Connection& c) {
    core::LoadSectionSwitches(c);
    const patients::CashBasisSwitches site{modGlobals.gblnIsAllowChargeCashBasis, modGlobals.gblnAllowUnrestrictedValidation};
    const supplies::RequestPatients patients(c);
    Hollan::clsRadioSearch dept;
    dept.InitConnection = &c;
    Taken taken;
    const db::Recordset open = c.query(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IdNum"));
    for (int i = 0; i < open.recordCount(); ++i) {
        const QString id = open.text(i, QStringLiteral("IdNum"));
        const auto call = patients::inPatientListingCall(QStringLiteral("In-Patient"), QStringLiteral("Admission No."), id);
        const std::vector<patients::ListedPatient> rows =
            call ? patients::listedPatients(c.callProcedure(call->procedure, call->args)) : std::vector<patients::ListedPatient>{};
        const bool section = rows.size() == 1 &&
                             patients::checkListedAccount({patients::generalDateText(rows[0].billedDate), rows[0].basis, rows[0].status},
                                                          true, site) == patients::ChargeRefusal::None &&
                             !patients::IsPatientCleared(c, id);
        const bool found = dept.PatientListing(id, 205, false) && dept.Inpatient.IdNumber.trimmed() == id;
        const bool pharmacy = found && !patients.confinedRefusal(id, supplies::RequestWindow::pharmacy().refusesClosedAccount);
        const bool supply = found && !patients.confinedRefusal(id, supplies::RequestWindow::supplies().refusesClosedAccount);
        if (section) taken.section << id;
        if (pharmacy) taken.pharmacy << id;
        if (supply) taken.supplies << id;
        if (section && pharmacy && supply) taken.all << id;
    }
    return taken;
}

// A ward patient the section may charge can be given medicines and supplies
// too, and the demo has several.
TEST_P(RequestDemo, WardPatientsEveryChargeWindowTakes) {
    const Taken taken = takenByTheChargeWindows(db());
    EXPECT_GE(taken.all.size(), 3) << taken.all.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(taken.all, taken.section) << "the section takes " << taken.section.join(QLatin1Char(' ')).toStdString()
                                        << "; the pharmacy " << taken.pharmacy.join(QLatin1Char(' ')).toStdString();
}

// Every medicine and supply of the demo can be asked for by typing its code
// in either entry, for each of those patients: the Code box holds the code
// whole, the stock holds some, and nothing of it was requested or processed
// today.
TEST_P(RequestDemo, EveryItemCanBeRequestedByItsCode) {
    const QStringList taken = takenByTheChargeWindows(db()).all;
    ASSERT_FALSE(taken.isEmpty());
    const supplies::DrugLookup drugs(db());
    for (const supplies::RequestWindow* w : {&supplies::RequestWindow::pharmacy(), &supplies::RequestWindow::supplies()}) {
        const db::Recordset items = db().query(QStringLiteral(
            "SELECT m.ItemID FROM INVENTORY.tbInvMaster m JOIN INVENTORY.tbInvent i ON i.ItemID = m.ItemID WHERE i.LocationID = ? "
            "ORDER BY m.ItemID"), {w->location});
        ASSERT_GT(items.recordCount(), 0) << w->name.toStdString();
        for (int r = 0; r < items.recordCount(); ++r) {
            const QString code = items.text(r, QStringLiteral("ItemID")).trimmed();
            SCOPED_TRACE((w->name + QLatin1Char(' ') + code).toStdString());
            EXPECT_LE(code.size(), supplies::RequestEntry::ColumnMaxLength(supplies::rcol::Code));
            EXPECT_GT(drugs.onHand(code, w->location), 0);
            for (const QString& id : taken) {
                EXPECT_FALSE(drugs.requestedTodayAt(id, code, w->kind)) << id.toStdString();
                EXPECT_FALSE(drugs.processedTodayAt(id, code, w->kind)) << id.toStdString();
            }
        }
    }
}

ORVAN_BOTH_BACKENDS(RequestDemo);

} // namespace
} // namespace orvan::test
