/*
 * Runs a modal out-patient search. Typing lists matches in the grid from the stored procedure
 * chosen by Mode, moving through the grid echoes the current row's name into the box, and Enter or
 * a double click picks a row. A pick sets IdNum and the global gblnDisplayerPicked and accepts.
 * formUnload then, in Mode 1, reads the full visit and writes it into the target form's patient
 * header. The text, grid and focus handlers share the global gblnDisplayerReady: WriteToBox clears
 * it while it sets the box text, so the echo does not start another listing. Two row models hold
 * each mode's last listing, and the grid shows the one that ran last.
 */
#include "frmDisplayOutPatient.h"

#include "PatientHeaderWidget.h"
#include "UpperKeys.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/FlexGrid.h"
#include "ui_frmDisplayOutPatient.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

using orvan::ui::FlexGrid;
using orvan::patients::PatientHeader;
using orvan::ui::Form;

namespace {

// The current user's own connection is used when it exists; otherwise the shared clinical
// connection.
orvan::db::Connection& userConnection() {
    if (modGlobals.gobjCurrentUser)
        if (auto* c = modGlobals.gobjCurrentUser->SQLConnection())
            return *c;
    return *modGlobals.gcnClinical;
}

// A null value gives an empty box. Otherwise the text is month/day/year with 12-hour time and AM
// or PM, and the C locale keeps the AM/PM text in English.
QString dateTimeText(const QVariant& v) {
    if (v.isNull())
        return {};
    return QLocale::c().toString(orvan::db::Recordset::toDateTime(v), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

// Shows a listing's rows from column 0 on.  The columns keep the widths the
// caller's layout (or the window's own) gave them; one blank line stands for
// no rows.
template <class Row>
void showListing(FlexGrid& grid, orvan::grid::RowModel<Row>& model, std::vector<orvan::grid::Field<Row>> columns,
                 std::vector<Row> rows) {
    model.setFields(std::move(columns));
    // The widths are read before the model changes and put back afterwards, up to the smaller
    // column count, so switching models keeps the layout.
    if (grid.rowModel() != &model) {
        std::vector<int> widths;
        for (int c = 0; c < grid.Cols(); ++c)
            widths.push_back(grid.ColWidth(c));
        grid.setRowModel(&model);
        for (int c = 0; c < int(widths.size()) && c < grid.Cols(); ++c)
            grid.setColWidth(c, widths[size_t(c)]);
    }
    // An empty listing gets one default row, shown as a blank line; m_hasData records separately
    // whether any real rows exist.
    if (rows.empty())
        rows.emplace_back();
    model.setRows(std::move(rows));
}

// The names keep the recordset's order and decide which columns the listing builders make.
QStringList fieldNames(const orvan::db::Recordset& rs) {
    QStringList names;
    for (int f = 0; f < rs.fieldCount(); ++f)
        names << rs.fieldName(f);
    return names;
}

} // namespace

frmDisplayOutPatient::frmDisplayOutPatient(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmDisplayOutPatient>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    lblSTitle = m_ui->lblSTitle;
    lblTitle = m_ui->lblTitle;
    txtSearchStr = m_ui->txtSearchStr;
    cmdSearch = m_ui->cmdSearch;
    fraPatients = m_ui->fraPatients;
    grdDispWindow = m_ui->grdDispWindow;
    chkAutoSearch = m_ui->chkAutoSearch;
    lblHelpTip = m_ui->lblHelpTip;

    connect(cmdSearch, &QPushButton::clicked, this, [this] { reject(); });
    // This lists only with auto-search on and the ready flag set; WriteToBox clears the flag, so
    // its echo does not list again.
    connect(txtSearchStr, &QLineEdit::textChanged, this, [this] {
        if (modGlobals.gblnDisplayerReady && chkAutoSearch->isChecked())
            Data_Displayer();
    });
    // Clicking the check box puts focus back in the box with the cursor at the end.
    connect(chkAutoSearch, &QCheckBox::clicked, this, [this] {
        txtSearchStr->setCursorPosition(txtSearchStr->text().size());
        txtSearchStr->setFocus();
    });
    // The echo runs only when the row actually changes.
    connect(grdDispWindow, &orvan::ui::FlexGrid::currentCellChanged, this, [this](int row, int, int prevRow, int) {
        if (row != prevRow && modGlobals.gblnDisplayerReady)
            WriteToBox();
    });
    // A double click on the blank line of an empty listing picks nothing.
    connect(grdDispWindow, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) {
        if (hasDataRow())
            pick();
    });
    txtSearchStr->installEventFilter(this);
    grdDispWindow->installEventFilter(this);
    orvan::patients::UpperKeys::install(txtSearchStr);
}

frmDisplayOutPatient::~frmDisplayOutPatient() = default;

void frmDisplayOutPatient::formLoad() {
    // The flags and IdNum are reset for each showing; with the ready flag set, typing can list.
    modGlobals.gblnDisplayerReady = true;
    modGlobals.gblnDisplayerPicked = false;
    IdNum.clear();
    FormatDisplayerGrid();
    txtSearchStr->setCursorPosition(txtSearchStr->text().size());
}

void frmDisplayOutPatient::FormatDisplayerGrid() {
    // Signals are blocked so that rebuilding the grid fires no currentCellChanged and so no echo.
    const QSignalBlocker b(grdDispWindow);
    // A showing after a listing starts again from the grid's own texts.
    if (grdDispWindow->hasRowModel())
        grdDispWindow->setRowModel(nullptr);
    grdDispWindow->clearContents();
    grdDispWindow->setFixedRows(1);
    grdDispWindow->setFixedCols(0);
    // This gives one header row and one blank data row.
    grdDispWindow->setRows(2);
    grdDispWindow->setCols(6);
    // Splitting on '|' gives six parts, with the first blank for the narrow column 0.
    const QStringList heads = QStringLiteral(" | Name | Id. Num | Hosp. Num | Billing Date | Adm. Date ").split(QLatin1Char('|'));
    static const int widths[] = {100, 2500, 1000, 1100, 2100, 2100};
    for (int c = 0; c < 6; ++c) {
        grdDispWindow->setTextMatrix(0, c, heads.value(c));
        grdDispWindow->setColWidth(c, widths[c]);
    }
    m_hasData = false;
}

// The window is loaded first, so formLoad's reset runs before the text is set. setText then fires
// textChanged, which lists when auto-search is checked.
void frmDisplayOutPatient::setSearchText(const QString& text) {
    load();
    txtSearchStr->setText(text);
}

// Mode 1 searches registered out-patient visits and Mode 3 cash patients. Any other mode leaves
// the grid as it is.
void frmDisplayOutPatient::Data_Displayer() {
    QString procedure;
    if (Mode == 1)
        procedure = QStringLiteral("CLINICAL_AREA.sp_Search_SubRegisteredOPD");
    else if (Mode == 3)
        procedure = QStringLiteral("CLINICAL_AREA.sp_SearchCashPatient");
    else
        return;
    // The box's text is the procedure's only argument.
    const orvan::db::Recordset rs = userConnection().callProcedure(procedure, {txtSearchStr->text()});
    const QSignalBlocker b(grdDispWindow);
    if (Mode == 1)
        showListing(*grdDispWindow, m_visits, orvan::patients::listedVisitColumns(fieldNames(rs)),
                    orvan::patients::listedVisits(rs));
    else
        showListing(*grdDispWindow, m_cashPatients, orvan::patients::listedCashPatientColumns(fieldNames(rs)),
                    orvan::patients::listedCashPatients(rs));
    // With rows, the current cell moves to the first data row while signals are still blocked, so
    // the box text is not overwritten.
    m_hasData = rs.recordCount() > 0;
    if (m_hasData)
        grdDispWindow->setCurrentCell(grdDispWindow->FixedRows(), 0);
    ++m_runs;
}

std::optional<frmDisplayOutPatient::Listed> frmDisplayOutPatient::currentListed() const {
    // The grid's current model decides which list the row is read from. A row past that list, or
    // no listing model, gives nothing.
    const int line = grdDispWindow->currentDataRow();
    if (line < 0)
        return std::nullopt;
    if (grdDispWindow->rowModel() == &m_visits && line < m_visits.size())
        return Listed{m_visits.row(line).fullName, m_visits.row(line).idNum};
    if (grdDispWindow->rowModel() == &m_cashPatients && line < m_cashPatients.size())
        return Listed{m_cashPatients.row(line).name(), m_cashPatients.row(line).code};
    return std::nullopt;
}

// m_hasData is needed because the placeholder blank line makes Rows exceed FixedRows even with no
// match.
bool frmDisplayOutPatient::hasDataRow() const { return m_hasData && grdDispWindow->Rows() > grdDispWindow->FixedRows(); }

void frmDisplayOutPatient::HighLight_DisplayRow(int intRow, bool IsHighlight) {
    // The current cell is saved and put back with signals blocked, so painting causes no echo.
    const int row = grdDispWindow->Row();
    const int col = grdDispWindow->Col();
    const QSignalBlocker b(grdDispWindow);
    for (int c = 0; c < grdDispWindow->Cols(); ++c)
        grdDispWindow->setCellBackColor(intRow, c, IsHighlight ? QColor(Qt::cyan) : QColor(Qt::white));
    grdDispWindow->setCurrentCell(row, col);
}

void frmDisplayOutPatient::Highlight_SelectedRow() {
    const int row = grdDispWindow->Row();
    if (row < 0)
        return;
    const QSignalBlocker b(grdDispWindow);
    grdDispWindow->selectRow(row);
}

// Echoes the current row's name into the search box without listing again.
void frmDisplayOutPatient::WriteToBox() {
    const std::optional<Listed> listed = currentListed();
    if (!listed)
        return;
    // The flag is cleared so the setText below does not start a listing, and the grid is not
    // repainted meanwhile.
    modGlobals.gblnDisplayerReady = false;
    grdDispWindow->setUpdatesEnabled(false);
    txtSearchStr->setText(listed->name);
    Highlight_SelectedRow();
    grdDispWindow->setUpdatesEnabled(true);
    modGlobals.gblnDisplayerReady = true;
}

void frmDisplayOutPatient::pick() {
    // A cash patient has no admission number: the row's number is its code.
    const std::optional<Listed> listed = currentListed();
    if (!listed)
        return;
    // IdNum is set before accept, so the caller sees it once the modal showing ends.
    IdNum = listed->idNum;
    modGlobals.gblnDisplayerPicked = true;
    accept();
}

void frmDisplayOutPatient::formUnload() {
    // The write-back uses the row current at close, which is the picked row, and runs only after a
    // pick.
    if (modGlobals.gblnDisplayerPicked)
        if (const std::optional<Listed> listed = currentListed())
            writeBack(listed->idNum);
    // Clearing Proc and Neb makes the next showing default to the re-printing target.
    Proc = false;
    Neb = false;
}

// The search order is Target itself, then Target's window, then any visible top-level widget of
// that name other than this window. Failing those, it returns the first hidden match, or null.
QWidget* frmDisplayOutPatient::targetForm(const char* name) const {
    const QString wanted = QLatin1String(name);
    if (Target && Target->objectName() == wanted)
        return Target;
    if (Target) {
        // A target given by a child widget: its window.
        QWidget* w = Target->window();
        if (w && w->objectName() == wanted)
            return w;
    }
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->objectName() == wanted) {
            if (w->isVisible())
                return w;
            found = found ? found : w;
        }
    }
    return found;
}

