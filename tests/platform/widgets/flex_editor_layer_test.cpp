// The floating editor over a flex grid, under the offscreen platform.
#include "platform/widgets/EditGrid.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Form.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

using orvan::ui::EditorKey;
using orvan::ui::EditorWrite;
using orvan::ui::FlexEditorLayer;
using orvan::ui::FlexGrid;

namespace {

struct Grid {
    Grid() {
        grid.resize(400, 200);
        grid.setRows(4);
        grid.setCols(4);
        grid.setFixedCols(1);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                grid.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        grid.show();
        grid.activateWindow();
        grid.setFocus();
        QApplication::processEvents();
    }
    void click(int row, int col) {
        // cellRect is in the grid's pixels; the mouse lands on its viewport.
        const QPoint at = grid.cellRect(row, col).center() - grid.viewport()->pos();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &release);
    }
    FlexGrid grid;
};

void press(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
}

TEST(FlexEditorLayer, OverAClickedCell) {
    Grid g;
    FlexEditorLayer editor(&g.grid);
    g.click(1, 2);
    ASSERT_EQ(editor.shownEditor(), editor.textBox());
    EXPECT_EQ(editor.textBox()->geometry(), g.grid.cellRect(1, 2));
    EXPECT_EQ(editor.textBox()->text(), QStringLiteral("1,2"));
    EXPECT_EQ(editor.textBox()->selectedText(), QStringLiteral("1,2")) << "selected when it opens";

    // Typed keys go through the window's hook and the column's limit; Enter commits.
    editor.editing().setMaxLength(2, 4);
    editor.editing().moveTo(2, 2);
    editor.editing().moveTo(1, 2);
    EXPECT_EQ(editor.textBox()->maxLength(), 4);
    editor.editing().setKeyHook([](int, int, QChar ch) { return std::optional<QChar>(ch.toUpper()); });
    editor.textBox()->clear();
    press(editor.textBox(), Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(editor.textBox()->text(), QStringLiteral("A"));
    EXPECT_EQ(g.grid.TextMatrix(1, 2), QStringLiteral("1,2")) << "not yet committed";
    press(editor.textBox(), Qt::Key_Return);
    EXPECT_EQ(g.grid.TextMatrix(1, 2), QStringLiteral("A"));

    // Down moves the grid's current cell and the editor with it; Esc hides it.
    press(editor.textBox(), Qt::Key_Down);
    EXPECT_EQ(g.grid.Row(), 2);
    EXPECT_EQ(g.grid.Col(), 2);
    EXPECT_EQ(editor.textBox()->geometry(), g.grid.cellRect(2, 2));
    press(editor.textBox(), Qt::Key_Escape);
    EXPECT_EQ(editor.shownEditor(), nullptr);
    EXPECT_EQ(g.grid.Col(), 2) << "the current cell stays";
    // A click on the current cell opens it again.
    g.click(2, 2);
    EXPECT_EQ(editor.shownEditor(), editor.textBox());
}

TEST(FlexEditorLayer, InsetNarrowerAndNotSelected) {
    Grid g;
    FlexEditorLayer editor(&g.grid);
    editor.setInset(25, 20);
    editor.setSelectAllOnOpen(false);
    g.click(2, 1);
    const QRect cell = g.grid.cellRect(2, 1);
    const QRect r = editor.textBox()->geometry();
    EXPECT_EQ(r.left(), cell.left() + orvan::ui::tw(25));
    EXPECT_EQ(r.top(), cell.top() + orvan::ui::tw(25));
    EXPECT_EQ(r.width(), cell.width() - orvan::ui::tw(20));
    EXPECT_EQ(editor.textBox()->selectedText(), QString());
    EXPECT_EQ(editor.textBox()->cursorPosition(), 3);
}

TEST(FlexEditorLayer, ComboColumnAndProgramMoves) {
    Grid g;
    FlexEditorLayer editor(&g.grid);
    editor.editing().setWriteMode(EditorWrite::EachChange);
    editor.setComboColumn(3, {QStringLiteral("ROUTINE"), QStringLiteral("STAT")});
    QPoint entered(-1, -1);
    QObject::connect(&g.grid, &FlexGrid::EnterCell, [&](int row, int col) { entered = QPoint(col, row); });
    // Moves by the program raise the grid's events and place the editor.
    g.grid.setTextMatrix(1, 3, QStringLiteral("STAT"));
    g.grid.setCurrentCell(1, 3);
    ASSERT_EQ(editor.shownEditor(), editor.comboBox());
    EXPECT_EQ(editor.comboBox()->currentText(), QStringLiteral("STAT"));
    editor.comboBox()->setCurrentIndex(0);
    EXPECT_EQ(g.grid.TextMatrix(1, 3), QStringLiteral("ROUTINE"));
    g.grid.setCol(1);
    EXPECT_EQ(editor.shownEditor(), editor.textBox());
    // The fixed column 0: no editor.
    g.grid.setCol(0);
    EXPECT_EQ(editor.shownEditor(), nullptr);
    EXPECT_EQ(entered, QPoint(0, 1)) << "the grid raises the move to the fixed column";
}

// A window's own box and side widgets, laid out beside the grid as its form
// has them: placed over the cell by the window's placement, the side at the
// box's right on its column only; a double-click the window takes; Backspace
// through the key hook.
TEST(FlexEditorLayer, AWindowsOwnBoxSideWidgetsAndPlacement) {
    QWidget frame;
    frame.resize(500, 300);
    FlexGrid* grid = new FlexGrid(&frame);
    grid->setGeometry(10, 20, 400, 200);
    grid->setRows(4);
    grid->setCols(4);
    grid->setFixedCols(1);
    auto* box = new QLineEdit(&frame);
    auto* side = new QWidget(&frame);
    side->resize(17, 20);
    frame.show();
    QApplication::processEvents();
    FlexEditorLayer editor(grid);
    editor.setTextBox(box);
    editor.setSideWidget(2, side);
    editor.setPlacement([](int, int, const QRect& cell) { return cell.adjusted(0, 0, 0, -3); });
    editor.setSelectAllOnOpen(false);
    int doubleClicks = 0;
    QObject::connect(&editor.editing(), &orvan::ui::FlexEditing::doubleClicked, [&](int row, int col) {
        EXPECT_EQ(QPoint(col, row), QPoint(2, 1));
        ++doubleClicks;
    });
    editor.editing().setKeyHook([](int, int, QChar ch) -> std::optional<QChar> {
        return ch == QLatin1Char('\b') ? std::nullopt : std::optional<QChar>(ch);
    });
    EXPECT_EQ(box->parentWidget(), &frame) << "the box stays where the form put it";

    grid->setTextMatrix(1, 2, QStringLiteral("ab"));
    grid->setCurrentCell(1, 2);
    ASSERT_EQ(editor.shownEditor(), box);
    EXPECT_EQ(editor.textBox(), box);
    const QRect cell = grid->cellRect(1, 2).translated(grid->pos());
    EXPECT_EQ(box->geometry(), QRect(cell.left(), cell.top(), cell.width() - 17, cell.height() - 3));
    EXPECT_TRUE(side->isVisible());
    EXPECT_EQ(side->geometry(), QRect(cell.right() - 16, cell.top(), 17, cell.height() - 3));

    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(box, &backspace);
    EXPECT_EQ(box->text(), QStringLiteral("ab")) << "the hook dropped it";
    const QPoint at = box->rect().center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &dbl);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_FALSE(box->hasSelectedText()) << "taken by the window, not the box's word selection";

    grid->setCol(3);
    EXPECT_EQ(editor.shownEditor(), box);
    EXPECT_FALSE(side->isVisible()) << "the side widget is its column's";
    EXPECT_EQ(box->width(), grid->cellRect(1, 3).width());
    editor.editing().cancel();
    EXPECT_EQ(editor.shownEditor(), nullptr);
}

