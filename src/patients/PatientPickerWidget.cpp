/*
 * PatientPicker is a modal patient picker. prepare clears the last result and fills the search
 * modes. Enter in the search box, or a click on chkCurrent, runs SearchPatientList, which fills
 * m_rows, the grid's row model, from the statement built by listing. Select, a double-click or
 * Enter on the grid records the picked row's idNum and accepts; Close rejects and marks the result
 * invalid. Select stays disabled until a search finds rows.
 */
#include "patients/PatientPickerWidget.h"

#include "UpperKeys.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/FlexGrid.h"
#include "ui_PatientPicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvan::patients {

using ui::Form;
using ui::FlexGrid;

PatientPicker::PatientPicker(QWidget* parent) : Form(parent), m_ui(std::make_unique<::Ui::PatientPicker>()) {
    m_ui->setupUi(this);
    // Fixed border, no control box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // The ui pointers are copied into members so the rest of the class uses them directly.
    lblTitle = m_ui->lblTitle;
    lblSearch = m_ui->lblSearch;
    cmbSearch = m_ui->cmbSearch;
    txtSearch = m_ui->txtSearch;
    fraPatientList = m_ui->fraPatientList;
    grdTable = m_ui->grdTable;
    chkCurrent = m_ui->chkCurrent;
    cmdSelect = m_ui->cmdSelect;
    cmdClose = m_ui->cmdClose;

    // One fixed column: the blank leading column of pickedPatientColumns.
    grdTable->setFixedCols(1);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { closePicker(); });
    // No control box and no Esc path: only Select or Close leave it.
    setCloseButton(cmdClose);
    connect(chkCurrent, &QCheckBox::clicked, this, [this] { SearchPatientList(); });
    // A double-click picks only after a search has found rows, since only that enables Select.
    connect(grdTable, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) {
        if (cmdSelect->isEnabled())
            select();
    });
    txtSearch->installEventFilter(this);
    grdTable->installEventFilter(this);
    UpperKeys::install(txtSearch);
}

PatientPicker::~PatientPicker() = default;

// Clears the previous result so that a reused picker never hands back an older pick; call it
// before showing the picker.
void PatientPicker::prepare(const QString& initialText) {
    m_valid = false;
    m_resultCode.clear();
    cmbSearch->clear();
    cmbSearch->addItem(QStringLiteral("Last Name"));
    cmbSearch->addItem(QStringLiteral("Admission #"));
    cmbSearch->setCurrentIndex(0);
    txtSearch->setText(initialText);
}

void PatientPicker::formActivate() {
    // Focuses the search box while it is visible, or before the form itself is shown.
    if (txtSearch->isVisible() || !isVisible())
        txtSearch->setFocus();
}

void PatientPicker::formatPatientGrid() {
    // Runs after setFields, so these six widths are the ones the grid ends with.
    grdTable->setCols(6);
    static const int widths[] = {200, 1300, 1800, 1800, 1800, 2400};
    for (int c = 0; c < 6; ++c)
        grdTable->setColWidth(c, widths[c]);
    // Select starts disabled; only a search that finds rows enables it again.
    cmdSelect->setEnabled(false);
}

void PatientPicker::SearchPatientList() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every exit, the early empty-result return and
    // exceptions included.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The mode goes as "0" for Last Name or "1" for Admission #; an empty combo (index -1) is sent
    // as "0".
    const QString type = QString::number(qMax(cmbSearch->currentIndex(), 0));
    const Statement st = listing(currentFlag(), type, searchText(txtSearch->text()));
    const db::Recordset rs = run(*modGlobals.gcnClinical, st);
    // Grid signals stay blocked for the rest of the search while the rows are replaced.
    const QSignalBlocker block(grdTable);
    // With no rows found, Select stays disabled.
    if (rs.isEmpty()) {
        // Nothing found: the grid cleared, headings too, over one blank row.
        if (grdTable->hasRowModel()) {
            m_rows.setFields(pickedPatientColumns({}));
            m_rows.setRows({PickedPatientRow{}});
        } else {
            grdTable->clearContents();
            grdTable->setRows(2);
        }
        formatPatientGrid();
        return;
    }
    grdTable->setUpdatesEnabled(false);
    QStringList names;
    // Only the first five field names become headings, matching the five columns
    // pickedPatientColumns fills.
    for (int f = 0; f < rs.fieldCount() && f < 5; ++f)
        names << rs.fieldName(f);
    m_rows.setFields(pickedPatientColumns(names));
    // The model is attached on the first search that finds rows and stays attached afterwards.
    if (!grdTable->hasRowModel())
        grdTable->setRowModel(&m_rows);
    m_rows.setRows(pickedPatientRows(rs));
    formatPatientGrid();
    // Row 1, column 1: the first cell past the fixed marker column.
    grdTable->setCurrentCell(1, 1);
    grdTable->setUpdatesEnabled(true);
    cmdSelect->setEnabled(true);
}

void PatientPicker::select() {
    // dataRow maps the grid row to an index into m_rows; without a model the index is -1.
    const int row = grdTable->hasRowModel() ? grdTable->dataRow(grdTable->Row()) : -1;
    m_valid = true;
    // An index out of range still accepts, but with an empty code.
    m_resultCode = row >= 0 && row < m_rows.size() ? m_rows.row(row).idNum : QString();
    accept();
}

void PatientPicker::closePicker() {
    m_valid = false;
    reject();
}

void PatientPicker::keyPressEvent(QKeyEvent* e) {
    // No control box: Esc does not close the picker.
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    Form::keyPressEvent(e);
}

// Enter in the search box searches. Down moves into the grid, to its first cell when it has rows.
// Enter on the grid selects only while Select is enabled, but it is consumed either way.
bool PatientPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched == txtSearch) {
        if (enter) {
            SearchPatientList();
            return true;
        }
        if (k->key() == Qt::Key_Down) {
            if (!downMovesOnlyWhenVisible() || grdTable->isVisible()) {
                if (grdTable->Rows() > 1)
                    grdTable->setCurrentCell(1, 1);
                grdTable->setFocus();
            }
            return true;
        }
    } else if (watched == grdTable && enter) {
        if (cmdSelect->isEnabled())
            select();
        return true;
    }
    return Form::eventFilter(watched, event);
}

} // namespace orvan::patients
