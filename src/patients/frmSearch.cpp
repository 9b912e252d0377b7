/*
 * Runs a modal pick list over a caller-supplied statement. formLoad resets the answer, fills the
 * captions and the search box, then calls runListing, which binds the search text to every
 * placeholder and loads the result into the row model behind the grid. The event filter marks real
 * keystrokes, so only typed changes re-run the listing through onSearchChanged. Moving through the
 * grid copies the row's text into the box. Select, Enter or a double-click store the row's code
 * and accept, while reject clears Valid.
 */
#include "frmSearch.h"

#include "PatientStatements.h"
#include "UpperKeys.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/FlexGrid.h"
#include "ui_frmSearch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

using orvan::ui::Form;
using orvan::ui::FlexGrid;

// The generated widgets are exposed through public members so callers can reach each control by
// its design name.
frmSearch::frmSearch(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmSearch>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    lblSTitle = m_ui->lblSTitle;
    lblTitle = m_ui->lblTitle;
    lblHospital = m_ui->lblHospital;
    txtSearchStr = m_ui->txtSearchStr;
    fraList = m_ui->fraList;
    grdDispWindow = m_ui->grdDispWindow;
    cmdSelect = m_ui->cmdSelect;
    cmdCancel = m_ui->cmdCancel;
    chkAutoSearch = m_ui->chkAutoSearch;
    lblHelpTip = m_ui->lblHelpTip;
    // Column 0 is a fixed marker column; columns 1 and 2 take the listing's text and code.
    grdDispWindow->setFixedCols(1);
    grdDispWindow->setCols(3);

    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // The cancel button: Esc from any control acts as Cancel.
    setCloseButton(cmdCancel);
    setEscapeKey(EscapeKey::Anywhere);
    connect(txtSearchStr, &QLineEdit::textChanged, this, [this] { onSearchChanged(); });
    connect(grdDispWindow, &orvan::ui::FlexGrid::currentCellChanged, this,
            [this](int row, int, int prevRow, int) { if (row != prevRow) onCellChanged(row); });
    connect(grdDispWindow, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) {
        // With an empty listing Select is disabled, so a double-click does nothing.
        if (cmdSelect->isEnabled())
            select();
    });
    // Both filters route key presses to eventFilter, which handles Down and Enter and marks
    // typing.
    txtSearchStr->installEventFilter(this);
    grdDispWindow->installEventFilter(this);
    orvan::patients::UpperKeys::install(txtSearchStr);
}

frmSearch::~frmSearch() = default;

void frmSearch::formLoad() {
    // This reset keeps an answer from an earlier showing of the same form from leaking into this
    // one.
    m_valid = false;
    m_resultCode.clear();
    m_runs = 0;
    lblHospital->setText(modGlobals.gstrCompany);
    setWindowTitle(SearchCaption);
    lblSTitle->setText(SearchCaption);
    lblTitle->setText(SearchCaption);
    {
        // Blocked so that writing Criteria cannot trigger onSearchChanged; the listing is run
        // explicitly below instead.
        const QSignalBlocker b(txtSearchStr);
        txtSearchStr->setText(Criteria);
    }
    if (DisableSearch) {
        // A picker whose list the caller fixes: nothing to search, nothing
        // listed until the caller's statement says so.
        txtSearchStr->setEnabled(false);
    } else {
        runListing();
    }
    QFont bold = grdDispWindow->font();
    bold.setBold(true);
    // Only the heading row is bolded, starting at column 1 and leaving the fixed marker column as
    // it is.
    for (int c = 1; c < grdDispWindow->Cols(); ++c)
        grdDispWindow->setCellFont(0, c, bold);
    {
        // Blocked so that placing the cursor on the first data row does not fire onCellChanged and
        // overwrite the box with that row's text.
        const QSignalBlocker b(grdDispWindow);
        if (m_hasData)
            grdDispWindow->setCurrentCell(1, 1);
    }
    grdDispWindow->setColWidth(0, 200);
    grdDispWindow->setColWidth(1, 4150);
    // Column 2 is sized only when the grid has a third column.
    if (grdDispWindow->Cols() > 2)
        grdDispWindow->setColWidth(2, 1500);
}

void frmSearch::formActivate() {
    if (DisableSearch) {
        grdDispWindow->setFocus();
    } else {
        txtSearchStr->setFocus();
        txtSearchStr->selectAll();
    }
}

