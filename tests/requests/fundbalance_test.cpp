// The patient's fund (CDF) against the hospital bill, and its view.
#include "RequestsFixture.h"
#include "core/modCDF.h"
#include "requests/RequestCalls.h"
#include "requests/frmCdfViewing.h"
#include "WindowKeys.h"

#include <QApplication>
#include <QLineEdit>

namespace orvan::test {
namespace {

using modCDF::CdfSide;

// Checks the fund (CDF) rules in three layers. CdfSideOf sorts one transaction into CP, charge,
// credit or nowhere. CdfFromRows turns a recordset of such rows, plus the fund and utilized
// amounts, into five figures. ComputePatientCDF reads the same figures from the database, and
// frmCdfViewing displays them. The first two tests need no database; the last runs on each backend
// and builds its ledger through RequestCalls::addBill and direct inserts. CdfText is the common
// display form: grouped thousands, two places and negatives in parentheses.
TEST(FundBalanceRules, RowsGoToTheirSideByCodeFirst) {
    struct Case { const char* name; const char* code; const char* item; const char* drCr; const char* lgrp; CdfSide side; };
    const Case cases[] = {
        {"CP", "CP", "", "", "", CdfSide::Cp},
        {"the section", "ZQ", "", "", "", CdfSide::Charge},
        {"lower case with blanks", " zq ", "", "", "", CdfSide::Charge},
        {"LB with an SS item: the code decides", "LB", "SS1", "", "", CdfSide::Charge},
        {"SS with SS3", "SS", "SS3", "", "", CdfSide::Credit},
        {"SS with another item counts nowhere", "SS", "SS9", "", "", CdfSide::Nowhere},
        {"payment", "PY", "", "", "", CdfSide::Credit},
        {"doctor's fee", "MD", "", "", "", CdfSide::Charge},
        {"unnamed code, SS2 item", "QQ", "ss2", "", "", CdfSide::Credit},
        {"unnamed code, DrCr P", "QQ", "", "p", "D", CdfSide::Charge},
        {"unnamed code, LGRP D", "QQ", "", "C", "d", CdfSide::Credit},
        {"unnamed code, none of these", "QQ", "", "", "", CdfSide::Charge},
        {"empty code", "", "", "", "", CdfSide::Charge},
    };
    // The code decides first, then the item, then DrCr before LGRP. Blanks and letter case do not
    // matter, as ' zq ', 'ss2', 'p' and 'd' show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modCDF::CdfSideOf(QString::fromLatin1(c.code), QString::fromLatin1(c.item), QString::fromLatin1(c.drCr),
                                    QString::fromLatin1(c.lgrp)),
                  c.side);
    }
}

// Builds a recordset with the five columns CdfFromRows reads. ItemID, DrCr and LGRP stay empty, so
// each row's side comes from its code alone.
db::Recordset rows(std::initializer_list<std::pair<const char*, int>> lines) {
    QVector<QVector<QVariant>> r;
    for (const auto& [code, amount] : lines)
        r.push_back({QString::fromLatin1(code), amount, QString(), QString(), QString()});
    return db::Recordset({QStringLiteral("RevenueID"), QStringLiteral("Amount"), QStringLiteral("ItemID"), QStringLiteral("DrCr"),
                          QStringLiteral("LGRP")},
                         r);
}

TEST(FundBalanceRules, FiguresAsTheFormulaGivesThem) {
    struct Case {
        const char* name;
        db::Recordset tx;
        int fund, utilized;
        const char *bill, *paid, *balance, *net;
    };
    const Case cases[] = {
        {"credits below zero", rows({{"ZQ", 1000}, {"PY", -300}}), 0, 0, "700.00", "0.00", "0.00", "700.00"},
        {"credits above zero", rows({{"ZQ", 1000}, {"PY", 300}}), 0, 0, "700.00", "0.00", "0.00", "700.00"},
        {"no transactions", rows({}), 2000, 0, "0.00", "0.00", "2,000.00", "(2,000.00)"},
        {"CP below zero moves further down", rows({{"ZQ", 5000}, {"CP", -500}}), 3000, 200, "4,500.00", "(700.00)",
         "3,700.00", "2,200.00"},
        {"CP of zero takes the utilized amount", rows({{"ZQ", 5000}}), 3000, 200, "5,000.00", "200.00", "2,800.00",
         "1,800.00"},
        {"a utilized amount of zero changes nothing", rows({{"ZQ", 5000}, {"CP", -500}}), 3000, 0, "4,500.00", "(500.00)",
         "3,500.00", "2,000.00"},
    };
    // Tracing 'CP below zero': the bill is 5,000 − 500 = 4,500; paid is −500 − 200 utilized =
    // −700; the balance is 3,000 − (−700) = 3,700; the net is 4,500 − 3,000 − (−700) = 2,200.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const modCDF::CdfFigures f = modCDF::CdfFromRows(c.tx, Money::fromInt(c.fund), Money::fromInt(c.utilized));
        // A credit of −300 and one of +300 both take 300 off the bill, as the first two cases
        // show.
        EXPECT_EQ(modCDF::CdfText(f.HospBill), QString::fromLatin1(c.bill));
        // TotalCDF always equals the fund amount passed in.
        EXPECT_EQ(modCDF::CdfText(f.TotalCDF), modCDF::CdfText(Money::fromInt(c.fund)));
        EXPECT_EQ(modCDF::CdfText(f.PaidCDF), QString::fromLatin1(c.paid));
        EXPECT_EQ(modCDF::CdfText(f.CDFBalance), QString::fromLatin1(c.balance));
        EXPECT_EQ(modCDF::CdfText(f.NetHospBill), QString::fromLatin1(c.net));
    }
    // Negatives and positives share the grouped, two-place form; only the parentheses mark the
    // sign.
    EXPECT_EQ(modCDF::CdfText(*Money::parse(QStringLiteral("1234.5"))), QStringLiteral("1,234.50"));
    EXPECT_EQ(modCDF::CdfText(Money::fromInt(-20)), QStringLiteral("(20.00)"));
}

