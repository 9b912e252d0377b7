// The older assessment grid (frmAssess) under the offscreen platform.
#include "WalkInFixture.h"
#include "cash/OlderAssessGrid.h"
#include "cash/frmAssess.h"
#include "platform/database/Connection.h"
#include "platform/suite/PickList.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/PickedNameBox.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

// Builds on the walk-in fixture and seeds three other-revenue rows under revenue ID ZQ for the
// assessment grid to look up.
class OlderAssess : public WalkInTest {
protected:
    void SetUp() override {
        WalkInTest::SetUp();
        // Stops when the base setup skipped or failed, so the inserts never run against a database
        // that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The revenue ID and the code search's section are both set to ZQ so that lookups reach
        // the rows inserted below.
        modGlobals.gstrRevenueID = "ZQ";
        modGlobals.gobjCodeSearch->OtherSectionID = "ZQ";
        // OX1 and OX2 share the prefix "OX", so typing "ox" matches two codes and opens the pick
        // list. SP1 matches alone.
        for (const auto& [id, name, rate] : {std::tuple{"OX1", "OXYGEN PER HOUR", 150}, std::tuple{"OX2", "OXYGEN TANK", 900},
                                             std::tuple{"SP1", "SPIROMETRY SET", 75}})
            db().execute("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, RateA) VALUES (?, ?, 'ZQ', ?)",
                         {id, name, rate});
    }
    // Each test starts from a shown window with the editor on row 1, column 1. setCurrentCell
    // takes the row first.
    std::unique_ptr<frmAssess> open() {
        auto f = std::make_unique<frmAssess>();
        f->show();
        f->activateWindow();
        f->grdTable->setFocus();
        f->grdTable->setCurrentCell(1, 1);
        return f;
    }
    // Types into the editor and presses Enter.
    void enter(frmAssess& f, const QString& text) {
        // Selecting everything first makes the typed text replace what the editor already holds.
        f.txtEntry->selectAll();
        type(f.txtEntry, text);
        press(f.txtEntry, Qt::Key_Return);
    }
    // Joins columns 1 to 5 with '|', giving code, name, price, quantity and amount as the
    // expectations read them.
    static QString row(frmAssess& f, int r) {
        QStringList cells;
        for (int c = 1; c <= 5; ++c)
            cells << f.grdTable->TextMatrix(r, c);
        return cells.join('|');
    }
    // Returns x as the column and y as the row, the reverse of setCurrentCell's order.
    static QPoint cell(frmAssess& f) { return QPoint(f.grdTable->Col(), f.grdTable->Row()); }
};

TEST_P(OlderAssess, CodesQuantitiesAmountsAndTheTotal) {
    auto f = open();
    EXPECT_EQ(f->windowTitle(), "Assessment");
    EXPECT_EQ(f->grdTable->Rows(), 9);
    EXPECT_EQ(f->grdTable->Cols(), 6);
    EXPECT_EQ(f->grdTable->TextMatrix(0, 2), "Exam Name");
    ASSERT_TRUE(f->txtEntry->isVisible());
    // Two codes begin "OX": the list opens and one is chosen.
    ui.onModal("frmCodeSearchList", [](QDialog* d) {
        auto* list = static_cast<suite::PickList*>(d);
        for (int i = 0; i < list->rows().size(); ++i)
            if (list->rows()[i].code == "OX1")
                list->choose(i);
    });
    // "ox" is uppercased on entry, matches OX1 and OX2, and the modal handler picks OX1 from the
    // list.
    enter(*f, "ox");
    EXPECT_EQ(row(*f, 1), "OX1|OXYGEN PER HOUR|150.00||");
    EXPECT_EQ(cell(*f), QPoint(4, 1)) << "the price is passed over";
    // With quantity 2, the amount is 150.00 × 2 = 300.00, and with no other row the total matches
    // it.
    enter(*f, "2x");   // the letter is refused
    EXPECT_EQ(row(*f, 1), "OX1|OXYGEN PER HOUR|150.00|2|300.00");
    EXPECT_EQ(f->txtGross->text(), "300.00");
    EXPECT_EQ(cell(*f), QPoint(1, 2)) << "the amount is passed over";

    // The same code on another row is refused; typed again on its own row it is taken.
    enter(*f, "OX1");
    EXPECT_EQ(ui.lastText(), "Exam already selected.");
    EXPECT_EQ(ui.messages().back().caption, "Assessment");
    EXPECT_EQ(f->grdTable->TextMatrix(2, 1), "");
    EXPECT_EQ(cell(*f), QPoint(1, 2));
    enter(*f, "SP1");
    // 75.00 × 1.5 = 112.50, and the total becomes 300.00 + 112.50 = 412.50.
    enter(*f, "1.5");
    EXPECT_EQ(row(*f, 2), "SP1|SPIROMETRY SET|75.00|1.5|112.50");
    EXPECT_EQ(f->txtGross->text(), "412.50");
    f->grdTable->setCurrentCell(1, 1);
    ui.clear();
    // The same code typed on its own row is not counted as a duplicate, so no message appears and
    // the cursor moves to the quantity.
    enter(*f, "OX1");
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(cell(*f), QPoint(4, 1));

    // Up on the first row and Down on the last do nothing.
    press(f->txtEntry, Qt::Key_Up);
    EXPECT_EQ(cell(*f), QPoint(4, 1));
    f->grdTable->setCurrentCell(8, 4);
    press(f->txtEntry, Qt::Key_Down);
    EXPECT_EQ(cell(*f), QPoint(4, 8));
    press(f->txtEntry, Qt::Key_Up);
    EXPECT_EQ(cell(*f), QPoint(4, 7));
    // Escape hides the editor.
    press(f->txtEntry, Qt::Key_Escape);
    EXPECT_FALSE(f->txtEntry->isVisible());
}

