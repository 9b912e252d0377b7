// The department and exam look-ups every request form shares.
#include "RequestsFixture.h"
#include "patients/frmSearch.h"
#include "platform/widgets/FlexGrid.h"
#include "requests/clsLoadExam.h"
#include "requests/clsRevenueCode.h"
#include "requests/frmSearchAsker.h"

#include <QApplication>
#include <QPushButton>

namespace orvan::test {
namespace {

// Adds nothing to RequestsTest: each test below reaches db(), the recording asker, the ui recorder
// and modGlobals through it.
class RevenueCodeTest : public RequestsTest {};

// The cases run in order on one clsRevenueCode, so revenueAfter is what the last successful
// look-up left. The cancelled pick after "PHAR" still reads PH, and every later failure keeps it.
// A text that is not exactly a code opens the picker with that text as its criteria, as "ph" does,
// while an exact code such as "PH" opens nothing.
TEST_P(RevenueCodeTest, ValidatesExactlyPicksAmongNearMatchesOrSaysNothingMatches) {
    struct Case {
        const char* name;
        const char* typed;
        // Left empty where the picker opens, it stands for the user cancelling, and
        // ValidateRevenue then returns false with no notice.
        std::optional<QString> pick;   // the user's answer if the picker opens
        bool result;
        // Each ask is recorded as caption and criteria joined by '|', and the asks of one call are
        // joined by ';'.
        const char* picker;            // "caption|criteria", or "" when none opens
        const char* notice;
        const char* revenueAfter;      // RevenueID afterwards (the last success's)
    };
    const Case cases[] = {
        {"exact code, no picker", "PH", std::nullopt, true, "", "", "PH"},
        {"near matches: picked", "C", QStringLiteral("CS"), true, "Revenue Codes|C", "", "CS"},
        {"a name's beginning", "PHAR", QStringLiteral("PH"), true, "Revenue Codes|PHAR", "", "PH"},
        {"cancelled pick: unchanged", "O", std::nullopt, false, "Revenue Codes|O", "", "PH"},
        {"nothing matches", "XYZ", std::nullopt, false, "", "Item does not exists.", "PH"},
        {"a department this section does not charge", "HS", std::nullopt, false, "", "Item does not exists.", "PH"},
        {"a picked code gone by the second look-up", "M", QStringLiteral("HS"), false, "Revenue Codes|M", "", "PH"},
        {"typed in lower case is not the code", "ph", QStringLiteral("PH"), true, "Revenue Codes|ph", "", "PH"},
        {"hostile text", "%'; DROP TABLE x; --", std::nullopt, false, "", "Item does not exists.", "PH"},
    };
    clsRevenueCode rc(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the recorded asks before each case keeps one case's picker or notice out of the
        // next case's comparison.
        asker.picks.clear();
        asker.notices.clear();
        asker.nextPick = c.pick;
        // A picked code is looked up a second time: HS, which this section does not charge, fails
        // that second look-up quietly, with neither another picker nor a notice.
        EXPECT_EQ(rc.ValidateRevenue(QString::fromUtf8(c.typed)), c.result);
        EXPECT_EQ(asker.picks.join(QLatin1Char(';')), QString::fromUtf8(c.picker));
        EXPECT_EQ(asker.notices.join(QLatin1Char(';')), QString::fromUtf8(c.notice));
        EXPECT_EQ(rc.RevenueID(), QString::fromUtf8(c.revenueAfter));
    }
}

// PH is validated first, so ZQ's empty LocationID and InventoryCode show that each field is
// replaced on the next success rather than kept from PH.
TEST_P(RevenueCodeTest, RecordFieldsWithNullsReadEmpty) {
    clsRevenueCode rc(db());
    ASSERT_TRUE(rc.ValidateRevenue(QStringLiteral("PH")));
    EXPECT_EQ(rc.Revenue(), QStringLiteral("PHARMACY"));
    EXPECT_EQ(rc.WithItems(), QStringLiteral("Y"));
    EXPECT_TRUE(rc.SearchInventory());
    EXPECT_EQ(rc.LocationID(), QStringLiteral("20"));
    EXPECT_EQ(rc.InventoryCode(), QStringLiteral("PH"));
    ASSERT_TRUE(rc.ValidateRevenue(QStringLiteral("ZQ")));
    EXPECT_EQ(rc.Revenue(), QStringLiteral("RESPIRATORY THERAPY"));
    EXPECT_EQ(rc.WithItems(), QStringLiteral("N"));
    EXPECT_FALSE(rc.SearchInventory());
    EXPECT_EQ(rc.LocationID(), QString());
    EXPECT_EQ(rc.InventoryCode(), QString());
}

TEST_P(RevenueCodeTest, TheSharedInstanceAsksThroughThePickerOfTheProgram) {
    requests::SearchAsker real;
    // Installing the real SearchAsker makes the shared instance open frmSearch, whose modal the ui
    // handler below answers.
    requests::CodeAsker::install(&real);
    // The extra EX code makes "E" match two codes, EQUIPMENT RENTAL and EXTRA CHARGES, so the
    // picker opens instead of an exact match.
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRevenueCode (RevenueID, Revenue, WithItems, SearchInventory, ZQActive) "
                                "VALUES ('EX', 'EXTRA CHARGES', 'N', 0, 'Y')"));
    QStringList listed;
    ui.onModal(QStringLiteral("frmSearch"), [&](QDialog* d) {
        auto* f = static_cast<frmSearch*>(d);
        // Row 0 is skipped; columns 1 and 2 hold the name and the code, read as "name=code".
        for (int r = 1; r < f->grdDispWindow->Rows(); ++r)
            listed << f->grdDispWindow->TextMatrix(r, 1) + QLatin1Char('=') + f->grdDispWindow->TextMatrix(r, 2);
        // Row 2 is the second listed code, so Select returns EX.
        f->grdDispWindow->setCurrentCell(2, 1);
        f->cmdSelect->click();
    });
    EXPECT_TRUE(modGlobals.gclsRevenueCode->ValidateRevenue(QStringLiteral("E")));
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmSearch")});
    EXPECT_EQ(listed, (QStringList{QStringLiteral("EQUIPMENT RENTAL=EQ"), QStringLiteral("EXTRA CHARGES=EX")}));
    EXPECT_EQ(modGlobals.gclsRevenueCode->RevenueID(), QStringLiteral("EX"));

