// Sending returns: the requests and bill adjustments under one credit-memo
// number in one transaction, the number's renewal under the counter's lock,
// the remark, a fault at each statement, the print lines of this
// workstation, and the hidden Save's stock-card return.
#include "HostileText.h"
#include "ReturnFixture.h"
#include "support/Workstations.h"
#include "SaveFaults.h"
#include "support/ZonesApart.h"
#include "core/StockLookup.h"
#include "core/Vb.h"
#include "core/modGlobals_Lookups.h"
#include "supplies/ReturnSend.h"

#include <algorithm>

namespace orvan::test {
namespace {

using supplies::ReturnSend;
using supplies::SaveSetRow;
using supplies::SendRequest;

// Each test starts from four issued rows, and the helpers read whole tables back as '|'-joined
// lines, so one EXPECT_EQ compares every stored column of every row at once.
class ReturnSendTest : public ReturnFixture {
protected:
    void SetUp() override {
        ReturnFixture::SetUp();
        // When the base fixture skipped the test or already failed fatally, issuing rows here
        // would run against a setup the test cannot use, so SetUp stops.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Admission A1 gets two items on slip S1 and one on S3, and A2 holds PH0001 on S7, which
        // gives later tests a second admission to send for.
        issue("A1", "S1", "PH0001", 5, 38.50);
        issue("A1", "S1", "PH0002", 2, 96.00);
        issue("A1", "S3", "CS0001", 4, 120.00, "21");
        issue("A2", "S7", "PH0001", 3, 38.50);
    }
    // Builds A1's send of both S1 items under the number the form opened with. csr selects
    // supplies mode, which stores ReturnType "CC" in place of "PC". validatedUser keeps its
    // trailing space: requests store "0002 " as given, while adjustments show "0002". A count of
    // 13 matches the procedure's own count, so the remark is stored.
    SendRequest twoRows(bool csr = false) {
        SendRequest r;
        r.hospNum = "H1";
        r.admission = r.patientId = "A1";
        r.creditMemo = drug->ChargeSlip.CurrentCreditMemo();
        r.csrMode = csr;
        r.validatedUser = "0002 ";
        r.rows = {SaveSetRow{"S1", "PH0001", "SALBRID", "5", "2", "100", "77.00"},
                  SaveSetRow{"S1", "PH0002", "IPRALIN", "2", ".5", "100", "48.00"}};
        r.requestParamCount = 13;
        return r;
    }
    // Lines come in CommID order. A NULL RecordStatus prints as "null", so it differs from empty
    // text. Amounts go through Money, so 77 reads as "77.00". `where` is pasted into the SQL as
    // text, and the default "1 = 1" reads every row.
    QStringList requests(const QString& where = "1 = 1") {
        const auto rs = db().query("SELECT * FROM INVENTORY.tbPharmaCommunication WHERE " + where + " ORDER BY CommID");
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << QStringList{rs.text(i, "HospNum"), rs.text(i, "IDNum"), rs.text(i, "ReturnType"), rs.text(i, "ItemID"),
                               Vb::NumberText(rs.number(i, "QtyIssued")), Vb::NumberText(rs.number(i, "Quantity")),
                               Money::fromVariant(rs.value(i, "Amount")).toPlain(), rs.text(i, "ChargeSlip"),
                               rs.text(i, "CreditMemo"), rs.text(i, "UserID"), rs.text(i, "Remarks"),
                               rs.value(i, "RecordStatus").isNull() ? QStringLiteral("null") : rs.text(i, "RecordStatus")}
                       .join('|');
        return out;
    }
    // Reads the bill adjustments in AdjustID order as eight '|'-joined columns, with amounts shown
    // as plain money text.
    QStringList adjustments() {
        const auto rs = db().query("SELECT * FROM BILLING.tbBillAdjustInfo ORDER BY AdjustID");
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << QStringList{rs.text(i, "IdNum"), rs.text(i, "ReturnType"), rs.text(i, "ItemID"),
                               Money::fromVariant(rs.value(i, "Amount")).toPlain(), rs.text(i, "UserID"),
                               Vb::NumberText(rs.number(i, "Quantity")), rs.text(i, "Refnum"), rs.text(i, "Remarks")}
                       .join('|');
        return out;
    }
    // Reads the LastNumber of the 'CM' counter row. Tests compare it before and after a send to
    // count how often the number moved on.
    qint64 counter() {
        return db().scalar("SELECT LastNumber FROM INVENTORY.tbInvCreditMemoCounter WHERE CounterID = 'CM'").toLongLong();
    }
};

// Both modes run in one test. The tables are emptied on each pass, so the supplies pass is never
// compared with the medicines pass's rows.
TEST_P(ReturnSendTest, TwoRowsUnderOneNumberInEachMode) {
    for (const bool csr : {false, true}) {
        SCOPED_TRACE(csr ? "supplies" : "medicines");
        db().execute("DELETE FROM INVENTORY.tbPharmaCommunication");
        db().execute("DELETE FROM BILLING.tbBillAdjustInfo");
        SendRequest r = twoRows(csr);
        // The empty reason is dropped and the others are trimmed and joined with "; ", so "EXPIRED
        // ", "" and " WRONG ITEM" become "EXPIRED; WRONG ITEM".
        r.remark = ReturnSend::joinRemarks({"EXPIRED ", "", " WRONG ITEM"});
        const QString number = r.creditMemo;
        const qint64 before = counter();
        // The opening number is free, so the send keeps it. Its two rows move the counter by one,
        // not two.
        EXPECT_EQ(ReturnSend(db(), *drug).SaveReturns(r), number);
        EXPECT_EQ(counter(), before + 1) << "the number moves on once";
        const QString t = csr ? "CC" : "PC";
        // Each request holds issued and returned quantities, so the rows read "5|2" and "2|0.5"
        // (".5" reads back as 0.5). The user keeps its trailing space, and RecordStatus stays
        // NULL.
        EXPECT_EQ(requests(), (QStringList{
                                  "H1|A1|" + t + "|PH0001|5|2|77.00|S1|" + number + "|0002 |EXPIRED; WRONG ITEM|null",
                                  "H1|A1|" + t + "|PH0002|2|0.5|48.00|S1|" + number + "|0002 |EXPIRED; WRONG ITEM|null"}));
        // An adjustment holds only the returned quantity, the user without its trailing space, and
        // the memo number in Refnum.
        EXPECT_EQ(adjustments(), (QStringList{"A1|" + t + "|PH0001|77.00|0002|2|" + number + "|EXPIRED; WRONG ITEM",
                                              "A1|" + t + "|PH0002|48.00|0002|0.5|" + number + "|EXPIRED; WRONG ITEM"}));
    }
}

// A send of two rows asks the server for its clock once (SQLite's is the
// workstation's: no statement), before it takes the credit memo counter's
// turn, and both rows' requests and bill adjustments carry that moment.
TEST_P(ReturnSendTest, TwoRowsReadTheClockOnce) {
    // Two passes show that the single clock read also holds for a send after the first one. Only
    // requests are cleared, and the adjustment check below filters by number.
    for (int send = 0; send < 2; ++send) {
        SCOPED_TRACE(send);
        db().execute("DELETE FROM INVENTORY.tbPharmaCommunication");
        SendRequest r = twoRows();
        QStringList sent;
        // Every statement text of the send is recorded. An empty hook afterwards stops recording,
        // so the checks' own queries stay out of `sent`.
        db().setStatementHook([&sent](const QString& sql) { sent << sql; });
        const QString number = ReturnSend(db(), *drug).SaveReturns(r);
        db().setStatementHook({});
        EXPECT_EQ(sent.filter(QStringLiteral("LOCALTIMESTAMP")).size(), isPostgres() ? 1 : 0) << sent.join(u'\n').toStdString();
        if (isPostgres()) {
            // Gives the index of the first recorded statement containing `part`, or sent.size()
            // when none does. That is why the lock's presence is checked with a less-than against
            // size.
            const auto at = [&sent](const char* part) {
                return std::find_if(sent.cbegin(), sent.cend(), [part](const QString& s) { return s.contains(QLatin1String(part)); }) -
                       sent.cbegin();
            };
            EXPECT_LT(at("pg_advisory_xact_lock"), sent.size()) << "no counter's turn taken";
            EXPECT_LT(at("LOCALTIMESTAMP"), at("pg_advisory_xact_lock")) << sent.join(u'\n').toStdString();
        }
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM INVENTORY.tbPharmaCommunication WHERE CreditMemo = ?", {number}).toInt(), 2);
        // One distinct RequestDate over both rows means both requests carry the same moment.
        EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT RequestDate) FROM INVENTORY.tbPharmaCommunication WHERE CreditMemo = ?",
                              {number}).toInt(), 1);
        // With one distinct RequestDate, MIN is that moment, so both adjustments must carry
        // exactly the requests' time.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BILLING.tbBillAdjustInfo WHERE Refnum = ? AND TransDate = "
                              "(SELECT MIN(RequestDate) FROM INVENTORY.tbPharmaCommunication WHERE CreditMemo = ?)",
                              {number, number}).toInt(), 2) << "the adjustments carry the requests' moment";
    }
}