// A key that leads below the rows shown: the grid scrolls to its cell and
// the editor stands over that cell as the grid shows it.
TEST(FlexEditorLayer, AKeyMoveFollowsTheGridsScroll) {
    Grid g;
    g.grid.setRows(40);
    FlexEditorLayer editor(&g.grid);
    g.grid.setCurrentCell(1, 1);
    const int shown = g.grid.viewport()->height() / g.grid.rowHeight(1);
    for (int i = 0; i < shown + 2; ++i)
        press(editor.textBox(), Qt::Key_Down);
    ASSERT_GT(g.grid.verticalScrollBar()->value(), 0) << "the grid scrolled";
    EXPECT_EQ(editor.textBox()->geometry(), g.grid.cellRect(g.grid.Row(), 1));
}

TEST(FlexGrid, RedrawOffPaintsNothing) {
    Grid g;
    int paints = 0;
    struct Counter : QObject {
        int* n;
        explicit Counter(int* p) : n(p) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++*n;
            return false;
        }
    } counter(&paints);
    g.grid.viewport()->installEventFilter(&counter);
    g.grid.setRedraw(false);
    EXPECT_FALSE(g.grid.Redraw());
    g.grid.setTextMatrix(1, 1, QStringLiteral("changed"));
    g.grid.viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(paints, 0);
    g.grid.setRedraw(true);
    g.grid.viewport()->repaint();
    EXPECT_GT(paints, 0);
}

