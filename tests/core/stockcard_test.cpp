/*
 * Tests stock-card postings and credit-memo print lines against the INVENTORY tables. The fixture
 * logs a test user in on the test connection, points the clinical connection global at it, and
 * connects a shared drug component before each test. Teardown resets the globals and releases the
 * user's connection. Helpers read on-hand stock, card rows and the print-line count straight from
 * the tables, so each test checks what the calls actually stored. The cases cover the values
 * written, rollback with the caller's transaction, refused input, exact decimal amounts, erasing
 * memos and procedure parameter counts.
 */
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "core/modMain_Lookups.h"
#include "platform/database/DbError.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"
#include "platform/suite/Tavorn.h"
#include "support/DbTest.h"
#include "support/HostileText.h"

#include <memory>

namespace {

using orvan::db::DbError;
using orvan::db::Recordset;
using orvan::db::Transaction;
using orvan::Money;

class StockCard : public orvan::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Stops here when the base setup skipped this backend or failed fatally, so no globals are
        // set for a test that will not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Clears the globals before setting them, so nothing from an earlier test carries into
        // this one.
        resetGlobals();
        modGlobals.gcnClinical = &db();
        // An empty string means the log-in worked; any other text is the failure and is shown in
        // the assertion message.
        ASSERT_EQ(orvan::test::logInTestUser(db()), QString());
        // Posting throws DbError without this component, or when it is not yet connected (see
        // PostingNeedsTheComponentAndAUser).
        modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
        ASSERT_TRUE(modGlobals.gobjDrug->InitConnect(&db()));
    }
    void TearDown() override {
        resetGlobals();
        Halvex_User::clsCurrentUser::releaseConnection();
        DbTest::TearDown();
    }

    // Reads the stock of one item at one location. The tests expect 100 for PH0001 at location 20
    // before anything is posted.
    double onHand(const char* item, const char* location) {
        return db().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvent WHERE ItemID = ? AND LocationID = ?"),
                           {QString::fromUtf8(item), QString::fromUtf8(location)}).toDouble();
    }
    Recordset cards() {
        return db().query(QStringLiteral("SELECT * FROM INVENTORY.tbInvStockCard ORDER BY StockCardID"));
    }
    int printLines() {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvCMPrint")).toInt();
    }
    // Every posting uses the same revenue, patient, item, charge slip, location and room, so only
    // quantity and price vary. A positive quantity lowers on-hand stock: issuing 3 leaves 97.
    void issue(double qty, Money price) {
        modMain::AppendStockCard(QStringLiteral("PH"), QStringLiteral("00100001"), QStringLiteral("240001"),
                                 QStringLiteral("PH0001"), QStringLiteral("C1221ZQ"), qty, price, QString(),
                                 QStringLiteral("20"), QStringLiteral("301"));
    }
};

