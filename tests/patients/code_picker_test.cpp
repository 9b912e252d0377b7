// frmSearch, the code picker.
#include "PatientSearchFixture.h"
#include "GridFit.h"
#include "patients/PatientStatements.h"
#include "patients/frmSearch.h"
#include "platform/database/DbError.h"
#include "platform/widgets/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

// Creates a five-row code table for each test. Two descriptions start with ABG, and two start with
// 100 followed by % or X, so a literal % can be told from a wildcard.
class CodePickerTest : public PatientSearchTest {
protected:
    void SetUp() override {
        PatientSearchTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tbTestCodes (Code VARCHAR(10), Description VARCHAR(60))"));
        for (const auto& [code, text] : {std::pair{"R01", "ABG ANALYSIS"}, std::pair{"R02", "ABG REPEAT"},
                                         std::pair{"R03", "BRONCHODILATOR"}, std::pair{"R04", "100% OXYGEN"},
                                         std::pair{"R05", "100X OXYGEN"}})
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbTestCodes VALUES (?, ?)"),
                         {QString::fromLatin1(code), QString::fromLatin1(text)});
    }
    // Column 1 the text searched by, column 2 the code.
    static QString query() {
        // The search text is bound as a parameter and joined to %, so it matches by prefix in
        // description order.
        return QStringLiteral("SELECT Description, Code FROM CLINICAL_AREA.tbTestCodes "
                              "WHERE Description LIKE ? || '%' ORDER BY Description");
    }
    // The picker's inputs are set before show, since its first listing runs at load. processEvents
    // lets that load work finish before the checks.
    void open(frmSearch& f, const QString& criteria) {
        f.SearchCaption = QStringLiteral("Revenue Codes");
        f.Query = query();
        f.Criteria = criteria;
        f.show();
        QApplication::processEvents();
    }
};

TEST_P(CodePickerTest, LoadListsTheCriteria) {
    frmSearch f;
    open(f, QStringLiteral("ABG"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Revenue Codes"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Revenue Codes"));
    EXPECT_EQ(f.lblSTitle->text(), QStringLiteral("Revenue Codes"));
    EXPECT_EQ(f.lblHospital->text(), QStringLiteral("TEST GENERAL HOSPITAL"));
    EXPECT_EQ(f.grdDispWindow->Rows(), 3);
    EXPECT_EQ(f.grdDispWindow->TextMatrix(1, 1), QStringLiteral("ABG ANALYSIS"));
    EXPECT_EQ(f.grdDispWindow->TextMatrix(1, 2), QStringLiteral("R01"));
    EXPECT_TRUE(f.grdDispWindow->cellFont(0, 1).bold());
    EXPECT_EQ(f.grdDispWindow->Row(), 1);
    EXPECT_EQ(f.grdDispWindow->ColWidth(1), ui::tw(4150) * 15);
    orvan::test::expectGridFits(*f.grdDispWindow);
    EXPECT_TRUE(f.cmdSelect->isEnabled());
    // Exactly one listing at load.
    EXPECT_EQ(f.listingRuns(), 1);
    // Whether the text is selected is checked only when the window is active.
    EXPECT_TRUE(f.txtSearchStr->hasSelectedText() || !f.isActiveWindow());
    f.cmdSelect->click();
    EXPECT_TRUE(f.Valid());
    EXPECT_EQ(f.ResultCode(), QStringLiteral("R01"));
}

TEST_P(CodePickerTest, TypingRunsTheListingOncePerChangeWithTheWholeText) {
    frmSearch f;
    open(f, QString());
    EXPECT_EQ(f.grdDispWindow->Rows(), 6);
    // clear() sends no key, so the listing does not run again.
    f.txtSearchStr->clear();   // no key pressed: no listing
    EXPECT_EQ(f.listingRuns(), 1);
    typeText(f.txtSearchStr, QStringLiteral("ab"));
    EXPECT_EQ(f.txtSearchStr->text(), QStringLiteral("AB"));
    // Each of the two keys runs the listing once with the whole text as it stands after that key:
    // 1 + 2 = 3.
    EXPECT_EQ(f.listingRuns(), 3);
    EXPECT_EQ(f.Criteria, QStringLiteral("AB"));
    // The heading plus ABG ANALYSIS and ABG REPEAT.
    EXPECT_EQ(f.grdDispWindow->Rows(), 3);

    // Moving through the grid echoes column 1 without listing again.
    f.grdDispWindow->setCurrentCell(2, 1);
    // Column 1 of the new current row is copied into the box without another listing.
    EXPECT_EQ(f.txtSearchStr->text(), QStringLiteral("ABG REPEAT"));
    EXPECT_EQ(f.listingRuns(), 3);
}

TEST_P(CodePickerTest, EnterTakesTheTopVisibleRow) {
    frmSearch f;
    open(f, QStringLiteral("ABG"));
    {
        // The blocker moves the current row to 2 without the grid's signals. Return then takes the
        // top visible row, R01, not the current one.
        const QSignalBlocker b(f.grdDispWindow);
        f.grdDispWindow->setCurrentCell(2, 1);
    }
    key(f.txtSearchStr, Qt::Key_Return);
    EXPECT_TRUE(f.Valid());
    EXPECT_EQ(f.ResultCode(), QStringLiteral("R01"));
}