TEST(FlexGrid, RowHeightsAndTheColumnZeroPicture) {
    Grid g;
    g.grid.setRowHeightTwips(2, 600);
    EXPECT_EQ(g.grid.RowHeight(2), 600);
    g.grid.setCurrentCell(2, 1);
    EXPECT_EQ(g.grid.CellHeight(), 600);
    EXPECT_EQ(g.grid.CellLeft(), g.grid.cellRect(2, 1).left() * 15);
    QPixmap marker(8, 8);
    marker.fill(Qt::red);
    g.grid.setCellPicture(2, 0, marker);
    EXPECT_EQ(g.grid.CellPicture(2, 0).toImage(), marker.toImage());
    EXPECT_TRUE(g.grid.CellPicture(1, 0).isNull());
}

// The editable grid, edited by the same floating editor, as its user sees
// it: the editor over the highlighted cell with its text selected, the caret
// keys its own, the focus leaving committing the edit, a double-click and a
// list column's combo, the editor going along when the grid scrolls.
TEST(FlexEditorLayer, OverTheEditableGrid) {
    using orvan::ui::EditGrid;
    namespace grid = orvan::grid;
    struct Line {
        QString no, code, qty, type;
    };
    grid::RowModel<Line> model({
        grid::field(grid::Column("no", "No", 300), &Line::no),
        grid::textField(grid::Column("code", "Code", 900), &Line::code),
        grid::textField(grid::Column("qty", "Qty", 600), &Line::qty),
        grid::textField(grid::Column("type", "Type", 1200), &Line::type),
    });
    std::vector<Line> lines;
    for (int i = 1; i <= 30; ++i)
        lines.push_back({QString::number(i), QStringLiteral("A%1").arg(i), QString(), QString()});
    model.setRows(lines);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* g = new EditGrid;
    auto* other = new QLineEdit;
    layout->addWidget(g);
    layout->addWidget(other);
    window.resize(400, 200);
    g->setRowModel(&model);
    g->SetCellEditor(1, 3, EditGrid::ListEditor, QStringLiteral("ROUTINE\r\nSTAT\r\n"));
    QStringList events;
    QObject::connect(g, &EditGrid::CellEdited, [&] { events << QStringLiteral("CellEdited"); });
    QObject::connect(g, &EditGrid::CellChanged, [&] { events << QStringLiteral("CellChanged"); });
    QObject::connect(g, &EditGrid::KeyEvent, [&](int&) { events << QStringLiteral("KeyEvent"); });
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    g->setFocus();
    g->setCurrentCell(1, 1);
    auto cellRect = [g](int row, int col) {
        return g->visualRect(g->model()->index(row, col)).translated(g->viewport()->pos());
    };
    auto highlighted = [g] {
        const QModelIndexList s = g->selectionModel()->selectedIndexes();
        return s.size() == 1 ? QPoint(s[0].column(), s[0].row()) : QPoint(-1, -1);
    };

    press(g, Qt::Key_F2);
    auto* box = qobject_cast<QLineEdit*>(g->activeEditor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), cellRect(1, 1));
    EXPECT_EQ(highlighted(), QPoint(1, 1));
    EXPECT_EQ(box->selectedText(), QStringLiteral("A1"));
    EXPECT_TRUE(box->hasFocus());
    press(box, Qt::Key_B, QStringLiteral("B"));
    press(box, Qt::Key_Left);
    EXPECT_EQ(box->text(), QStringLiteral("B"));
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_TRUE(g->isEditing()) << "Left moves the caret";
    other->setFocus();
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->CellText(1, 1), QStringLiteral("B"));
    EXPECT_EQ(events, (QStringList{"CellChanged", "CellEdited"}));
    EXPECT_EQ(g->CurrentCol(), 1) << "the focus leaving moves nothing";

    // A double-click on a cell opens its editor; the grid scrolls, the
    // editor goes with its cell.
    g->setFocus();
    const QPoint at = g->visualRect(g->model()->index(2, 2)).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
        QMouseEvent e(t, at, g->viewport()->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
    }
    ASSERT_NE(g->activeEditor(), nullptr);
    EXPECT_EQ(g->activeEditor()->geometry(), cellRect(2, 2));
    g->verticalScrollBar()->setValue(1);
    EXPECT_EQ(g->activeEditor()->geometry(), cellRect(2, 2));
    press(g->activeEditor(), Qt::Key_Escape);
    EXPECT_FALSE(g->isEditing());
    g->verticalScrollBar()->setValue(0);

    // The list column: Up and Down choose in the combo, Enter commits.
    events.clear();
    g->setCurrentCell(1, 3);
    press(g, Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(g->activeEditor());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->geometry(), cellRect(1, 3));
    press(list, Qt::Key_Down);
    press(list, Qt::Key_Down);
    EXPECT_EQ(list->currentText(), QStringLiteral("STAT"));
    EXPECT_EQ(g->CurrentRow(), 1);
    press(list, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->CellText(1, 3), QStringLiteral("STAT"));
    EXPECT_EQ(events, (QStringList{"CellChanged", "KeyEvent"}));
}

