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
#include "requests/RequestsFixture.h"
#include "requests/ChargeGridWidget.h"
#include "results/sites/frmResult_OSVEN.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmPHPostReturn.h"
#include "results/frmResultEntry.h"
#include "cash/frmCashPatient.h"
#include "cash/frmListCashComm.h"
#include "supplies/frmReturn.h"
#include "supplies/frmSendPharmacy.h"
#include "cash/frmAssessment.h"
#include "outpatient/frmOutRequest.h"
#include "receivables/ReceivableEntryGrid.h"
#include "receivables/ReceivableEntryRules.h"
#include "receivables/frmReceivableEntry.h"
#include "receivables/frmReceivableRequest.h"
#include "requests/frmRequest.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QThread>
#include <QWheelEvent>
#include <QPushButton>
#include <optional>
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

// Where an editor sits on the grid's current cell, the one it edits: its
// corner's offset from the cell's (nothing when shut or out of sight).  The
// offset is taken from that cell, not from the one under the editor: an
// editor left behind by a scroll of one whole row sits square on the row
// below, at the same offset from it.
std::optional<QPoint> placeOnCell(QTableView* grid, QWidget* editor) {
    if (!editor)
        return std::nullopt;
    QWidget* top = grid->window();
    const QRect on(grid->viewport()->mapFrom(top, editor->mapTo(top, QPoint(0, 0))), editor->size());
    // An editor whose cell went under the caption row that stays at the top,
    // or out of the grid, is out of sight: it sits on no cell a user sees.
    if (!grid->viewport()->rect().contains(on.center()) || on.center().y() < grid->rowHeight(0))
        return std::nullopt;
    const QModelIndex i = grid->currentIndex();
    if (!i.isValid())
        return std::nullopt;
    return on.topLeft() - grid->visualRect(i).topLeft();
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

}   // namespace
}   // namespace orvan::test

Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace orvan::test {
namespace {

// Alt and a letter as the window system delivers it to the control that
// has the focus: through the window's access keys (a button's shortcut
// clicks it a moment later, the focus left where it is), else to the
// control.
void accessKey(QWidget* focus, int key) {
    const QString letter = QString(QChar(key)).toLower();
    if (!qt_sendShortcutOverrideEvent(focus, 0, key, Qt::AltModifier, letter, false, 1))
        pressKeyOn(focus, key, Qt::AltModifier);
    // A button's shortcut clicks it after its animation.
    for (int i = 0; i < 15; ++i) {
        QThread::msleep(20);
        QApplication::processEvents();
    }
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
    // `supplies`: the supply entry, supply 2001 entered instead.
    explicit RequestKeyGrid(bool supplies = false) {
        if (supplies)
            f = std::make_unique<frmCSEntry>();
        else
            f = std::make_unique<frmPHEntry>();
        f->load();
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        f->optType[2]->setChecked(true);
        f->txtPname->setText(QStringLiteral("240001"));
        press(f->txtPname, Qt::Key_Return, QStringLiteral("\r"));
        typeKeys(f->txtEntry, supplies ? QStringLiteral("2001") : QStringLiteral("1001"));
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
    std::unique_ptr<supplies::RequestEntryWidget> f;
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

// --- A quantity's edit ended each way on the grids that price a row ----------
// Each form opened as its user opens it, one priced row in its grid and the
// editor on that row's Quantity with "3" typed over its quantity; then the
// edit ends one way (a key, a click on another cell, the focus going to
// another box, or Save), and the form saves.  `saved` reads the quantity
// and amount the save stored.

// A click at the centre of a cell, as the mouse gives it.
void clickCell(QAbstractItemView* view, int row, int col) {
    const QPoint at = view->visualRect(view->model()->index(row, col)).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &e);
    }
}

// A click on a button: the focus goes to it, then it acts.
void clickButton(QPushButton* button) {
    button->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    button->click();
}

struct QuantityKeyGrid : KeyGrid {
    // The way the edit ends ("click", "focus", "Save"; a key by its code).
    void leave(int code, const QString& way) {
        if (code > 0) {
            const QString text = code == Qt::Key_Return ? QStringLiteral("\r") : code == Qt::Key_Tab ? QStringLiteral("\t") : QString();
            press(target(), code, text);
        } else if (way == QLatin1String("click")) {
            clickCell(view(), 1, otherCol());
        } else if (way == QLatin1String("focus")) {
            otherBox()->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        } else if (way == QLatin1String("Save")) {
            clickButton(saveButton());
            savedOnce = true;
        }
    }
    // The save (unless the way was Save), then what it stored: "quantity @ amount".
    QString saved(db::Connection& c) {
        if (!savedOnce)
            clickButton(saveButton());
        const db::Recordset rs = c.query(storedSql());
        if (rs.recordCount() != 1)
            return QStringLiteral("%1 rows").arg(rs.recordCount());
        return QString::number(rs.number(0, QStringLiteral("Quantity"))) + QStringLiteral(" @ ") +
               Money::fromVariant(rs.value(0, QStringLiteral("Amount"))).toPlain(2);
    }
    // The moves under an open editor are driven on the other grids.
    QWidget* shownEditor() override { return nullptr; }
    int valueCol() override { return 0; }
    void editRow(int) override {}
    QString saved(int) override { return QString(); }
    virtual int otherCol() = 0;            // the cell a click goes to, on the same row
    virtual int amountCol() = 0;
    virtual QWidget* otherBox() = 0;       // a box the focus goes to
    virtual QPushButton* saveButton() = 0;
    virtual QString storedSql() = 0;
    // The editor put on Code of an empty row 2 of department ZQ and `code`
    // typed there, not confirmed; the save then reads that item's row.
    virtual void typeCode(const QString& code) = 0;
    // The same on a row of a stock department (PH, its location "20").
    virtual void typeStockCode(const QString&) {}
    void openOnWritten() override {}
    // Brings the window up as the user's, with the focus on the grid.
    static void activate(QWidget* window, QWidget* grid) {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        grid->setFocus();
        QApplication::processEvents();
    }
    bool savedOnce = false;
};

// The charge grid's forms: a priced ABG at 1,200.00, its Quantity's editor
// holding "3".
template <class Form>
struct ChargeFormKeyGrid : QuantityKeyGrid {
    void start(const QString& section) {
        requests::ChargeRow row = requests::ChargeRow();
        row.dept = section;
        row.code = QStringLiteral("ABG");
        row.description = QStringLiteral("ARTERIAL BLOOD GAS");
        row.type = QStringLiteral("ROUTINE");
        row.quantity = QStringLiteral("1");
        row.price = Money::fromInt(1200);
        row.basePrice = row.price;
        row.amount = row.price;
        f->grid().model().setRows({row, requests::ChargeRow()});
        f->txtDoctorID->setText(QStringLiteral("D001"));
        f->txtDoctor->setText(QStringLiteral("DR. SANTOS"));
        // As the first code typed would.
        f->cmdSave->setEnabled(true);
        f->cmdSavePrint->setEnabled(true);
        activate(f.get(), f->grdInput);
        f->grdInput->setCurrentCell(1, requests::col::Quantity);
        press(target(), Qt::Key_3, QStringLiteral("3"));
    }
    QWidget* target() override {
        return f->grdInput->activeEditor() ? f->grdInput->activeEditor() : static_cast<QWidget*>(f->grdInput);
    }
    QString state() override {
        return describe(f->grdInput->CurrentRow(), f->grdInput->CurrentCol(), f->grdInput->activeEditor());
    }
    QString cell(int row, int col) override { return f->grdInput->CellText(row, col); }
    QTableView* view() override { return f->grdInput; }
    int otherCol() override { return requests::col::Code; }
    int amountCol() override { return requests::col::Amount; }
    QWidget* otherBox() override { return f->cmdClose; }
    QPushButton* saveButton() override { return f->cmdSave; }
    QString storedSql() override {
        return QStringLiteral("SELECT Quantity, Amount FROM CLINICAL_AREA.tbOrvanMaster WHERE ItemID = '%1'").arg(item);
    }
    void typeCode(const QString& code) override {
        f->grid().model().update(1, [](requests::ChargeRow& r) { r.dept = QStringLiteral("ZQ"); });
        f->grdInput->setCurrentCell(2, requests::col::Code);
        for (const QChar ch : code)
            typeKeys(target(), QString(ch));
        item = code;
    }
    void typeStockCode(const QString& code) override {
        f->grid().model().update(1, [](requests::ChargeRow& r) {
            r.dept = QStringLiteral("PH");
            r.locationId = QStringLiteral("20");
        });
        f->grdInput->setCurrentCell(2, requests::col::Code);
        for (const QChar ch : code)
            typeKeys(target(), QString(ch));
    }
    QString item = QStringLiteral("ABG");
    std::unique_ptr<Form> f = std::make_unique<Form>();
};

struct InPatientKeyGrid : ChargeFormKeyGrid<frmRequest> {
    InPatientKeyGrid() {
        f->PatIdNum = QStringLiteral("240001");
        f->PatientType = QStringLiteral("I");
        f->load();
        start(QStringLiteral("ZQ"));
    }
};

struct OutPatientKeyGrid : ChargeFormKeyGrid<frmOutRequest> {
    OutPatientKeyGrid() {
        f->IdNumber = QStringLiteral("77001B");
        f->load();
        start(QStringLiteral("ZQ"));
    }
};

struct LateChargeKeyGrid : ChargeFormKeyGrid<frmReceivableRequest> {
    LateChargeKeyGrid() {
        f->setIdNumber(QStringLiteral("L24001"));
        f->setPType(QStringLiteral("I"));
        f->load();
        start(QStringLiteral("ZQ"));
    }
};

// A charge form's grid whose Quantity editor, holding the "3" typed over
// the row's 1, is emptied with Backspace.
template <class Grid>
std::unique_ptr<KeyGrid> emptied(std::unique_ptr<Grid> g) {
    press(g->target(), Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(g->state(), "1,6 ''");
    return g;
}

// The older receivable entry: NEB at 300 a unit, STAT/BEDSIDE (a quarter
// more), its Quantity's editor holding "3".
struct ReceivableKeyGrid : QuantityKeyGrid {
    // `unitTyped`: the editor on Amt/Item instead, reached by a click (a
    // user's move opens it), holding what was typed.
    explicit ReceivableKeyGrid(const QString& unitTyped = QString()) {
        receivables::currentBilledPatient().idNumber = QStringLiteral("L24001");
        f->AskOnExit = false;
        f->show();
        receivables::ReceivableEntryRow row;
        row.dept = QStringLiteral("ZQ");
        row.code = QStringLiteral("NEB");
        row.description = QStringLiteral("NEBULIZATION");
        row.type = QStringLiteral("STAT/BEDSIDE");
        row.quantity = QStringLiteral("1");
        row.unit = Money::fromInt(300);
        row.amount = Money::fromInt(375);
        row.revenue = QStringLiteral("ZQ");
        f->grid().model().setRows({row, receivables::ReceivableEntryRow()});
        f->cmdSave->setEnabled(true);
        f->cmdSavePrint->setEnabled(true);
        f->txtDoctorID->setText(QStringLiteral("D101"));
        f->txtDoctor->setText(QStringLiteral("REYES,ANA CRUZ"));
        activate(f.get(), f->grdInput);
        if (!unitTyped.isEmpty()) {
            clickCell(f->grdInput, 1, receivables::rcol::Unit);
            // The first key opens the editor, the others go into it.
            for (const QChar ch : unitTyped)
                typeKeys(target(), QString(ch));
            return;
        }
        f->grdInput->setCurrentCell(1, receivables::rcol::Quantity);
        press(target(), Qt::Key_3, QStringLiteral("3"));
    }
    ~ReceivableKeyGrid() override { receivables::currentBilledPatient() = {}; }
    QWidget* target() override {
        return f->grdInput->activeEditor() ? f->grdInput->activeEditor() : static_cast<QWidget*>(f->grdInput);
    }
    QString state() override {
        return describe(f->grdInput->CurrentRow(), f->grdInput->CurrentCol(), f->grdInput->activeEditor());
    }
    QString cell(int row, int col) override { return f->grdInput->CellText(row, col); }
    QTableView* view() override { return f->grdInput; }
    int otherCol() override { return receivables::rcol::Code; }
    int amountCol() override { return receivables::rcol::Amount; }
    QWidget* otherBox() override { return f->txtDoctor; }
    QPushButton* saveButton() override { return f->cmdSave; }
    QString storedSql() override {
        return QStringLiteral("SELECT Quantity, Amount FROM CLINICAL_AREA.tbOrvanMaster WHERE ItemID = '%1'").arg(item);
    }
    void typeCode(const QString& code) override {
        f->grid().model().update(1, [](receivables::ReceivableEntryRow& r) { r.dept = QStringLiteral("ZQ"); });
        f->grdInput->setCurrentCell(2, receivables::rcol::Code);
        for (const QChar ch : code)
            typeKeys(target(), QString(ch));
        item = code;
    }
    QString item = QStringLiteral("NEB");
    std::unique_ptr<frmReceivableEntry> f = std::make_unique<frmReceivableEntry>();
};

// The cash assessment: a walk-in's ABG at 1,200.00 bought twice (2,400.00),
// its Quantity's editor holding "3"; or, `typed` empty, entered as the
// user clicks it and left untouched.
struct AssessmentKeyGrid : QuantityKeyGrid {
    // `stock`: item 3101 of location 20 at 25.50 instead, 2 on hand, two
    // bought (51.00).
    explicit AssessmentKeyGrid(const QString& typed, bool stock = false) : item(stock ? "3101" : "ABG") {
        f->load();
        f->txtSname->setText(QStringLiteral("O'BRIEN"));
        f->txtFname->setText(QStringLiteral("SEAN"));
        f->txtHospNum->setText(QStringLiteral("W1"));
        f->txtIDNum->setText(QStringLiteral("CASH"));
        f->txtDoctorID->setText(QStringLiteral("D001"));
        f->txtDoctor->setText(QStringLiteral("SANTOS, RAMON"));
        f->cmdSave->setEnabled(true);
        f->cmdPrint->setEnabled(true);
        cash::AssessmentRow exam;
        exam.dept = "ZQ", exam.code = "ABG", exam.particular = "ARTERIAL BLOOD GAS", exam.type = "ROUTINE";
        exam.price = "1200.00", exam.quantity = "2", exam.amount = "2400.00", exam.routinePrice = "1200";
        exam.openAmount = "N";
        if (stock) {
            exam.dept = "PH", exam.code = "3101", exam.particular = "SALINE 1L", exam.price = "25.50";
            exam.amount = "51.00", exam.routinePrice = "25.50", exam.location = "20";
        }
        f->grid().model().setRows({exam, cash::AssessmentRow()});
        activate(f.get(), f->grdTable);
        clickCell(f->grdTable, 1, cash::acol::Quantity);
        if (!typed.isEmpty())
            press(target(), Qt::Key_3, typed);
    }
    QWidget* target() override { return f->txtEntry->isVisible() ? static_cast<QWidget*>(f->txtEntry) : f->grdTable; }
    QString state() override {
        return describe(f->grdTable->Row(), f->grdTable->Col(), f->txtEntry->isVisible() ? f->txtEntry : nullptr);
    }
    QString cell(int row, int col) override { return f->grdTable->TextMatrix(row, col); }
    QTableView* view() override { return f->grdTable; }
    int otherCol() override { return cash::acol::Code; }
    int amountCol() override { return cash::acol::Amount; }
    QWidget* otherBox() override { return f->cmdClose; }
    QPushButton* saveButton() override { return f->cmdSave; }
    QString storedSql() override {
        return QStringLiteral("SELECT Quantity, Amount FROM BILLING.tbCashAssessment WHERE ItemID = '%1'").arg(item);
    }
    void typeCode(const QString&) override {}
    QString item;
    std::unique_ptr<frmAssessment> f = std::make_unique<frmAssessment>();
};

// The older pharmacy send ("Send Request to Pharmacy"): a confined
// patient's row of item 1001 at TID, a quantity of 3, "5" typed over it (the
// key opens the editor on the Quantity cell).
struct SendPharmacyKeyGrid : KeyGrid {
    SendPharmacyKeyGrid() {
        f->PatientType = QStringLiteral("I");
        f->PatIdNum = QStringLiteral("240001");
        f->load();
        supplies::SendRow row;
        row.code = row.foundCode = QStringLiteral("1001");
        row.description = QStringLiteral("VENTOLIN NEBULE 2.5MG");
        row.dosage = QStringLiteral("TID");
        row.quantity = QStringLiteral("3");
        f->rows().setRows({row, supplies::SendRow{}});
        f->cmdSave->setEnabled(true);
        f->show();
        f->activateWindow();
        QApplication::setActiveWindow(f.get());
        f->grdInput->setFocus();
        QApplication::processEvents();
    }
    QWidget* target() override { return f->grdInput->activeEditor() ? f->grdInput->activeEditor() : f->grdInput; }
    QString state() override { return describe(f->grdInput->CurrentRow(), f->grdInput->CurrentCol(), f->grdInput->activeEditor()); }
    QString cell(int row, int col) override { return f->grdInput->CellText(row, col); }
    void openOnWritten() override {}
    QTableView* view() override { return f->grdInput; }
    QWidget* shownEditor() override { return f->grdInput->activeEditor(); }
    int valueCol() override { return 4; }
    void editRow(int row) override { f->grdInput->setCurrentCell(row, valueCol()); }
    // The log-book row the send wrote for item 1001: its quantity.
    QString saved(int) override {
        const db::Recordset rs = modGlobals.connection().query(
            QStringLiteral("SELECT Quantity FROM STATION.tbNurseLogBook WHERE RevenueID = 'PH' AND ItemID = '1001'"));
        return rs.isEmpty() ? QStringLiteral("(none)") : QString::number(rs.number(0, QStringLiteral("Quantity")));
    }
    std::unique_ptr<frmSendPharmacy> f = std::make_unique<frmSendPharmacy>();
};

// The rows the quantity grids open on: an out-patient visit of H1, a
// billed admission whose late charges are allowed, the doctor of the older
// receivable entry, and the user logged in for the saves.
void quantityGridRows(db::Connection& c) {
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DoctorID, AccountNum) "
                             "VALUES ('77001B', 'H1', ?, 'D001', 'H1')"),
              {QDateTime::currentDateTime().addSecs(-3600)});
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, "
                             "AttendingDr1, AccountNum, LateCharges) VALUES ('L24001', 'H1', ?, ?, ?, 'ICU-1', 'D101', 'H1', 1)"),
              {QDateTime(QDate(2024, 3, 1), QTime(8, 30)), QDateTime(QDate(2024, 3, 8), QTime(9, 0)),
               QDateTime(QDate(2024, 3, 9), QTime(10, 0))});
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                             "VALUES ('D101', 'REYES', 'ANA', 'CRUZ')"));
}

