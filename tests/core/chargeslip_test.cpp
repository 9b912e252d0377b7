/*
 * Tests the charge-slip routines in modStoredProcs against a real database. SetUp points
 * modGlobals.gcnClinical at the test's connection, so calls made without a Connection argument use
 * the same connection the test reads back with db(). The counter checks draw numbers formatted
 * "C<n>R" from the ChargeSlip column of tbOrvanSlip, whether in sequence, inside a rolled-back
 * transaction or from eight threads at once. Other tests cover the main-window counter label,
 * clearing one session's print rows, late-charge lookups and the already-charged warning.
 */
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modStoredProcs.h"
#include "platform/database/DbError.h"
#include "support/DbTest.h"
#include "support/Workstations.h"

#include <QLabel>
#include <QSet>
#include <QWidget>

#include <functional>
#include <vector>

namespace {

using orvan::db::Connection;
using orvan::db::DbError;

class ChargeSlip : public orvan::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // DbTest::SetUp may skip the test or fail fatally; returning here keeps the fixture from
        // resetting globals or touching db() in those cases.
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        modGlobals.gcnClinical = &db();
    }
    void TearDown() override {
        // Globals are reset before the base teardown, the reverse of SetUp's order.
        resetGlobals();
        DbTest::TearDown();
    }
    void setCounter(qint64 n) {
        // Has no WHERE, so it sets every row present. OnlyTheFirstRowByKeyIsTheCounter calls it
        // before inserting key 2, so that row keeps 9000.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanSlip SET ChargeSlip = ?"), {n});
    }
    qint64 counter() {
        // Has no WHERE or ORDER BY; the tests call it only where no extra row has been inserted
        // into the table.
        return db().scalar(QStringLiteral("SELECT ChargeSlip FROM CLINICAL_AREA.tbOrvanSlip")).toLongLong();
    }

    // Draws `perThread` numbers on each of `threads` workstations at once,
    // each with a connection of its own opened in its thread.
    QStringList drawConcurrently(int threads, int perThread, const std::function<QString(Connection&)>& draw) {
        QStringList all;
        // Each thread gets its own connection from openAnother. The thread index is ignored, and
        // each thread's list of drawn numbers is appended to the shared result.
        for (const QStringList& got : orvan::test::atOnce(threads, [this] { return openAnother(); }, [&](Connection& c, int) {
                 QStringList drawn;
                 for (int i = 0; i < perThread; ++i) {
                     // Each draw gets its own transaction, committed before the next, so every
                     // number is committed separately and other threads' draws interleave with
                     // this thread's.
                     orvan::db::Transaction tx(c);
                     drawn << draw(c);
                     tx.commit();
                 }
                 return drawn;
             }))
            all << got;
        return all;
    }
};

TEST_P(ChargeSlip, NextSlipTakesTheCounterAndAdvancesIt) {
    setCounter(7);
    // The slip is the counter's value before the draw: 7 gives "C7R" and leaves 8.
    EXPECT_EQ(modStoredProcs::GetNextChargeSlip(), QStringLiteral("C7R"));
    EXPECT_EQ(counter(), 8);
    EXPECT_EQ(modStoredProcs::GetNextChargeSlip(), QStringLiteral("C8R"));
    EXPECT_EQ(modStoredProcs::GetNextChargeSlip(), QStringLiteral("C9R"));
    EXPECT_EQ(counter(), 10);

    // Inside a save that rolls back, the number goes back too.
    {
        // The transaction is destroyed without commit(), so the draw is rolled back and the
        // counter stays at 10. The procedure therefore works inside the caller's transaction.
        orvan::db::Transaction tx(db());
        EXPECT_EQ(modStoredProcs::GetNextChargeSlip(), QStringLiteral("C10R"));
    }
    EXPECT_EQ(counter(), 10);

    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanSlip"));
    // With no counter row, the draw throws DbError instead of returning a slip.
    EXPECT_THROW(modStoredProcs::GetNextChargeSlip(), DbError);
}