// --- the captions and the scroll --------------------------------------------------

// A flex grid with its editor, or the editable grid, 40 rows under a
// caption row, the editor open on row 1.
struct ScrollGrid {
    virtual ~ScrollGrid() = default;
    virtual QTableView* view() = 0;
    virtual QWidget* editor() = 0;
    virtual int editRow() = 0;
    virtual QString cell(int row, int col) = 0;
};

struct FlexScrollGrid : ScrollGrid {
    FlexScrollGrid() {
        g.grid.setRows(40);
        for (int r = 1; r < 40; ++r)
            g.grid.setTextMatrix(r, 1, QString());
        layer = std::make_unique<FlexEditorLayer>(&g.grid);
        g.grid.setCurrentCell(1, 1);
    }
    QTableView* view() override { return &g.grid; }
    QWidget* editor() override { return layer->shownEditor(); }
    int editRow() override { return g.grid.Row(); }
    QString cell(int row, int col) override { return g.grid.TextMatrix(row, col); }
    Grid g;
    std::unique_ptr<FlexEditorLayer> layer;
};

struct Line {
    QString no, code;
};

struct EditScrollGrid : ScrollGrid {
    EditScrollGrid()
        : model({orvan::grid::field(orvan::grid::Column("no", "No", 600), &Line::no),
                 orvan::grid::textField(orvan::grid::Column("code", "Code", 1500), &Line::code)}) {
        std::vector<Line> lines;
        for (int i = 1; i <= 40; ++i)
            lines.push_back({QString::number(i), QString()});
        model.setRows(lines);
        g.resize(400, 200);
        g.setRowModel(&model);
        g.show();
        g.activateWindow();
        QApplication::processEvents();
        g.setFocus();
        g.setCurrentCell(1, 1);
        press(&g, Qt::Key_F2);
    }
    QTableView* view() override { return &g; }
    QWidget* editor() override { return g.activeEditor(); }
    int editRow() override { return g.CurrentRow(); }
    QString cell(int row, int col) override { return g.CellText(row, col); }
    orvan::grid::RowModel<Line> model;
    orvan::ui::EditGrid g;
};