// Whatever the workstation's and the server's time zones (the server's
// clock in the hour the workstation's clocks skip among them), a send
// stores the server's clock as it reads on its requests, its bill
// adjustments and its stock-card rows.
TEST_P(ReturnSendTest, ASendStoresTheServersClockWhateverTheTwoZones) {
    for (const ZonePair& zones : zonePairs()) {
        SCOPED_TRACE(zones.workstation);
        ZonesApart apart(db(), zones);
        db().execute("DELETE FROM INVENTORY.tbPharmaCommunication");
        db().execute("DELETE FROM BILLING.tbBillAdjustInfo");
        SendRequest r = twoRows();
        // Reads of the server clock before and after the send bracket the stored value. The stored
        // text has the same "yyyy-MM-dd hh:mm:ss" form (see the check on read), so comparing the
        // text orders the values as times.
        const QString before = apart.serverClock();
        const QString number = ReturnSend(db(), *drug).SaveReturns(r);
        const QString after = apart.serverClock();
        const QString stored = apart.storedText("RequestDate", "INVENTORY.tbPharmaCommunication WHERE CreditMemo = ?", {number});
        EXPECT_LE(before, stored);
        EXPECT_LE(stored, after);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM INVENTORY.tbPharmaCommunication WHERE CreditMemo = ? AND RequestDate IS NULL",
                              {number}).toInt(), 0);
        EXPECT_EQ(apart.storedText("TransDate", "BILLING.tbBillAdjustInfo WHERE Refnum = ?", {number}), stored);
        // Reading TransDate back through the recordset and formatting it must give the same text
        // as stored, so the read does not shift it into the workstation's zone.
        const db::Recordset read = db().query("SELECT TransDate FROM BILLING.tbBillAdjustInfo WHERE Refnum = ?", {number});
        ASSERT_EQ(read.recordCount(), 2);
        EXPECT_EQ(read.dateTime(0, "TransDate").toString("yyyy-MM-dd hh:mm:ss"), stored);

        // The hidden Save's return to stock: its stock-card row too (the
        // send's requests out of its way).
        db().execute("DELETE FROM INVENTORY.tbPharmaCommunication");
        supplies::HiddenSaveRequest h;
        h.hospNum = "H1";
        h.admission = h.patientId = "A1";
        h.doctor = "D001";
        h.room = "ICU-1";
        // The box text carries a trailing space, as the form's box would. The save works with the
        // trimmed number (see HiddenSavePostsTheStockBackOnce).
        h.creditMemoBox = drug->ChargeSlip.CurrentCreditMemo() + ' ';
        h.employee = "0001";
        supplies::ReturnRow row;
        row.chargeSlip = "S1";
        row.code = "PH0001";
        row.qtyIssued = "5";
        row.qtyReturned = "1";
        row.amount = Money::fromInt(77);
        row.amountPattern = "####.00";
        h.rows = {row};
        const QString hiddenBefore = apart.serverClock();
        const QString hidden = ReturnSend(db(), *drug).SaveHidden(h);
        const QString hiddenAfter = apart.serverClock();
        // The stock-card line written by the hidden save is found by the number the save returned,
        // and its TransDate must fall within the server clock's bracket.
        const QString card = apart.storedText("TransDate", "INVENTORY.tbInvStockCard WHERE CreditMemoNum = ?", {hidden});
        EXPECT_LE(hiddenBefore, card);
        EXPECT_LE(card, hiddenAfter);
        // The hidden save's own request carries the same moment as its stock-card line.
        EXPECT_EQ(apart.storedText("RequestDate", "INVENTORY.tbPharmaCommunication WHERE CreditMemo = ?", {hidden}), card);
    }
}

