#pragma once
// Admissions with medicines and supplies issued under charge slips, and the
// components the return entry asks, on the test's connection.
#include "patients/PatientListsFixture.h"
#include "core/modGlobals.h"
#include "platform/Money.h"
#include "platform/suite/Ostrel.h"
#include "platform/suite/PickList.h"
#include "platform/suite/Tavorn.h"

#include <QDialog>

namespace orvan::test {

class ReturnFixture : public PatientListsTest {
protected:
    void SetUp() override {
        PatientListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addPerson(QStringLiteral("H1"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"));
        addAdmission({QStringLiteral("A1"), QStringLiteral("H1")});
        addAdmission({QStringLiteral("A2"), QStringLiteral("H1")});
        drug = std::make_shared<Tavorn::clsDrug>();
        drug->InitConnect(&db());
        issued = std::make_shared<Ostrel::clsIssuedMedicines>();
        issued->ShareConnection(&db());
        modGlobals.gobjDrug = drug;
        modGlobals.gobjIssuedMedicines = issued;
    }
    void TearDown() override {
        modGlobals.gobjDrug.reset();
        modGlobals.gobjIssuedMedicines.reset();
        PatientListsTest::TearDown();
    }

    // An issue movement (or its cancellation, with a negative quantity): the
    // line amount is quantity x price, as the saves post it.
    void issue(const QString& adm, const QString& slip, const QString& item, double qty, double price,
               const QString& location = QStringLiteral("20"), const QString& type = QStringLiteral("O")) {
        db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, "
                                    "Quantity, Amount, LocationID, TransType) VALUES ('H1', ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {adm, item, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), slip, qty,
                      Money::fromDouble(qty * price).toVariant(), location, type});
    }
    // A return request; status "" open, "R" revoked, "P" posted.
    void request(const QString& adm, const QString& slip, const QString& item, double qty,
                 const QString& status = {}, const QString& memo = QStringLiteral("CM0001")) {
        db().execute(QStringLiteral("INSERT INTO INVENTORY.tbPharmaCommunication (IDNum, ChargeSlip, ItemID, Quantity, "
                                    "CreditMemo, RecordStatus, isPosted) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {adm, slip, item, qty, memo, status.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : status,
                      status == QLatin1String("P") ? 1 : 0});
    }
    // Answers the issued-medicines pick window: the listed row whose code
    // and slip match, or closes it without a pick (empty code).
    void pickIssued(const QString& code, const QString& slip = {}) {
        ui.onModal(QStringLiteral("frmIssuedMedicines"), [this, code, slip](QDialog* d) {
            auto* list = static_cast<suite::PickList*>(d);
            pickTitles << list->windowTitle();
            pickedFrom.clear();
            for (int i = 0; i < list->rows().size(); ++i)
                pickedFrom << list->rows()[i].code + QLatin1Char('@') + list->rows()[i].detail;
            if (code.isEmpty()) {
                list->reject();
                return;
            }
            for (int i = 0; i < list->rows().size(); ++i)
                if (list->rows()[i].code == code && (slip.isEmpty() || list->rows()[i].detail.startsWith(slip + QLatin1Char(' ')))) {
                    list->choose(i);
                    return;
                }
            ADD_FAILURE() << "no listed row " << code.toStdString();
            list->reject();
        });
    }

    std::shared_ptr<Tavorn::clsDrug> drug;
    std::shared_ptr<Ostrel::clsIssuedMedicines> issued;
    QStringList pickTitles;
    QStringList pickedFrom;   // code@slip / held of the last list shown
};

} // namespace orvan::test