void frmDisplayOutPatient::writeBack(const QString& idNum) {
    if (Mode != 1)
        return;   // a cash-patient pick fills nothing: its caller reads IdNum
    const orvan::db::Recordset rs = userConnection().callProcedure(
        QStringLiteral("CLINICAL_AREA.sp_Search_FullRegisteredOPD"), {idNum.trimmed()});
    if (rs.isEmpty())
        return;
    // Neb wins over Proc; with neither set, the target is re-printing.
    QWidget* t = targetForm(Neb ? "frmNebulization" : Proc ? "frmPatientLedger" : "frmRePrinting");
    auto* header = t ? t->findChild<PatientHeader*>() : nullptr;
    if (!header)
        return;
    // Each form shows the fields its header has: the log the numbers, the
    // ledger the dates too (a visit without a discharge or admission date
    // shows an empty box), re-printing the name, the account and "OPD".
    using Field = PatientHeader::Field;
    header->setField(Field::Entry, rs.text(0, QStringLiteral("IdNum")));
    header->setField(Field::HospitalNumber, rs.text(0, QStringLiteral("HospNum")));
    header->setField(Field::DischargeDate, dateTimeText(rs.value(0, QStringLiteral("DcrDate"))));
    header->setField(Field::AdmissionDate, dateTimeText(rs.value(0, QStringLiteral("AdmDate"))));
    header->setField(Field::Name, rs.text(0, QStringLiteral("fullname")));
    const QVariant company = rs.value(0, QStringLiteral("Company"));
    QString account = rs.text(0, QStringLiteral("AccountNum"));
    // For example, account 1020 with company AB gives "1020-AB"; a null company leaves "1020".
    if (!company.isNull())
        account += QLatin1Char('-') + company.toString();
    header->setField(Field::Company, account);
    header->setField(Field::Room, QStringLiteral("OPD"));
    if (Proc) {
        // The ledger gets these values as properties by name, so this window needs none of its
        // headers.
        t->setProperty("Company", rs.text(0, QStringLiteral("Company")));
        t->setProperty("AccountNum", rs.text(0, QStringLiteral("AccountNum")));
    }
}