// The parameter count comes from the request, not from the database, since the procedure here
// reports 13. With 12, the remark is dropped even though it is set. noDirectReturnSupplies leaves
// no bill adjustment.
TEST_P(ReturnSendTest, TwelveParametersLeaveTheRemarkOutAndNoDirectReturnSendsNoAdjustment) {
    SendRequest r = twoRows();
    r.remark = "EXPIRED";
    r.requestParamCount = 12;
    r.noDirectReturnSupplies = true;
    ReturnSend(db(), *drug).SaveReturns(r);
    ASSERT_EQ(requests().size(), 2);
    EXPECT_TRUE(requests()[0].endsWith("|0002 ||null"));
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_EQ(modGlobalsFn::GetProcParamCount("STATION", "sp_Nurse_Save_CreditMemo_CommunicationFile"), 13);
}

TEST_P(ReturnSendTest, NumbersAreRenewedWhileInUse) {
    const QString first = drug->ChargeSlip.CurrentCreditMemo();
    // The form opens on a number ten characters long.
    EXPECT_EQ(first.size(), 10);

    // The number at opening already on the stock card: renewed until free.
    db().execute("UPDATE INVENTORY.tbInvStockCard SET CreditMemoNum = ? WHERE IdNum = 'A2'", {first});
    SendRequest r = twoRows();
    r.creditMemo = first;
    const QString used = ReturnSend(db(), *drug).SaveReturns(r);
    EXPECT_NE(used, first);
    // The renewed number must itself be absent from the stock card.
    EXPECT_FALSE(core::StockLookup(db()).creditMemoExists(used));

    // A second send from the same open form reuses its number.
    db().execute("DELETE FROM INVENTORY.tbPharmaCommunication");
    r.creditMemo = used;
    r.rows.resize(1);
    EXPECT_EQ(ReturnSend(db(), *drug).SaveReturns(r), used);

    // Another admission's form opened on the same number gets another one.
    SendRequest other = r;
    other.admission = other.patientId = "A2";
    other.rows = {SaveSetRow{"S7", "PH0001", "SALBRID", "3", "1", "100", "38.50"}};
    const QString second = ReturnSend(db(), *drug).SaveReturns(other);
    EXPECT_NE(second, used);

    // Another workstation sending for another admission on the number it opened with.
    auto another = openAnother();
    Tavorn::clsDrug drug2;
    drug2.InitConnect(another.get());
    db().execute("DELETE FROM INVENTORY.tbPharmaCommunication WHERE IDNum = 'A2'");
    const QString third = ReturnSend(*another, drug2).SaveReturns(other);
    EXPECT_NE(third, used);
    EXPECT_NE(third, second);
}

