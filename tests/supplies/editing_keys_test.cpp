// The editing keys over the grids that edit cells, as one table: a grid of
// each kind opened as its window opens it, its editor on a starting cell, one
// key, and where the current cell, the editor (its text and what of it is
// selected) and the window's questions stand afterwards.
#include "ReturnFixture.h"
#include "WindowKeys.h"
#include "core/modGlobals.h"
#include "platform/Money.h"
#include "platform/database/Connection.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Hollan.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "requests/ChargeGridFakes.h"
#include "requests/ChargeGridWidget.h"
#include "results/sites/frmResult_OSVEN.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmReturn.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

namespace orvan::test {
namespace {

// "row,col", then the editor: shut, or its text and the selected part.
QString describe(int row, int col, QWidget* editor) {
    QString s = QStringLiteral("%1,%2").arg(row).arg(col);
    if (!editor)
        return s + QStringLiteral(" shut");
    if (auto* box = qobject_cast<QComboBox*>(editor))
        return s + QStringLiteral(" list '%1'").arg(box->currentText());
    auto* line = qobject_cast<QLineEdit*>(editor);
    s += QStringLiteral(" '%1'").arg(line->text());
    if (line->hasSelectedText())
        s += QStringLiteral(" sel '%1'").arg(line->selectedText());
    return s;
}

// The cell under the middle of the shown editor ("row,col"), "shut", and
// "+ its own editor" when the grid's built-in editor is open beside it.
QString drawnOver(QTableView* grid, QWidget* editor) {
    QString s = QStringLiteral("shut");
    if (editor) {
        QWidget* top = grid->window();
        const QPoint at = grid->viewport()->mapFrom(top, editor->mapTo(top, editor->rect().center()));
        const QModelIndex i = grid->indexAt(at);
        s = i.isValid() ? QStringLiteral("%1,%2").arg(i.row()).arg(i.column()) : QStringLiteral("over no cell");
    }
    // The grid's built-in editor opens inside its viewport.
    for (QWidget* w : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w != editor) {
            s += QStringLiteral(" + its own editor");
            break;
        }
    return s;
}

// A mouse event where the user points, as the window system delivers it.
void mouseAt(QWidget* window, const QPoint& inWindow, QEvent::Type type) { mouseOnWindow(window, inWindow, type); }

// A click (or a double-click) in the middle of a cell.
void clickCell(QTableView* grid, int row, int col, bool twice) {
    QWidget* top = grid->window();
    const QRect r = grid->visualRect(grid->model()->index(row, col));
    const QPoint at = grid->viewport()->mapTo(top, r.center());
    mouseAt(top, at, QEvent::MouseButtonPress);
    mouseAt(top, at, QEvent::MouseButtonRelease);
    if (twice) {
        mouseAt(top, at, QEvent::MouseButtonDblClick);
        mouseAt(top, at, QEvent::MouseButtonRelease);
    }
}

// Keys go where the focus is, as the keyboard's do.
QWidget* focused(QWidget* otherwise) {
    QWidget* w = QApplication::focusWidget();
    return w ? w : otherwise;
}

// A grid opened afresh for each key: where keys go, its state, and the text
// of a cell.
struct KeyGrid {
    virtual ~KeyGrid() = default;
    virtual QWidget* target() = 0;
    virtual QString state() = 0;
    virtual QString cell(int row, int col) = 0;
    // Puts the editor on a written cell as the grid's user does.
    virtual void openOnWritten() = 0;

