// Site OSVEN's grid result: its entry values and call, and its two
// procedures on the request's entry row.
#include "../ResultFormFixture.h"
#include "core/Vb.h"
#include "platform/widgets/FlexEditing.h"
#include "platform/widgets/FlexGrid.h"
#include "results/sites/GridResult.h"
#include "results/sites/GridResultWidget.h"
#include "results/sites/frmResult_OSVEN.h"
#include "results/sites/frmResult_OSVEN_1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>

namespace orvan::test {
namespace {

using results::sites::gridEntryArgs;
using results::sites::gridEntryValue;

// gridEntryValue sends Null for "null" in any case, with or without blanks, and for blank or empty
// text; anything else is trimmed, with apostrophes as backticks, so "nullx" passes as it is.
TEST(GridRules, TheNullRuleAndTheEntryCall) {
    struct Case { QString typed; QVariant sent; };
    const Case cases[] = {
        {QStringLiteral("null"), QVariant()},   {QStringLiteral("NULL"), QVariant()},
        {QStringLiteral("nULl"), QVariant()},   {QStringLiteral(" Null "), QVariant()},
        {QStringLiteral("   "), QVariant()},    {QString(), QVariant()},
        {QStringLiteral(" 7.4 "), QStringLiteral("7.4")}, {QStringLiteral("O'2"), QStringLiteral("O`2")},
        {QStringLiteral("nullx"), QStringLiteral("nullx")},
    };
    for (const Case& c : cases) {
        const QVariant v = gridEntryValue(c.typed);
        EXPECT_EQ(v.isNull(), c.sent.isNull()) << c.typed.toStdString();
        if (!c.sent.isNull()) { EXPECT_EQ(v.toString(), c.sent.toString()) << c.typed.toStdString(); }
    }
    // Fifteen values, the first of them "null", to see the Null rule applied inside the full call.
    QStringList values(15, QStringLiteral("x"));
    values[0] = QStringLiteral("null");
    // Thirty-six arguments: the mode "0", the trimmed request number, the case number, the
    // interpretation, fifteen values, fifteen Nulls, the Orvanologist and RT; 4 + 15 + 15 + 2 =
    // 36.
    const QVariantList a = gridEntryArgs(QStringLiteral(" 700 "), QStringLiteral(" C'1 "), QStringLiteral("O'NEIL "), values,
                                         QStringLiteral("R07"), QStringLiteral("0001"));
    ASSERT_EQ(a.size(), 36);
    EXPECT_EQ(a[0], QVariant(QStringLiteral("0")));
    EXPECT_EQ(a[1], QVariant(QStringLiteral("700")));
    EXPECT_EQ(a[2], QVariant(QStringLiteral("C'1")));   // the case number as typed, trimmed
    // The interpretation gets backticks but keeps its trailing blank, unlike the request number
    // and the case number.
    EXPECT_EQ(a[3], QVariant(QStringLiteral("O`NEIL ")));
    EXPECT_TRUE(a[4].isNull());
    EXPECT_EQ(a[5], QVariant(QStringLiteral("x")));
    for (int i = 19; i < 34; ++i) EXPECT_TRUE(a[i].isNull()) << i;
    EXPECT_EQ(a[34], QVariant(QStringLiteral("R07")));
    EXPECT_EQ(a[35], QVariant(QStringLiteral("0001")));
}

class OsvenProcedureTest : public ResultStoreTest {};

// The entry procedure writes the request's one row in either mode ("0" both
// times), a Null as Null; the retrieve procedure gives the positions and
// names the grid form reads.
TEST_P(OsvenProcedureTest, SaveTwiceThenRetrieve) {
    // g1 to g15, with the second made "NULL" so the stored Result2 must be Null.
    QStringList values;
    for (int i = 1; i <= 15; ++i) values << QStringLiteral("g%1").arg(i);
    values[1] = QStringLiteral("NULL");
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry_OSVEN"),
                       gridEntryArgs(QStringLiteral("710"), QStringLiteral("C1"), QStringLiteral("FIRST"), values,
                                     QStringLiteral("R07"), QStringLiteral("0001")));
    // The second call changes the first value, the case number, the interpretation and both codes;
    // it must rewrite the single row.
    values[0] = QStringLiteral("again");
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry_OSVEN"),
                       gridEntryArgs(QStringLiteral("710"), QStringLiteral("C2"), QStringLiteral("SECOND"), values,
                                     QStringLiteral("R08"), QStringLiteral("0900")));
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 1);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Result2 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '710'")).isNull());
    // The trailing blank in "710 " still finds the row.
    const db::Recordset rs = db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanRetrieveResults_OSVEN"), {QStringLiteral("710 ")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.at(0, 0).toString(), QStringLiteral("710"));
    EXPECT_EQ(rs.at(0, 1).toString(), QStringLiteral("C2"));
    EXPECT_EQ(rs.at(0, 2).toString(), QStringLiteral("SECOND"));
    // Column 1 is the case number and column 2 the interpretation, so Result1 is column 3 and
    // Result15 is column 17.
    EXPECT_EQ(rs.at(0, 3).toString(), QStringLiteral("again"));
    EXPECT_TRUE(rs.at(0, 4).isNull());
    EXPECT_EQ(rs.at(0, 17).toString(), QStringLiteral("g15"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Interpretation")), QStringLiteral("SECOND"));
    EXPECT_EQ(rs.text(0, QStringLiteral("orvanologist")), QStringLiteral("R08"));
    EXPECT_EQ(rs.text(0, QStringLiteral("RT")), QStringLiteral("0900"));
    EXPECT_EQ(rs.text(0, QStringLiteral("CaseNum")), QStringLiteral("C2"));
    // Any other count of arguments is refused before the body runs.
    EXPECT_THROW(db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry_OSVEN"), {QStringLiteral("0"), QStringLiteral("711")}),
                 std::exception);
}

// The grid's editor rules on the plain editing state, over sixteen rows of
// three columns: which cells take the editor, what a change writes, and
// where Enter leads; Up, Down and Esc do nothing.
class Cells : public ui::GridCells {
public:
    // Texts for sixteen rows of three columns; row 0 and column 0 are fixed, so the editor only
    // works from row 1 and column 1.
    QString t[16][3];
    int rowCount() const override { return 16; }
    int colCount() const override { return 3; }
    int fixedRows() const override { return 1; }
    int fixedCols() const override { return 1; }
    QString cellText(int r, int c) const override { return t[r][c]; }
    void setCellText(int r, int c, const QString& s) override { t[r][c] = s; }
};

TEST(GridRules, TheEditorOverTheGrid) {
    Cells cells;
    cells.t[1][1] = QStringLiteral("STORED");
    cells.t[3][1] = QStringLiteral("7.4");
    ui::FlexEditing e(cells);
    // The site's rules are applied to a plain editing state, with no widget involved.
    results::sites::applyGridEditorRules(e);
    QStringList opened;
    QObject::connect(&e, &ui::FlexEditing::opened, [&](int r, int c, const QString& t) { opened << QStringLiteral("%1,%2 %3").arg(r).arg(c).arg(t); });
    e.openAt(1, 1);   // the load: over row 1 with what the cell holds
    EXPECT_EQ(opened.last(), QStringLiteral("1,1 STORED"));
    // Opening the cell already open still emits opened again, so the count rises to two.
    e.openAt(1, 1);   // again on the same cell: opened afresh
    EXPECT_EQ(opened.size(), 2);
    e.edit(QStringLiteral("9"));   // typing there replaces the stored value
    EXPECT_EQ(cells.t[1][1], QStringLiteral("9"));
    // Column 2 holds ranges: moving there closes the editor.
    e.moveTo(3, 2);   // a range cell: closed
    EXPECT_FALSE(e.isOpen());
    e.moveTo(3, 1);   // a value cell: open with its text
    EXPECT_TRUE(e.isOpen());
    EXPECT_EQ(opened.last(), QStringLiteral("3,1 7.4"));
    e.edit(QStringLiteral("7.45"));
    EXPECT_EQ(cells.t[3][1], QStringLiteral("7.45"));   // each change written whole
    // None of these keys is handled: each returns false and leaves the row and the open editor as
    // they were.
    for (ui::EditorKey k : {ui::EditorKey::Up, ui::EditorKey::Down, ui::EditorKey::Escape, ui::EditorKey::Home, ui::EditorKey::End}) {
        EXPECT_FALSE(e.key(k));
        EXPECT_EQ(e.row(), 3);
        EXPECT_TRUE(e.isOpen());
    }
    // Enter is handled and moves down one row within the value column.
    EXPECT_TRUE(e.key(ui::EditorKey::Enter));
    EXPECT_EQ(e.row(), 4);
    EXPECT_EQ(e.col(), 1);
    // From the last row Enter wraps to row 1 and reopens it with the "9" written earlier.
    e.moveTo(15, 1);
    e.key(ui::EditorKey::Enter);
    EXPECT_EQ(e.row(), 1);   // row 15 to row 1
    EXPECT_EQ(opened.last(), QStringLiteral("1,1 9"));
}

class OsvenFormTest : public ResultFormTest {
protected:
    void SetUp() override {
        ResultFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Every test of this fixture runs as site OSVEN.
        useSite(QStringLiteral("OSVEN"));
    }
    // Opens the shared Default instance of F, the first OSVEN form unless another is named; act
    // sees it through the common grid-form base.
    template <class F = frmResult_OSVEN>
    void open(const QString& num, bool stored, const std::function<void(results::sites::GridResultForm&)>& act) {
        showResultForm<results::sites::GridResultForm>(ui, F::Default(), num, stored, act);
    }
    // Types into the grid's value cells through its editor, Enter after each.
    static void typeGrid(results::sites::GridResultForm& f, const QStringList& values) {
        f.grdResult->setCurrentCell(1, 1);
        for (const QString& v : values) {
            f.txtEntryABG->selectAll();
            f.txtEntryABG->insert(v);
            press(f.txtEntryABG, Qt::Key_Return);
        }
    }
    // The user-log rows, in TransDate order, each as "EmployeeID Remarks".
    QStringList audits() {
        const db::Recordset rs = db().query(QStringLiteral("SELECT EmployeeID, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs ORDER BY TransDate"));
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.text(i, QStringLiteral("EmployeeID")) + QLatin1Char(' ') + rs.text(i, QStringLiteral("Remarks"));
        return out;
    }
    // The values read back from the stored grid result; an empty list when there is none.
    QStringList stored(const QString& num) {
        const auto g = results::sites::readGridResult(db(), num);
        return g ? g->values : QStringList();
    }
    // Turns validation on and answers the validation dialog with code; an empty code stands for a
    // refused validation.
    void signer(const QString& code) {
        modGlobals.gblnIsAllowValidate = true;
        ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [code](QDialog*) { modGlobals.gstrValidatedBy = code; });
    }
    // Every row in the database except the user-log rows, so before/after comparisons ignore the
    // trail, which is written even when nothing else is.
    QStringList rowsButTrail() {
        QStringList all = everyRow(db());
        all.removeIf([](const QString& r) { return r.startsWith(QStringLiteral("CLINICAL_AREA.tbVEK_UserLog"), Qt::CaseInsensitive); });
        return all;
    }
};