void frmDisplayOutPatient::keyPressEvent(QKeyEvent* e) {
    // The window sees keys before its controls: Esc closes it without a pick.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    Form::keyPressEvent(e);
}

bool frmDisplayOutPatient::eventFilter(QObject* watched, QEvent* event) {
    // On focus, the current cell moves to the first data row if it sits on the header. Row 1 is
    // then painted white and, when the ready flag allows, the name is echoed.
    if (event->type() == QEvent::FocusIn && watched == grdDispWindow) {
        if (hasDataRow()) {
            if (grdDispWindow->Row() < grdDispWindow->FixedRows()) {
                const QSignalBlocker b(grdDispWindow);
                grdDispWindow->setCurrentCell(grdDispWindow->FixedRows(), 0);
            }
            HighLight_DisplayRow(1, false);
            if (modGlobals.gblnDisplayerReady)
                WriteToBox();
        }
        return Form::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (watched == txtSearchStr) {
        if (enter) {
            // With auto-search on, Enter picks the current row; with it off, Enter runs the
            // listing. The key is consumed either way.
            if (chkAutoSearch->isChecked()) {
                if (hasDataRow())
                    pick();
            } else {
                Data_Displayer();
            }
            return true;
        }
        if (k->key() == Qt::Key_Down) {
            if (hasDataRow()) {
                const int dataRows = grdDispWindow->Rows() - grdDispWindow->FixedRows();
                const QSignalBlocker b(grdDispWindow);
                // Down lands on data row 2 when there are at least two data rows, otherwise on row
                // 1.
                grdDispWindow->setCurrentCell(dataRows >= 2 ? 2 : 1, 0);
                grdDispWindow->setFocus();
            }
            return true;
        }
        const QString text = txtSearchStr->text();
        const bool wholeSelected = !text.isEmpty() && txtSearchStr->selectedText() == text;
        if (((k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) && text.size() == 1) ||
            (k->key() == Qt::Key_Delete && wholeSelected)) {
            // The box is about to become empty: list before the key takes effect.
            Data_Displayer();
        }
        // Returning false lets the box still handle the key.
        return false;
    }
    if (watched == grdDispWindow) {
        if (enter) {
            if (hasDataRow())
                pick();
            return true;
        }
        // Backspace in the grid returns to the box with all its text selected, so the next key
        // replaces it.
        if (k->key() == Qt::Key_Backspace) {
            txtSearchStr->setFocus();
            txtSearchStr->selectAll();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