    // --- the moves under an open editor ---------------------------------------
    // The grid's view, and the editor shown over it (nullptr: shut).
    virtual QTableView* view() = 0;
    virtual QWidget* shownEditor() = 0;
    // The cell a value is typed into and read back from; rows enough to
    // scroll; the editor put on `row` of that column as the user does.
    virtual int valueCol() = 0;
    virtual void fillRows() {}
    virtual void editRow(int row) = 0;
    // What the window's save stores (or the rows the save reads) for the
    // value of `row`.
    virtual QString saved(int row) = 0;
    // The row a double-click goes to from the editor's: the row below.
    virtual int doubleClickRow(int row) { return row + 1; }
};

// The charge grid (charge forms, the late-charge entry, the older pharmacy
// send), with its rules over small tables: "A1" typed into Code after "ZQ".
struct ChargeKeyGrid : KeyGrid {
    ChargeKeyGrid() {
        rules.setLookups(&lookups);
        rules.setSite({QStringLiteral("TM"), QStringLiteral("RU")});
        grid.attach(&rules);
        grid.resize(900, 300);
        grid.show();
        type(QStringLiteral("ZQ"));
        press(target(), Qt::Key_Return, QStringLiteral("\r"));
        type(QStringLiteral("A1"));
    }
    QWidget* target() override { return grid.activeEditor() ? grid.activeEditor() : static_cast<QWidget*>(&grid); }
    QString state() override { return describe(grid.CurrentRow(), grid.CurrentCol(), grid.activeEditor()); }
    QString cell(int row, int col) override { return grid.CellText(row, col); }
    void openOnWritten() override {
        press(target(), Qt::Key_Return, QStringLiteral("\r"));
        grid.setCurrentCell(1, requests::col::Code);
        press(target(), Qt::Key_F2);
    }
    QTableView* view() override { return &grid; }
    QWidget* shownEditor() override { return grid.activeEditor(); }
    int valueCol() override { return requests::col::Quantity; }
    void fillRows() override {
        press(target(), Qt::Key_Escape);
        std::vector<requests::ChargeRow> rows(30);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].dept = QStringLiteral("ZQ");
            rows[i].code = QStringLiteral("A%1").arg(i + 1);
            rows[i].description = QStringLiteral("EXAM %1").arg(i + 1);
            rows[i].type = QStringLiteral("ROUTINE");
            rows[i].price = Money::fromDouble(100);
            rows[i].quantity = QStringLiteral("1");
            rows[i].amount = Money::fromDouble(100);
        }
        rules.model().setRows(std::move(rows));
    }
    void editRow(int row) override {
        grid.setCurrentCell(row, valueCol());
        press(target(), Qt::Key_F2);
    }
    QString saved(int row) override { return rules.model().rows().at(size_t(row - 1)).quantity; }
    // The editor dropped (Esc), then the double-click on its cell: leaving a
    // charge cell by the mouse runs the charge rules' own move.
    int doubleClickRow(int row) override {
        press(target(), Qt::Key_Escape);
        return row;
    }
    // The first key opens the editor, the others go into it.
    void type(const QString& text) {
        for (const QChar ch : text)
            typeKeys(target(), QString(ch));
    }
    FakeLookups lookups;
    requests::ChargeGrid rules;
    requests::ChargeGridWidget grid;
};

// The pharmacy request entry (as the supplies entry and the cash windows, the
// floating editor): a confined patient picked, item 1001 entered, the editor
// on the empty Frequency.
struct RequestKeyGrid : KeyGrid {
    RequestKeyGrid() {
        f = std::make_unique<frmPHEntry>();
        f->load();
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        f->optType[2]->setChecked(true);
        f->txtPname->setText(QStringLiteral("240001"));
        press(f->txtPname, Qt::Key_Return, QStringLiteral("\r"));
        typeKeys(f->txtEntry, QStringLiteral("1001"));
        press(f->txtEntry, Qt::Key_Return, QStringLiteral("\r"));
    }
    QWidget* target() override { return f->editor().shownEditor() ? f->editor().shownEditor() : f->mshflexEntry; }
    QString state() override {
        return describe(f->mshflexEntry->Row(), f->mshflexEntry->Col(), f->editor().shownEditor());
    }
    QString cell(int row, int col) override { return f->mshflexEntry->TextMatrix(row, col); }
    void openOnWritten() override { f->mshflexEntry->setCurrentCell(1, supplies::rcol::Code); }
    QTableView* view() override { return f->mshflexEntry; }
    QWidget* shownEditor() override { return f->editor().shownEditor(); }
    int valueCol() override { return supplies::rcol::Quantity; }
    // Twelve complete rows of item 1001 (five in stock), a quantity of 3
    // each, and the empty row after them.
    void fillRows() override {
        std::vector<supplies::RequestRow> rows(13);
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            supplies::RequestRow& r = rows[i];
            r.no = QStringLiteral(" %1").arg(i + 1);
            r.code = QStringLiteral("1001");
            r.description = QStringLiteral("VENTOLIN NEBULE 2.5MG");
            r.freq = QStringLiteral("OD");
            r.quantity = QStringLiteral("3");
            r.amount = Money::fromDouble(37.5);
            r.unitPrice = Money::fromDouble(12.5);
            r.genericFlag = QStringLiteral("0");
            r.remarks = QStringLiteral("R%1").arg(i + 1);
        }
        rows.back().no = QStringLiteral(" 13");
        f->entry().model().setRows(std::move(rows));
    }
    void editRow(int row) override {
        // Left of the value first: the move onto it opens the editor.
        f->mshflexEntry->setCurrentCell(row, supplies::rcol::Freq);
        f->mshflexEntry->setCurrentCell(row, valueCol());
    }
    // The save's log-book rows, one a complete grid row, in grid order: the
    // quantity of the row's, told apart by its remarks.
    QString saved(int row) override {
        const QString remarks = f->mshflexEntry->TextMatrix(row, supplies::rcol::Remarks);
        f->cmdMedOption[0]->click();
        const db::Recordset rs = modGlobals.connection().query(
            QStringLiteral("SELECT Quantity FROM STATION.tbNurseLogBook WHERE RevenueID = 'PH' AND Remarks = ?"), {remarks});
        return rs.isEmpty() ? QStringLiteral("(none)") : rs.text(0, QStringLiteral("Quantity"));
    }
    std::unique_ptr<frmPHEntry> f;
};