TEST_P(OsvenFormTest, TheGridAtLoadAndTheStoredValues) {
    abg(QStringLiteral("720"));
    // A stored entry with only two values, R1 and R2.
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry_OSVEN"),
                       results::sites::gridEntryArgs(QStringLiteral("720"), QStringLiteral("C9"), QStringLiteral("NOTE"),
                                                     QStringList{QStringLiteral("R1"), QStringLiteral("R2")}, QStringLiteral("R07"),
                                                     QStringLiteral("0900")));
    open(QStringLiteral("720"), true, [this](results::sites::GridResultForm& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Form1"));
        EXPECT_EQ(f.grdResult->Rows(), 16);
        EXPECT_EQ(f.grdResult->Cols(), 3);
        // 2350 twips per column, with room for rounding to whole pixels.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(f.grdResult->ColWidth(c), 2350, 15);   // 2350 twips, to the pixel
        EXPECT_EQ(f.grdResult->TextMatrix(1, 0), QStringLiteral("FIO2%"));
        EXPECT_EQ(f.grdResult->TextMatrix(9, 2), QStringLiteral("-2/+2 mEq/L"));
        EXPECT_EQ(f.grdResult->TextMatrix(15, 0), QStringLiteral("SO2%"));
        // The editor over row 1's value with its stored text all selected,
        // the keys going to it.
        EXPECT_TRUE(f.txtEntryABG->isVisible());
        EXPECT_EQ(f.txtEntryABG->text(), QStringLiteral("R1"));
        EXPECT_EQ(f.txtEntryABG->selectedText(), QStringLiteral("R1"));
        EXPECT_EQ(QApplication::focusWidget(), f.txtEntryABG);
        // The editor sits over cell (1,1).
        EXPECT_EQ(f.txtEntryABG->geometry().topLeft(), f.grdResult->cellRect(1, 1).topLeft());
        EXPECT_EQ(f.gridRows()[0].value, QStringLiteral("R1"));
        EXPECT_EQ(f.gridRows()[1].value, QStringLiteral("R2"));
        EXPECT_EQ(f.txtCaseNum->text(), QStringLiteral("C9"));
        EXPECT_EQ(f.txtResult->toPlainText(), QStringLiteral("NOTE"));
        EXPECT_EQ(f.txtOrvanologist->text(), QStringLiteral("LIM, GRACE T"));
        EXPECT_EQ(f.txtUserName->text(), QStringLiteral("RIVERA, JOSE LUNA"));
        EXPECT_EQ(f.sstbResultEntry->tabText(0), QStringLiteral("Screen 1"));
        // Typing there replaces the stored value; a range cell hides the editor.
        f.txtEntryABG->insert(QStringLiteral("X1"));
        EXPECT_EQ(f.gridRows()[0].value, QStringLiteral("X1"));
        f.grdResult->setCurrentCell(3, 2);
        EXPECT_FALSE(f.txtEntryABG->isVisible());
        f.grdResult->setCurrentCell(2, 1);
        EXPECT_TRUE(f.txtEntryABG->isVisible());
        EXPECT_EQ(f.txtEntryABG->selectedText(), QStringLiteral("R2"));
        // The stored note in txtResult brings the exit question; Yes lets the form close.
        ui.answer(ui::Answer::Yes);
        f.close();
    });
}

