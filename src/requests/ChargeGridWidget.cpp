/*
 * Connects an EditGrid to a ChargeGrid of rules in both directions. Grid events (cell moved,
 * edited, changed, keys, row deletion) go to the rules after the rules' cursor is synced to the
 * grid's current cell. The rules' signals for layout, cursor, column locks and focus are applied
 * back to the grid. Until attach runs, every grid handler returns early. Rules without prompts get
 * one shared instance that shows message boxes through the UI service.
 */
#include "ChargeGridWidget.h"

#include "platform/widgets/UiService.h"

namespace orvan::requests {

namespace {

class UiPrompts : public ChargePrompts {
public:
    void inform(const QString& text, PromptIcon icon, const QString& caption) override {
        // The box has only an Ok button, and its answer is ignored.
        ui::msg(text, ui::Buttons::Ok, toIcon(icon), caption);
    }
    bool ask(const QString& text, const QString& caption) override {
        // Any answer other than Yes, including a closed box, counts as no.
        return ui::msg(text, ui::Buttons::YesNo, ui::Icon::Question, caption) == ui::Answer::Yes;
    }

private:
    static ui::Icon toIcon(PromptIcon i) {
        switch (i) {
        case PromptIcon::Information: return ui::Icon::Information;
        case PromptIcon::Exclamation: return ui::Icon::Exclamation;
        case PromptIcon::Question: return ui::Icon::Question;
        case PromptIcon::Critical: return ui::Icon::Critical;
        case PromptIcon::None: break;
        }
        // PromptIcon::None, and any value not listed above, fall through to no icon.
        return ui::Icon::None;
    }
};

} // namespace

ChargePrompts& ChargeGridWidget::uiPrompts() {
    // One function-local instance is shared by every rules object that is given it; it holds no
    // state.
    static UiPrompts prompts;
    return prompts;
}

ChargeGridWidget::ChargeGridWidget(QWidget* parent) : ui::EditGrid(parent) {
    connect(this, &EditGrid::CellMoved, this, [this] {
        if (!m_rules)
            return;
        // The cursor is synced first so the rules' handler reads the cell the grid is on now, not
        // the last one reported.
        m_rules->syncCursor(CurrentRow(), CurrentCol());
        m_rules->grdInput_CellMoved();
    });
    connect(this, &EditGrid::CellEdited, this, [this] {
        if (!m_rules)
            return;
        m_rules->syncCursor(CurrentRow(), CurrentCol());
        m_rules->grdInput_CellEdited(
            {.textChanged = editChangedText(), .forCommand = endingForCommand(), .startText = editStartText()});
        // The rules set this flag inside the edit handler, so it is read only after the handler
        // returns, and the grid then undoes the edit.
        if (m_rules->mblnEditRefused)
            refuseEdit();
    });
    connect(this, &EditGrid::CellChanged, this, [this] {
        if (!m_rules)
            return;
        m_rules->syncCursor(CurrentRow(), CurrentCol());
        m_rules->grdInput_CellChanged();
    });
    // The key is passed by reference, so the rules' handler can change the key the grid goes on to
    // process.
    connect(this, &EditGrid::KeyEvent, this, [this](int& key) {
        if (!m_rules)
            return;
        m_rules->syncCursor(CurrentRow(), CurrentCol());
        // Enter on a shut cell ends no edit.
        if (enterEndedEdit())
            m_rules->grdInput_KeyEvent(key, {.textChanged = editChangedText(), .startText = editStartText()});
        else
            m_rules->grdInput_KeyEvent(key);
    });
    connect(this, &EditGrid::DeleteRowKey, this, [this](int row) {
        if (m_rules)
            m_rules->deleteRow(row);
    });
}

void ChargeGridWidget::attach(ChargeGrid* rules) {
    if (m_rules)
        disconnect(m_rules, nullptr, this, nullptr);
    m_rules = rules;
    // Prompts the caller set on the rules beforehand are kept.
    if (!rules->prompts())
        rules->setPrompts(&uiPrompts());
    setRowModel(&rules->model());
    connect(rules, &ChargeGrid::layoutReset, this, [this] { applyLayout(); });
    connect(rules, &ChargeGrid::cursorSet, this, [this](int row, int col) { setCurrentCell(row, col); });
    connect(rules, &ChargeGrid::columnLockChanged, this, [this](int col, bool locked) {
        locked ? LockColumn(col) : UnlockColumn(col);
    });
    connect(rules, &ChargeGrid::focusWanted, this, [this] { setFocus(); });
    // The layout is applied at once, so the grid matches the new rules without waiting for a
    // layoutReset.
    applyLayout();
}

void ChargeGridWidget::applyLayout() {
    setFixedRows(1);
    setFixedCols(1);
    // Row 1 is the first row below the fixed heading row and gets each column's editor kind and
    // items; a column without an editor keeps the grid's default.
    for (int c = 0; c < col::Count; ++c) {
        if (const auto e = m_rules->editorOf(c))
            SetCellEditor(1, c, e->kind, e->items);
        m_rules->isColumnLocked(c) ? LockColumn(c) : UnlockColumn(c);
    }
    SetColumnFormat(col::Quantity, NumberFormat);
    SetColumnFormat(col::Amount, NumberFormat);
    // The cursor is placed last, after the editors and locks are in place.
    setCurrentCell(m_rules->CurrentRow(), m_rules->CurrentCol());
}

} // namespace orvan::requests