TEST_P(CodePickerTest, EmptyListingLeavesOnlyCancel) {
    frmSearch f;
    open(f, QStringLiteral("ZZZ"));
    // No match leaves Select disabled. Return in the box or grid and a double-click on row 1 all
    // leave the dialog open.
    EXPECT_FALSE(f.cmdSelect->isEnabled());
    key(f.txtSearchStr, Qt::Key_Return);
    key(f.grdDispWindow, Qt::Key_Return);
    emit f.grdDispWindow->cellDoubleClicked(1, 1);
    EXPECT_TRUE(f.isVisible());
    // Escape is the way out, and it closes with no result.
    key(f.txtSearchStr, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Valid());
}

TEST_P(CodePickerTest, CloseBoxAfterAnEarlierSelectAnswersFalse) {
    frmSearch f;
    open(f, QStringLiteral("BRONCHO"));
    // The double-click selects R03 and closes. Reopening and closing by the close box then clears
    // both Valid and the code.
    emit f.grdDispWindow->cellDoubleClicked(1, 1);
    EXPECT_TRUE(f.Valid());
    EXPECT_EQ(f.ResultCode(), QStringLiteral("R03"));
    f.show();
    QApplication::processEvents();
    f.close();
    EXPECT_FALSE(f.Valid());
    EXPECT_EQ(f.ResultCode(), QString());
}

TEST_P(CodePickerTest, PlaceholdersTakeTheSearchTextAsAValue) {
    struct Case {
        const char* name;
        QString query;
        QString criteria;
        QStringList codes;
    };
    // Each case shows the search text is bound as a value. A typed % matches only the literal 100%
    // OXYGEN, one text fills two placeholders, and ## markers take the text. Quotes in the text
    // match nothing.
    const Case cases[] = {
        {"a wildcard typed is itself",
         QStringLiteral("SELECT Description, Code FROM CLINICAL_AREA.tbTestCodes WHERE Description LIKE "
                        "REPLACE(REPLACE(?, '%', '\\%'), '_', '\\_') || '%' ESCAPE '\\' ORDER BY Code"),
         QStringLiteral("100%"), {QStringLiteral("R04")}},
        {"the text twice",
         QStringLiteral("SELECT Description, Code FROM CLINICAL_AREA.tbTestCodes WHERE Code = ? OR Description = ? "
                        "ORDER BY Code"),
         QStringLiteral("R02"), {QStringLiteral("R02")}},
        {"an older template's markers",
         QStringLiteral("SELECT Description, Code FROM CLINICAL_AREA.tbTestCodes WHERE Code = '##' ORDER BY Code"),
         QStringLiteral("R05"), {QStringLiteral("R05")}},
        {"SQL typed is a value", query(), QStringLiteral("X' OR '1'='1"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmSearch f;
        f.Query = c.query;
        f.Criteria = c.criteria;
        f.show();
        QApplication::processEvents();
        QStringList codes;
        for (int r = 1; r < f.grdDispWindow->Rows(); ++r)
            codes << f.grdDispWindow->TextMatrix(r, 2);
        EXPECT_EQ(codes, c.codes);
        f.close();
    }
}

TEST_P(CodePickerTest, ProcedureCallStatements) {
    using patients::isProcedureCall;
    // A statement naming a procedure counts as a call, with or without arguments or parentheses; a
    // SELECT does not.
    EXPECT_TRUE(isProcedureCall(QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients '0', ?, ?")));
    EXPECT_TRUE(isProcedureCall(QStringLiteral("spOrvan_SearchRevenue '0','##'")));
    EXPECT_TRUE(isProcedureCall(QStringLiteral("CLINICAL_AREA.spX(?, 12, NULL)")));
    EXPECT_FALSE(isProcedureCall(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(isProcedureCall(query()));
    // A procedure call binds its placeholders in order.
    const auto rs = patients::run(db(), {QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD '0', '1', ?"),
                                         {QStringLiteral("NOPE")}});
    // The value NOPE fills the procedure's one placeholder and matches no row.
    EXPECT_EQ(rs.recordCount(), 0);
    // Three placeholders with no values throw DbError.
    EXPECT_THROW(patients::run(db(), {QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD ?, ?, ?"), {}}),
                 db::DbError);
}

TEST_P(CodePickerTest, DisabledSearchListsNothingAtLoad) {
    frmSearch f;
    // With search disabled, the box is off, load runs no listing and Select stays disabled.
    f.DisableSearch = true;
    open(f, QStringLiteral("ABG"));
    EXPECT_FALSE(f.txtSearchStr->isEnabled());
    EXPECT_EQ(f.listingRuns(), 0);
    EXPECT_FALSE(f.cmdSelect->isEnabled());
}

ORVAN_BOTH_BACKENDS(CodePickerTest);

} // namespace
} // namespace orvan::test