// The form is kept between openings: a grid the last user scrolled opens
// again from its first column, its labels whole.
TEST_P(OsvenFormTest, AGridScrolledAtOneOpeningOpensFromItsStartAtTheNext) {
    abg(QStringLiteral("720"));
    open(QStringLiteral("720"), false, [this](results::sites::GridResultForm& f) {
        QScrollBar* across = f.grdResult->horizontalScrollBar();
        // Scroll ranges are set by hand, as a grid wider and taller than its frame would have
        // them.
        across->setRange(0, 40);   // as a grid wider than its frame has
        across->setValue(40);
        f.grdResult->verticalScrollBar()->setRange(0, 40);
        f.grdResult->verticalScrollBar()->setValue(40);
        ui.answer(ui::Answer::Yes);
        f.close();
    });
    open(QStringLiteral("720"), false, [this](results::sites::GridResultForm& f) {
        // The second opening reuses the same form, and both scroll bars are back at 0.
        EXPECT_EQ(f.grdResult->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(f.grdResult->verticalScrollBar()->value(), 0);
        ui.answer(ui::Answer::Yes);
        f.close();
    });
}

// Saves over openings and validation: the header, the 36-place entry call as
// stored, the Null rule over the rows, the marks of a new "A" only, the audit
// rows, one row after a re-save.
TEST_P(OsvenFormTest, SavesAndTheirMarks) {
    enum class Sign { Off, Signer, Refused };
    // formType is the request's form type, stored chooses the opening mode, header adds a log-book
    // row and an entry row of fifteen "old" values first, and sign is the validation mode.
    struct Case { const char* formType; bool stored; bool header; Sign sign; };
    const Case cases[] = {
        {"A", false, false, Sign::Off}, {"A", false, false, Sign::Signer}, {"A", false, false, Sign::Refused},
        {"A", true, true, Sign::Off},   {"B", true, false, Sign::Off},     {"B", true, true, Sign::Signer},
    };
    // Each case gets its own request, 731 upwards.
    int n = 730;
    for (const Case& c : cases) {
        const QString num = QString::number(++n), nurse = QStringLiteral("N") + num;
        SCOPED_TRACE(num.toStdString());
        Request r;
        r.requestNum = num;
        r.itemId = QStringLiteral("ABG");
        r.nurseRequestNum = nurse;
        r.formType = QLatin1String(c.formType);
        addRequest(r);
        addStationRows(r.idNum, r.itemId, nurse);
        if (c.header) {
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum, ItemID, PatientType, TransDate, ResultDate) "
                                        "VALUES (?, 'H1', 'A1', 'ABG', 'I', ?, ?)"),
                         {num, QDateTime(QDate(2026, 12, 1), QTime(8, 30)), QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
            db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry_OSVEN"),
                               results::sites::gridEntryArgs(num, QString(), QString(), QStringList(15, QStringLiteral("old")),
                                                             QString(), QStringLiteral("0001")));
        }
        // Validation is off unless the case turns it on.
        modGlobals.gblnIsAllowValidate = false;
        if (c.sign == Sign::Signer) signer(QStringLiteral("0900"));
        if (c.sign == Sign::Refused) signer(QString());
        const QStringList before = rowsButTrail();
        ui.clear();
        bool visible = true;
        open(num, c.stored, [&](results::sites::GridResultForm& f) {
            EXPECT_EQ(f.txtRequestNum->text(), num);
            QStringList v;
            for (int i = 1; i <= 15; ++i) v << QStringLiteral("v%1").arg(i);
            // The first four values are Null by the rule and stored as empty text; the fifth, "
            // 7'4 ", is trimmed and converted to "7`4".
            v[0] = QStringLiteral("null");
            v[1] = QStringLiteral("nULl");
            v[2] = QStringLiteral("   ");
            v[3] = QString();
            v[4] = QStringLiteral(" 7'4 ");
            typeGrid(f, v);
            f.txtCaseNum->setText(QStringLiteral(" C'1 "));
            f.txtResult->setPlainText(QStringLiteral("O'NEIL"));
            f.txtOrvanologist->setText(QStringLiteral("R07"));
            f.cmdOrvanologist->click();
            f.cmdSave->click();
            visible = f.isVisible();
            if (visible) {
                ui.answer(ui::Answer::Yes);
                f.close();
            }
        });
        // A refused validation keeps the form open, and nothing but the trail has changed.
        if (c.sign == Sign::Refused) {
            EXPECT_TRUE(visible);
            EXPECT_EQ(rowsButTrail(), before);
            continue;
        }
        EXPECT_FALSE(visible);
        EXPECT_EQ(ui.texts().value(0), QStringLiteral("Data Successfully Saved!"));
        // A signer's code replaces the logged-in user's 0001 as RT.
        const QString rt = c.sign == Sign::Signer ? QStringLiteral("0900") : QStringLiteral("0001");
        QStringList expected = {QString(), QString(), QString(), QString(), QStringLiteral("7`4")};
        for (int i = 6; i <= 15; ++i) expected << QStringLiteral("v%1").arg(i);
        EXPECT_EQ(stored(num), expected);
        EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Result1 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {num}).isNull());
        const auto g = results::sites::readGridResult(db(), num);
        ASSERT_TRUE(g);
        // The case number is stored trimmed with its apostrophe, while the entry row's
        // interpretation has a backtick.
        EXPECT_EQ(g->caseNum, QStringLiteral("C'1"));
        EXPECT_EQ(g->interpretation, QStringLiteral("O`NEIL"));
        EXPECT_EQ(g->orvanologist, QStringLiteral("R07"));
        EXPECT_EQ(g->rt, rt);
        // The log book keeps the interpretation's apostrophe.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Interpretation FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = ?"), {num}).toString(),
                  QStringLiteral("O'NEIL"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RT FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = ?"), {num}).toString(), rt);
        // Marking depends only on opening as new; a header that exists beforehand does not change
        // it.
        const bool marks = !c.stored;
        EXPECT_EQ(requestStatus(num), marks ? QStringLiteral("W") : QStringLiteral("X"));
        EXPECT_EQ(stationStatuses(nurse), marks ? (QStringList{"W", "W"}) : (QStringList{"X", "X"}));
        EXPECT_TRUE(audits().contains(rt + QStringLiteral(" Save Result for Patient: DELA PAZ,ROSA ( ") + num + QStringLiteral("); ")));
        // One entry row per request, even where a row of "old" values was there before.
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '") + num + QLatin1Char('\'')), 1);
    }
    modGlobals.gblnIsAllowValidate = false;
}

