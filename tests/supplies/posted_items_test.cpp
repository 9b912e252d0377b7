// The posted items of an admission: the list by mode, the header, the
// totals and the re-print command's enabling.
#include "ReturnFixture.h"
#include "platform/widgets/FlexGrid.h"
#include "supplies/PostedItems.h"
#include "supplies/frmListPosted.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

using supplies::PostedItems;
using supplies::PostedRow;

// Seeds admission A1 with a room and station, sex, age and posted items. Medicines: PH0001 5 at
// 38.50, PH0002 20 at 96.00, and a -1 adjustment at 38.50. Supplies: 4 CS0001 at 120.00. Medicines
// also get one posted return and one open request.
class PostedItemsForm : public ReturnFixture {
protected:
    // Returns early when the base setup skipped or failed, so no seeding runs against an unready
    // database.
    void SetUp() override {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute("UPDATE BUILD_FILE.tbCoRoom SET StationID = '3N', Description = 'ICU BED 1' WHERE RoomID = 'ICU-1'");
        db().execute("INSERT INTO BUILD_FILE.tbCoStation (StationID, Station) VALUES ('3N', '3RD FLOOR NORTH')");
        db().execute("UPDATE PATIENT_DATA.tbMaster SET Sex = 'M' WHERE HospNum = 'H1'");
        db().execute("UPDATE PATIENT_DATA.tbPatient SET Age = '45' WHERE IdNum = 'A1'");
        issue("A1", "S1", "PH0001", 5, 38.50);
        issue("A1", "S2", "PH0002", 20, 96.00);
        issue("A1", "S1", "PH0001", -1, 38.50, "20", "A");   // an adjustment
        issue("A1", "S3", "CS0001", 4, 120.00, "21");
        request("A1", "S1", "PH0001", 2, "P", "CM0007");
        // The UPDATE has no WHERE, so it marks every pharmacy request row as posted. It must run
        // before the open request on the next line is made, or that request would be posted too.
        db().execute("UPDATE INVENTORY.tbPharmaCommunication SET isPosted = 1, Amount = 77, RequestDate = ?",
                     {QDateTime(QDate(2026, 12, 2), QTime(10, 0))});
        request("A1", "S2", "PH0002", 1);   // open: not posted
    }
    // Mode and admission are set before show(). Pending events are then processed so the form has
    // filled its list before the test reads it.
    std::unique_ptr<frmListPosted> open(bool csr, const QString& idNum) {
        auto f = std::make_unique<frmListPosted>();
        f->isCSRMode = csr;
        f->IdNum = idNum;
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Starts at row 1 to skip the header row, giving one entry per listed item.
    static QStringList column(frmListPosted& f, int col) {
        QStringList out;
        for (int r = 1; r < f.flexMSHList->Rows(); ++r)
            out << f.flexMSHList->TextMatrix(r, col);
        return out;
    }
};

TEST_P(PostedItemsForm, ListsByMode) {
    struct Case {
        const char* name; bool csr; QString idNum;
        QString title; int headCol; QString head; QStringList kinds; QString posted, returned, adjusted, total; QStringList messages;
    };
    // For medicines the total is posted minus adjusted minus returned: 2,112.50 - (-38.50) - 77.00
    // = 2,074.00. Posted is 5×38.50 + 20×96.00. With no admission or no rows, the header sits in
    // column 3 with a trailing space and column 5 holds one empty row.
    const Case cases[] = {
        {"no admission", false, "", "List of Posted Medicines", 3, "Drug Name ", {""}, "", "", "", "", {}},
        {"no admission, supplies", true, "", "List of Posted Supplies", 3, "Supply Name ", {""}, "", "", "", "", {}},
        {"unknown admission", false, "A9", "List of Posted Medicines", 3, "Drug Name ", {""}, "", "", "", "",
         {"Patient number not found."}},
        {"no posted items", true, "A2", "List of Posted Supplies", 3, "Supply Name ", {""}, "", "", "", "", {}},
        {"medicines", false, " A1 ", "List of Posted Medicines", 4, "Drug Name", {"ISSUED", "ADJUSTED", "ISSUED", "Returned"},
         "2,112.50", "77.00", "-38.50", "2,074.00", {}},
        {"supplies", true, "A1", "List of Posted Supplies", 4, "Supply Name", {"ISSUED"}, "480.00", "0.00", "0.00", "480.00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared per case so each case compares only what its own open said.
        ui.clear();
        auto f = open(c.csr, c.idNum);
        EXPECT_EQ(f->windowTitle(), c.title);
        EXPECT_EQ(f->fraList->title(), c.title);
        EXPECT_EQ(f->flexMSHList->TextMatrix(0, c.headCol), c.head);
        EXPECT_EQ(f->flexMSHList->Cols(), 14);
        EXPECT_EQ(column(*f, 5), c.kinds);
        EXPECT_EQ(f->lblTotalPosted->text(), c.posted);
        EXPECT_EQ(f->lblTotalReturn->text(), c.returned);
        EXPECT_EQ(f->lblAdjusted->text(), c.adjusted);
        EXPECT_EQ(f->lblTotal->text(), c.total);
        EXPECT_EQ(ui.texts(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(ui.messages().back().caption, "Notification");
        }
        EXPECT_FALSE(f->cmdPrint->isEnabled());
        EXPECT_FALSE(f->lblDiscount->isVisible());
        EXPECT_FALSE(f->txtFind->isVisible());
    }
    // The header labels and the find box show their values after a leading space.
    auto f = open(false, "A1");
    EXPECT_EQ(f->lblAdmission->text(), " A1");
    EXPECT_EQ(f->lblHospital->text(), " H1");
    EXPECT_EQ(f->lblName->text(), " DELA CRUZ, JUAN");
    EXPECT_EQ(f->lblRoom->text(), " ICU-1 - ICU BED 1");
    EXPECT_EQ(f->lblStation->text(), " 3N - 3RD FLOOR NORTH");
    EXPECT_EQ(f->lblAge->text(), " 45");
    EXPECT_EQ(f->lblSex->text(), " M");
    EXPECT_EQ(f->txtFind->text(), " A1");
    // The return row comes last and carries the request's credit memo, not an issue number.
    EXPECT_EQ(column(*f, 1).last(), "CM0007") << "a return's reference is its credit memo";
    // Row 3 is the PH0002 issue: 20 × 96.00.
    EXPECT_EQ(f->flexMSHList->TextMatrix(3, 7), "1,920.00");

    // A click on the return row enables the re-print, on another row disables it.
    f->flexMSHList->setCurrentCell(4, 2);
    f->flexMSHList_Click();
    EXPECT_TRUE(f->cmdPrint->isEnabled());
    f->flexMSHList->setCurrentCell(1, 2);
    f->flexMSHList_Click();
    EXPECT_FALSE(f->cmdPrint->isEnabled());
}

// Kinds match after trimming and regardless of case for issued and adjusted. A blank kind counts
// as returned, so returned is 20 + 5 = 25.00. The total is 1,334.50 - 11.25 - 25.00 = 1,298.25.
TEST(PostedItemsRules, TotalsAndTheReturnRow) {
    auto row = [](const QString& kind, const QString& amount) {
        PostedRow r;
        r.cells[5] = kind;
        r.cells[7] = amount;
        return r;
    };
    const std::vector<PostedRow> rows{row(" issued ", "1,234.50"), row("ISSUED", "100"), row("Adjusted", "10.25"),
                                      row("", "5"), row("Returned", "20"), row(" ADJUSTED", "1")};
    const auto t = PostedItems::ComputeTotals(rows);
    EXPECT_EQ(PostedItems::totalText(t.posted), "1,334.50");
    EXPECT_EQ(PostedItems::totalText(t.adjusted), "11.25");
    EXPECT_EQ(PostedItems::totalText(t.returned), "25.00");
    EXPECT_EQ(PostedItems::totalText(t.total()), "1,298.25");
    // isReturnRow trims but is case-sensitive: " Returned " passes, "RETURNED" does not.
    EXPECT_TRUE(PostedItems::isReturnRow(row(" Returned ", "")));
    EXPECT_FALSE(PostedItems::isReturnRow(row("RETURNED", "")));
}

// TEST_P cases run only once the fixture is instantiated, which this macro does for
// PostedItemsForm.
ORVAN_BOTH_BACKENDS(PostedItemsForm);

} // namespace
} // namespace orvan::test