class EditingKeys : public ReturnFixture {
public:
    void SetUp() override {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        issue(QStringLiteral("A1"), QStringLiteral("S1"), QStringLiteral("PH0001"), 5, 38.50);
        issue(QStringLiteral("A1"), QStringLiteral("S2"), QStringLiteral("PH0002"), 2, 96.00);
        db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand) VALUES ('3101', '20', 2)"));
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
        quantityGridRows(db());
        ASSERT_EQ(logInTestUser(db()), QString());
        requests::CodeAsker::install(&asker);
    }
    void TearDown() override {
        requests::CodeAsker::install(nullptr);
        Halvex_User::clsCurrentUser::releaseConnection();
        modGlobals.gobjListDrugs.reset();
        modGlobals.gobjCodeSearch.reset();
        modGlobals.gobjDeptSearch.reset();
        ReturnFixture::TearDown();
    }
    RecordingAsker asker;
};

TEST_P(EditingKeys, OneTableOverTheGrids) {
    enum Kind { Charge, Request, Result, Return, InPatientQty, OutPatientQty, LateChargeQty, ReceivableQty, AssessmentQty,
                AssessmentHeld, AssessmentStockQty, ReceivableUnitPrice, InPatientQtyEmptied, OutPatientQtyEmptied,
                LateChargeQtyEmptied };
    const char* names[] = {"charge grid", "request entry", "grid result form", "return entry",
                           "in-patient Quantity", "out-patient Quantity", "late-charge Quantity",
                           "older receivable Quantity", "assessment Quantity", "assessment Quantity entered",
                           "assessment stock Quantity", "older receivable Amt/Item", "in-patient Quantity emptied",
                           "out-patient Quantity emptied", "late-charge Quantity emptied"};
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
        case InPatientQty: return std::make_unique<InPatientKeyGrid>();
        case OutPatientQty: return std::make_unique<OutPatientKeyGrid>();
        case LateChargeQty: return std::make_unique<LateChargeKeyGrid>();
        case ReceivableQty: return std::make_unique<ReceivableKeyGrid>();
        case AssessmentQty: return std::make_unique<AssessmentKeyGrid>(QStringLiteral("3"));
        case AssessmentHeld: return std::make_unique<AssessmentKeyGrid>(QString());
        case AssessmentStockQty: return std::make_unique<AssessmentKeyGrid>(QStringLiteral("3"), true);
        case ReceivableUnitPrice: return std::make_unique<ReceivableKeyGrid>(QStringLiteral("1000000000000000"));
        case InPatientQtyEmptied: return emptied(std::make_unique<InPatientKeyGrid>());
        case OutPatientQtyEmptied: return emptied(std::make_unique<OutPatientKeyGrid>());
        case LateChargeQtyEmptied: return emptied(std::make_unique<LateChargeKeyGrid>());
        }
        return nullptr;
    };
    struct Case {
        Kind grid;
        const char* key;
        int code;
        const char* after;      // the state after the key
        const char* asked;      // the messages it raised, "|"-joined
        // A quantity grid's row: what the save stored, "quantity @ amount".
        const char* saved = nullptr;
    };
    const char* stockLimit =
        "Available stock on hand for this item is: (2)\r\nPlease enter a quantity not greater than the stock on hand.";
    const char* zeroRefused = "Quantity should be greater than zero!";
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
        // A priced row's quantity, "3" typed over it, its edit ended each way:
        // the row is saved at price x 3 (the receivable's STAT/BEDSIDE a
        // quarter more), whatever ended it.
        {InPatientQty, "Enter", Qt::Key_Return, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {InPatientQty, "Tab", Qt::Key_Tab, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {InPatientQty, "Down", Qt::Key_Down, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {InPatientQty, "click", 0, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {InPatientQty, "focus", 0, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {InPatientQty, "Save", 0, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {OutPatientQty, "Enter", Qt::Key_Return, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {OutPatientQty, "Tab", Qt::Key_Tab, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {OutPatientQty, "Down", Qt::Key_Down, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {OutPatientQty, "click", 0, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {OutPatientQty, "focus", 0, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {OutPatientQty, "Save", 0, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {LateChargeQty, "Enter", Qt::Key_Return, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {LateChargeQty, "Tab", Qt::Key_Tab, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {LateChargeQty, "Down", Qt::Key_Down, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {LateChargeQty, "click", 0, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {LateChargeQty, "focus", 0, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {LateChargeQty, "Save", 0, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {ReceivableQty, "Enter", Qt::Key_Return, "1,7 shut, cell '3', amount '1125.00'", "", "3 @ 1125.00"},
        {ReceivableQty, "Tab", Qt::Key_Tab, "1,6 shut, cell '3', amount '1125.00'", "", "3 @ 1125.00"},
        {ReceivableQty, "Down", Qt::Key_Down, "2,5 shut, cell '3', amount '1125.00'", "", "3 @ 1125.00"},
        {ReceivableQty, "click", 0, "1,2 shut, cell '3', amount '1125.00'", "", "3 @ 1125.00"},
        {ReceivableQty, "focus", 0, "1,5 shut, cell '3', amount '1125.00'", "", "3 @ 1125.00"},
        {ReceivableQty, "Save", 0, "1,5 shut, cell '3', amount '1125.00'", "", "3 @ 1125.00"},
        {AssessmentQty, "Enter", Qt::Key_Return, "2,1 '', cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {AssessmentQty, "Tab", Qt::Key_Tab, "1,7 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {AssessmentQty, "Down", Qt::Key_Down, "2,6 '1' sel '1', cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {AssessmentQty, "click", 0, "1,2 'ABG' sel 'ABG', cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {AssessmentQty, "focus", 0, "1,6 '3', cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        {AssessmentQty, "Save", 0, "1,6 shut, cell '3', amount '3600.00'", "", "3 @ 3600.00"},
        // Entering the cell shows the quantity it holds, selected.
        {AssessmentHeld, "start", 0, "1,6 '2' sel '2', cell '2', amount '2400.00'", "", "2 @ 2400.00"},
        {AssessmentHeld, "Tab", Qt::Key_Tab, "1,7 shut, cell '2', amount '2400.00'", "", "2 @ 2400.00"},
        // A stock item, 2 on hand: 3 is refused however the edit ends, the
        // row holding 1 at its price; Enter goes back to Code, a leave stays
        // where it went.
        {AssessmentStockQty, "Enter", Qt::Key_Return, "1,2 '3101' sel '3101', cell '1', amount '25.50'", stockLimit, "1 @ 25.50"},
        {AssessmentStockQty, "Tab", Qt::Key_Tab, "1,7 shut, cell '1', amount '25.50'", stockLimit, "1 @ 25.50"},
        {AssessmentStockQty, "click", 0, "1,2 '3101' sel '3101', cell '1', amount '25.50'", stockLimit, "1 @ 25.50"},
        {AssessmentStockQty, "focus", 0, "1,6 '1', cell '1', amount '25.50'", stockLimit, "1 @ 25.50"},
        // The "3" typed over the row's 1 taken back with Backspace: the
        // emptied cell is refused however it is left, its 1 back, and the
        // save then stores that 1 (by Save the refusal stores nothing: the
        // commands' table below).
        {InPatientQtyEmptied, "Enter", Qt::Key_Return, "1,6 shut, cell '1', amount '1200.00'", zeroRefused, "1 @ 1200.00"},
        {InPatientQtyEmptied, "Tab", Qt::Key_Tab, "1,6 shut, cell '1', amount '1200.00'", zeroRefused, "1 @ 1200.00"},
        {InPatientQtyEmptied, "click", 0, "1,6 shut, cell '1', amount '1200.00'", zeroRefused, "1 @ 1200.00"},
        {InPatientQtyEmptied, "focus", 0, "1,6 shut, cell '1', amount '1200.00'", zeroRefused, "1 @ 1200.00"},
        {OutPatientQtyEmptied, "Enter", Qt::Key_Return, "1,6 shut, cell '1', amount '1200.00'", zeroRefused, "1 @ 1200.00"},
        {OutPatientQtyEmptied, "Tab", Qt::Key_Tab, "1,6 shut, cell '1', amount '1200.00'", zeroRefused, "1 @ 1200.00"},
        {OutPatientQtyEmptied, "click", 0, "1,6 shut, cell '1', amount '1200.00'", zeroRefused, "1 @ 1200.00"},
        {LateChargeQtyEmptied, "Enter", Qt::Key_Return, "1,6 shut, cell '1', amount '1200.00'", zeroRefused, "1 @ 1200.00"},
        {LateChargeQtyEmptied, "Tab", Qt::Key_Tab, "1,6 shut, cell '1', amount '1200.00'", zeroRefused, "1 @ 1200.00"},
        {LateChargeQtyEmptied, "click", 0, "1,6 shut, cell '1', amount '1200.00'", zeroRefused, "1 @ 1200.00"},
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
        auto* quantity = dynamic_cast<QuantityKeyGrid*>(g.get());
        if (quantity) {
            quantity->leave(c.code, QString::fromUtf8(c.key));
        } else if (c.code > 0) {
            const QString text = c.code == Qt::Key_Return ? QStringLiteral("\r")
                                 : c.code == Qt::Key_Tab  ? QStringLiteral("\t")
                                 : c.code == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                            : QString();
            press(g->target(), c.code, text);
        }
        QString after = g->state() + QStringLiteral(", cell '%1'").arg(g->cell(at[0].toInt(), at[1].toInt()));
        if (quantity)
            after += QStringLiteral(", amount '%1'").arg(g->cell(at[0].toInt(), quantity->amountCol()));
        EXPECT_EQ(after, QString::fromUtf8(c.after));
        QStringList asked = ui.texts();
        asked.removeIf([](const QString& t) { return t.startsWith(QLatin1String("Data Successfully Saved!")); });
        EXPECT_EQ(asked.join(QLatin1Char('|')), QString::fromUtf8(c.asked));
        if (quantity) {
            EXPECT_EQ(quantity->saved(db()), QString::fromUtf8(c.saved));
            EXPECT_EQ(ui.texts().filter(QStringLiteral("Data Successfully Saved!")).size(), 1) << ui.texts().join(QLatin1Char('|')).toStdString();
            db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanMaster"));
            db().execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
        }
    }

    // --- a command that reads the rows, by its access key or clicked -----------------
    // Each window as above with its editor left open on what was typed: a
    // priced row's Quantity holding "3" (over 1; the receivable's 1 at
    // 375.00), the pharmacy entry's first row holding "4" over its 3, or
    // its Freq. holding "XX" over "OD" (no such dosage), the return entry's
    // Qty. Returned holding "3" over the 2 Enter wrote.  Then the command
    // pressed by its access key, the focus left in the editor, or clicked
    // by the mouse.  A row reads what the command stored, the messages it
    // raised and, for an access key, whether the current cell stayed.
    // Where Alt+S is both "&Stat" and "&Save", Alt+R ("P&rint", Save and
    // Print) is the key that reaches a command.
    // The return entry's Code takes no typed character: a code reaches its
    // box pasted (Ctrl+V), on row 2 after row 1's 2 was written: PH0002,
    // issued under S2, or PH0009, never issued, whose list the user answers
    // with PH0001, already on row 1.
    enum Window { InPatient, OutPatient, LateCharge, Receivable, Assessment, Pharmacy, PharmacyFreq, ReturnEntry, Supply,
                  ReturnCode, ReturnCodeRefused, AssessmentStock, ReceivableUnit, InPatientCode, OutPatientCode,
                  LateChargeCode, ReceivableCode, InPatientCodeUnknown, OutPatientCodeUnknown, InPatientStockUnknown,
                  OutPatientStockUnknown, LateChargeStockUnknown, SendPharmacy, PharmacyEmptied, SupplyEmptied,
                  InPatientEmptied, OutPatientEmptied, LateChargeEmptied, InPatientEmptiedStat, OutPatientEmptiedStat,
                  LateChargeEmptiedStat, AssessmentEmptied };
    const char* windows[] = {"in-patient",      "out-patient",      "late-charge",    "older receivable",
                             "cash assessment", "pharmacy Quantity", "pharmacy Freq.", "return entry",
                             "supply Quantity", "return entry Code", "return entry Code refused",
                             "cash assessment stock item", "older receivable Amt/Item", "in-patient Code",
                             "out-patient Code", "late-charge Code", "older receivable Code",
                             "in-patient unknown Code", "out-patient unknown Code",
                             "in-patient unknown stock Code", "out-patient unknown stock Code",
                             "late-charge unknown stock Code", "older pharmacy send", "pharmacy Quantity emptied",
                             "supply Quantity emptied after Enter", "in-patient Quantity emptied",
                             "out-patient Quantity emptied", "late-charge Quantity emptied",
                             "in-patient Quantity emptied, Stat shown", "out-patient Quantity emptied, Stat shown",
                             "late-charge Quantity emptied, Stat shown", "cash assessment Quantity emptied"};
    struct Command {
        Window window;
        // "Alt+X", "Tab", "click", or "Enter" (the focus taken to the
        // button, then Enter on it), and the button's name
        const char* way;
        const char* button;
        const char* saved;
        const char* asked = "";
        const char* more = "";  // typed after, to make the edit one its cell refuses
        // An access key's current cell afterwards, when a refusal sends the
        // user elsewhere (as Enter's would); otherwise the cell stays.
        const char* at = nullptr;
    };
    // A click on a command after the leave it caused was refused does nothing
    // more: a digit string past the limit, a return past what was issued.
    const char* tooLarge = "The amount is too large. Please check your entry.";
    const char* rowTwoUnfinished =
        "Row  2 can't be saved. Please enter the quantity to be returned. Do you want to enter the quantity now?";
    const char* notPosted = "That medicine was not posted to the patient.|Drug code is already in line  1.";
    const Command commands[] = {
        {InPatient, "Alt+R", "cmdSavePrint", "3 @ 3600.00"},
        {InPatient, "click", "cmdSavePrint", "3 @ 3600.00"},
        {OutPatient, "Alt+R", "cmdSavePrint", "3 @ 3600.00"},
        {OutPatient, "click", "cmdSave", "3 @ 3600.00"},
        {LateCharge, "Alt+R", "cmdSavePrint", "3 @ 3600.00"},
        {LateCharge, "click", "cmdSavePrint", "3 @ 3600.00"},
        {Receivable, "Alt+S", "cmdSave", "3 @ 1125.00"},
        {Receivable, "Alt+P", "cmdSavePrint", "3 @ 1125.00"},
        {Receivable, "click", "cmdSavePrint", "3 @ 1125.00"},
        {Assessment, "Alt+R", "cmdPrint", "3 @ 3600.00"},
        {Assessment, "click", "cmdSave", "3 @ 3600.00"},
        {Pharmacy, "Alt+S", "cmdMedOption_0", "4"},
        {Pharmacy, "click", "cmdMedOption_0", "4"},
        {PharmacyFreq, "Alt+S", "cmdMedOption_0", "(none)", "Dosage Code Does not Exist !"},
        {ReturnEntry, "Alt+S", "cmdPrintSave", "3"},
        {ReturnEntry, "click", "cmdPrintSave", "3"},
        {Supply, "Alt+S", "cmdMedOption_0", "4"},
        {Supply, "click", "cmdMedOption_0", "4"},
        {InPatient, "click", "cmdSavePrint", "0 rows", tooLarge, "0000000000000"},
        {LateCharge, "click", "cmdSave", "0 rows", tooLarge, "0000000000000"},
        {Receivable, "click", "cmdSave", "0 rows", tooLarge, "0000000000000"},
        {Assessment, "click", "cmdSave", "0 rows", tooLarge, "000000000000000"},
        {AssessmentStock, "Alt+R", "cmdPrint", "0 rows", stockLimit},
        {AssessmentStock, "click", "cmdSave", "0 rows", stockLimit},
        // An Amt/Item too large for an amount, never read as 0.
        {ReceivableUnit, "Alt+S", "cmdSave", "0 rows", tooLarge},
        {ReceivableUnit, "click", "cmdSavePrint", "0 rows", tooLarge},
        // A code typed into row 2's Code, not confirmed (NEB, or ABG on the
        // older receivable): looked up as Enter looks it up, its row priced
        // and saved as Enter would have it (the in-patient's ICU and the
        // late charge at 560.00, the visit at 350.00; leaving the cell on
        // those two forms opens the whole exam list instead).
        {InPatientCode, "Alt+R", "cmdSavePrint", "1 @ 560.00"},
        {InPatientCode, "click", "cmdSave", "1 @ 560.00"},
        {OutPatientCode, "Alt+R", "cmdSavePrint", "1 @ 350.00"},
        {OutPatientCode, "click", "cmdSave", "1 @ 350.00"},
        {LateChargeCode, "Alt+R", "cmdSavePrint", "1 @ 560.00"},
        {LateChargeCode, "click", "cmdSave", "1 @ 560.00"},
        {ReceivableCode, "Alt+S", "cmdSave", "1 @ 1200.00"},
        {ReceivableCode, "Alt+P", "cmdSavePrint", "1 @ 1200.00"},
        {ReceivableCode, "click", "cmdSave", "1 @ 1200.00"},
        // A code no exam has: its look-up fails as Enter's does, sending the
        // user back to the department, and the command stops, row 1's ABG
        // unsaved.
        {InPatientCodeUnknown, "Alt+R", "cmdSavePrint", "0 rows", "Item Code does not exist.", "", "2,1"},
        {InPatientCodeUnknown, "click", "cmdSave", "0 rows", "Item Code does not exist."},
        {OutPatientCodeUnknown, "Alt+R", "cmdSavePrint", "0 rows", "Item Code does not exist.", "", "2,1"},
        // A medicine's code no stock item has (PH, location 20): its
        // look-up fails and the command stops likewise, the cell kept.
        {InPatientStockUnknown, "Alt+R", "cmdSavePrint", "0 rows", "Item not found on file."},
        {InPatientStockUnknown, "click", "cmdSave", "0 rows", "Item not found on file."},
        {OutPatientStockUnknown, "Alt+R", "cmdSavePrint", "0 rows", "Item not found on file."},
        {OutPatientStockUnknown, "click", "cmdSave", "0 rows", "Item not found on file."},
        {LateChargeStockUnknown, "Alt+R", "cmdSavePrint", "0 rows", "Item not found on file."},
        {LateChargeStockUnknown, "click", "cmdSave", "0 rows", "Item not found on file."},
        {ReturnEntry, "click", "cmdPrintSave", "(none)", "Quantity returned is greater than quantity issued.", "0"},
        // The pasted code is looked up as Enter would, the cell staying on
        // Code: PH0002 fills row 2, whose missing quantity the send then
        // asks for (Yes: back to the entry, nothing sent); a look-up that
        // fails stops the send.
        {ReturnCode, "Alt+S", "cmdPrintSave", "(none)", rowTwoUnfinished},
        {ReturnCode, "click", "cmdPrintSave", "(none)", rowTwoUnfinished},
        {ReturnCodeRefused, "Alt+S", "cmdPrintSave", "(none)", notPosted},
        {ReturnCodeRefused, "click", "cmdPrintSave", "(none)", notPosted},
        // The older pharmacy send: 5 typed over the row's 3.
        {SendPharmacy, "Alt+S", "cmdSave", "5"},
        {SendPharmacy, "click", "cmdSave", "5"},
        // The quantity emptied with Backspace (row 1's 3; the supply's 3
        // confirmed with Enter first): refused as a typed 0 is, however the
        // edit ends, and nothing stored.
        {PharmacyEmptied, "Alt+S", "cmdMedOption_0", "(none)", zeroRefused},
        {PharmacyEmptied, "click", "cmdMedOption_0", "(none)", zeroRefused},
        {PharmacyEmptied, "Tab", "cmdMedOption_0", "(none)", zeroRefused},
        {SupplyEmptied, "Alt+S", "cmdMedOption_0", "(none)", zeroRefused},
        {SupplyEmptied, "click", "cmdMedOption_0", "(none)", zeroRefused},
        {SupplyEmptied, "Tab", "cmdMedOption_0", "(none)", zeroRefused},
        // The charge forms' Quantity, the "3" typed over its 1 emptied with
        // Backspace: refused, nothing stored (Tab: the table above).
        {InPatientEmptied, "Alt+R", "cmdSavePrint", "0 rows", zeroRefused},
        {InPatientEmptied, "Alt+S", "cmdSave", "0 rows", zeroRefused},
        {InPatientEmptied, "click", "cmdSave", "0 rows", zeroRefused},
        {InPatientEmptied, "Enter", "cmdSave", "0 rows", zeroRefused},
        {OutPatientEmptied, "Alt+R", "cmdSavePrint", "0 rows", zeroRefused},
        {OutPatientEmptied, "click", "cmdSave", "0 rows", zeroRefused},
        {OutPatientEmptied, "Enter", "cmdSavePrint", "0 rows", zeroRefused},
        {LateChargeEmptied, "Alt+R", "cmdSavePrint", "0 rows", zeroRefused},
        {LateChargeEmptied, "click", "cmdSave", "0 rows", zeroRefused},
        {LateChargeEmptied, "Enter", "cmdSave", "0 rows", zeroRefused},
        // Where the Stat box shows (a markup site), Alt+S is its "&Stat" and
        // Save's "&Save": the key takes the focus to the box, pressing
        // nothing, and the keys come back to the refused cell all the same.
        {InPatientEmptiedStat, "Alt+S", "chkStat", "0 rows", zeroRefused},
        {OutPatientEmptiedStat, "Alt+S", "chkStat", "0 rows", zeroRefused},
        {LateChargeEmptiedStat, "Alt+S", "chkStat", "0 rows", zeroRefused},
        // The assessment's emptied Quantity stands as the editor leaves it;
        // the save's own check of the rows refuses it, and the keys go back
        // to that row's Quantity, its editor open.
        {AssessmentEmptied, "click", "cmdSave", "0 rows", "Please enter the quantity for the exam ARTERIAL BLOOD GAS."},
        {AssessmentEmptied, "Alt+R", "cmdPrint", "0 rows", "Please enter the quantity for the exam ARTERIAL BLOOD GAS."},
    };
    // The send asks who sends: the test's user.
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"),
               [](QDialog*) { modGlobals.gstrValidatedBy = QStringLiteral("0001"); });
    for (const Command& c : commands) {
        SCOPED_TRACE(std::string(windows[c.window]) + " " + c.way + " " + c.button);
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook"));
        db().execute(QStringLiteral("DELETE FROM INVENTORY.tbPharmaCommunication"));
        // No row's charge warns of another's ("Patient was already charged").
        db().execute(QStringLiteral("DELETE FROM BILLING.tbBillPatientLedger"));
        std::unique_ptr<KeyGrid> g;
        // A markup site shows the Stat box.
        const bool stat =
            c.window == InPatientEmptiedStat || c.window == OutPatientEmptiedStat || c.window == LateChargeEmptiedStat;
        modGlobals.gblnIsMarkup = stat;
        switch (c.window) {
        case InPatient: g = open(InPatientQty); break;
        case InPatientEmptiedStat: g = open(InPatientQtyEmptied); break;
        case OutPatientEmptiedStat: g = open(OutPatientQtyEmptied); break;
        case LateChargeEmptiedStat: g = open(LateChargeQtyEmptied); break;
        case AssessmentEmptied:
            g = open(AssessmentQty);
            press(g->target(), Qt::Key_Backspace, QStringLiteral("\b"));
            ASSERT_EQ(g->state(), "1,6 ''");
            break;
        case OutPatient: g = open(OutPatientQty); break;
        case LateCharge: g = open(LateChargeQty); break;
        case InPatientEmptied: g = open(InPatientQtyEmptied); break;
        case OutPatientEmptied: g = open(OutPatientQtyEmptied); break;
        case LateChargeEmptied: g = open(LateChargeQtyEmptied); break;
        case Receivable: g = open(ReceivableQty); break;
        case Assessment: g = open(AssessmentQty); break;
        case AssessmentStock: g = open(AssessmentStockQty); break;
        case ReceivableUnit: g = open(ReceivableUnitPrice); break;
        case InPatientCode:
        case OutPatientCode:
        case LateChargeCode:
        case ReceivableCode:
            g = open(c.window == InPatientCode    ? InPatientQty
                     : c.window == OutPatientCode ? OutPatientQty
                     : c.window == LateChargeCode ? LateChargeQty
                                                  : ReceivableQty);
            dynamic_cast<QuantityKeyGrid&>(*g).typeCode(c.window == ReceivableCode ? QStringLiteral("ABG")
                                                                                   : QStringLiteral("NEB"));
            break;
        case InPatientCodeUnknown:
        case OutPatientCodeUnknown: {
            g = open(c.window == InPatientCodeUnknown ? InPatientQty : OutPatientQty);
            auto& grid = dynamic_cast<QuantityKeyGrid&>(*g);
            grid.typeCode(QStringLiteral("XYZ"));
            // What was saved of row 1's ABG.
            if (auto* in = dynamic_cast<ChargeFormKeyGrid<frmRequest>*>(g.get()))
                in->item = QStringLiteral("ABG");
            if (auto* out = dynamic_cast<ChargeFormKeyGrid<frmOutRequest>*>(g.get()))
                out->item = QStringLiteral("ABG");
            break;
        }
        case InPatientStockUnknown:
        case OutPatientStockUnknown:
        case LateChargeStockUnknown:
            g = open(c.window == InPatientStockUnknown    ? InPatientQty
                     : c.window == OutPatientStockUnknown ? OutPatientQty
                                                          : LateChargeQty);
            dynamic_cast<QuantityKeyGrid&>(*g).typeStockCode(QStringLiteral("999999"));
            break;
        case Pharmacy:
        case PharmacyEmptied:
        case PharmacyFreq: {
            g = open(Request);
            g->fillRows();
            QWidget* window = g->view()->window();
            window->activateWindow();
            QApplication::setActiveWindow(window);
            QApplication::processEvents();
            g->view()->setFocus();
            if (c.window == Pharmacy) {
                g->editRow(1);
                typeKeys(g->target(), QStringLiteral("4"));
            } else if (c.window == PharmacyEmptied) {
                g->editRow(1);
                press(g->target(), Qt::Key_Backspace, QStringLiteral("\b"));
                ASSERT_EQ(g->state(), "1,4 ''");
            } else {
                static_cast<RequestKeyGrid&>(*g).f->mshflexEntry->setCurrentCell(1, supplies::rcol::Freq);
                typeKeys(g->target(), QStringLiteral("XX"));
            }
            break;
        }
        case Supply:
        case SupplyEmptied: {
            g = std::make_unique<RequestKeyGrid>(true);
            QWidget* window = g->view()->window();
            window->activateWindow();
            QApplication::setActiveWindow(window);
            QApplication::processEvents();
            g->view()->setFocus();
            g->editRow(1);
            if (c.window == Supply) {
                typeKeys(g->target(), QStringLiteral("4"));
                break;
            }
            typeKeys(g->target(), QStringLiteral("3"));
            press(g->target(), Qt::Key_Return, QStringLiteral("\r"));
            ASSERT_EQ(g->cell(1, supplies::rcol::Quantity), "3");
            g->editRow(1);
            press(g->target(), Qt::Key_Backspace, QStringLiteral("\b"));
            ASSERT_EQ(g->state(), "1,4 ''");
            break;
        }
        case ReturnEntry:
            g = open(Return);
            g->openOnWritten();
            g->view()->window()->activateWindow();
            QApplication::setActiveWindow(g->view()->window());
            g->target()->setFocus();
            QApplication::processEvents();
            typeKeys(g->target(), QStringLiteral("3"));
            break;
        case SendPharmacy:
            g = std::make_unique<SendPharmacyKeyGrid>();
            g->editRow(1);
            typeKeys(g->target(), QStringLiteral("5"));
            break;
        case ReturnCode:
        case ReturnCodeRefused: {
            g = open(Return);
            QWidget* window = g->view()->window();
            window->activateWindow();
            QApplication::setActiveWindow(window);
            g->target()->setFocus();
            QApplication::processEvents();
            press(g->target(), Qt::Key_Return, QStringLiteral("\r"));
            QApplication::processEvents();
            ASSERT_EQ(g->state(), "2,1 ''");
            QGuiApplication::clipboard()->setText(c.window == ReturnCode ? QStringLiteral("PH0002") : QStringLiteral("PH0009"));
            pressKeyOn(focused(g->target()), Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(g->cell(2, 1), "") << "a pasted code is not yet looked up";
            break;
        }
        }
        if (*c.more)
            typeKeys(g->target(), QString::fromUtf8(c.more));
        QWidget* window = g->view()->window();
        auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
        ASSERT_TRUE(QApplication::focusWidget() && g->target() == QApplication::focusWidget() && g->target() != g->view())
            << "the editor holds the focus";
        const QString before = g->state().section(QLatin1Char(' '), 0, 0);
        ui.clear();
        const std::string way = c.way;
        if (way == "click") {
            const QPoint middle = button->mapTo(window, button->rect().center());
            mouseOnWindow(window, middle, QEvent::MouseButtonPress);
            mouseOnWindow(window, middle, QEvent::MouseButtonRelease);
            QApplication::processEvents();
        } else if (way == "Tab") {
            press(QApplication::focusWidget(), Qt::Key_Tab, QStringLiteral("\t"));
            QApplication::processEvents();
        } else if (way == "Enter") {
            // The focus taken to the button (the window's focus chain), which
            // ends the edit, then Enter pressed on it.
            button->setFocus(Qt::TabFocusReason);
            press(button, Qt::Key_Return, QStringLiteral("\r"));
            QApplication::processEvents();
        } else {
            accessKey(QApplication::focusWidget(), way.back());
            // (A send that went through loads the return entry afresh.)
            if (c.window != ReturnEntry) {
                EXPECT_EQ(g->state().section(QLatin1Char(' '), 0, 0), c.at ? QString::fromLatin1(c.at) : before)
                    << "the current cell stays";
            }
        }
        QStringList asked = ui.texts();
        asked.removeIf([](const QString& t) {
            return t.startsWith(QLatin1String("Data Successfully Saved")) || t == QLatin1String("Print the charge slip?");
        });
        EXPECT_EQ(asked.join(QLatin1Char('|')), QString::fromUtf8(c.asked));
        // A command an edit's refusal stopped gives the keys back to the
        // refused cell, its editor open (the focus left on the command would
        // send what is typed next nowhere, and Enter or Space would press it
        // again).  The return entry's question about row 2 is the send's own.
        const bool refusedEdit = *c.asked && way != "Tab" && c.window != ReturnCode;
        if (refusedEdit) {
            // (The window's own focus: a pick list some refusals show leaves
            // no window active under the offscreen platform.)
            EXPECT_TRUE(g->target() != g->view() && window->focusWidget() == g->target())
                << "the focus on the refused cell's editor, not on "
                << (window->focusWidget() ? window->focusWidget()->objectName().toStdString() : "nothing");
        }
        if (c.window == InPatientEmptied || c.window == OutPatientEmptied || c.window == LateChargeEmptied || stat ||
            c.window == AssessmentEmptied) {
            // The cell's 1 back in its editor, selected, where the keys go
            // (the assessment's emptied cell opens on "1", as any empty
            // Quantity does).
            EXPECT_EQ(g->state(), "1,6 '1' sel '1'");
            typeKeys(focused(g->target()), QStringLiteral("2"));
            press(focused(g->target()), Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_EQ(g->cell(1, c.window == AssessmentEmptied ? int(cash::acol::Quantity) : int(requests::col::Quantity)), "2")
                << "what is typed next reaches the cell";
        }
        if (stat) {
            EXPECT_FALSE(g->view()->window()->findChild<QAbstractButton*>(QStringLiteral("chkStat"))->isChecked())
                << "the shared key presses neither";
            modGlobals.gblnIsMarkup = false;
        }
        if (c.window == ReturnCode || c.window == ReturnCodeRefused) {
            EXPECT_EQ(g->cell(2, 0) + QLatin1Char(' ') + g->cell(2, 1) + QLatin1Char(' ') + g->cell(2, 3),
                      c.window == ReturnCode ? "S2 PH0002 2" : " PH0001 ")
                << "row 2 as the look-up left it";
        }
        QString saved;
        if (auto* quantity = dynamic_cast<QuantityKeyGrid*>(g.get())) {
            quantity->savedOnce = true;
            saved = quantity->saved(db());
            db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanMaster"));
            db().execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
        } else if (c.window == ReturnEntry || c.window == ReturnCode || c.window == ReturnCodeRefused) {
            const db::Recordset rs = db().query(QStringLiteral("SELECT Quantity FROM INVENTORY.tbPharmaCommunication"));
            saved = rs.isEmpty() ? QStringLiteral("(none)") : QString::number(rs.number(0, QStringLiteral("Quantity")));
        } else if (c.window == SendPharmacy) {
            saved = g->saved(1);
        } else if (c.window == Supply) {
            const db::Recordset rs =
                db().query(QStringLiteral("SELECT Quantity FROM STATION.tbNurseLogBook WHERE RevenueID = 'CS'"));
            saved = rs.isEmpty() ? QStringLiteral("(none)") : rs.text(0, QStringLiteral("Quantity"));
        } else {
            const db::Recordset rs = db().query(QStringLiteral(
                "SELECT Quantity FROM STATION.tbNurseLogBook WHERE RevenueID = 'PH' AND Remarks = 'R1'"));
            saved = rs.isEmpty() ? QStringLiteral("(none)") : rs.text(0, QStringLiteral("Quantity"));
        }
        EXPECT_EQ(saved, QString::fromUtf8(c.saved));
    }

    // --- the editor under the mouse and the scroll ---------------------------------
    // The editor on a row of the grid's value column, rows enough to scroll;
    // then a move of the mouse or of the grid, a value typed where the keys
    // go and Enter.  A row reads where the editor is drawn once the value is
    // typed (the cell under it, "shut", "+ its own editor" when the grid's
    // built-in editor opened too: an editor whose row the move took out of
    // sight is brought back by the key), then the text of that cell (of the
    // editor's row when shut) and what the save stores for it.
    // (The charge grid's value typed over another is its F2 row: the mouse
    // leaving a charge cell runs the charge rules' own move.)
    enum Act { Wheel, ScrollBar, Resize, F2, DoubleClick, ClickOver, Trough };
    const char* acts[] = {"wheel notch", "scroll-bar arrow", "column resize", "F2", "double-click",
                          "click on a written cell", "scroll-bar trough"};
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
        {Charge, 3, ScrollBar, "2", "3,6, cell '2', saved '2'"},
        {Charge, 3, Resize, "2", "3,6, cell '2', saved '2'"},
        {Charge, 3, F2, "2", "3,6, cell '2', saved '2'"},
        {Charge, 3, DoubleClick, "2", "3,6, cell '2', saved '2'"},
        {Charge, 1, Trough, "2", "1,6, cell '2', saved '2'"},
        {Request, 1, Trough, "1", "1,4, cell '1', saved '1'"},
        {Result, 1, Trough, "99", "1,1, cell '99', saved '99'"},
        {Request, 3, Wheel, "1", "3,4, cell '1', saved '1'"},
        {Request, 3, ScrollBar, "1", "3,4, cell '1', saved '1'"},
        {Request, 3, Resize, "1", "3,4, cell '1', saved '1'"},
        {Request, 3, F2, "1", "3,4, cell '1', saved '1'"},
        {Request, 3, DoubleClick, "1", "4,4, cell '1', saved '1'"},
        {Request, 3, ClickOver, "1", "3,4, cell '1', saved '1'"},
        {Result, 3, Wheel, "99", "3,1, cell '99', saved '99'"},
        {Result, 3, ScrollBar, "99", "3,1, cell '99', saved '99'"},
        {Result, 3, Resize, "99", "3,1, cell '99', saved '99'"},
        {Result, 3, F2, "44", "3,1, cell '44', saved '44'"},
        {Result, 3, DoubleClick, "44", "4,1, cell '44', saved '44'"},
        {Result, 3, ClickOver, "44", "3,1, cell '44', saved '44'"},
        // The return entry shuts its editor on a scroll: the key typed then
        // shows it again over its cell, brought back into view, and reaches
        // no cell, which keeps its 2.
        {Return, 1, Wheel, "3", "1,4, cell '2', saved '2'"},
        {Return, 1, ScrollBar, "3", "1,4, cell '2', saved '2'"},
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
        const std::optional<QPoint> placed = placeOnCell(view, g->shownEditor());
        switch (m.act) {
        case Wheel: {
            const QPointF at = view->viewport()->rect().center();
            QWheelEvent e(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &e);
            break;
        }
        case Trough: {
            QScrollBar* bar = view->verticalScrollBar();
            // Just above the arrow, below the handle of a short list.
            const QPoint trough(bar->width() / 2, bar->height() - bar->width() - 4);
            mouseAt(view->window(), bar->mapTo(view->window(), trough), QEvent::MouseButtonPress);
            mouseAt(view->window(), bar->mapTo(view->window(), trough), QEvent::MouseButtonRelease);
            break;
        }
        case ScrollBar: {
            // Clicked until the cells move, as the user does: a step over
            // the result form's caption row, drawn without height, moves none.
            QScrollBar* bar = view->verticalScrollBar();
            const QPoint arrow(bar->width() / 2, bar->height() - 3);
            const int top = view->visualRect(view->currentIndex()).top();
            for (int click = 0; click < 3 && view->visualRect(view->currentIndex()).top() == top; ++click) {
                mouseAt(view->window(), bar->mapTo(view->window(), arrow), QEvent::MouseButtonPress);
                mouseAt(view->window(), bar->mapTo(view->window(), arrow), QEvent::MouseButtonRelease);
                QApplication::processEvents();
            }
            EXPECT_NE(view->visualRect(view->currentIndex()).top(), top) << "the cells moved";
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
        if (m.act == Wheel || m.act == ScrollBar || m.act == Trough) {
            EXPECT_GT(view->verticalScrollBar()->value(), scrolled) << "the grid scrolled";
        }
        // The editor sits on its cell as it sat before the move: one left
        // behind by a scroll or a column resize sits off it, by a part of a
        // row or column its middle alone would not show.
        QString offCell;
        if (const std::optional<QPoint> now = placeOnCell(view, g->shownEditor()); now && placed && *now != *placed)
            offCell = QStringLiteral(" off its cell by %1,%2").arg(now->x() - placed->x()).arg(now->y() - placed->y());
        typeKeys(focused(g->target()), QString::fromUtf8(m.typed));
        QApplication::processEvents();
        const QString drawn = drawnOver(view, g->shownEditor()) + offCell;
        press(focused(g->target()), Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();
        const QStringList at = drawn.section(QLatin1Char(' '), 0, 0).split(QLatin1Char(','));
        if (at.size() == 2)
            row = at[0].toInt();
        const QString cell = g->cell(row, g->valueCol());
        const QString after = drawn + QStringLiteral(", cell '%1', saved '%2'").arg(cell, g->saved(row));
        EXPECT_EQ(after, QString::fromUtf8(m.after));
    }

    // --- an editor partly under the captions -------------------------------------
    // Each grid with rows enough to scroll, its editor on the row that the
    // grid's end cuts under the caption row, then scrolled on to its end by
    // the scroll bar's arrow: the captions show as they did (nothing drawn
    // over them, as the window shows them), and what shows of the editor is
    // its cell's part in sight (the return entry shuts its editor on a
    // scroll).
    for (Kind kind : {Charge, Request, Return}) {
        SCOPED_TRACE(std::string(names[kind]) + ", its editor's cell partly under the captions");
        std::unique_ptr<KeyGrid> g = open(kind);
        QTableView* view = g->view();
        QWidget* window = view->window();
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        g->fillRows();
        QApplication::processEvents();
        QScrollBar* bar = view->verticalScrollBar();
        const int caption = view->rowHeight(0);
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        int cut = -1;
        for (int r = 1; r < view->model()->rowCount() && cut < 0; ++r)
            if (view->rowViewportPosition(r) < caption && view->rowViewportPosition(r) + view->rowHeight(r) > caption)
                cut = r;
        ASSERT_GT(cut, 0) << "a row partly under the captions at the grid's end";
        bar->setValue(0);
        g->editRow(cut);
        QApplication::processEvents();
        ASSERT_TRUE(g->shownEditor()) << "the editor is open on its row";
        auto arrowUntil = [&](int value) {
            for (int i = 0; i < 40 && bar->value() < value; ++i) {
                const QPoint arrow(bar->width() / 2, bar->height() - 3);
                mouseAt(window, bar->mapTo(window, arrow), QEvent::MouseButtonPress);
                mouseAt(window, bar->mapTo(window, arrow), QEvent::MouseButtonRelease);
                QApplication::processEvents();
            }
        };
        // The captions as they stand over the scrolled rows, the editor's
        // row still whole below them; then one step on to the end.
        arrowUntil(bar->maximum() - 1);
        ASSERT_GE(view->rowViewportPosition(cut), caption);
        const QRect strip(view->viewport()->mapTo(window, QPoint(0, 0)), QSize(view->viewport()->width(), caption));
        const QImage before = window->grab(strip).toImage();
        arrowUntil(bar->maximum());
        ASSERT_LT(view->rowViewportPosition(cut), caption) << "the editor's row is partly under the captions";
        EXPECT_EQ(window->grab(strip).toImage(), before) << "nothing drawn over the captions";
        if (QWidget* editor = g->shownEditor()) {
            QRect seen(view->mapFrom(window, editor->mapTo(window, QPoint(0, 0))), editor->size());
            if (!editor->mask().isEmpty())
                seen &= editor->mask().boundingRect().translated(seen.topLeft());
            const QRect sight = view->viewport()->geometry().adjusted(0, caption, 0, 0);
            EXPECT_TRUE(sight.contains(seen) && !seen.isEmpty()) << "shown on its cell's part in sight";
        }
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

    // The pharmacy entry after Delete, "Are you sure to delete the request?"
    // answered Yes: the editor is open on the cell now current, with its
    // text, and holds the focus, so the keys typed next reach it.
    {
        SCOPED_TRACE("request entry after Delete");
        std::unique_ptr<KeyGrid> g = open(Request);
        g->fillRows();
        auto& f = *static_cast<RequestKeyGrid&>(*g).f;
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        f.mshflexEntry->setFocus();
        f.mshflexEntry->setCurrentCell(2, supplies::rcol::Freq);
        QApplication::processEvents();
        ui.clear();
        QPushButton* del = f.cmdMedOption[2];
        const QPoint middle = del->mapTo(&f, del->rect().center());
        mouseOnWindow(&f, middle, QEvent::MouseButtonPress);
        mouseOnWindow(&f, middle, QEvent::MouseButtonRelease);
        QApplication::processEvents();
        EXPECT_EQ(ui.texts(), QStringList{"Are you sure to delete the request?"});
        EXPECT_EQ(g->cell(2, supplies::rcol::Remarks), "R3") << "row 2 went";
        EXPECT_EQ(g->state(), "2,3 'OD'");
        typeKeys(focused(&f), QStringLiteral("X"));
        EXPECT_EQ(g->state(), "2,3 'ODX'") << "the key reached the editor";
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


// --- the first keys where the user looks -------------------------------------------
// A window opened (or a step done in it) as its user does, then keys typed
// where the keyboard's go: the box they reach and what it holds.

// The window shown and active, as the user's.
void bringUp(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

// Keys typed where the focus is; none reach anything without a focus.
void typeWhereFocused(const QString& text) {
    if (QApplication::focusWidget())
        typeAtFocus(text);
}

// "name 'text'" of the control the keys reach.
QString reached() {
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(nothing)");
    QString text;
    if (auto* box = qobject_cast<QLineEdit*>(w))
        text = box->text();
    else if (auto* list = qobject_cast<QComboBox*>(w))
        text = list->currentText();
    return QStringLiteral("%1 '%2'").arg(w->objectName(), text);
}

// A quantity past what a row may reach, its edit ended by a press on Save:
// the refusal's box opens as the focus leaves the editor, before the button
// sees the press, and takes the release, so that press clicks nothing.  The
// next click on Save saves the row as the refusal left it.
// A row a ward nurse's request brought with no quantity (the in-patient
// fill reads it as 0, the out-patient's keeps it empty) is charged as 1, as
// it always was: no edit of the user's emptied it, and its editor opened
// and left as it was refuses nothing.
TEST_P(EditingKeys, ANursesRequestWithNoQuantityIsChargedAsOne) {
    for (const bool outPatient : {false, true}) {
        SCOPED_TRACE(outPatient ? "out-patient" : "in-patient");
        const QString id = outPatient ? QStringLiteral("77001B") : QStringLiteral("240001");
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook"));
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanMaster"));
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, "
                                    "ItemID, Description, RequestNum, RefNum, Quantity, RequestType, OrderCode) "
                                    "VALUES (?, 'H1', ?, 'ZQ', 'ABG', 'ARTERIAL BLOOD GAS', 'NR1', 'REF-1', 0, "
                                    "'ROUTINE', 'ABG')"),
                     {id, outPatient ? QStringLiteral("O") : QStringLiteral("I")});
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, RevenueID, ItemID, Amount, "
                                    "Quantity, DoctorID, RequestNum) VALUES (?, 'H1', 'ZQ', 'ABG', 1200, 0, 'D001', 'NR1')"),
                     {id});
        std::unique_ptr<frmRequestBase> f;
        if (outPatient) {
            auto out = std::make_unique<frmOutRequest>();
            out->IdNumber = id;
            f = std::move(out);
        } else {
            auto in = std::make_unique<frmRequest>();
            in->PatIdNum = id;
            in->PatientType = QStringLiteral("I");
            f = std::move(in);
        }
        f->NurseCommnunication = true;
        f->RefNurseReq = QStringLiteral("REF-1");
        f->load();
        ASSERT_EQ(f->grid().row(1).code, "ABG");
        EXPECT_EQ(f->grid().row(1).quantity, "0");
        QuantityKeyGrid::activate(f.get(), f->grdInput);
        ui.clear();
        f->grdInput->setCurrentCell(1, requests::col::Quantity);
        press(f->grdInput, Qt::Key_F2);
        ASSERT_TRUE(f->grdInput->activeEditor());
        press(f->grdInput->activeEditor(), Qt::Key_Tab, QStringLiteral("\t"));
        clickButton(f->cmdSave);
        QApplication::processEvents();
        QStringList asked = ui.texts();
        asked.removeIf([](const QString& t) { return t.startsWith(QLatin1String("Data Successfully Saved!")); });
        EXPECT_EQ(asked.join(QLatin1Char('|')), "");
        const db::Recordset rs =
            db().query(QStringLiteral("SELECT Quantity, Amount FROM CLINICAL_AREA.tbOrvanMaster WHERE ItemID = 'ABG'"));
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(QString::number(rs.number(0, QStringLiteral("Quantity"))) + QStringLiteral(" @ ") +
                      Money::fromVariant(rs.value(0, QStringLiteral("Amount"))).toPlain(2),
                  "1 @ 1200.00");
    }
}

// Close asks nothing and stores nothing: with an emptied Quantity's editor
// open, its first click closes the charge windows, and so does the window's
// close box; the edit is dropped, nothing refused.  (The focus taken to
// Close by any other way still meets the refusal: OneTableOverTheGrids.)
TEST_P(EditingKeys, CloseClosesWithAnEmptiedQuantityOpen) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<QuantityKeyGrid>()> open;
    } windows[] = {
        {"in-patient", [] { return std::make_unique<InPatientKeyGrid>(); }},
        {"out-patient", [] { return std::make_unique<OutPatientKeyGrid>(); }},
        {"late-charge", [] { return std::make_unique<LateChargeKeyGrid>(); }},
    };
    for (const auto& w : windows) {
        for (const bool byCloseBox : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (byCloseBox ? ", close box" : ", Close clicked"));
            const int before = db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster")).toInt();
            std::unique_ptr<QuantityKeyGrid> g = w.open();
            press(g->target(), Qt::Key_Backspace, QStringLiteral("\b"));
            ASSERT_EQ(g->state(), "1,6 ''");
            auto* close = qobject_cast<QPushButton*>(g->otherBox());
            ASSERT_TRUE(close);
            QWidget* window = close->window();
            ASSERT_TRUE(window->isVisible());
            ui.clear();
            if (byCloseBox) {
                closeBox(window);
            } else {
                const QPoint middle = close->mapTo(window, close->rect().center());
                mouseOnWindow(window, middle, QEvent::MouseButtonPress);
                mouseOnWindow(window, middle, QEvent::MouseButtonRelease);
            }
            QApplication::processEvents();
            EXPECT_EQ(ui.texts().join(QLatin1Char('|')), QString());
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster")).toInt(), before);
        }
    }
}

// A Close that asks before it closes (the return entry's "Are you sure you
// want to exit?") ends the open edit as any leave does: the typed quantity
// stands, and a No keeps the window with it.
TEST_P(EditingKeys, ACloseThatAsksKeepsTheOpenEdit) {
    for (const bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "Close clicked");
        SendPharmacyKeyGrid g;
        g.f->grdInput->setCurrentCell(1, g.valueCol());
        press(g.target(), Qt::Key_5, QStringLiteral("5"));
        ASSERT_TRUE(g.f->grdInput->activeEditor());
        QWidget* window = g.f.get();
        ui.clear();
        ui.answer(ui::Answer::No);
        if (byCloseBox) {
            closeBox(window);
        } else {
            const QPoint middle = g.f->cmdClose->mapTo(window, g.f->cmdClose->rect().center());
            mouseOnWindow(window, middle, QEvent::MouseButtonPress);
            mouseOnWindow(window, middle, QEvent::MouseButtonRelease);
        }
        QApplication::processEvents();
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Are you sure you want to exit?")});
        EXPECT_TRUE(window->isVisible());
        // In the cell, or still in its editor (the close box leaves the
        // focus where it was).
        EXPECT_TRUE(g.cell(1, g.valueCol()) == QStringLiteral("5") || g.state() == QStringLiteral("1,4 '5'"))
            << g.cell(1, g.valueCol()).toStdString() << " / " << g.state().toStdString();
    }
}

TEST_P(EditingKeys, TheClickAfterARefusalWhoseBoxTookThePressesReleaseSaves) {
    const char* tooLarge = "The amount is too large. Please check your entry.";
    const struct {
        const char* name;
        std::function<std::unique_ptr<QuantityKeyGrid>()> open;
        const char* saved;   // "quantity @ amount" the next click stores
    } windows[] = {
        {"in-patient", [] { return std::make_unique<InPatientKeyGrid>(); }, "1 @ 1200.00"},
        {"late-charge", [] { return std::make_unique<LateChargeKeyGrid>(); }, "1 @ 1200.00"},
        {"older receivable", [] { return std::make_unique<ReceivableKeyGrid>(); }, "1 @ 375.00"},
        // The assessment's refusal leaves the row 1 at its price.
        {"cash assessment", [] { return std::make_unique<AssessmentKeyGrid>(QStringLiteral("3")); }, "1 @ 1200.00"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        db().execute(QStringLiteral("DELETE FROM BILLING.tbBillPatientLedger"));
        std::unique_ptr<QuantityKeyGrid> g = w.open();
        typeKeys(g->target(), QStringLiteral("999999"));   // 3999999
        QPushButton* save = g->saveButton();
        QWidget* window = save->window();
        const QPoint middle = save->mapTo(window, save->rect().center());
        ui.clear();
        mouseOnWindow(window, middle, QEvent::MouseButtonPress);
        QApplication::processEvents();
        EXPECT_EQ(ui.texts().join(QLatin1Char('|')), QString::fromLatin1(tooLarge));
        g->savedOnce = true;
        EXPECT_EQ(g->saved(db()), QStringLiteral("0 rows"));
        ui.clear();
        mouseOnWindow(window, middle, QEvent::MouseButtonPress);
        mouseOnWindow(window, middle, QEvent::MouseButtonRelease);
        QApplication::processEvents();
        EXPECT_EQ(ui.texts().filter(QStringLiteral("Data Successfully Saved")).size(), 1) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(g->saved(db()), QString::fromLatin1(w.saved));
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanMaster"));
        db().execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
    }
}

TEST_P(EditingKeys, TheFirstKeysReachTheBoxTheUserLooksAt) {
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"),
               [](QDialog*) { modGlobals.gstrValidatedBy = QStringLiteral("0001"); });
    // Two walk-ins of one last name, the second paid for an open cash item.
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName) VALUES "
                                "('W1', 'VERGARA', 'CORAZON', ''), ('W3', 'VERGARA', 'BELEN', '')"));
    db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, "
                                "Quantity, Amount, TransDate, ORNumber, Status, UserID, IdNum) VALUES ('ZQ9', 'W1', "
                                "'VERGARA, CORAZON ', 'ABG', 'ZQ', 1, 1200, ?, 'OR700', 'P', 'E1', 'CASH')"),
                 {QDateTime(QDate(2026, 12, 14), QTime(9, 0))});
    // The cash link's list, Choose on its one item: the walk-in the listing
    // selects.
    const auto chooseWalkIn = [&] {
        QString chosen;
        ui.onModal(QStringLiteral("frmCashPatient"), [&](QDialog* d) {
            auto* l = static_cast<frmCashPatient*>(d);
            const int r = l->grdOutPatient->currentDataRow();
            if (r >= 0)
                chosen = l->rows().row(r).hospNum + QLatin1Char(' ') + l->rows().row(r).lastName + QStringLiteral(", ") +
                         l->rows().row(r).firstName;
            l->close();
        });
        frmListCashComm list;
        list.load();
        bringUp(&list);
        list.cmdChoose->click();
        return chosen;
    };
    const auto resultList = [](bool cancelMode, bool intoSearchBy) {
        modGlobals.gblnCancelMode = cancelMode;
        frmResultEntry f;
        f.load();
        bringUp(&f);
        if (intoSearchBy) {
            f.cboSearchBy->setFocus();
            typeWhereFocused(QStringLiteral("TOMAS"));
            press(focused(&f), Qt::Key_Return, QStringLiteral("\r"));
            QStringList items;
            for (int i = 0; i < f.cboSearchBy->count(); ++i)
                items << f.cboSearchBy->itemText(i);
            modGlobals.gblnCancelMode = false;
            return items.join(QLatin1Char(','));
        }
        typeWhereFocused(QStringLiteral("TOMAS"));
        modGlobals.gblnCancelMode = false;
        return reached();
    };
    struct Row {
        const char* window;
        std::function<QString()> keys;   // opens, acts, types; what the keys reached
        const char* reached;
    };
    const Row rows[] = {
        {"Result Entry list", [&] { return resultList(false, false); }, "txtTextSearch 'TOMAS'"},
        {"Request Cancellation list", [&] { return resultList(true, false); }, "txtTextSearch 'TOMAS'"},
        {"Search By, typed into", [&] { return resultList(false, true); },
         "Last Name,Charge Slip,Admission No.,Hospital No."},
        {"cash assessment, the doctor's code and Enter", [&] {
             AssessmentKeyGrid g{QString()};
             press(g.target(), Qt::Key_Escape, QStringLiteral("\x1b"));
             g.f->txtDoctorID->clear();
             g.f->txtDoctor->clear();
             g.f->txtDoctorID->setFocus();
             typeWhereFocused(QStringLiteral("D101"));
             press(focused(g.f.get()), Qt::Key_Return, QStringLiteral("\r"));
             typeWhereFocused(QStringLiteral("Z"));
             return QStringLiteral("%1,%2 ").arg(g.f->grdTable->Row()).arg(g.f->grdTable->Col()) + reached();
         }, "1,1 txtEntry 'Z'"},
        {"return entry, after Send", [&] {
             ReturnKeyGrid g([this](const QString& code) { pickIssued(code); });
             g.db = &db();
             bringUp(g.f.get());
             g.fillRows();
             g.f->cmdPrintSave->click();
             // The window active again once the sender's dialog has gone.
             bringUp(g.f.get());
             typeWhereFocused(QStringLiteral("1"));
             return reached() + QLatin1Char(' ') + g.state();
         // The first row's Code, whose editor takes no digit: the code comes
         // from its look-up, which Enter there opens.
         }, "txtEntry '' 1,1 ''"},
        {"Post Returned Medicines list", [&] {
             frmPHPostReturn f;
             bringUp(&f);
             typeWhereFocused(QStringLiteral("DELA"));
             return reached();
         }, "txtSearch 'DELA'"},
        // The walk-in listing after Choose Patient: the row Display fills.
        {"cash link, Choose Patient", [&] { return chooseWalkIn(); }, "W1 VERGARA, CORAZON"},
        // The item names the walk-in in another case than the master keeps.
        {"cash link, Choose Patient, the name typed in another case", [&] {
             db().execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET PatientName = 'VERGARA, Corazon' WHERE RefNum = 'ZQ9'"));
             return chooseWalkIn();
         }, "W1 VERGARA, CORAZON"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window);
        ui.clear();
        EXPECT_EQ(r.keys(), QString::fromUtf8(r.reached));
    }
}

}   // namespace

ORVAN_BOTH_BACKENDS(EditingKeys);

}   // namespace orvan::test