// A grid result form: its editor over row 1's value at the load, "7.4"
// typed there, row 2 holding "7.5".
struct ResultKeyGrid : KeyGrid {
    struct Form : frmResult_OSVEN {
        using GridResultForm::clearFormValues;
    };
    ResultKeyGrid() {
        f.clearFormValues();
        f.grdResult->setTextMatrix(2, 1, QStringLiteral("7.5"));
        typeKeys(f.txtEntryABG, QStringLiteral("7.4"));
    }
    QWidget* target() override { return f.txtEntryABG->isVisibleTo(f.grdResult) ? static_cast<QWidget*>(f.txtEntryABG) : f.grdResult; }
    QString state() override {
        return describe(f.grdResult->Row(), f.grdResult->Col(), f.txtEntryABG->isVisibleTo(f.grdResult) ? f.txtEntryABG : nullptr);
    }
    QString cell(int row, int col) override { return f.grdResult->TextMatrix(row, col); }
    void openOnWritten() override { f.grdResult->setCurrentCell(2, 1); }
    QTableView* view() override { return f.grdResult; }
    QWidget* shownEditor() override { return f.txtEntryABG->isVisibleTo(f.grdResult) ? f.txtEntryABG : nullptr; }
    int valueCol() override { return 1; }
    void fillRows() override {
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        for (int row = 1; row <= 15; ++row)
            f.grdResult->setTextMatrix(row, 1, QString::number(row * 10));
    }
    void editRow(int row) override { f.grdResult->setCurrentCell(row, 1); }
    QString saved(int row) override { return f.gridRows().at(size_t(row - 1)).value; }
    Form f;
};

