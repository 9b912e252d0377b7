// The pharmacy request entry's rules without the window: the code step over
// the site's switches and look-ups, the quantity and dosage steps, the row
// procedures and the values the save sends, on a small fixture of items,
// generics and dosages.
#include "DbTest.h"
#include "RequestFakes.h"
#include "core/Vb.h"
#include "platform/database/Connection.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvan::test {
namespace {

using supplies::RequestEntry;
using supplies::RequestPatient;
using supplies::RequestSettings;
using supplies::RequestWindow;
namespace rcol = supplies::rcol;

// Fixture for the request entry tests: each test starts with a fresh RequestEntry on the pharmacy
// window, fed by the fake prompts. The fake records every message in said and hands back the
// queued answers, the list choice and the dosage. Whatever editor text the entry asks for lands in
// the editor field, where each case can check it.
class RequestEntryTest : public DbTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because it decides whether this backend is skipped. On
        // a skip the fixture returns before building anything, so entry stays null.
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // Declaring prompts as a member before entry means the entry is destroyed first, so the
        // prompts it was handed outlive it.
        entry = std::make_unique<RequestEntry>(RequestWindow::pharmacy(), db(), prompts);
        // The editor field copies only what the entry asks for through editorTextWanted. A case
        // where the entry never emits keeps whatever enter() put there.
        QObject::connect(entry.get(), &RequestEntry::editorTextWanted, [this](const QString& t) { editor = t; });
        // The tests type codes for an admitted patient. The later save and log-book checks rely on
        // the "100001" number given here.
        entry->acceptPatient(confined());
    }
public:
    // Returns the same connection as db(). The case lambdas receive the fixture as a parameter and
    // reach the database through this accessor.
    db::Connection& cn() { return db(); }
    // Its IdNum "100001" is the one written by logBook and by the PHIC helper, so those rows
    // belong to this patient.
    static RequestPatient confined() { return {"H100", "100001", "DELA CRUZ , JUAN ", "A", false, "D01"}; }
    static RequestPatient outPatient() { return {"H200", "200001B", "SANTOS , ANA ", "OPD", true, "D02"}; }

    // Enter in a cell with a text.
    bool enter(int row, int col, const QString& text) {
        // Setting editor before enterKey makes the typed text the default expectation. For
        // example, "not found" expects "5555" to stay in the editor, while "already requested"
        // expects "" because the entry asked for the box to be cleared.
        entry->enterCell(row, col);
        editor = text;
        return entry->enterKey(text);
    }
    // Writes one nurse log-book row for patient 100001 under revenue "PH". The status and times
    // come from the case. An unset processed time becomes db::nullDateTime() rather than an
    // invalid QDateTime.
    void logBook(const QString& item, const QString& status, const QDateTime& requested, const QDateTime& processed = {}) {
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, ItemID, RevenueID, RequestDate, RecordStatus, "
                                    "ProcessDate, RequestNum) VALUES (?,?,?,?,?,?,?)"),
                     {QStringLiteral("100001"), item, QStringLiteral("PH"), requested, status,
                      processed.isValid() ? QVariant(processed) : db::nullDateTime(), QStringLiteral("7")});
    }
    // Collects the edited row from rcol::Code up to, but not including, rcol::Count. The cases
    // compare it with eight-item lists.
    QStringList cells(int row) const {
        QStringList out;
        for (int c = rcol::Code; c < rcol::Count; ++c)
            out << entry->TextMatrix(row, c);
        return out;
    }

    FakeRequestPrompts prompts;
    std::unique_ptr<RequestEntry> entry;
    QString editor;
};