// A quantity whose row passes what a row may reach, a number too large for
// an amount among them, is refused: the sentence, the quantity back to 1.
// The name box takes 30 characters typed, and shows whole what it holds: a
// name typed to its limit in wide letters, and a master's last name given it.
TEST_P(OlderAssess, TheNameShowsWhole) {
    // Typing 31 characters keeps 30. The loop then checks that the document fits the viewport,
    // first for the typed text and then for a 60-character name set through showPicked.
    auto f = open();
    f->txtSname->setFocus();
    type(f->txtSname, QString(31, QLatin1Char('W')));
    EXPECT_EQ(f->txtSname->text(), QString(30, QLatin1Char('W')));
    for (const QString& name : {QString(), QString(58, QLatin1Char('W')) + QStringLiteral("L9")}) {
        if (!name.isEmpty())
            f->txtSname->showPicked(name);
        // Processing events lets the box lay out its text before the document size is read.
        QApplication::processEvents();
        const QSizeF shown = f->txtSname->document()->size();
        EXPECT_LE(shown.height(), f->txtSname->viewport()->height()) << f->txtSname->text().toStdString();
        EXPECT_LE(shown.width(), f->txtSname->viewport()->width()) << f->txtSname->text().toStdString();
    }
}

// Each value gets a fresh form so that earlier input cannot affect it. For example, 6666667 times
// the 150.00 price gives 1,000,000,050.00.
TEST_P(OlderAssess, AQuantityPastTheLimitIsRefusedNeverTakenAsNothing) {
    for (const char* typed : {"6666667", "1000000000000000", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        auto f = open();
        ui.onModal("frmCodeSearchList", [](QDialog* d) {
            auto* list = static_cast<suite::PickList*>(d);
            for (int i = 0; i < list->rows().size(); ++i)
                if (list->rows()[i].code == "OX1")
                    list->choose(i);
        });
        enter(*f, "ox");
        // Asserting here stops a value from being typed into the wrong cell when the pick fails.
        ASSERT_EQ(cell(*f), QPoint(4, 1));
        // Clearing the messages leaves texts() holding only the refusal.
        ui.clear();
        enter(*f, QString::fromLatin1(typed));
        EXPECT_EQ(ui.texts(), QStringList{"The amount is too large. Please check your entry."});
        EXPECT_EQ(row(*f, 1), "OX1|OXYGEN PER HOUR|150.00|1|150.00");
        EXPECT_EQ(f->txtGross->text(), "150.00");
    }
}

// Row 8 is the last row. Filling its quantity shows the limit message once, hides the editor and
// moves focus to Save. A later Save click adds no second message.
TEST_P(OlderAssess, TheEighthRowsLimitOnce) {
    auto f = open();
    f->grdTable->setCurrentCell(8, 1);
    enter(*f, "OX2");
    ui.clear();
    enter(*f, "1");
    EXPECT_EQ(row(*f, 8), "OX2|OXYGEN TANK|900.00|1|900.00");
    EXPECT_EQ(f->txtGross->text(), "900.00");
    EXPECT_EQ(ui.texts(), QStringList{"Data entry is limited to 8 items only."});
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
    EXPECT_FALSE(f->txtEntry->isVisible());
    EXPECT_EQ(f->focusWidget(), f->cmdSave);
    f->cmdSave->click();
    EXPECT_EQ(ui.messages().size(), 1) << "Save does nothing";
}

// Clearing the section shows that LookupOtherRevenue sets it back to ZQ. A found code fills its
// row with quantity 1 and amount 75.00, an unknown code returns false with a message, and a
// cancelled list returns false in silence.
TEST_P(OlderAssess, LookupOtherRevenueChosenNotFoundCancelled) {
    auto f = open();
    f->grdTable->setCurrentCell(3, 1);
    modGlobals.gobjCodeSearch->OtherSectionID.clear();
    EXPECT_TRUE(f->LookupOtherRevenue("SP1"));
    EXPECT_EQ(modGlobals.gobjCodeSearch->OtherSectionID, "ZQ");
    EXPECT_EQ(row(*f, 3), "SP1|SPIROMETRY SET|75.00|1|75.00");
    EXPECT_FALSE(f->LookupOtherRevenue("NONE"));
    EXPECT_EQ(ui.texts(), QStringList{"Item Code does not exist."});
    EXPECT_EQ(ui.messages()[0].caption, "Message");
    ui.clear();
    ui.onModal("frmCodeSearchList", [](QDialog* d) { static_cast<suite::PickList*>(d)->cmdCancel->click(); });
    EXPECT_FALSE(f->LookupOtherRevenue("OX"));
    EXPECT_TRUE(ui.messages().isEmpty()) << "a cancelled list says nothing";
    // 0.5 formats as ".50", with no leading zero and two decimals.
    EXPECT_EQ(cash::hashesFormat("0.5"), ".50");
}

TEST_P(OlderAssess, AMissingRowIsTriedOnceMore) {
    auto f = open();
    QStringList tried;
    int failures = 1;
    // Replaces the search with a stub that records each code it receives and throws for the first
    // `failures` calls.
    f->otherRevenueSearch = [&](QString& code) -> bool {
        tried << code;
        if (failures-- > 0)
            throw db::DbError("No current record (row 0 of 0)");
        modGlobals.gobjCodeSearch->OtherRevenueRecord.ResultCode = "OX2";
        modGlobals.gobjCodeSearch->OtherRevenueRecord.otherrevenue = "OXYGEN TANK";
        modGlobals.gobjCodeSearch->OtherRevenueRecord.RateA = Money::fromInt(900);
        return true;
    };
    QString code = "OX2";
    EXPECT_TRUE(f->PickExam(code));
    // The second attempt receives an empty code. A found exam fills code, name and price but
    // leaves quantity and amount blank.
    EXPECT_EQ(tried, (QStringList{"OX2", ""}));
    EXPECT_EQ(row(*f, 1), "OX2|OXYGEN TANK|900.00||");

    tried.clear();
    // Five failures are more than the single retry can absorb, so PickExam returns false and shows
    // the error text with a Critical icon.
    failures = 5;
    code = "OX2";
    EXPECT_FALSE(f->PickExam(code));
    EXPECT_EQ(tried.size(), 2) << "retried once, then it gives up";
    EXPECT_EQ(ui.lastText(), "No current record (row 0 of 0)");
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
}

// Code keys are uppercased. Quantity keys allow digits, '.', '+', '-' and backspace and refuse
// letters. The next-cell rule gives no cell past row 8, column 5. An empty price makes the amount
// 0.00.
TEST(OlderAssessRules, KeysAndCells) {
    EXPECT_EQ(cash::assessKey(cash::assess::Code, 'a'), QChar('A'));
    for (const QChar ok : {'7', '.', '+', '-'})
        EXPECT_EQ(cash::assessKey(cash::assess::Quantity, ok), ok);
    EXPECT_FALSE(cash::assessKey(cash::assess::Quantity, 'x'));
    EXPECT_EQ(cash::assessKey(cash::assess::Quantity, QChar(8)), QChar(8)) << "backspace passes";
    EXPECT_EQ(cash::assessNextCell(1, 1), QPoint(3, 1));
    EXPECT_EQ(cash::assessNextCell(1, 5), QPoint(1, 2));
    EXPECT_FALSE(cash::assessNextCell(8, 5));
    EXPECT_EQ(cash::assessAmount("150.00", "2"), "300.00");
    EXPECT_EQ(cash::assessAmount("", "2"), "0.00");
}

// Registers the parameter set for the TEST_P cases above; gtest runs none of them without it.
ORVAN_BOTH_BACKENDS(OlderAssess);

} // namespace
} // namespace orvan::test