// Enter alone over a stored row 1 keeps its value, and the save stores it.
TEST_P(OsvenFormTest, EnterOverAStoredValueKeepsIt) {
    abg(QStringLiteral("725"));
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveEntry_OSVEN"),
                       results::sites::gridEntryArgs(QStringLiteral("725"), QStringLiteral("C9"), QStringLiteral("NOTE"),
                                                     QStringList{QStringLiteral("21"), QStringLiteral("7.41")},
                                                     QStringLiteral("R07"), QStringLiteral("0900")));
    ui.clear();
    open(QStringLiteral("725"), true, [this](results::sites::GridResultForm& f) {
        // Return with the stored text untouched keeps "21", moves to row 2 and selects its stored
        // "7.41".
        press(f.txtEntryABG, Qt::Key_Return);
        EXPECT_EQ(f.gridRows()[0].value, QStringLiteral("21"));
        EXPECT_EQ(f.grdResult->Row(), 2);
        EXPECT_EQ(f.txtEntryABG->selectedText(), QStringLiteral("7.41"));
        f.cmdSave->click();
        // The form is closed by hand if the save left it open.
        if (f.isVisible()) {
            ui.answer(ui::Answer::Yes);
            f.close();
        }
    });
    EXPECT_EQ(ui.texts().value(0), QStringLiteral("Data Successfully Saved!"));
    EXPECT_EQ(stored(QStringLiteral("725")).mid(0, 2), (QStringList{QStringLiteral("21"), QStringLiteral("7.41")}));
}