// The second connection leaves an open request for PH0002 on S1, the second of twoRows' items.
TEST_P(ReturnSendTest, AnOpenRequestSentElsewhereRollsBack) {
    auto another = openAnother();
    another->execute("INSERT INTO INVENTORY.tbPharmaCommunication (IDNum, ChargeSlip, ItemID, Quantity, CreditMemo) "
                     "VALUES ('A1', 'S1', 'PH0002', 1, 'CM99999999')");
    const qint64 before = counter();
    SendRequest r = twoRows();
    // The pending item fails the whole send. Only the planted request is left, no adjustment is
    // written, and the counter is not moved.
    EXPECT_THROW(ReturnSend(db(), *drug).SaveReturns(r), supplies::PendingReturnError);
    EXPECT_EQ(requests(), QStringList{"|A1||PH0002|0|1|0.00|S1|CM99999999|||null"});
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_EQ(counter(), before);
}

// Four reasons of 90 letters joined with "; " make 4×90 + 3×2 = 366 characters, more than 255.
TEST_P(ReturnSendTest, RemarksAreStoredWhole) {
    QStringList reasons;
    for (int i = 0; i < 4; ++i)
        reasons << QString(90, QChar('A' + i));
    QStringList cases{ReturnSend::joinRemarks(reasons)};
    ASSERT_GT(cases[0].size(), 255);
    // Hostile texts go in trimmed, and blank ones are skipped. Each pass compares the stored
    // remark with the text sent.
    for (const QString& h : hostileTexts())
        if (!h.trimmed().isEmpty())
            cases << h.trimmed();
    for (const QString& remark : cases) {
        SCOPED_TRACE(remark.toStdString());
        db().execute("DELETE FROM INVENTORY.tbPharmaCommunication");
        db().execute("DELETE FROM BILLING.tbBillAdjustInfo");
        // Numbers and remarks left on the stock card by earlier passes are cleared, so no pass
        // finds its number in use.
        db().execute("UPDATE INVENTORY.tbInvStockCard SET CreditMemoNum = NULL, Remarks = NULL");
        SendRequest r = twoRows();
        r.remark = remark;
        // One row per pass leaves a single request and a single adjustment, so each scalar reads
        // the only row.
        r.rows.resize(1);
        ReturnSend(db(), *drug).SaveReturns(r);
        EXPECT_EQ(db().scalar("SELECT Remarks FROM INVENTORY.tbPharmaCommunication").toString(), remark);
        EXPECT_EQ(db().scalar("SELECT Remarks FROM BILLING.tbBillAdjustInfo").toString(), remark);
    }
}