// A mouse press and release on a widget.
void clickAt(QWidget* w, const QPoint& at) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// The caption row stays at the top of the grid after every kind of scroll
// (drawn as it was before the scroll, and a click there reaches it, not the
// row scrolled under it); an editor whose row went out of sight with the
// scroll stays out of sight, and a key typed into it first brings its row
// back into view, where the value lands.
TEST(FlexEditorLayer, TheCaptionsStayAndAKeyBringsTheEditorsRowBack) {
    enum Kind { Flex, Edit };
    enum Act { Wheel, Trough, Arrow, Keys };
    const char* kinds[] = {"flex grid", "editable grid"};
    const char* acts[] = {"wheel notch", "scroll-bar trough", "scroll-bar arrow", "keys"};
    for (Kind kind : {Flex, Edit}) {
        for (Act act : {Wheel, Trough, Arrow, Keys}) {
            SCOPED_TRACE(std::string(kinds[kind]) + ", " + acts[act]);
            std::unique_ptr<ScrollGrid> g;
            if (kind == Flex)
                g = std::make_unique<FlexScrollGrid>();
            else
                g = std::make_unique<EditScrollGrid>();
            QTableView* v = g->view();
            QApplication::processEvents();
            ASSERT_NE(g->editor(), nullptr);
            const QRect captionStrip(0, 0, v->viewport()->width(), v->rowHeight(0));
            const QImage caption = v->viewport()->grab(captionStrip).toImage();
            QScrollBar* bar = v->verticalScrollBar();
            switch (act) {
            case Wheel: {
                const QPointF at = v->viewport()->rect().center();
                QWheelEvent e(at, v->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(v->viewport(), &e);
                break;
            }
            case Trough:
                clickAt(bar, QPoint(bar->width() / 2, bar->height() * 3 / 4));
                break;
            case Arrow:
                clickAt(bar, QPoint(bar->width() / 2, bar->height() - 3));
                break;
            case Keys:
                // (Down ends the editable grid's edit: the next Down is the grid's.)
                for (int i = 0; i < 12; ++i)
                    press(g->editor() ? g->editor() : static_cast<QWidget*>(v), Qt::Key_Down);
                break;
            }
            QApplication::processEvents();
            ASSERT_GT(bar->value(), 0) << "the grid scrolled";
            EXPECT_EQ(v->viewport()->grab(captionStrip).toImage(), caption) << "the captions in their place";
            const QPoint onCaption(v->columnViewportPosition(1) + 4, captionStrip.center().y());
            EXPECT_EQ(v->indexAt(onCaption), v->model()->index(0, 1)) << "a click there is the caption's";
            const int row = g->editRow();
            const QRect sight = v->viewport()->geometry().adjusted(0, v->rowHeight(0), 0, 0);
            const auto inSight = [&] {
                const QRect r = v->visualRect(v->model()->index(row, 1)).translated(v->viewport()->pos());
                return sight.contains(r);
            };
            if (act != Keys) {
                EXPECT_FALSE(inSight()) << "the editor's row went out of sight";
                ASSERT_NE(g->editor(), nullptr);
                EXPECT_FALSE(sight.intersects(g->editor()->geometry())) << "and so did its editor";
            }
            press(g->editor() ? g->editor() : static_cast<QWidget*>(v), Qt::Key_7, QStringLiteral("7"));
            QApplication::processEvents();
            EXPECT_TRUE(inSight()) << "the row the key goes to is in view";
            ASSERT_NE(g->editor(), nullptr);
            EXPECT_EQ(g->editor()->geometry(), v->visualRect(v->model()->index(row, 1)).translated(v->viewport()->pos()));
            EXPECT_EQ(v->viewport()->grab(captionStrip).toImage(), caption);
            press(g->editor(), Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_EQ(g->cell(row, 1), QStringLiteral("7"));
        }
    }
}

// An editor whose cell went partly under the caption row (a grid scrolled
// to its end stands its last row at the bottom, the top row cut by the
// captions) shows on the part of its cell in sight and covers nothing of
// the captions: on a flex grid, on the editable grid, and for a window's own
// box and side button, which are not the grid's children and are not cut by
// it.  The captions are compared as the window shows them.
TEST(FlexEditorLayer, AnEditorPartlyUnderTheCaptionsShowsOnlyOnItsCellsPartInSight) {
    enum Kind { Flex, OwnBox, Edit };
    const char* kinds[] = {"flex grid", "a window's own box beside a flex grid", "editable grid"};
    for (Kind kind : {Flex, OwnBox, Edit}) {
        SCOPED_TRACE(kinds[kind]);
        QWidget frame;
        frame.resize(460, 260);
        std::unique_ptr<FlexGrid> flex;
        std::unique_ptr<EditScrollGrid> edit;
        std::unique_ptr<FlexEditorLayer> layer;
        QLineEdit* box = nullptr;
        QWidget* side = nullptr;
        QTableView* v = nullptr;
        if (kind == Edit) {
            edit = std::make_unique<EditScrollGrid>();
            // Rows that do not fill its height whole.
            edit->g.resize(400, 203);
            QApplication::processEvents();
            v = &edit->g;
        } else {
            flex = std::make_unique<FlexGrid>(&frame);
            flex->setGeometry(10, 20, 400, 203);
            flex->setRows(40);
            flex->setCols(4);
            flex->setFixedCols(1);
            for (int c = 0; c < 4; ++c)
                flex->setTextMatrix(0, c, QStringLiteral("Caption %1").arg(c));
            layer = std::make_unique<FlexEditorLayer>(flex.get());
            if (kind == OwnBox) {
                box = new QLineEdit(&frame);
                side = new QPushButton(QStringLiteral("..."), &frame);
                side->resize(17, 20);
                layer->setTextBox(box);
                layer->setSideWidget(1, side);
            }
            frame.show();
            frame.activateWindow();
            QApplication::processEvents();
            v = flex.get();
        }
        QWidget* window = v->window();
        QScrollBar* bar = v->verticalScrollBar();
        const int caption = v->rowHeight(0);
        auto editor = [&]() -> QWidget* { return kind == Edit ? edit->g.activeEditor() : layer->shownEditor(); };
        auto open = [&](int row) {
            if (kind == Edit) {
                edit->g.setCurrentCell(row, 1);
                press(&edit->g, Qt::Key_F2);
            } else {
                flex->setCurrentCell(row, 1);
            }
            QApplication::processEvents();
        };
        // The row the grid's end cuts under the captions.
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        int cut = -1;
        for (int r = 1; r < v->model()->rowCount() && cut < 0; ++r) {
            const int y = v->rowViewportPosition(r);
            if (y < caption && y + v->rowHeight(r) > caption)
                cut = r;
        }
        ASSERT_GT(cut, 0) << "a row partly under the captions at the grid's end";
        bar->setValue(0);
        open(cut);
        ASSERT_NE(editor(), nullptr);
        ASSERT_LT(bar->value(), bar->maximum()) << "the editor opened with its cell in sight";
        // The captions as the window shows them, and the grid scrolled on to
        // its end as the user scrolls it, by the scroll bar's arrow.
        const QRect strip(v->viewport()->mapTo(window, QPoint(0, 0)), QSize(v->viewport()->width(), caption));
        const QImage before = window->grab(strip).toImage();
        for (int i = 0; i < 40 && bar->value() < bar->maximum(); ++i)
            clickAt(bar, QPoint(bar->width() / 2, bar->height() - 3));
        QApplication::processEvents();
        ASSERT_EQ(bar->value(), bar->maximum());
        ASSERT_LT(v->rowViewportPosition(cut), caption) << "the editor's row is partly under the captions";
        EXPECT_EQ(window->grab(strip).toImage(), before) << "nothing drawn over the captions";
        // What shows of the editor (and the side button) in the grid's
        // pixels: its place, cut to its mask.
        auto shown = [&](QWidget* w) {
            QRect r(v->mapFrom(window, w->mapTo(window, QPoint(0, 0))), w->size());
            if (!w->mask().isEmpty())
                r = w->mask().boundingRect().translated(r.topLeft()) & r;
            return r;
        };
        const QRect sight = v->viewport()->geometry().adjusted(0, caption, 0, 0);
        const QRect cell = v->visualRect(v->model()->index(cut, 1)).translated(v->viewport()->pos());
        QRect seen = shown(editor());
        if (side)
            seen |= shown(side);
        EXPECT_EQ(seen, cell & sight) << "the editor on its cell's part in sight";
        // A key typed into it brings its cell whole into sight, where it lands.
        press(editor(), Qt::Key_7, QStringLiteral("7"));
        QApplication::processEvents();
        EXPECT_GE(v->rowViewportPosition(cut), caption);
        EXPECT_TRUE(editor()->mask().isEmpty()) << "the editor whole again";
        EXPECT_EQ(window->grab(strip).toImage(), before);
    }
}

} // namespace