TEST_P(OsvenFormTest, GuardPrintOnlyAndClosing) {
    abg(QStringLiteral("750"), QStringLiteral("N750"));
    // The guard: an empty box refused, no trail entry; blanks pass.
    open(QStringLiteral("750"), false, [&](results::sites::GridResultForm& f) {
        // Save and Save and Print both refuse an empty Orvanologist with an Information message,
        // and the form stays open.
        for (QPushButton* b : {f.cmdSave, f.cmdPrint}) {
            ui.clear();
            b->click();
            EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Orvanologist is empty!")});
            EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
            EXPECT_TRUE(f.isVisible());
        }
        // The refusals add nothing to the trail.
        EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; "));
        // Closing with text typed: the question; No keeps it open.
        f.txtResult->setPlainText(QStringLiteral("TYPED"));
        ui.answer(ui::Answer::No);
        f.cmdCancel->click();
        EXPECT_TRUE(f.isVisible());
        // Cancel writes its click and the exit entry even though No keeps the form open.
        EXPECT_EQ(trail(), QStringLiteral("Open Result Entry Form; Click Cancel; Exit Result Entry Form; "));
        EXPECT_EQ(ui.lastText(), QStringLiteral("Are you sure you want to exit without saving?"));
        // Print Only: the request marked, nothing stored, the sheet printed, closed.
        const QString pdf = capturePdf(QStringLiteral("osven-print-only.pdf"));
        // Print Only marks the request, sets resultby, prints and closes, but stores no result
        // row.
        f.cmdPrintOnly->click();
        EXPECT_FALSE(f.isVisible());
        const QString text = pdfText(pdf, false);
        for (const char* t : {"DELA PAZ, ROSA LIM", "750", "FIO2%", "SO2%", "-2/+2 mEq/L", "Arterial Blood Gas Result"})
            EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
    });
    EXPECT_EQ(requestStatus("750"), QStringLiteral("W"));
    EXPECT_EQ(stationStatuses(QStringLiteral("N750")), (QStringList{"W", "W"}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT resultby FROM STATION.tbNurseLogBook WHERE RequestNum = 'N750'")).toString(),
              QStringLiteral("0001"));
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 0);
    // Print Only is written in the trail as "Click Save and Print".
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Save and Print; ")));
    EXPECT_EQ(audits(), QStringList{QStringLiteral("0001 Print Result for Patient: DELA PAZ,ROSA ( 750); ")});
    ASSERT_EQ(reports::CallLog::opens().size(), 1);
    EXPECT_TRUE(reports::CallLog::opens()[0].file.endsWith(QStringLiteral("Reports_OSVEN/ABGResult.RPT")));
    // The report takes the request number, the company, the address, the section and the title, in
    // that order.
    EXPECT_EQ(reports::CallLog::opens()[0].values,
              (QVariantList{QStringLiteral("750"), modGlobals.gstrCompany, modGlobals.gstrAddress1,
                            QStringLiteral("RESPIRATORY CARE SECTION"), QStringLiteral("Arterial Blood Gas Result")}));

    // A request revoked before Print Only: the message, nothing marked or printed.
    abg(QStringLiteral("751"), QStringLiteral("N751"));
    reports::CallLog::clear();
    ui.clear();
    open(QStringLiteral("751"), false, [&](results::sites::GridResultForm& f) {
        // Revoked after the form loaded, so Print Only's check at click time refuses it.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R' WHERE RequestNum = '751'"));
        f.cmdPrintOnly->click();
        EXPECT_TRUE(f.isVisible());
        f.close();
    });
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("This request was cancelled; the result was not saved.")});
    // The refused Print Only marked neither station row.
    EXPECT_EQ(stationStatuses(QStringLiteral("N751")), (QStringList{"X", "X"}));
    EXPECT_TRUE(reports::CallLog::opens().isEmpty());
}