TEST_P(ReturnSendTest, AFaultAtEachStatementWritesNothing) {
    // A print line of the memo, which the erase removes.
    core::StockLookup(db()).appendCreditMemo("0002 ", twoRows().creditMemo, "SALBRID", 2, Money::fromInt(77), "S1", 5, "A1");
    int statements = 0;
    {
        // A dry run inside an outer transaction counts the statements of one send. The rollback
        // then undoes its rows and counter move before the faults begin.
        db().begin();
        const int at = db().statementCount();
        ReturnSend(db(), *drug).SaveReturns(twoRows());
        statements = db().statementCount() - at;
        db().rollback();
    }
    // More than eight statements shows the count covers the whole send and not only its first
    // steps.
    ASSERT_GT(statements, 8);
    const qint64 before = counter();
    for (int n = 1; n <= statements; ++n) {
        SCOPED_TRACE(n);
        // The nth statement is made to fail, and a value of 0 turns that off, so the checks' own
        // queries run normally.
        db().failNthStatement(n);
        EXPECT_THROW(ReturnSend(db(), *drug).SaveReturns(twoRows()), db::DbError);
        db().failNthStatement(0);
        EXPECT_TRUE(requests().isEmpty());
        EXPECT_TRUE(adjustments().isEmpty());
        // An unmoved counter shows the number's renewal is undone together with the rows.
        EXPECT_EQ(counter(), before);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM INVENTORY.tbInvCMPrint").toInt(), 1);
    }
}