TEST_P(ChargeSlip, OnlyTheFirstRowByKeyIsTheCounter) {
    setCounter(7);
    // Trace: setCounter sets the existing row(s) to 7. Key 2 is inserted afterwards with 9000. The
    // two draws give C7R and C8R and leave the first row at 9, while key 2 stays 9000.
    // ShowCurrentChargeSlip then reports 9 without advancing the counter.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanSlip (SlipKey, ChargeSlip) VALUES (2, 9000)"));
    EXPECT_EQ(modStoredProcs::GetNextChargeSlip(), QStringLiteral("C7R"));
    EXPECT_EQ(modStoredProcs::GetNextChargeSlip(), QStringLiteral("C8R"));
    const auto rs = db().query(QStringLiteral("SELECT SlipKey, ChargeSlip FROM CLINICAL_AREA.tbOrvanSlip ORDER BY SlipKey"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.integer(0, QStringLiteral("ChargeSlip")), 9);
    EXPECT_EQ(rs.integer(1, QStringLiteral("ChargeSlip")), 9000);
    EXPECT_EQ(modStoredProcs::ShowCurrentChargeSlip(), QStringLiteral("9"));
}

TEST_P(ChargeSlip, ConcurrentDrawsNeverRepeat) {
    setCounter(1000);
    // 8 threads × 12 draws = 96 slips, starting at 1000. They must be C1000R through C1095R, with
    // no repeats, and the counter must end at 1096.
    const int threads = 8, each = 12;
    const QStringList slips = drawConcurrently(threads, each, [](Connection& c) {
        return modStoredProcs::GetNextChargeSlip(c);
    });
    ASSERT_EQ(slips.size(), threads * each);
    QSet<QString> unique(slips.begin(), slips.end());
    EXPECT_EQ(unique.size(), threads * each);
    for (int n = 1000; n < 1000 + threads * each; ++n)
        EXPECT_TRUE(unique.contains(QStringLiteral("C%1R").arg(n))) << n;
    EXPECT_EQ(counter(), 1000 + threads * each);

    // The database-formatted numbers of the set-up counters, likewise.
    const QStringList formatted = drawConcurrently(threads, each, [](Connection& c) {
        // This round calls spGenerateChargeSlipFormat directly with "ZQ" and "I". Only the
        // uniqueness of its ChargeSlip text is checked, not its format.
        return c.callProcedure(QStringLiteral("CLINICAL_AREA.spGenerateChargeSlipFormat"), {QStringLiteral("ZQ"), QStringLiteral("I")})
            .text(0, QStringLiteral("ChargeSlip"));
    });
    EXPECT_EQ(QSet<QString>(formatted.begin(), formatted.end()).size(), threads * each);
}

TEST_P(ChargeSlip, CurrentCounterShowsOnTheMainWindow) {
    QWidget mainMenu;
    mainMenu.setObjectName(QStringLiteral("frmMainMenu"));
    // The label starts at "1221" so the check can see that ShowCurrentChargeSlip wrote the counter
    // into lblChargeslip under frmMainMenu. The label is owned by mainMenu and goes with it.
    auto* label = new QLabel(QStringLiteral("1221"), &mainMenu);
    label->setObjectName(QStringLiteral("lblChargeslip"));
    setCounter(4512);
    EXPECT_EQ(modStoredProcs::ShowCurrentChargeSlip(), QStringLiteral("4512"));
    EXPECT_EQ(label->text(), QStringLiteral("4512"));

    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanSlip"));
    // With the row gone, an empty string is returned and the label keeps its last value.
    EXPECT_EQ(modStoredProcs::ShowCurrentChargeSlip(), QString());
    EXPECT_EQ(label->text(), QStringLiteral("4512"));
}

TEST_P(ChargeSlip, ClearingThePrintTableLeavesOtherWorkstationsSlips) {
    auto other = openAnother();
    const QString sql = QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanChargeSlip (SessionKey, ItemCode, Examination) VALUES (?,?,?)");
    // Two rows go in under this connection's session key and one under the other connection's.
    // Only this session's rows are cleared.
    db().execute(sql, {db().sessionKey(), QStringLiteral("ABG"), QStringLiteral("mine")});
    db().execute(sql, {db().sessionKey(), QStringLiteral("NEB"), QStringLiteral("mine")});
    other->execute(sql, {other->sessionKey(), QStringLiteral("ABG"), QStringLiteral("theirs")});

    modStoredProcs::ClearChargeSlipTable();
    const auto rs = db().query(QStringLiteral("SELECT Examination FROM CLINICAL_AREA.tbOrvanChargeSlip"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("Examination")), QStringLiteral("theirs"));
}

TEST_P(ChargeSlip, LateChargeLookUps) {
    // FixRate is 'Y', 'N' and NULL. Only 'Y' counts as fixed-rate, and an unknown id gives false.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, FixRate) "
                                "VALUES ('EQ001','VENTILATOR','EQ','Y'), ('EQ002','NEB KIT','EQ','N'), ('EQ003','MASK','EQ',NULL)"));
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoLaserExam (OLExamID, OLExam, ProfFeeA, ProfFeeB, ProfFeeC, ProfFeeD, ProfFeeE) "
                                "VALUES ('LB01','LASER BRONCHOSCOPY',3000,3100.5,3200,NULL,3400)"));

    struct Fixed { const char* id; bool expected; };
    for (const Fixed& c : {Fixed{"EQ001", true}, Fixed{"EQ002", false}, Fixed{"EQ003", false}, Fixed{"NONE", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(modStoredProcs::IsFixedRateRevenue(QString::fromUtf8(c.id)), c.expected);
    }

    // Rooms 301 and ICU-1 are not inserted here; an unknown room gives an empty class.
    EXPECT_EQ(modStoredProcs::GetRoomClassID(QStringLiteral("301")), QStringLiteral("A"));
    EXPECT_EQ(modStoredProcs::GetRoomClassID(QStringLiteral("ICU-1")), QStringLiteral("E"));
    EXPECT_EQ(modStoredProcs::GetRoomClassID(QStringLiteral("999")), QString());

    struct Fee { const char* name; const char* dept; const char* exam; const char* cls; const char* expected; };
    // Classes A–E pick ProfFeeA–ProfFeeE. A NULL fee, an unknown exam or a department other than
    // "LR" gives 0. Any other class, or none, falls back to ProfFeeA. MoneyText shows 3100.5 as
    // "3,100.50".
    const Fee fees[] = {
        {"class A", "LR", "LB01", "A", "3,000.00"},
        {"class B", "LR", "LB01", "B", "3,100.50"},
        {"class E", "LR", "LB01", "E", "3,400.00"},
        {"a null fee of the class", "LR", "LB01", "D", "0.00"},
        {"a class other than A to E takes A's", "LR", "LB01", "F", "3,000.00"},
        {"no class takes A's", "LR", "LB01", "", "3,000.00"},
        {"unknown exam", "LR", "LB99", "A", "0.00"},
        {"not a laser department", "ZQ", "LB01", "A", "0.00"},
    };
    for (const auto& c : fees) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Vb::MoneyText(modStoredProcs::GetLaserProfFee(QString::fromUtf8(c.dept), QString::fromUtf8(c.exam),
                                                                QString::fromUtf8(c.cls))),
                  QString::fromUtf8(c.expected));
    }
}