TEST_P(OsvenFormTest, TheActivationFocus) {
    abg(QStringLiteral("760"));
    open(QStringLiteral("760"), false, [&](results::sites::GridResultForm& f) {
        // After a pick or a message box the window is active again.
        const auto reactivate = [&f] {
            QEvent off(QEvent::WindowDeactivate), on(QEvent::WindowActivate);
            QApplication::sendEvent(&f, &off);
            QApplication::sendEvent(&f, &on);
        };
        f.cmdDoctor->setFocus();
        reactivate();
        // With "Screen 1" in front, activation leaves the focus where it was.
        EXPECT_EQ(QApplication::focusWidget(), f.cmdDoctor);   // "Screen 1" in front: the focus stays
        f.sstbResultEntry->setCurrentIndex(1);
        reactivate();
        // With the second tab in front, activation moves the focus to txtResult.
        EXPECT_EQ(QApplication::focusWidget(), f.txtResult);
        f.close();
    });
}

TEST_P(OsvenFormTest, TheSecondFormSavesAndPrints) {
    abg(QStringLiteral("770"), QStringLiteral("N770"));
    frmResult_OSVEN_1& g = frmResult_OSVEN_1::Default();
    EXPECT_EQ(g.windowTitle(), QStringLiteral("ABG"));
    // The second form's own title and size.
    EXPECT_EQ(g.size(), QSize(846, 704));
    const QString pdf = capturePdf(QStringLiteral("osven1.pdf"));
    open<frmResult_OSVEN_1>(QStringLiteral("770"), false, [&](results::sites::GridResultForm& f) {
        typeGrid(f, {QStringLiteral("21"), QStringLiteral("37"), QStringLiteral("7.41")});
        // An Orvanologist of blanks passes this form's guard, and Save and Print goes through.
        f.txtOrvanologist->setText(QStringLiteral("  "));
        f.cmdPrint->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(stored(QStringLiteral("770")).mid(0, 3), (QStringList{"21", "37", "7.41"}));
    EXPECT_TRUE(pdfText(pdf, false).contains(QLatin1String("7.41")));
    EXPECT_EQ(requestStatus("770"), QStringLiteral("W"));
}

TEST_P(OsvenFormTest, AFaultAtAnyStatementOfTheSaveOrPrintOnlyLeavesNothing) {
    abg(QStringLiteral("780"), QStringLiteral("N780"));
    // The fault loop runs once for Save and once for Print Only.
    for (const bool printOnly : {false, true}) {
        SCOPED_TRACE(printOnly ? "Print Only" : "Save");
        const QStringList before = rowsButTrail();
        int n = 1;
        for (;; ++n) {
            ui.clear();
            bool saved = false, visible = false;
            open(QStringLiteral("780"), false, [&](results::sites::GridResultForm& f) {
                typeGrid(f, {QStringLiteral("1"), QStringLiteral("2")});
                f.txtOrvanologist->setText(QStringLiteral("X"));
                // Fails the nth statement of the click and then turns the fault off, so the checks
                // that follow run normally.
                db().failNthStatement(n);
                (printOnly ? f.cmdPrintOnly : f.cmdSave)->click();
                db().failNthStatement(0);
                saved = f.saved();
                visible = f.isVisible();
                if (visible) f.close();
            });
            // Once n is past the click's last statement it succeeds and the loop ends.
            if (saved) break;
            EXPECT_TRUE(visible) << n;
            EXPECT_TRUE(ui.lastText().startsWith(printOnly ? QStringLiteral("The request was not marked as resulted: ")
                                                           : QStringLiteral("The result was not saved: ")))
                << n << ui.lastText().toStdString();
            // Each faulted run changes nothing beyond the trail.
            EXPECT_EQ(rowsButTrail(), before) << n;
            // Stops the loop if a click never succeeds.
            ASSERT_LT(n, 40);
        }
        // At least one run met a fault before the click succeeded.
        EXPECT_GT(n, 1);
        // The request is set back to unmarked, so Print Only starts from the same state and must
        // mark it again.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' WHERE RequestNum = '780'"));
    }
}

// Each fixture runs against both database backends.
ORVAN_BOTH_BACKENDS(OsvenFormTest);
ORVAN_BOTH_BACKENDS(OsvenProcedureTest);

} // namespace
} // namespace orvan::test
