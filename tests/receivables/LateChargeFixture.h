#pragma once
// The late-charge save tests: user "0001" logged in through the current-user
// component, the drug component on the test's connection, an admission and
// a visit of "CRUZ, ANA" already billed, and helpers that open the
// late-charge form with rows and read back what a save wrote.
#include "ReceivablesFixture.h"
#include "requests/RequestsFixture.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"
#include "platform/suite/Tavorn.h"
#include "receivables/frmReceivableRequest.h"
#include "receivables/frmReceivableSearch.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/FlexGrid.h"
#include "requests/frmRequestLookups.h"
#include "requests/ChargeGrid.h"
#include "platform/widgets/FormRegistry.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace orvan::test {

class LateChargeSave : public ReceivablesTest {
protected:
    using ChargeRow = requests::ChargeRow;
    void SetUp() override {
        ReceivablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        requests::CodeAsker::install(&asker);
        ASSERT_EQ(logInTestUser(db()), QString());
        modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
        modGlobals.gobjDrug->InitConnect(&db());
        person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
        admission({QStringLiteral("240001"), QStringLiteral("H1")});
        visit({QStringLiteral("500001B"), QStringLiteral("H1")});
    }
    void TearDown() override {
        delete &frmReceivableRequest::Default();
        requests::CodeAsker::install(nullptr);
        Halvex_User::clsCurrentUser::releaseConnection();
        ReceivablesTest::TearDown();
    }
    int count(const QString& table, const QString& where = {}, const QVariantList& params = {}) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                           params).toInt();
    }
    int slipCounter() {
        return db().scalar(QStringLiteral("SELECT CounterValue FROM CLINICAL_AREA.tbOrvanCounter WHERE CounterName = 'CHARGESLIP'")).toInt();
    }
    RecordingAsker asker;
    // The late charge's rows come with their price already looked up.
    static ChargeRow charge(const char* dept, const char* code, const char* amount, const char* qty = "1") {
        ChargeRow r = chargeRow(dept, code, amount, qty);
        r.price = r.amount;
        return r;
    }
    // Opens the form for the patient, puts the rows in, and runs `work`.
    void open(const QString& id, const QString& type, std::vector<ChargeRow> rows,
              const std::function<void(frmReceivableRequest&)>& work) {
        ui.onModal(QStringLiteral("frmReceivableRequest"), [&](QDialog* d) {
            auto& f = *static_cast<frmReceivableRequest*>(d);
            rows.emplace_back();
            f.grid().model().setRows(rows);
            work(f);
        });
        frmReceivableRequest& f = frmReceivableRequest::Default();
        f.setIdNumber(id);
        f.setPType(type);
        f.showModal();
    }
    // One saved row: request flag, class, form type, requesting doctor,
    // quantity, bill argument 13, patient type.
    QString saved(const QString& slip, const QString& item) {
        const db::Recordset m = db().query(
            QStringLiteral("SELECT ItemFlag, Formtype, RequestDoctor, Quantity, PatientType, DoctorID FROM CLINICAL_AREA.tbOrvanMaster "
                           "WHERE RefNum = ? AND ItemID = ?"),
            {slip, item});
        const db::Recordset b = db().query(
            QStringLiteral("SELECT ItemClass, Markup, RevenueID FROM BILLING.tbBillPatientLedger WHERE RefNum = ? AND ItemID = ?"),
            {slip, item});
        if (m.recordCount() != 1 || b.recordCount() != 1)
            return QStringLiteral("rows %1/%2").arg(m.recordCount()).arg(b.recordCount());
        return QStringList{m.text(0, QStringLiteral("ItemFlag")), b.text(0, QStringLiteral("ItemClass")),
                           m.text(0, QStringLiteral("Formtype")), m.text(0, QStringLiteral("RequestDoctor")),
                           QString::number(m.number(0, QStringLiteral("Quantity"))),
                           Money::fromVariant(b.value(0, QStringLiteral("Markup"))).toPlain(2),
                           m.text(0, QStringLiteral("PatientType")), m.text(0, QStringLiteral("DoctorID"))}
            .join(QLatin1Char('|'));
    }
};

} // namespace orvan::test