// The first case gives 2 + 1 = 3 counter moves: A1 keeps the number, and A2 finds it in use and
// renews it. In the second case both items go under one number with two moves. In the third, the
// second send of the same item is refused, leaving one move.
TEST_P(ReturnSendTest, TwoConnectionsSendingAtOnce) {
    // Both forms opened on the same number; the sends meet at the counter's
    // lock, whichever comes first.
    struct Case {
        const char* name;
        QString second;                  // the other workstation's admission
        std::vector<SaveSetRow> a, b;
        int sent;                        // sends that went through
        int numbers;                     // distinct numbers used
    };
    const SaveSetRow salbrid{"S1", "PH0001", "SALBRID", "5", "2", "100", "77.00"};
    const Case cases[] = {
        {"two admissions", "A2", {salbrid}, {SaveSetRow{"S7", "PH0001", "SALBRID", "3", "1", "100", "38.50"}}, 2, 2},
        {"one admission, two items", "A1", {salbrid}, {SaveSetRow{"S1", "PH0002", "IPRALIN", "2", "1", "100", "96.00"}}, 2, 1},
        {"one admission, one item", "A1", {salbrid}, {salbrid}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM INVENTORY.tbPharmaCommunication");
        db().execute("DELETE FROM BILLING.tbBillAdjustInfo");
        const qint64 before = counter();
        SendRequest ra = twoRows(), rb = twoRows();
        ra.rows = c.a;
        rb.rows = c.b;
        rb.admission = rb.patientId = c.second;
        struct Workstation { QString number, error; bool pending = false; };
        Workstation wa, wb;
        // The callback runs once per connection, with station 0 filling wa from ra and station 1
        // filling wb from rb. Each builds its own drug object on its own connection. A pending
        // refusal is kept apart from other exceptions, so it does not count as an error.
        twoAtOnce(db(), [this] { return openAnother(); }, [&](db::Connection& conn, int station) {
            Workstation& w = station ? wb : wa;
            Tavorn::clsDrug d;
            d.InitConnect(&conn);
            try {
                w.number = ReturnSend(conn, d).SaveReturns(station ? rb : ra);
            } catch (const supplies::PendingReturnError&) {
                w.pending = true;
            } catch (const std::exception& e) {
                w.error = QString::fromUtf8(e.what());
            }
        });
        EXPECT_EQ(wa.error, QString());
        EXPECT_EQ(wb.error, QString());
        QStringList numbers;
        for (const Workstation* w : {&wa, &wb})
            if (!w->number.isEmpty())
                numbers << w->number;
        EXPECT_EQ(numbers.size(), c.sent);
        EXPECT_EQ(wa.pending || wb.pending, c.sent == 1) << "the later send of the same item is refused as pending";
        numbers.removeDuplicates();
        EXPECT_EQ(numbers.size(), c.numbers);
        // Each send moved it on after its first row, and a number found in
        // use was renewed first.
        EXPECT_EQ(counter(), before + c.sent + (c.numbers == 2 ? 1 : 0));
        // Grouping by admission shows each admission's rows under exactly one memo. Since each
        // send has one row, the total of N equals the number of sends that went through.
        const auto stored = db().query("SELECT IDNum, COUNT(*) AS N, COUNT(DISTINCT CreditMemo) AS Memos "
                                       "FROM INVENTORY.tbPharmaCommunication GROUP BY IDNum ORDER BY IDNum");
        int requests = 0;
        for (int i = 0; i < stored.recordCount(); ++i) {
            requests += stored.integer(i, "N");
            EXPECT_EQ(stored.integer(i, "Memos"), 1) << "one admission's send under one number";
        }
        EXPECT_EQ(requests, c.sent);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BILLING.tbBillAdjustInfo").toInt(), c.sent);
    }
}

TEST_P(ReturnSendTest, AFaultAtEachStatementOfTheHiddenSaveWritesNothing) {
    supplies::HiddenSaveRequest h;
    h.hospNum = "H1";
    h.admission = h.patientId = "A1";
    // The box has a trailing space, and erase asks the save to remove the memo's print lines.
    h.creditMemoBox = drug->ChargeSlip.CurrentCreditMemo() + ' ';
    h.employee = "0001";
    h.erase = true;
    // A print line of the memo, which the erase removes; and the number
    // already on the stock card, so it is renewed inside the save.
    core::StockLookup(db()).appendCreditMemo("0001", h.creditMemoBox.trimmed(), "SALBRID", 2, Money::fromInt(77), "S1", 5, "A1");
    db().execute("UPDATE INVENTORY.tbInvStockCard SET CreditMemoNum = ? WHERE IdNum = 'A2'", {h.creditMemoBox.trimmed()});
    for (const char* item : {"PH0001", "PH0002"}) {
        supplies::ReturnRow row;
        row.chargeSlip = "S1";
        row.code = item;
        row.qtyIssued = "2";
        row.qtyReturned = "1";
        row.amount = Money::fromInt(40);
        row.amountPattern = "####.00";
        h.rows.push_back(row);
    }
    QString number;
    // The save runs with each statement failing in turn and once cleanly. `number` ends holding
    // the clean run's result, and the returned count is the statements of one save.
    const int statements = failEachStatement(db(), [&] { number = ReturnSend(db(), *drug).SaveHidden(h); });
    EXPECT_GT(statements, 8);
    EXPECT_NE(number, h.creditMemoBox.trimmed()) << "the run that went through renewed the number";
    // Only the clean run's two requests, one per item, remain.
    EXPECT_EQ(requests().size(), 2);
}

TEST_P(ReturnSendTest, TheEraseKeepsAnotherWorkstationsPrintLines) {
    const QString memo = twoRows().creditMemo;
    auto another = openAnother();
    // Three print lines are planted for the memo: one for "0002" from another connection, and one
    // each for "0002" and "0003" from this one.
    core::StockLookup(*another).appendCreditMemo("0002", memo, "SALBRID", 2, Money::fromInt(77), "S1", 5, "A1");
    core::StockLookup(db()).appendCreditMemo("0002", memo, "SALBRID", 2, Money::fromInt(77), "S1", 5, "A1");
    core::StockLookup(db()).appendCreditMemo("0003", memo, "SALBRID", 2, Money::fromInt(77), "S1", 5, "A1");
    SendRequest r = twoRows();
    r.validatedUser = "0002";
    ReturnSend(db(), *drug).SaveReturns(r);
    // The erase removes only this connection's "0002" line. The line that remains carries the
    // other connection's session key, and the "0003" line stays.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM INVENTORY.tbInvCMPrint WHERE UserID = '0002'").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT SessionKey FROM INVENTORY.tbInvCMPrint WHERE UserID = '0002'").toString(),
              another->sessionKey());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM INVENTORY.tbInvCMPrint WHERE UserID = '0003'").toInt(), 1);
}