// The return entry: PH0001 picked on row 1, the editor on Qty. Returned with
// "2" typed.
struct ReturnKeyGrid : KeyGrid {
    explicit ReturnKeyGrid(const std::function<void(const QString&)>& pickIssued) {
        f = std::make_unique<frmReturn>();
        f->PatientID = QStringLiteral("A1 ");
        f->ReturnOrAdjustment = 1;
        const char* boxes[] = {"H1 ", "", "DELA CRUZ, JUAN ", "DR. SANTOS ", "302 ", "CM0001 ", "", "45 ", "M ", "A1 "};
        for (int i : {0, 2, 3, 4, 5, 7, 8, 9})
            f->setPatInfo(i, QString::fromLatin1(boxes[i]));
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        pickIssued(QStringLiteral("PH0001"));
        f->cmdEntry->click();
        typeKeys(f->txtEntry, QStringLiteral("2"));
    }
    QWidget* target() override { return f->txtEntry->isVisible() ? static_cast<QWidget*>(f->txtEntry) : f->flexMSEntry; }
    QString state() override {
        QString s = describe(f->flexMSEntry->Row(), f->flexMSEntry->Col(), f->txtEntry->isVisible() ? f->txtEntry : nullptr);
        return f->isVisible() ? s : s + QStringLiteral(" closed");
    }
    QString cell(int row, int col) override { return f->flexMSEntry->TextMatrix(row, col); }
    // Qty. Returned written (Enter), then the editor back on it.
    void openOnWritten() override {
        press(f->txtEntry, Qt::Key_Return, QStringLiteral("\r"));
        f->flexMSEntry->setCurrentCell(1, 4);
    }
    QTableView* view() override { return f->flexMSEntry; }
    QWidget* shownEditor() override { return f->txtEntry->isVisible() ? f->txtEntry : nullptr; }
    int valueCol() override { return 4; }
    // Row 1 holds PH0001 with 2 to return: Enter writes it.
    void fillRows() override { press(f->txtEntry, Qt::Key_Return, QStringLiteral("\r")); }
    void editRow(int row) override { f->flexMSEntry->setCurrentCell(row, valueCol()); }
    // The send, its user confirmed: the quantity it stores.
    QString saved(int) override {
        if (!f->cmdPrintSave->isEnabled())
            return QStringLiteral("(none)");
        f->cmdPrintSave->click();
        const db::Recordset rs = db->query(QStringLiteral("SELECT Quantity FROM INVENTORY.tbPharmaCommunication"));
        return rs.isEmpty() ? QStringLiteral("(none)") : QString::number(rs.number(0, QStringLiteral("Quantity")));
    }
    db::Connection* db = nullptr;
    std::unique_ptr<frmReturn> f;
};

class EditingKeys : public ReturnFixture {
public:
    void SetUp() override {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        issue(QStringLiteral("A1"), QStringLiteral("S1"), QStringLiteral("PH0001"), 5, 38.50);
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        modGlobals.gobjListDrugs = std::make_shared<orvan::suite::DrugPickList>();
        modGlobals.gobjListDrugs->InitConnection(&db());
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjCodeSearch->SearchMode = true;
        auto dept = std::make_shared<Hollan::clsRadioSearch>();
        dept->InitConnection = &db();
        modGlobals.gobjDeptSearch = dept;
        addAdmission({QStringLiteral("240001"), QStringLiteral("H1"), false, false, QVariant(), 0, QStringLiteral("ICU-1"),
                      QStringLiteral("D007")});
    }
    void TearDown() override {
        modGlobals.gobjListDrugs.reset();
        modGlobals.gobjCodeSearch.reset();
        modGlobals.gobjDeptSearch.reset();
        ReturnFixture::TearDown();
    }
};