TEST_P(StockCard, IssueAndReversalAreWrittenAndReadBack) {
    // The log-in was yesterday: the card still carries the posting's time.
    modGlobals.gdtServerDate = db().serverNow().addDays(-1);
    modGlobals.gstrServerDate = Vb::DateTimeText(modGlobals.gdtServerDate);
    // Taken after the log-in date is moved back, so before and after bracket the posting itself.
    const QDateTime before = db().serverNow();
    {
        // Committed at the end of the block, so both rows stay for the reads below.
        Transaction tx(db());
        issue(2, Money::fromInt(77));
        issue(-2, Money::fromInt(-77));   // the cancellation: same call, negative quantity and price
        tx.commit();
    }
    const QDateTime after = db().serverNow();

    const Recordset rs = cards();
    ASSERT_EQ(rs.recordCount(), 2);
    struct Expect { const char* column; QVariant value; };
    // These columns are the same on the issue and on its cancellation; UserID comes from the
    // logged-in test user.
    const Expect fixed[] = {
        {"HospNum", QStringLiteral("00100001")}, {"IdNum", QStringLiteral("240001")}, {"ItemID", QStringLiteral("PH0001")},
        {"RefNum", QStringLiteral("C1221ZQ")},   {"QtyIssued", 0.0},              {"UserID", QStringLiteral("0001")},
        {"Frequency", QStringLiteral("PRN")},    {"Reference", QString()},        {"LocationID", QStringLiteral("20")},
        {"Remarks", QString()},                  {"RoomID", QStringLiteral("301")}, {"ReturnFlag", 0.0},
        {"RevenueID", QStringLiteral("PH")},     {"StockCardRevenueID", QStringLiteral("PH")},
        {"SourceRef", QString()},                {"TransType", QStringLiteral("O")},
    };
    for (int row = 0; row < 2; ++row) {
        for (const Expect& e : fixed) {
            SCOPED_TRACE(e.column);
            const QString col = QString::fromUtf8(e.column);
            // Double-typed expectations are compared as numbers and the rest as text, so a numeric
            // column is not judged by how it is formatted.
            if (e.value.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(rs.number(row, col), e.value.toDouble());
            else
                EXPECT_EQ(rs.text(row, col), e.value.toString());
        }
        EXPECT_TRUE(rs.value(row, QStringLiteral("TransCode")).isNull());
        EXPECT_TRUE(rs.value(row, QStringLiteral("CreditMemoNum")).isNull());
        // Dated to the minute of the posting, not of the log-in.
        const QDateTime when = rs.dateTime(row, QStringLiteral("TransDate"));
        // The lower bound is cut to the whole minute because the card is dated to the minute. For
        // example, 10:15:42 becomes 10:15:00, so a card stamped 10:15 still passes.
        EXPECT_GE(when, QDateTime(before.date(), QTime(before.time().hour(), before.time().minute())));
        EXPECT_LE(when, after);
    }
    // The sign of both quantity and amount is kept: +2 and 77.00 on the first row, -2 and -77.00
    // on the second.
    EXPECT_DOUBLE_EQ(rs.number(0, QStringLiteral("Quantity")), 2);
    EXPECT_EQ(Vb::MoneyText(orvan::Money::fromVariant(rs.value(0, QStringLiteral("Amount")))), QStringLiteral("77.00"));
    EXPECT_DOUBLE_EQ(rs.number(1, QStringLiteral("Quantity")), -2);
    EXPECT_EQ(Vb::MoneyText(orvan::Money::fromVariant(rs.value(1, QStringLiteral("Amount")))), QStringLiteral("-77.00"));
    // 100 - 2 for the issue, + 2 for the cancellation.
    EXPECT_DOUBLE_EQ(onHand("PH0001", "20"), 100);   // issued, then put back
}

TEST_P(StockCard, PostingsRollBackWithTheCallersSave) {
    {
        // Never committed, so leaving the block rolls back everything posted inside it.
        Transaction tx(db());
        issue(3, Money::fromCents(11550));
        modGlobalsFn::AppendCreditMemo(QStringLiteral("0001"), QStringLiteral("CM0001"), QStringLiteral("SALBRID"), 1, orvan::Money::fromCents(3850),
                                       QStringLiteral("C1221ZQ"), 0, QStringLiteral("240001"));
        EXPECT_EQ(cards().recordCount(), 1);
        EXPECT_DOUBLE_EQ(onHand("PH0001", "20"), 97);
        // The save fails later on: nothing of it stays.
        EXPECT_THROW(modGlobalsFn::AppendCreditMemo(QStringLiteral("0001"), QStringLiteral("CM0001"), QStringLiteral("X"), 1, orvan::Money::fromInt(1),
                                                    QStringLiteral("C1221ZQ-TOO-LONG"), 0, QStringLiteral("240001")),
                     DbError);
    }
    // After the rollback the card, the print line and the stock change are all gone.
    EXPECT_EQ(cards().recordCount(), 0);
    EXPECT_EQ(printLines(), 0);
    EXPECT_DOUBLE_EQ(onHand("PH0001", "20"), 100);
}

TEST_P(StockCard, PostingNeedsTheComponentAndAUser) {
    // No component at all.
    modGlobals.gobjDrug.reset();
    EXPECT_THROW(issue(1, Money::fromCents(3850)), DbError);
    modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
    EXPECT_THROW(issue(1, Money::fromCents(3850)), DbError);   // not connected
    modGlobals.gobjDrug->InitConnect(&db());
    // Replaces the current user with one that nobody logged in as.
    modGlobals.gobjCurrentUser = std::make_shared<Halvex_User::clsCurrentUser>();   // nobody logged in
    EXPECT_THROW(issue(1, Money::fromCents(3850)), DbError);
    // None of the refused calls left a card behind.
    EXPECT_EQ(cards().recordCount(), 0);
}

TEST_P(StockCard, ComponentRefusesWhatItCannotStore) {
    Tavorn::clsDrug& drug = *modGlobals.gobjDrug;
    // Builds an argument list of n values and fills only the slots the component reads: 0 to 2 are
    // the patient and item, 3 is a month/day/year date text, 5 is the quantity.
    auto call = [](int n) {
        QVariantList a(n);
        a[0] = QStringLiteral("00100001");
        a[1] = QStringLiteral("240001");
        a[2] = QStringLiteral("PH0001");
        a[3] = QStringLiteral("03/07/2024 13:05");
        a[5] = 1.0;
        a[7] = 38.5;
        return a;
    };
    struct Case { const char* name; QVariantList args; };
    // Each bad case starts from 22 values, so exactly one thing is wrong in it; the 21- and
    // 23-value cases test the count itself.
    QVariantList badDate = call(22);
    badDate[3] = QStringLiteral("13/45/2024 99:99");
    QVariantList noItem = call(22);
    noItem[2] = QStringLiteral("  ");
    QVariantList longRoom = call(22);
    // 21 characters of room text.
    longRoom[13] = QString(21, QLatin1Char('R'));
    QVariantList badQty = call(22);
    badQty[5] = QStringLiteral("two");
    const Case cases[] = {
        {"21 values", call(21)}, {"23 values", call(23)}, {"a date that is no date", badDate},
        {"no item", noItem},     {"a room too long", longRoom}, {"a quantity that is no number", badQty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(drug.AppendStockCard(c.args), DbError);
    }
    // No refused call wrote a card.
    EXPECT_EQ(cards().recordCount(), 0);

    // The 28-value form of a posted return keeps its credit memo and puts the
    // returned quantity back into its location's stock.
    QVariantList ret = call(28);
    ret[18] = QStringLiteral("C");
    ret[24] = QStringLiteral("CM0042");
    ret[27] = QStringLiteral("0001");
    ret[11] = QStringLiteral("20");
    drug.AppendStockCard(ret);
    const Recordset rs = cards();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("CreditMemoNum")), QStringLiteral("CM0042"));
    EXPECT_EQ(rs.text(0, QStringLiteral("EncodedBy")), QStringLiteral("0001"));
    // "03/07/2024 13:05" is read month first: 7 March 2024, 13:05.
    EXPECT_EQ(rs.dateTime(0, QStringLiteral("TransDate")), QDateTime(QDate(2024, 3, 7), QTime(13, 5)));
    // 100 plus the returned quantity of 1 from slot 5.
    EXPECT_DOUBLE_EQ(onHand("PH0001", "20"), 101);

    struct Exists { const char* number; bool expected; };
    // Surrounding spaces are trimmed before the lookup. An unknown number and an empty one are
    // both reported as not existing.
    for (const Exists& c : {Exists{"CM0042", true}, Exists{"  CM0042 ", true}, Exists{"CM0043", false}, Exists{"", false}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(modGlobalsFn::CreditMemoExists(QString::fromUtf8(c.number)), c.expected);
    }
}

// The card keeps the amount to the 1/10,000 it was given, also one a double
// cannot hold (PostgreSQL's NUMERIC; SQLite's REAL money stops at 2^39).
TEST_P(StockCard, TheAmountGoesInAsTheExactDecimalGiven) {
    // 0.3 has no exact binary form, -33.3333 uses all four decimal places, and the last value is
    // too large for a double to hold to 1/10,000.
    QStringList amounts{QStringLiteral("0.3"), QStringLiteral("-33.3333"), QStringLiteral("424331722963.1232")};
    if (isPostgres())
        amounts << QStringLiteral("987654321098.7652");
    for (const QString& a : amounts)
        issue(1, *Money::parse(a));
    const Recordset rs = cards();
    ASSERT_EQ(rs.recordCount(), amounts.size());
    // cards() orders by StockCardID, which this loop takes to follow posting order. Comparing
    // decimal text shows any rounding at all.
    for (int i = 0; i < amounts.size(); ++i)
        EXPECT_EQ(Money::fromVariant(rs.value(i, QStringLiteral("Amount"))).toDecimalText(),
                  Money::parse(amounts[i])->toDecimalText());
}

TEST_P(StockCard, CreditMemoPrintLines) {
    const QString longText = QStringLiteral("SALBUTAMOL 2.5MG/2.5ML NEBULE (SALBRID) RETURNED UNOPENED FROM WARD 3N, "
                                            "PATIENT TRANSFERRED TO ICU; LOT NO. 2024-0000117");
    // 120 characters, so the check below proves the description is cut to its first 90.
    ASSERT_EQ(longText.size(), 120);
    // Arguments are user, memo number, description, quantity, amount, charge slip, quantity issued
    // and admission, as the checks below read them back.
    modGlobalsFn::AppendCreditMemo(QStringLiteral("0001"), QStringLiteral("CM0001"), longText, 2, orvan::Money::fromUnits(771250),
                                   QStringLiteral("C1221ZQ"), 3, QStringLiteral("240001"));
    modGlobalsFn::AppendCreditMemo(QStringLiteral("0001"), QStringLiteral("CM0002"), QStringLiteral("NEBULIZER KIT"), 1, orvan::Money::fromInt(120),
                                   QStringLiteral("C1222ZQ"), 1, QStringLiteral("240001"));
    modGlobalsFn::AppendCreditMemo(QStringLiteral("0002"), QStringLiteral("CM0001"), QStringLiteral("NASAL CANNULA"), 1, orvan::Money::fromInt(45),
                                   QStringLiteral("C1223ZQ"), 1, QStringLiteral("240001"));

    const Recordset rs = db().query(QStringLiteral("SELECT * FROM INVENTORY.tbInvCMPrint ORDER BY CMLineID"));
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.text(0, QStringLiteral("Description")), longText.left(90));
    EXPECT_DOUBLE_EQ(rs.number(0, QStringLiteral("Quantity")), 2);
    EXPECT_EQ(orvan::Money::fromVariant(rs.value(0, QStringLiteral("Amount"))), orvan::Money::fromUnits(771250));
    EXPECT_EQ(rs.integer(0, QStringLiteral("QtyIssued")), 3);
    EXPECT_EQ(rs.text(0, QStringLiteral("ChargeSlip")), QStringLiteral("C1221ZQ"));
    EXPECT_EQ(rs.text(0, QStringLiteral("IdNum")), QStringLiteral("240001"));

    // Erasing takes one user's lines of one memo of one admission only.
    modGlobalsFn::EraseCreditMemo(QStringLiteral("0001"), QStringLiteral("240001"), QStringLiteral("CM0001"));
    // Left: CM0002 of user 0001, and CM0001 of user 0002. Only user 0001's CM0001 lines were
    // erased.
    const Recordset left = db().query(QStringLiteral("SELECT UserID, RefNum FROM INVENTORY.tbInvCMPrint ORDER BY CMLineID"));
    ASSERT_EQ(left.recordCount(), 2);
    EXPECT_EQ(left.text(0, QStringLiteral("RefNum")), QStringLiteral("CM0002"));
    EXPECT_EQ(left.text(1, QStringLiteral("UserID")), QStringLiteral("0002"));

    // Typed descriptions survive exactly (up to their 90 characters).
    for (const QString& text : orvan::test::hostileTexts()) {
        SCOPED_TRACE(text.toStdString());
        // Empties the table each time, so the scalar read below sees the single new line.
        db().execute(QStringLiteral("DELETE FROM INVENTORY.tbInvCMPrint"));
        modGlobalsFn::AppendCreditMemo(QStringLiteral("0001"), QStringLiteral("CM0003"), text, 1, orvan::Money::fromInt(1), QStringLiteral("C1"), 0,
                                       QStringLiteral("240001"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Description FROM INVENTORY.tbInvCMPrint")).toString(), text.left(90));
    }

    // Every other text longer than its 10 characters is refused, never cut.
    const QString eleven = QStringLiteral("ABCDEFGHIJK");
    // Too long in turn: the user ID, then the memo number, then the admission; finally the
    // admission argument of the erase.
    EXPECT_THROW(modGlobalsFn::AppendCreditMemo(eleven, QStringLiteral("CM"), QStringLiteral("D"), 1, orvan::Money::fromInt(1), QStringLiteral("C"), 0,
                                                QStringLiteral("1")), DbError);
    EXPECT_THROW(modGlobalsFn::AppendCreditMemo(QStringLiteral("0001"), eleven, QStringLiteral("D"), 1, orvan::Money::fromInt(1), QStringLiteral("C"), 0,
                                                QStringLiteral("1")), DbError);
    EXPECT_THROW(modGlobalsFn::AppendCreditMemo(QStringLiteral("0001"), QStringLiteral("CM"), QStringLiteral("D"), 1, orvan::Money::fromInt(1),
                                                QStringLiteral("C"), 0, eleven), DbError);
    EXPECT_THROW(modGlobalsFn::EraseCreditMemo(QStringLiteral("0001"), eleven, QStringLiteral("CM0003")), DbError);
    // Only the line from the last hostile text remains, so none of the refused calls wrote
    // anything.
    EXPECT_EQ(printLines(), 1);
}

// Database and procedure names match regardless of case. An unknown procedure, or a known one
// asked of the wrong database, gives 0.
TEST_P(StockCard, ProcedureParameterCounts) {
    struct Case { const char* database; const char* procedure; int expected; };
    const Case cases[] = {
        {"INVENTORY", "Pharma_AppendCM", 8},
        {"Inventory", "pharma_erasecm", 3},
        {"INVENTORY", "Pharma_NoSuchProcedure", 0},
        {"STATION", "Pharma_AppendCM", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        EXPECT_EQ(modGlobalsFn::GetProcParamCount(QString::fromUtf8(c.database), QString::fromUtf8(c.procedure)), c.expected);
    }
}

// Instantiates the parameterized tests for both backends, which isPostgres() tells apart.
ORVAN_BOTH_BACKENDS(StockCard);

} // namespace