TEST_P(ReturnSendTest, HiddenSavePostsTheStockBackOnce) {
    supplies::HiddenSaveRequest h;
    h.hospNum = "H1";
    h.admission = h.patientId = "A1";
    h.doctor = "D001";
    h.room = "ICU-1";
    h.creditMemoBox = drug->ChargeSlip.CurrentCreditMemo() + ' ';
    h.employee = "0001";
    supplies::ReturnRow row;
    row.chargeSlip = "S1";
    row.code = "PH0001";
    row.qtyIssued = "5";
    row.qtyReturned = "2";
    row.amount = Money::fromInt(77);
    row.amountPattern = "####.00";
    h.rows = {row};
    // On-hand quantity of PH0001 at location '20' before the save. The save must raise it by
    // exactly the two units returned.
    const double stockBefore = db().scalar("SELECT OnHand FROM INVENTORY.tbInvent WHERE ItemID = 'PH0001' AND LocationID = '20'").toDouble();
    const QString number = ReturnSend(db(), *drug).SaveHidden(h);
    // The box's number is free, so the save keeps it, trimmed of its space.
    EXPECT_EQ(number, h.creditMemoBox.trimmed());
    EXPECT_TRUE(core::StockLookup(db()).creditMemoExists(number));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT OnHand FROM INVENTORY.tbInvent WHERE ItemID = 'PH0001' AND LocationID = '20'").toDouble(),
                     stockBefore + 2);
    const auto card = db().query("SELECT * FROM INVENTORY.tbInvStockCard WHERE CreditMemoNum = ?", {number});
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.text(0, "TransCode"), "C");
    EXPECT_EQ(card.text(0, "EncodedBy"), "0001");
    EXPECT_EQ(card.text(0, "RefNum"), "S1");
    // The hidden save also writes the request, with the employee as user and no remark, but writes
    // no bill adjustment.
    EXPECT_EQ(requests(), QStringList{"H1|A1|PC|PH0001|5|2|77.00|S1|" + number + "|0001||null"});
    EXPECT_TRUE(adjustments().isEmpty());
    // Five issued less two returned leaves 3. The request and the stock-card line must not both be
    // taken off.
    EXPECT_EQ(issued->heldQuantity("A1", "S1", "PH0001"), 3) << "the request and the stock-card line count once";
}

ORVAN_BOTH_BACKENDS(ReturnSendTest);

} // namespace
} // namespace orvan::test