// The database-backed fixture, instantiated by ORVAN_BOTH_BACKENDS at the end of the file.
class FundBalanceTest : public RequestsTest {};

TEST_P(FundBalanceTest, ABillLineOfTheSaveCountsAndTheViewShowsTheFigures) {
    patients();
    requests::BillLine b;
    b.patientType = QStringLiteral("I");
    b.idNum = QStringLiteral("240001");
    b.transDate = db().serverNow();
    b.refNum = QStringLiteral("C5ZQ");
    b.itemId = QStringLiteral("ABG");
    b.amount = Money::fromInt(1200);
    b.revenueId = QStringLiteral("ZQ");
    b.userId = QStringLiteral("0001");
    b.itemClass = QStringLiteral("D");
    // addBill writes the 1,200 ZQ charge, and the PY ledger row adds a 200 credit.
    requests::RequestCalls(db()).addBill(b);
    db().execute(QStringLiteral("INSERT INTO BILLING.tbBillPatientLedger (IdNum, HospNum, PatientType, TransDate, RevenueID, "
                                "RefNum, Debit, Credit) VALUES ('240001', 'H100', 'I', ?, 'PY', 'OR1', 0, 200)"),
                 {db().serverNow()});

    modCDF::CdfFigures f;
    // No fund: False whatever the bill.
    EXPECT_FALSE(modCDF::ComputePatientCDF(db(), QStringLiteral("240001"), QStringLiteral("H100"), f));
    // The figures are still filled even though the call returns false: 1,200 − 200 = 1,000.
    EXPECT_EQ(f.HospBill, Money::fromInt(1000));
    EXPECT_EQ(f.TotalCDF, Money());

    // The two fund rows for H100 sum to 2,000.
    db().execute(QStringLiteral("INSERT INTO BILLING.tbDunelCDFTransaction (HospNum, Amount) VALUES ('H100', 1500), ('H100', 500)"));
    db().execute(QStringLiteral("INSERT INTO BILLING.tbBillPatientLedger (IdNum, HospNum, PatientType, TransDate, RevenueID, "
                                "RefNum, Debit, Credit) VALUES ('240001', 'H100', 'I', ?, 'CP', 'CDF1', 0, 300)"),
                 {db().serverNow()});
    // This overload takes no connection and no output argument; it leaves its figures in
    // modCDF::LastCdf.
    EXPECT_TRUE(modCDF::ComputePatientCDF(QStringLiteral("240001"), QStringLiteral("H100")));
    const modCDF::CdfFigures& last = modCDF::LastCdf;
    // Charges 1,200; credits -200 and CP -300; utilized 300 more: CP -600.
    EXPECT_EQ(modCDF::CdfText(last.HospBill), QStringLiteral("700.00"));
    EXPECT_EQ(modCDF::CdfText(last.TotalCDF), QStringLiteral("2,000.00"));
    EXPECT_EQ(modCDF::CdfText(last.PaidCDF), QStringLiteral("(600.00)"));
    EXPECT_EQ(modCDF::CdfText(last.CDFBalance), QStringLiteral("2,600.00"));
    // The net is 700 − 2,000 − (−600) = −700, shown in parentheses.
    EXPECT_EQ(modCDF::CdfText(last.NetHospBill), QStringLiteral("(700.00)"));

    frmCdfViewing view;
    // The view shows the figures it is handed, in the same CdfText form.
    view.setFigures(last);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.windowTitle(), QStringLiteral("CDF"));
    EXPECT_EQ(view.txtHospBill->text(), QStringLiteral("700.00"));
    EXPECT_EQ(view.txtTotalCDF->text(), QStringLiteral("2,000.00"));
    EXPECT_EQ(view.txtPaidCDF->text(), QStringLiteral("(600.00)"));
    EXPECT_EQ(view.txtCDFBalance->text(), QStringLiteral("2,600.00"));
    EXPECT_EQ(view.txtNetHospBill->text(), QStringLiteral("(700.00)"));
    EXPECT_TRUE(view.txtNetHospBill->isReadOnly());
    // Esc from a box closes the view as "&Close" does.
    view.txtHospBill->setFocus();
    pressKeyOn(view.txtHospBill, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());

    // A visit number with letters reads the consolidated transactions.
    EXPECT_TRUE(modCDF::ComputePatientCDF(db(), QStringLiteral("O77001"), QStringLiteral("H100"), f));
    EXPECT_EQ(f.HospBill, Money());
    // A balance of exactly zero: False.
    db().execute(QStringLiteral("DELETE FROM BILLING.tbDunelCDFTransaction"));
    db().execute(QStringLiteral("INSERT INTO BILLING.tbDunelCDFTransaction (HospNum, Amount) VALUES ('H100', -600)"));
    // A fund of −600 against paid −600 gives a balance of −600 − (−600) = 0.
    EXPECT_FALSE(modCDF::ComputePatientCDF(db(), QStringLiteral("240001"), QStringLiteral("H100"), f));
    EXPECT_TRUE(f.CDFBalance.isZero());
}

// Runs FundBalanceTest on each backend, as its TEST_P requires.
ORVAN_BOTH_BACKENDS(FundBalanceTest);

} // namespace
} // namespace orvan::test
