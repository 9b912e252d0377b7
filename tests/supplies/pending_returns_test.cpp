// The pending return requests of an admission: the list with its colours,
// the revoke with its refusals and the validation, and a request posted
// elsewhere after the list was read.
#include "ReturnFixture.h"
#include "SaveFaults.h"
#include "supplies/PendingReturns.h"
#include "platform/widgets/FlexGrid.h"
#include "supplies/ReturnEntry.h"
#include "supplies/frmPendingReturnedItems.h"

#include <QLabel>
#include <QPushButton>

namespace orvan::test {
namespace {

using ui::Icon;

// Each test starts from two issues under A1 and S1: 5 of PH0001 at 38.50 and 2 of PH0002 at 96.00.
// SetUp stops early when the base fixture skipped or failed, so no issue runs without a usable
// database.
class PendingReturnsForm : public ReturnFixture {
protected:
    void SetUp() override {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        issue("A1", "S1", "PH0001", 5, 38.50);
        issue("A1", "S1", "PH0002", 2, 96.00);
    }
    // Sets RecordStatus on every communication row of the item, with both values passed as bound
    // parameters.
    void status(const QString& item, const QString& value) {
        db().execute("UPDATE INVENTORY.tbPharmaCommunication SET RecordStatus = ? WHERE ItemID = ?", {value, item});
    }
    // The default id " A 1 " carries spaces on purpose: the header test expects the label to read
    // "A1". processEvents lets the events posted by show be handled before the test reads the
    // grid.
    std::unique_ptr<frmPendingReturnedItems> open(const QString& idNum = " A 1 ") {
        auto f = std::make_unique<frmPendingReturnedItems>();
        f->setIdNum(idNum);
        f->HospNo = "H1 ";
        f->PName = "DELA CRUZ, JUAN";
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Reads columns 2 to 8 (seven cells), leaving out column 0, which has zero width, and column
    // 1, the request time.
    static QStringList row(frmPendingReturnedItems& f, int r) {
        QStringList cells;
        for (int c = 2; c <= 8; ++c)
            cells << f.grdPending->TextMatrix(r, c);
        return cells;
    }
    // The handler stands in for the validation dialog and sets gstrValidatedBy as if that user had
    // entered it.
    void validateAs(const QString& user) {
        ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [user](QDialog*) { modGlobals.gstrValidatedBy = user; });
    }
};

// With no request there is still one empty data row under the header, so Rows is 2; revoking it
// gives an Information notice captioned "Notification".
TEST_P(PendingReturnsForm, EmptyListAndHeader) {
    auto f = open();
    EXPECT_EQ(f->windowTitle(), "Pending Requests for Returned Items");
    EXPECT_EQ(f->lblIdNum->text(), "A1") << "every space removed";
    EXPECT_EQ(f->lblHospNo->text(), "H1 ");
    EXPECT_EQ(f->grdPending->Rows(), 2);
    EXPECT_EQ(f->grdPending->Cols(), 9);
    EXPECT_EQ(f->grdPending->columnWidth(0), 0);
    EXPECT_EQ(f->grdPending->TextMatrix(0, 1), "Date/Time Requested");
    EXPECT_EQ(f->grdPending->TextMatrix(0, 8), "Credit Memo");
    f->cmdRevoke->click();
    EXPECT_EQ(ui.lastText(), "Please select item to revoke.");
    EXPECT_EQ(ui.messages().back().icon, Icon::Information);
    EXPECT_EQ(ui.messages().back().caption, "Notification");
}

// An empty status shows PENDING in black; "R" and "P" show REVOKED and POSTED in red. A pending
// row goes on to validation, while the others are refused before any dialog opens.
TEST_P(PendingReturnsForm, StatusesColoursAndRevokeRefusals) {
    struct Case { const char* status; bool pending; const char* shown; };
    const Case cases[] = {{"", true, "PENDING"}, {"R", false, "REVOKED"}, {"P", false, "POSTED"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        db().execute("DELETE FROM INVENTORY.tbPharmaCommunication");
        request("A1", "S1", "PH0001", 2, QString::fromLatin1(c.status));
        auto f = open();
        EXPECT_EQ(row(*f, 1), (QStringList{"S1", "PH0001", "SALBRID 2.5MG/2.5ML NEBULE", "2", "0.00", c.shown, "CM0001"}));
        const QColor fore = f->grdPending->model()->index(1, 3).data(Qt::ForegroundRole).value<QColor>();
        EXPECT_EQ(fore, c.pending ? QColor(Qt::black) : QColor(Qt::red));
        ui.clear();
        // The handler leaves gstrValidatedBy untouched, so the validation counts as escaped and
        // the revoke goes no further.
        ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) {});
        f->grdPending->setCurrentCell(1, 2);
        f->cmdRevoke->click();
        if (c.pending) {
            EXPECT_EQ(ui.modalForms(), QStringList{"frmTransaction_UserValidation"}) << "escaped: nothing more";
            EXPECT_TRUE(ui.messages().isEmpty());
        } else {
            EXPECT_EQ(ui.texts(), QStringList{"Sorry, you can't revoke this item. It's no longer pending."});
            EXPECT_TRUE(ui.modalForms().isEmpty());
        }
    }
    // The status's case counts for nothing, trailing blanks do.
    supplies::PendingRow r;
    // isPending ignores letter case but does not trim, so "pending" passes and "PENDING " fails.
    r.status = "pending";
    EXPECT_TRUE(supplies::PendingReturns::isPending(r));
    r.status = "PENDING ";
    EXPECT_FALSE(supplies::PendingReturns::isPending(r));
}

// Requesting 2 of the 5 issued PH0001 holds 3; the revoke gives the 2 back, so 5 is held again and
// no return is pending.
TEST_P(PendingReturnsForm, RevokeFreesTheItemForAnotherReturn) {
    request("A1", "S1", "PH0001", 2);
    request("A1", "S1", "PH0002", 1);
    EXPECT_EQ(issued->heldQuantity("A1", "S1", "PH0001"), 3);
    auto f = open();
    validateAs("0002");
    f->grdPending->setCurrentCell(1, 2);
    f->cmdRevoke->click();
    EXPECT_EQ(ui.lastText(), "You have successfully revoked SALBRID 2.5MG/2.5ML NEBULE.");
    EXPECT_EQ(f->grdPending->TextMatrix(1, 7), "REVOKED") << "the list read again";
    EXPECT_EQ(f->grdPending->model()->index(1, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(issued->heldQuantity("A1", "S1", "PH0001"), 5);
    EXPECT_FALSE(supplies::ReturnEntry::IsReturnPending(db(), "A1", "S1", "PH0001"));

    // Posted by another workstation after the list was read.
    auto another = openAnother();
    another->execute("UPDATE INVENTORY.tbPharmaCommunication SET RecordStatus = 'P', isPosted = 1 WHERE ItemID = 'PH0002'");
    f->grdPending->setCurrentCell(2, 2);
    f->cmdRevoke->click();
    EXPECT_EQ(ui.lastText(), "Sorry, you can't revoke this item. It's no longer pending.");
    EXPECT_EQ(db().scalar("SELECT RecordStatus FROM INVENTORY.tbPharmaCommunication WHERE ItemID = 'PH0002'").toString(), "P");
    EXPECT_EQ(f->grdPending->TextMatrix(2, 7), "POSTED");

    // Refresh reads the list again.
    request("A1", "S1", "PH0001", 1, {}, "CM0002");
    f->cmdRefresh->click();
    EXPECT_EQ(f->grdPending->Rows(), 4);
    EXPECT_EQ(f->grdPending->TextMatrix(3, 7), "PENDING");
}

// The revoke failed at each of its statements leaves every table as it was.
TEST_P(PendingReturnsForm, TheRevokeIsAllOrNothing) {
    request("A1", "S1", "PH0001", 2);
    const std::vector<supplies::PendingRow> rows = supplies::PendingReturns::load(db(), "A1");
    ASSERT_EQ(rows.size(), 1u);
    // The lambda throws when revoke returns false, so a refusal counts as a failure just like a
    // fault. After all the runs the row reads "R", so the revoke did take effect in the end.
    EXPECT_GT(failEachStatement(db(), [&] {
                  if (!supplies::PendingReturns::revoke(db(), "A1", rows[0]))
                      throw db::DbError(QStringLiteral("not revoked"));
              }),
              0);
    EXPECT_EQ(db().scalar("SELECT RecordStatus FROM INVENTORY.tbPharmaCommunication WHERE ItemID = 'PH0001'").toString(), "R");
}

TEST_P(PendingReturnsForm, AFailingListShowsTheErrorAndStaysOpen) {
    auto f = open();
    // The first statement of the refresh fails. The form reports it as "Error: <text> (Number:
    // <n>)" under the caption "Error" and stays visible.
    db().failNthStatement(1);
    f->cmdRefresh->click();
    EXPECT_EQ(ui.lastText(), "Error: Injected fault (Number: 0)");
    EXPECT_EQ(ui.messages().back().caption, "Error");
    EXPECT_TRUE(f->isVisible());
}

ORVAN_BOTH_BACKENDS(PendingReturnsForm);

} // namespace
} // namespace orvan::test