TEST_P(EditingKeys, OneTableOverTheGrids) {
    enum Kind { Charge, Request, Result, Return };
    const char* names[] = {"charge grid", "request entry", "grid result form", "return entry"};
    auto open = [this](Kind k) -> std::unique_ptr<KeyGrid> {
        switch (k) {
        case Charge: return std::make_unique<ChargeKeyGrid>();
        case Request: return std::make_unique<RequestKeyGrid>();
        case Result: return std::make_unique<ResultKeyGrid>();
        case Return: {
            auto g = std::make_unique<ReturnKeyGrid>([this](const QString& code) { pickIssued(code); });
            g->db = &db();
            return g;
        }
        }
        return nullptr;
    };
    struct Case {
        Kind grid;
        const char* key;
        int code;
        const char* after;      // the state after the key
        const char* asked;      // the messages it raised, "|"-joined
    };
    // Each grid's first row is its state before any key.  A state reads
    // "row,col", then the editor ("shut", or its text and what of it is
    // selected), then the text of the editor's starting cell.
    const Case cases[] = {
        {Charge, "written", -1, "1,2 'A1' sel 'A1', cell 'A1'", ""},
        {Charge, "start", 0, "1,2 'A1', cell ''", ""},
        {Charge, "Enter", Qt::Key_Return, "1,2 shut, cell 'A1'", ""},
        {Charge, "Tab", Qt::Key_Tab, "1,4 shut, cell 'A1'", ""},
        {Charge, "Up", Qt::Key_Up, "1,4 shut, cell 'A1'", ""},
        {Charge, "Down", Qt::Key_Down, "1,4 shut, cell 'A1'", ""},
        {Charge, "Left", Qt::Key_Left, "1,2 'A1', cell ''", ""},
        {Charge, "Right", Qt::Key_Right, "1,2 'A1', cell ''", ""},
        {Charge, "F3", Qt::Key_F3, "1,2 shut, cell ''", ""},
        {Charge, "Esc", Qt::Key_Escape, "1,2 shut, cell ''", ""},
        {Request, "written", -1, "1,1 '1001', cell '1001'", ""},
        {Request, "start", 0, "1,3 '', cell ''", ""},
        {Request, "Enter", Qt::Key_Return, "1,3 '', cell ''", "Dosage Code Does not Exist !"},
        {Request, "Tab", Qt::Key_Tab, "1,4 '', cell ''", ""},
        {Request, "Up", Qt::Key_Up, "1,3 '', cell ''", ""},
        {Request, "Down", Qt::Key_Down, "1,3 '', cell ''", ""},
        {Request, "Left", Qt::Key_Left, "1,3 '', cell ''", ""},
        {Request, "Right", Qt::Key_Right, "1,3 '', cell ''", ""},
        {Request, "F3", Qt::Key_F3, "1,1 '', cell ''", ""},
        {Request, "Esc", Qt::Key_Escape, "1,3 '', cell ''", ""},
        {Result, "written", -1, "2,1 '7.5' sel '7.5', cell '7.5'", ""},
        {Result, "start", 0, "1,1 '7.4', cell '7.4'", ""},
        {Result, "Enter", Qt::Key_Return, "2,1 '7.5' sel '7.5', cell '7.4'", ""},
        {Result, "Tab", Qt::Key_Tab, "1,2 shut, cell '7.4'", ""},
        {Result, "Up", Qt::Key_Up, "1,1 '7.4', cell '7.4'", ""},
        {Result, "Down", Qt::Key_Down, "1,1 '7.4', cell '7.4'", ""},
        {Result, "Left", Qt::Key_Left, "1,1 '7.4', cell '7.4'", ""},
        {Result, "Right", Qt::Key_Right, "1,1 '7.4', cell '7.4'", ""},
        {Result, "F3", Qt::Key_F3, "1,1 '7.4', cell '7.4'", ""},
        {Result, "Esc", Qt::Key_Escape, "1,1 '7.4', cell '7.4'", ""},
        {Return, "written", -1, "1,4 '2' sel '2', cell '2'", ""},
        {Return, "start", 0, "1,4 '2', cell ''", ""},
        {Return, "Enter", Qt::Key_Return, "2,1 '', cell '2'", ""},
        {Return, "Tab", Qt::Key_Tab, "1,4 '2', cell ''", ""},
        {Return, "Up", Qt::Key_Up, "1,4 shut, cell ''", ""},
        {Return, "Down", Qt::Key_Down, "2,4 '', cell ''", ""},
        {Return, "Left", Qt::Key_Left, "1,4 '2', cell ''", ""},
        {Return, "Right", Qt::Key_Right, "1,4 '2', cell ''", ""},
        {Return, "F3", Qt::Key_F3, "1,4 '2', cell ''", ""},
        {Return, "Esc", Qt::Key_Escape, "1,4 shut closed, cell ''", "Are you sure to leave this window?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(names[c.grid]) + " " + c.key);
        std::unique_ptr<KeyGrid> g = open(c.grid);
        ui.clear();
        // "written": the editor put on a written cell, where its selection
        // shows the grid's select-on-open setting.
        if (c.code < 0)
            g->openOnWritten();
        // The editor's starting cell, whose text shows what a key wrote.
        const QStringList at = g->state().section(QLatin1Char(' '), 0, 0).split(QLatin1Char(','));
        if (c.code > 0) {
            const QString text = c.code == Qt::Key_Return ? QStringLiteral("\r")
                                 : c.code == Qt::Key_Tab  ? QStringLiteral("\t")
                                 : c.code == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                            : QString();
            press(g->target(), c.code, text);
        }
        const QString after = g->state() + QStringLiteral(", cell '%1'").arg(g->cell(at[0].toInt(), at[1].toInt()));
        EXPECT_EQ(after, QString::fromUtf8(c.after));
        EXPECT_EQ(ui.texts().join(QLatin1Char('|')), QString::fromUtf8(c.asked));
    }

    // --- the editor under the mouse and the scroll ---------------------------------
    // The editor on a row of the grid's value column, rows enough to scroll;
    // then a move of the mouse or of the grid, a value typed where the keys
    // go and Enter.  A row reads where the editor is drawn after the move
    // (the cell under it, "shut", "+ its own editor" when the grid's built-in
    // editor opened too), then the text of that cell (of the editor's row
    // when shut) and what the save stores for it.
    // (The charge grid's value typed over another is its F2 row: the mouse
    // leaving a charge cell runs the charge rules' own move.)
    enum Act { Wheel, ScrollBar, Resize, F2, DoubleClick, ClickOver };
    const char* acts[] = {"wheel notch", "scroll-bar arrow", "column resize", "F2", "double-click",
                          "click on a written cell"};
    struct Move {
        Kind grid;
        int row;            // the editor's row before the move
        Act act;
        const char* typed;
        const char* after;
    };
    // The send asks who sends: the test's user.
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"),
               [](QDialog*) { modGlobals.gstrValidatedBy = QStringLiteral("0001"); });
    const Move moves[] = {
        {Charge, 3, Wheel, "2", "3,6, cell '2', saved '2'"},
        // The press on a scroll bar drops the box's selection: the value
        // typed then goes after the text the box held, in the cell the
        // editor is drawn over.
        {Charge, 3, ScrollBar, "2", "3,6, cell '12', saved '12'"},
        {Charge, 3, Resize, "2", "3,6, cell '2', saved '2'"},
        {Charge, 3, F2, "2", "3,6, cell '2', saved '2'"},
        {Charge, 3, DoubleClick, "2", "3,6, cell '2', saved '2'"},
        {Request, 3, Wheel, "1", "3,4, cell '1', saved '1'"},
        {Request, 3, ScrollBar, "1", "3,4, cell '3', saved '3'"},   // 31 is refused: five in stock
        {Request, 3, Resize, "1", "3,4, cell '1', saved '1'"},
        {Request, 3, F2, "1", "3,4, cell '1', saved '1'"},
        {Request, 3, DoubleClick, "1", "4,4, cell '1', saved '1'"},
        {Request, 3, ClickOver, "1", "3,4, cell '1', saved '1'"},
        {Result, 3, Wheel, "99", "3,1, cell '99', saved '99'"},
        {Result, 3, ScrollBar, "99", "3,1, cell '3099', saved '3099'"},
        {Result, 3, Resize, "99", "3,1, cell '99', saved '99'"},
        {Result, 3, F2, "44", "3,1, cell '44', saved '44'"},
        {Result, 3, DoubleClick, "44", "4,1, cell '44', saved '44'"},
        {Result, 3, ClickOver, "44", "3,1, cell '44', saved '44'"},
        // The return entry shuts its editor on a scroll: what is typed then
        // reaches no cell, and the cell keeps its 2.
        {Return, 1, Wheel, "3", "shut, cell '2', saved '2'"},
        {Return, 1, ScrollBar, "3", "shut, cell '2', saved '2'"},
        {Return, 1, Resize, "3", "1,4, cell '3', saved '3'"},
        {Return, 1, F2, "3", "1,4, cell '3', saved '3'"},
        {Return, 1, ClickOver, "3", "1,4, cell '3', saved '3'"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(names[m.grid]) + " " + acts[m.act]);
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook"));
        db().execute(QStringLiteral("DELETE FROM INVENTORY.tbPharmaCommunication"));
        std::unique_ptr<KeyGrid> g = open(m.grid);
        ui.clear();
        QTableView* view = g->view();
        view->window()->activateWindow();
        QApplication::processEvents();
        g->fillRows();
        // A click comes to a cell the editor left, the row below.
        g->editRow(m.act == ClickOver ? m.row + 1 : m.row);
        QApplication::processEvents();
        ASSERT_TRUE(g->shownEditor()) << "the editor is open on its row";
        int row = m.row;
        const int scrolled = view->verticalScrollBar()->value();
        switch (m.act) {
        case Wheel: {
            const QPointF at = view->viewport()->rect().center();
            QWheelEvent e(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &e);
            break;
        }
        case ScrollBar: {
            QScrollBar* bar = view->verticalScrollBar();
            const QPoint arrow(bar->width() / 2, bar->height() - 3);
            mouseAt(view->window(), bar->mapTo(view->window(), arrow), QEvent::MouseButtonPress);
            mouseAt(view->window(), bar->mapTo(view->window(), arrow), QEvent::MouseButtonRelease);
            break;
        }
        case Resize:
            view->horizontalHeader()->resizeSection(0, view->columnWidth(0) + 40);
            break;
        case F2:
            press(focused(g->target()), Qt::Key_F2);
            break;
        case DoubleClick:
            row = g->doubleClickRow(m.row);
            clickCell(view, row, g->valueCol(), true);
            break;
        case ClickOver:
            clickCell(view, row, g->valueCol(), false);
            break;
        }
        QApplication::processEvents();
        if (m.act == Wheel || m.act == ScrollBar)
            EXPECT_GT(view->verticalScrollBar()->value(), scrolled) << "the grid scrolled";
        const QString drawn = drawnOver(view, g->shownEditor());
        typeKeys(focused(g->target()), QString::fromUtf8(m.typed));
        press(focused(g->target()), Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();
        const QStringList at = drawn.section(QLatin1Char(' '), 0, 0).split(QLatin1Char(','));
        if (at.size() == 2)
            row = at[0].toInt();
        const QString cell = g->cell(row, g->valueCol());
        const QString after = drawn + QStringLiteral(", cell '%1', saved '%2'").arg(cell, g->saved(row));
        EXPECT_EQ(after, QString::fromUtf8(m.after));
    }

    // --- the first key after the window opens -------------------------------------
    // The grid result form: the key reaches the value the editor is open on.
    {
        SCOPED_TRACE("grid result form, first key");
        ResultKeyGrid::Form f;
        f.clearFormValues();
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        typeKeys(focused(&f), QStringLiteral("7"));
        EXPECT_EQ(f.gridRows().at(0).value, "7");
    }

    // --- Tab where the keys go ------------------------------------------------------
    // The pharmacy entry: Tab and Backtab from cell to cell that takes the
    // editor, which is open on each; the cells read as the key rows do.
    {
        SCOPED_TRACE("request entry Tab");
        std::unique_ptr<KeyGrid> g = open(Request);
        g->fillRows();
        g->view()->window()->activateWindow();
        QApplication::processEvents();
        g->view()->setFocus();
        static_cast<RequestKeyGrid&>(*g).f->mshflexEntry->setCurrentCell(1, supplies::rcol::Code);
        QStringList stops{g->state()};
        for (int i = 0; i < 4; ++i) {
            press(focused(g->target()), Qt::Key_Tab, QStringLiteral("\t"));
            stops << g->state();
        }
        for (int i = 0; i < 2; ++i) {
            press(focused(g->target()), Qt::Key_Backtab);
            stops << g->state();
        }
        EXPECT_EQ(stops.join(QStringLiteral(" | ")),
                  "1,1 '1001' | 1,3 'OD' | 1,4 '3' sel '3' | 1,6 'R1' | 2,1 '1001' | 1,6 'R1' | 1,4 '3' sel '3'");
    }
    // The return entry: Tab round the window from the editor stops only on
    // controls the user sees on the window and may use.
    {
        SCOPED_TRACE("return entry Tab");
        std::unique_ptr<KeyGrid> g = open(Return);
        QWidget* window = g->view()->window();
        window->activateWindow();
        QApplication::processEvents();
        g->target()->setFocus();
        QStringList wrong;
        for (int i = 0; i < 12; ++i) {
            press(focused(window), Qt::Key_Tab, QStringLiteral("\t"));
            QWidget* w = QApplication::focusWidget();
            if (!w)
                break;
            const QRect onWindow(w->mapTo(window, QPoint(0, 0)), w->size());
            auto* box = qobject_cast<QLineEdit*>(w);
            if (!w->isVisible() || !window->rect().contains(onWindow) || !w->isEnabled() || (box && box->isReadOnly()))
                wrong << w->objectName();
        }
        EXPECT_EQ(wrong, QStringList());
    }
}

}   // namespace

ORVAN_BOTH_BACKENDS(EditingKeys);

}   // namespace orvan::test