void frmSearch::runListing() {
    // Counted once per run; listingRuns() reports the total.
    ++m_runs;
    // Older templates carry "##" where the search text goes; it becomes a
    // placeholder like `?`.
    QString text = Query;
    // The quoted form is tried first and replaced quotes and all, so "spX '##'" becomes "spX ?"
    // and the placeholder never sits inside a string literal.
    static const QRegularExpression marker(QStringLiteral("'##'|##"));
    text.replace(marker, QStringLiteral("?"));
    orvan::patients::Statement st{text, {}};
    // Every placeholder gets the same text: a statement with two `?` is bound as [criteria,
    // criteria].
    const int n = orvan::patients::placeholderCount(text);
    // An empty box is an empty text, never a null.
    const QString criteria = Criteria.isNull() ? QStringLiteral("") : Criteria;
    for (int i = 0; i < n; ++i)
        st.params << criteria;
    const orvan::db::Recordset rs = orvan::patients::run(*modGlobals.gcnClinical, st);
    // Grid signals stay blocked while the rows are replaced, so the model swap cannot start
    // onCellChanged.
    const QSignalBlocker b(grdDispWindow);
    QStringList names;
    for (int f = 0; f < rs.fieldCount(); ++f)
        names << rs.fieldName(f);
    // The grid's columns follow the field names the result actually returned.
    m_rows.setFields(orvan::patients::pickColumns(names));
    // The model is attached on the first run only; later runs just replace its rows.
    if (!grdDispWindow->hasRowModel())
        grdDispWindow->setRowModel(&m_rows);
    m_rows.setRows(orvan::patients::pickRows(rs));
    // m_hasData gates the Down and Enter shortcuts as well as the Select button.
    m_hasData = rs.recordCount() > 0;
    cmdSelect->setEnabled(m_hasData);
}

// Returns the first data row in view, never a fixed heading. For example, when row 0 is at the top
// and FixedRows is 1, the result is 1. When rowAt finds no row and returns -1, the result is also
// FixedRows.
int frmSearch::topDataRow() const {
    const int top = grdDispWindow->rowAt(0);
    return qMax(top, grdDispWindow->FixedRows());
}

void frmSearch::select() {
    // listed() gives null for the heading or an out-of-range row, and in that case nothing is
    // picked and the form stays open.
    const orvan::patients::PickRow* picked = listed(grdDispWindow->Row());
    if (!picked)
        return;
    m_resultCode = picked->code;
    m_valid = true;
    accept();
}

// Cancel, Esc and closing all come through here, so Valid() reads false after any of them.
void frmSearch::reject() {
    m_valid = false;
    Form::reject();
}

void frmSearch::onSearchChanged() {
    // Only a change that follows a keystroke re-runs the listing; text copied in from the grid
    // does not.
    if (!m_typed)
        return;
    Criteria = txtSearchStr->text();
    runListing();
    // Cleared after the run, so the next programmatic change in the box is not taken for typing.
    m_typed = false;
}

void frmSearch::onCellChanged(int row) {
    if (const orvan::patients::PickRow* r = listed(row))
        txtSearchStr->setText(r->text);
}

const orvan::patients::PickRow* frmSearch::listed(int gridRow) const {
    // The grid row is mapped to a model row through dataRow. The heading maps to a negative index
    // and gets null.
    const int r = grdDispWindow->hasRowModel() ? grdDispWindow->dataRow(gridRow) : -1;
    return r >= 0 && r < m_rows.size() ? &m_rows.row(r) : nullptr;
}

// Key handling: Down in the box moves to the top visible row and focuses the grid, and Enter in
// the box picks that row directly. Any other key in the box marks typing and passes through. Enter
// in the grid picks the current row.
bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched == txtSearchStr) {
        if (k->key() == Qt::Key_Down) {
            if (m_hasData) {
                grdDispWindow->setCurrentCell(topDataRow(), 1);
                grdDispWindow->setFocus();
            }
            return true;
        }
        if (enter) {
            if (m_hasData) {
                // Blocked so that moving the cursor does not copy that row's text into the box
                // just before it is picked.
                const QSignalBlocker b(grdDispWindow);
                grdDispWindow->setCurrentCell(topDataRow(), 1);
                select();
            }
            return true;
        }
        // Set before the key reaches the box, so the textChanged that the key causes re-runs the
        // listing.
        m_typed = true;
        return false;
    }
    // Enter in the grid is consumed even when there is nothing to select.
    if (watched == grdDispWindow && enter) {
        if (cmdSelect->isEnabled())
            select();
        return true;
    }
    return Form::eventFilter(watched, event);
}