    // Clearing the recorded forms and messages lets the next check see only the "QQQ" notice,
    // shown through the program's message box under the application title.
    ui.clear();
    EXPECT_FALSE(modGlobals.gclsRevenueCode->ValidateRevenue(QStringLiteral("QQQ")));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Item does not exists."));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(ui.messages()[0].caption, ui::appTitle());
}

ORVAN_BOTH_BACKENDS(RevenueCodeTest);

class LoadExamTest : public RequestsTest {};

TEST_P(LoadExamTest, LoadsTheExamAndKeepsItWhenTheNextIsNotFound) {
    // Fees are read back as text: 150, 12.5 and 0 come back as written, and ProfFeeE, left null,
    // reads "0".
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET ProfFeeA = 150, ProfFeeB = 12.5, ProfFeeC = 0, "
                                "WithPF = 1 WHERE VekExamID = 'ABG'"));
    clsLoadExam exam(db());
    exam.LoadExam(QStringLiteral("ABG"));
    ASSERT_TRUE(exam.Found());
    EXPECT_EQ(exam.ExamID(), QStringLiteral("ABG"));
    EXPECT_EQ(exam.Exam(), QStringLiteral("ARTERIAL BLOOD GAS"));
    EXPECT_EQ(exam.RateA(), Money::fromInt(1200));
    EXPECT_EQ(exam.RateC(), Money::fromInt(1500));
    EXPECT_EQ(exam.Status(), QStringLiteral("A"));
    EXPECT_EQ(exam.Classification(), QStringLiteral("A"));
    EXPECT_TRUE(exam.WithPF());
    EXPECT_EQ(exam.ProfFeeA(), QStringLiteral("150"));
    EXPECT_EQ(exam.ProfFeeB(), QStringLiteral("12.5"));
    EXPECT_EQ(exam.ProfFeeC(), QStringLiteral("0"));
    EXPECT_EQ(exam.ProfFeeE(), QStringLiteral("0"));   // a null fee

    // A code that is not found clears Found but leaves the last exam's fields, so a caller must
    // check Found before reading them.
    exam.LoadExam(QStringLiteral("NOSUCH"));
    EXPECT_FALSE(exam.Found());
    EXPECT_EQ(exam.ExamID(), QStringLiteral("ABG"));
    EXPECT_EQ(exam.RateA(), Money::fromInt(1200));
    EXPECT_EQ(exam.ProfFeeB(), QStringLiteral("12.5"));
}

TEST_P(LoadExamTest, NullColumnsReadAsTheirDefaults) {
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET Classification = NULL, WithPF = NULL, RateA = NULL, "
                                "RateE = NULL, Status = NULL WHERE VekExamID = 'NEB'"));
    // NEB is loaded through the shared instance. Its nulled columns read as defaults
    // (Classification "A", WithPF false, zero Money, empty Status), while RateB, left untouched,
    // keeps its seeded 385.
    modGlobals.gclsLoadExam->LoadExam(QStringLiteral("NEB"));
    const clsLoadExam& exam = modGlobals.gclsLoadExam.get();
    ASSERT_TRUE(exam.Found());
    EXPECT_EQ(exam.Classification(), QStringLiteral("A"));
    EXPECT_FALSE(exam.WithPF());
    EXPECT_EQ(exam.RateA(), Money());
    EXPECT_EQ(exam.RateE(), Money());
    EXPECT_EQ(exam.RateB(), Money::fromInt(385));
    EXPECT_EQ(exam.Status(), QString());
}

ORVAN_BOTH_BACKENDS(LoadExamTest);

} // namespace
} // namespace orvan::test