TEST_P(ChargeSlip, WarnsOnlyWhenTheItemStandsCharged) {
    // The issue time is yesterday by the server's date, not the client clock, at 14:20. The
    // expected message quotes that time.
    const QDateTime issued(db().serverNow().date().addDays(-1), QTime(14, 20, 0));
    auto card = [&](const char* id, const char* item, double qty, double amount, const QDateTime& when) {
        db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (IdNum, ItemID, TransDate, Quantity, Amount, RevenueID, "
                                    "StockCardRevenueID, LocationID) VALUES (?,?,?,?,?,'PH','PH','20')"),
                     {QString::fromUtf8(id), QString::fromUtf8(item), when, qty, amount});
    };
    // Stock cards net per patient and item: 240001 stands at +2, 240002 nets to 0, and 240003 nets
    // to −1. Only a positive net warns. The cards carry RevenueID 'PH', so department "CS" finds
    // nothing.
    card("240001", "PH0001", 2, 77, issued);
    card("240002", "PH0001", 2, 77, issued);            // issued and reversed: nothing stands
    card("240002", "PH0001", -2, -77, issued.addSecs(600));
    card("240003", "PH0001", -1, -38.5, issued);        // a lone reversal

    struct Case { const char* name; const char* id; const char* dept; bool warns; };
    const Case cases[] = {
        {"charged", "240001", "PH", true},
        {"charged and reversed", "240002", "PH", false},
        {"net below zero", "240003", "PH", false},
        {"never charged", "240004", "PH", false},
        {"other department", "240001", "CS", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so each case sees only its own messages.
        ui.clear();
        modStoredProcs::WarnIfAlreadyCharged(QString::fromUtf8(c.id), QString::fromUtf8(c.dept), QStringLiteral("PH0001"),
                                             QStringLiteral("SALBRID 2.5MG/2.5ML NEBULE"));
        if (!c.warns) {
            EXPECT_TRUE(ui.messages().isEmpty());
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.lastText(), QStringLiteral("Patient was already charged with (PH0001) SALBRID 2.5MG/2.5ML NEBULE at ") +
                                     Vb::DateTimeText(issued));
        EXPECT_EQ(ui.messages().back().caption, QStringLiteral("WARNING!"));
        // A warning uses the "WARNING!" caption but the Information icon.
        EXPECT_EQ(ui.messages().back().icon, orvan::ui::Icon::Information);
    }
}

ORVAN_BOTH_BACKENDS(ChargeSlip);

} // namespace