// Runs a table of code-step cases. For each one it builds a fresh entry, applies the case's
// switches, clears the log book and PHIC members, runs the case's setup, primes the fake prompts
// and then types into the last row.
TEST_P(RequestEntryTest, CodeStepCases) {
    // Taking the time from the server puts the log-book times and the expected message text on the
    // same clock.
    const QDateTime now = db().serverNow();
    struct Case {
        const char* name;
        RequestSettings settings;
        std::function<void(RequestEntryTest&)> before;
        QString typed;
        QString listChoice;
        QList<bool> answers;
        QStringList said;
        QStringList row;   // Code .. UnitPrice of the edited row
        int col;           // the current column afterwards
        QString editorText;
        int rows;
    };
    // The brand settings are all defaults. Each of the other three sets turns on exactly one of
    // the first three flags; the case names show which switch each flag is.
    const RequestSettings brand{};
    const RequestSettings generic{true, false, false, {}};
    const RequestSettings zero{false, false, true, {}};
    const RequestSettings pnf{false, true, false, {}};
    // Registers patient 100001 as a PHIC member. It also adds the HDM classification only when
    // that row is missing, because the classification table is not cleared between cases while
    // tbPHICMember is.
    auto phic = [](RequestEntryTest& t) {
        t.cn().execute(QStringLiteral("INSERT INTO STATION.tbPHICMember (IdNum, PHICNum) VALUES ('100001', 'P1')"));
        t.cn().execute(QStringLiteral("INSERT INTO HEMODIALYSIS.tbHDClassification (ClassificationCode, Description) "
                                      "SELECT 'HDM', 'HD' WHERE NOT EXISTS (SELECT 1 FROM HEMODIALYSIS.tbHDClassification "
                                      "WHERE ClassificationCode = 'HDM')"));
    };
    // Here is one traced case. With the generic switch on, "1001" arrives with "PRN" and "1"
    // already filled in. That makes the row complete, so a new empty row is added and rows is 2
    // instead of 1.
    const QList<Case> cases = {
        {"00 before the first code", brand, {}, "00", {}, {}, {}, {"", "", "", "", "", "", "", ""}, rcol::Description, "", 1},
        {"00 after the first code", brand, [](RequestEntryTest& t) { t.enter(1, rcol::Code, "1001"); t.enter(1, rcol::Code, "X"); },
         "00", {}, {}, {}, {"1001", "VENTOLIN NEBULE 2.5MG", "", "", "12.5", "", "0", "12.5"}, rcol::Freq, "", 1},
        {"plain brand row, coded", brand, {}, "1001", {}, {}, {},
         {"1001", "VENTOLIN NEBULE 2.5MG", "", "", "12.5", "", "0", "12.5"}, rcol::Freq, "1001", 1},
        {"plain brand row from the list", brand, {}, "VENT", "1001", {}, {},
         {"1001", "VENTOLIN NEBULE 2.5MG", "", "", "12.5", "", "0", "12.5"}, rcol::Freq, "1001", 1},
        {"list closed without a choice", brand, {}, "VENT", "", {}, {}, {"", "", "", "", "", "", "", ""}, rcol::Code, "", 1},
        {"generic row, requested twice", generic, [](RequestEntryTest& t) { t.enter(1, rcol::Code, "9001"); },
         "9001", {}, {}, {}, {"9001", "SALBUTAMOL(BRONCHODILATORS)", "", "", "0", "", "1", "0"}, rcol::Freq, "9001", 1},
        {"fallback brand row arrives complete", generic, {}, "1001", {}, {}, {},
         {"1001", "VENTOLIN NEBULE 2.5MG", "PRN", "1", "12.5", "", "", "12.5"}, rcol::Freq, "1001", 2},
        {"not found", brand, {}, "5555", {}, {}, {"|Code Not Exists!"}, {"", "", "", "", "", "", "", ""}, rcol::Code, "5555", 1},
        {"inactive", brand, {}, "1002", {}, {}, {"Message|Record is inactive...please reenter..."},
         {"", "", "", "", "", "", "", ""}, rcol::Code, "1002", 1},
        {"no stock with the switch on", zero, {}, "1003", {}, {},
         {"|PULMICORT 0.5MG has no stocks left. The system can't process the specified item."},
         {"", "", "", "", "", "", "", ""}, rcol::Code, "1003", 1},
        {"no stock with the switch off", brand, {}, "1003", {}, {}, {},
         {"1003", "PULMICORT 0.5MG", "", "", "85", "", "0", "85"}, rcol::Freq, "1003", 1},
        {"off the formulary, Yes", pnf, phic, "1004", {}, {true},
         {"|EPOETIN ALFA 4000IU is not under PNF List. Do you want to Proceed?"},
         {"1004", "EPOETIN ALFA 4000IU", "", "", "1450", "", "0", "1450"}, rcol::Freq, "1004", 1},
        {"off the formulary, No", pnf, phic, "1004", {}, {false},
         {"|EPOETIN ALFA 4000IU is not under PNF List. Do you want to Proceed?"},
         {"", "", "", "", "", "", "", ""}, rcol::Code, "1004", 1},
        {"already requested", brand, [&](RequestEntryTest& t) { t.logBook("1001", "", now); }, "1001", {}, {},
         {"Message|Item is already requested. Time: " + Vb::DateTimeText(now)}, {"", "", "", "", "", "", "", ""}, rcol::Code, "", 1},
        {"processed today, Yes", brand, [&](RequestEntryTest& t) { t.logBook("1001", "1", now.addSecs(-60), now); }, "1001", {},
         {true}, {"Message |This Request has been PROCCESSED TODAY AT " + Vb::DateTimeText(now) + "! Do you wish to REPEAT it ?"},
         {"1001", "VENTOLIN NEBULE 2.5MG", "", "", "12.5", "", "0", "12.5"}, rcol::Freq, "1001", 1},
        {"processed today, No", brand, [&](RequestEntryTest& t) { t.logBook("1001", "X", now.addSecs(-60), now); }, "1001", {},
         {false}, {"Message |This Request has been PROCCESSED TODAY AT " + Vb::DateTimeText(now) + "! Do you wish to REPEAT it ?"},
         {"", "", "", "", "", "", "", ""}, rcol::Code, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilding the entry keeps one case's rows and cursor out of the next. The new object
        // needs the editor connection made again.
        entry = std::make_unique<RequestEntry>(RequestWindow::pharmacy(), db(), prompts);
        QObject::connect(entry.get(), &RequestEntry::editorTextWanted, [this](const QString& t) { editor = t; });
        entry->acceptPatient(confined());
        entry->setSettings(c.settings);
        // The tables are emptied before the setup hook runs, so the hook's inserts are the only
        // rows the code step can find.
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook"));
        db().execute(QStringLiteral("DELETE FROM STATION.tbPHICMember"));
        if (c.before)
            c.before(*this);
        // Prompts are reset after the hook, because the hook may type codes itself, as "00 after
        // the first code" does. This way only the step's own messages are compared, and no
        // leftover answers get consumed.
        prompts.said.clear();
        prompts.listChoice = c.listChoice;
        prompts.answers = QQueue<bool>();
        for (bool a : c.answers)
            prompts.answers.enqueue(a);
        // Row 0 is not a data row, so RowCount() - 1 is both the number of data rows and the index
        // of the last one.
        const int row = entry->RowCount() - 1;
        enter(row, rcol::Code, c.typed);
        EXPECT_EQ(prompts.said, c.said);
        EXPECT_EQ(cells(row), c.row);
        EXPECT_EQ(entry->Col(), c.col);
        EXPECT_EQ(editor, c.editorText);
        EXPECT_EQ(entry->RowCount() - 1, c.rows);
    }
}

// A code already in another row, the last one included, is refused; the
// supply window names a supply only for a typed number found as a brand.
TEST_P(RequestEntryTest, DuplicateInAnyOtherRow) {
    // In each case, a code that is already in row 2 is typed into row 1. Only the message text
    // changes with the window and how the code was chosen.
    struct Case { const char* name; const RequestWindow* window; RequestSettings settings; QString typed; QString list; QString text; };
    const QList<Case> cases = {
        {"pharmacy, brand", &RequestWindow::pharmacy(), {}, "2001", {}, "|Can't Request the Same Medicine!"},
        {"supplies, typed number by generic", &RequestWindow::supplies(), {true, false, false, {}}, "2001", {},
         "|Can't Request the Same Supply!"},
        {"supplies, from the list by generic", &RequestWindow::supplies(), {true, false, false, {}}, "NEB", "2001",
         "|Can't Request the Same Medicine!"},
        {"supplies, by brand", &RequestWindow::supplies(), {}, "2001", {}, "|Can't Request the Same Medicine!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry = std::make_unique<RequestEntry>(*c.window, db(), prompts);
        QObject::connect(entry.get(), &RequestEntry::editorTextWanted, [this](const QString& t) { editor = t; });
        entry->acceptPatient(confined());
        entry->setSettings(c.settings);
        // Row 1 and row 2 (the last row) hold items; row 1 is edited.
        entry->model().setRows({{" 1", "1001"}, {" 2", "2001"}});
        prompts.said.clear();
        prompts.listChoice = c.list;
        enter(1, rcol::Code, c.typed);
        EXPECT_EQ(prompts.said, QStringList{c.text});
        // The refusal leaves row 1's earlier code "1001" in place.
        EXPECT_EQ(entry->TextMatrix(1, rcol::Code), "1001");
        EXPECT_EQ(editor, "");
    }
}

// Item 1001 has 5 on hand at 12.5 each. So 3 gives 37.5 and 5 gives 62.5, while 6 is refused with
// the Quantity cell emptied and the Amount left at 12.5.
TEST_P(RequestEntryTest, QuantitiesAndDosages) {
    struct Case { const char* name; bool dosage; QString text; QString frequency; QStringList said; QString quantity; QString amount; bool went; };
    const QString stock = "|Available stockOnhand for this item is : (5) \n Please enter quantity not greater than the stock onhand";
    // A text that does not give a positive quantity gets this message, including "", ".", "/" and
    // "1/2".
    const QString zero = "|Quantity should be greater than zero!";
    const QList<Case> cases = {
        {"above the stock", false, "6", {}, {stock}, "", "12.5", false},
        {"at the stock", false, "5", {}, {}, "5", "62.5", true},
        {"three units", false, "3", {}, {}, "3", "37.5", true},
        {"zero", false, "0", {}, {zero}, "", "12.5", false},
        {"empty", false, "", {}, {zero}, "", "12.5", false},
        {"a point", false, ".", {}, {zero}, "", "12.5", false},
        {"a slash", false, "/", {}, {zero}, "", "12.5", false},
        {"a half", false, "1/2", {}, {zero}, "", "12.5", false},
        {"dosage within the stock", true, "TID", "3", {}, "3", "37.5", true},
        {"dosage above the stock", true, "Q4", "6", {stock}, "", "12.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry = std::make_unique<RequestEntry>(RequestWindow::pharmacy(), db(), prompts);
        entry->acceptPatient(confined());
        // Every case starts from the same coded 1001 row, priced 12.5.
        enter(1, rcol::Code, "1001");
        prompts.said.clear();
        // The fake returns this dosage for the lookup. Its frequency becomes the quantity, so TID
        // with 3 gives 37.5, while Q4 with 6 exceeds the 5 on hand.
        prompts.dosage = supplies::DosageItem{c.text, {}, c.frequency};
        // went is enterKey's result: true when the entry accepted the text and moved on.
        const bool went = c.dosage ? enter(1, rcol::Freq, c.text) : enter(1, rcol::Quantity, c.text);
        EXPECT_EQ(went, c.went);
        EXPECT_EQ(prompts.said, c.said);
        EXPECT_EQ(entry->TextMatrix(1, rcol::Quantity), c.quantity);
        EXPECT_EQ(entry->TextMatrix(1, rcol::Amount), c.amount);
        if (c.dosage) {
            EXPECT_EQ(entry->TextMatrix(1, rcol::Freq), c.text);
        }
    }
    // Once the fake has no dosage, any Freq. code is refused with the message below.
    prompts.dosage.reset();
    prompts.said.clear();
    EXPECT_FALSE(enter(1, rcol::Freq, "ZZ"));
    EXPECT_EQ(prompts.said, QStringList{"|Dosage Code Does not Exist !"});
}

// A cell left emptied (a Tab, a click, a command that reads the rows): an
// emptied Quantity is refused as a typed 0 is, the row keeping its 2, but
// for the box a stock refusal emptied, untouched since; an emptied Code or
// Freq. is left as it is.
TEST_P(RequestEntryTest, EmptiedCellsLeft) {
    const QString zero = "|Quantity should be greater than zero!";
    const QString stock = "|Available stockOnhand for this item is : (5) \n Please enter quantity not greater than the stock onhand";
    struct Case { const char* name; int col; bool stockRefusal; QString typedAfter; bool went; QStringList said; };
    const QList<Case> cases = {
        {"Quantity emptied", rcol::Quantity, false, {}, false, {zero}},
        {"Quantity a stock refusal emptied", rcol::Quantity, true, {}, true, {stock}},
        {"typed into after the stock refusal, then emptied", rcol::Quantity, true, "4", false, {stock, zero}},
        {"Code emptied", rcol::Code, false, {}, true, {}},
        {"Freq. emptied", rcol::Freq, false, {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry = std::make_unique<RequestEntry>(RequestWindow::pharmacy(), db(), prompts);
        entry->acceptPatient(confined());
        ASSERT_TRUE(enter(1, rcol::Code, "1001"));
        // BID's frequency 2 fills Quantity, which makes row 1 complete before the cell is left
        // emptied.
        prompts.dosage = supplies::DosageItem{"BID", "TWICE A DAY", "2"};
        ASSERT_TRUE(enter(1, rcol::Freq, "BID"));
        // Every case must leave row 1 exactly as it was here.
        const QStringList before = cells(1);
        prompts.said.clear();
        entry->enterCell(1, c.col);
        // Opening the editor starts the edit that the later emptying belongs to.
        entry->editorOpened();
        if (c.stockRefusal) {
            // A 6 is more than the 5 on hand, so the stock refusal empties the box. If the box is
            // left untouched after that, leaving the cell is accepted.
            EXPECT_FALSE(entry->enterKey("6"));
        }
        if (!c.typedAfter.isEmpty())
            entry->editorEdited(c.typedAfter);
        // Emptying the box before leaving the cell stands in for a Tab or a click on an emptied
        // cell.
        entry->editorEdited(QString());
        EXPECT_EQ(entry->leaveCell(1, c.col, QString(), true), c.went);
        EXPECT_EQ(prompts.said, c.said);
        EXPECT_EQ(cells(1), before);
    }
}

// At a site that lists drugs by generic name a generic row (no stock row of
// its own, the brand left to the pharmacy) takes the dosage's frequency and
// a typed quantity without the stock test, and keeps the "greater than
// zero" test; the supply window keeps its stock test for such a row.
TEST_P(RequestEntryTest, GenericRowsSkipTheStockTest) {
    // A generic row has no stock row of its own, so the supply window reports 0 on hand.
    const QString stock = "|Available stockOnhand for this item is : (0) \n Please enter quantity not greater than the stock onhand";
    struct Case { const char* name; const RequestWindow* window; bool dosage; QString text; QStringList said; QString quantity; };
    const QList<Case> cases = {
        {"pharmacy, the dosage's frequency", &RequestWindow::pharmacy(), true, "TID", {}, "3"},
        {"pharmacy, a typed quantity", &RequestWindow::pharmacy(), false, "40", {}, "40"},
        {"pharmacy, zero", &RequestWindow::pharmacy(), false, "0", {"|Quantity should be greater than zero!"}, ""},
        {"supplies, a typed quantity", &RequestWindow::supplies(), false, "2", {stock}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry = std::make_unique<RequestEntry>(*c.window, db(), prompts);
        entry->acceptPatient(confined());
        entry->setSettings({true, false, false, {}});
        ASSERT_TRUE(enter(1, rcol::Code, "9001"));
        // If the code step did not produce a generic row, the remaining checks would test
        // something else, so the test stops here.
        ASSERT_EQ(entry->row(1).kind, supplies::RowKind::Generic);
        prompts.said.clear();
        prompts.dosage = supplies::DosageItem{c.text, {}, "3"};
        c.dosage ? enter(1, rcol::Freq, c.text) : enter(1, rcol::Quantity, c.text);
        EXPECT_EQ(prompts.said, c.said);
        EXPECT_EQ(entry->TextMatrix(1, rcol::Quantity), c.quantity);
        // A generic row stays priced at 0 whatever quantity it takes.
        EXPECT_EQ(entry->TextMatrix(1, rcol::Amount), "0");
    }
}

// A generic medicine from the code step to the saved log-book row.
TEST_P(RequestEntryTest, GenericMedicineSaved) {
    entry->setSettings({true, false, false, {}});
    ASSERT_TRUE(enter(1, rcol::Code, "9001"));
    // TID's frequency 3 fills Quantity first. The typed 6 that follows replaces it, and the save
    // writes 6.
    prompts.dosage = supplies::DosageItem{"TID", "THREE TIMES A DAY", "3"};
    ASSERT_TRUE(enter(1, rcol::Freq, "TID"));
    ASSERT_TRUE(enter(1, rcol::Quantity, "6"));
    // If this fails, the recorded messages are printed joined for diagnosis.
    EXPECT_TRUE(prompts.said.isEmpty()) << prompts.said.join("; ").toStdString();
    ASSERT_TRUE(entry->CompleteRow(1));
    // The save writes the complete row to STATION.tbNurseLogBook. It is read back below as a
    // single row.
    entry->save("DELA CRUZ , JUAN ", "0001", "ZQ");
    const db::Recordset rs =
        db().query(QStringLiteral("SELECT ItemID, Quantity, Amount, Frequency, GenericFlag FROM STATION.tbNurseLogBook"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, "ItemID"), "9001");
    EXPECT_EQ(rs.text(0, "Frequency"), "TID");
    // The generic origin of the row is saved as GenericFlag "1", and the Amount stays 0.
    EXPECT_EQ(rs.text(0, "GenericFlag"), "1");
    EXPECT_EQ(rs.number(0, "Quantity"), 6);
    EXPECT_EQ(rs.number(0, "Amount"), 0);
}

// A new brand code over a row that keeps quantity 3: priced for 3, or,
// above the new item's stock, refused with Quantity emptied.
TEST_P(RequestEntryTest, NewCodeOverAKeptQuantity) {
    // The row starts with quantity 3 under another code. Model index 0 is grid row 1, which is why
    // update(0) marks that row as a plain brand.
    entry->model().setRows({{" 1", "1003", "PULMICORT 0.5MG", "OD", "3"}});
    entry->model().update(0, [](supplies::RequestRow& r) { r.kind = supplies::RowKind::PlainBrand; });
    enter(1, rcol::Code, "1001");
    EXPECT_EQ(entry->TextMatrix(1, rcol::Quantity), "3");
    // The kept 3 is priced at 1001's 12.5, giving 37.5, without asking for a new quantity.
    EXPECT_EQ(entry->TextMatrix(1, rcol::Amount), "37.5");
    EXPECT_TRUE(prompts.said.isEmpty());
    // Dropping 1004's stock to 2 makes the kept 3 too many for the new code.
    db().execute(QStringLiteral("UPDATE INVENTORY.tbInvent SET OnHand = 2 WHERE ItemID = '1004'"));
    enter(1, rcol::Code, "1004");
    EXPECT_EQ(prompts.said, QStringList{"|Available stockOnhand for this item is : (2) \n Please enter quantity not greater than the stock onhand"});
    EXPECT_EQ(entry->TextMatrix(1, rcol::Quantity), "");
    // With Quantity emptied, the row no longer counts as complete.
    EXPECT_FALSE(entry->CompleteRow(1));
}

TEST_P(RequestEntryTest, RowsGrowAndShrink) {
    enter(1, rcol::Code, "1001");
    // No dosage is set in the fake yet, so this Freq. is refused and the row stays incomplete.
    enter(1, rcol::Freq, "");   // no dosage: refused
    prompts.dosage = supplies::DosageItem{"BID", "TWICE A DAY", "2"};
    enter(1, rcol::Freq, "BID");
    // The row becomes complete with BID, so a second data row numbered " 2" is added and RowCount
    // reaches 3.
    EXPECT_EQ(entry->RowCount(), 3);   // complete: a new row " 2"
    EXPECT_EQ(entry->TextMatrix(2, rcol::No), " 2");
    EXPECT_EQ(entry->Col(), rcol::Quantity);
    // Enter in Remarks moves the cursor to Code of the next row.
    enter(1, rcol::Remarks, "STAT");
    EXPECT_EQ(entry->Row(), 2);
    EXPECT_EQ(entry->Col(), rcol::Code);
    // F3 on the first row empties it and keeps the others; on another row removes it.
    entry->enterCell(1, rcol::Quantity);
    // Deleting row 1, the first row, empties its code cells but keeps the row. The expected cells
    // still show "0" and "12.5".
    entry->DeleteRow(1);
    EXPECT_EQ(entry->RowCount(), 3);
    EXPECT_EQ(cells(1), (QStringList{"", "", "", "", "", "", "0", "12.5"}));
    EXPECT_EQ(entry->Row(), 2);
    // Deleting any other row removes it. That leaves one data row with RowCounter 1 and the cursor
    // on row 1, Code.
    entry->DeleteRow(2);
    EXPECT_EQ(entry->RowCount(), 2);
    EXPECT_EQ(entry->RowCounter(), 1);
    EXPECT_EQ(entry->Row(), 1);
    EXPECT_EQ(entry->Col(), rcol::Code);
}

// Rows left after a refused pick belong to nobody: the save refuses them
// and writes nothing.
TEST_P(RequestEntryTest, SaveWithoutAPatientWritesNothing) {
    // This builds a complete row directly in the model with 12 as both money values, so the test
    // needs no code step.
    entry->model().setRows({{" 1", "1001", "VENTOLIN", "OD", "1", {}, "0", Money::fromInt(12), Money::fromInt(12)}});
    ASSERT_TRUE(entry->hasCompleteRow());
    entry->refusePatient();
    // After refusePatient the save throws db::DbError. The two counts that follow show that
    // neither the log book nor the user-update log got a row.
    EXPECT_THROW(entry->save("DELA CRUZ , JUAN ", "0001", "ZQ"), db::DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbBuildLogUserUpdate")).toInt(), 0);
}

TEST_P(RequestEntryTest, DeleteButton) {
    entry->enterCell(1, rcol::Code);
    // With no entries yet, the delete button refuses and says so.
    EXPECT_FALSE(entry->deleteButton());
    EXPECT_EQ(prompts.said, QStringList{"MESSAGE|Row cannot be deleted because there are no entries yet."});
    entry->model().setRows({{" 1", "1001"}, {" 2", "1003"}, {" 3"}});
    prompts.said.clear();
    // The queued No answers the confirmation on the first press at row 2.
    prompts.answers.enqueue(false);
    entry->enterCell(2, rcol::Code);
    EXPECT_FALSE(entry->deleteButton());
    EXPECT_EQ(prompts.said, QStringList{"MESSAGE|Are you sure to delete the request?"});
    // The No path leaves all three rows but rewrites their numbers, so " 3" becomes "3".
    EXPECT_EQ(entry->TextMatrix(3, rcol::No), "3");   // No: only the numbers rewritten
    EXPECT_FALSE(entry->deleteButton());              // Yes: the row goes, no trail
    // The Yes press still returns false. The data rows drop from three to two, and the old row 3
    // is renumbered "2".
    EXPECT_EQ(entry->RowCount(), 3);
    EXPECT_EQ(entry->TextMatrix(2, rcol::No), "2");
    entry->model().setRows({{" 1", "1001"}});
    entry->enterCell(1, rcol::Code);
    // When the cursor is on the only row, the button empties that row instead of removing it and
    // returns true.
    EXPECT_TRUE(entry->deleteButton());               // the only row: emptied, "Click Delete; "
    EXPECT_EQ(entry->TextMatrix(1, rcol::Code), "");
    EXPECT_EQ(entry->TextMatrix(1, rcol::No), "1");
}

// Instantiates the parameterized suite; without an instantiation none of the TEST_P cases above
// would run.
ORVAN_BOTH_BACKENDS(RequestEntryTest);

} // namespace
} // namespace orvan::test
