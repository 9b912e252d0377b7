#include "results/sites/GridResultWidget.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/ResultEntryShapes.h"
#include "platform/widgets/FlexEditing.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Failure.h"
#include "results/BloodGasResult.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace orvan::results::sites {

using orvan::ui::Buttons;
using orvan::ui::EditorKey;
using orvan::ui::Icon;

namespace {
const QString kMessage = QStringLiteral("Message");
constexpr int kValueCol = 1;
} // namespace

void applyGridEditorRules(orvan::ui::FlexEditing& editing) {
    editing.setWriteMode(orvan::ui::EditorWrite::EachChange);
    editing.setLockedColumns({0, 2});
    for (EditorKey k : {EditorKey::Up, EditorKey::Down, EditorKey::Escape, EditorKey::Home, EditorKey::End})
        editing.setKeyEnabled(k, false);
    editing.setNextCell([](int row, int) { return std::optional<QPoint>(QPoint(kValueCol, row >= kGridValues ? 1 : row + 1)); });
}

GridResultForm::GridResultForm(const std::function<void(QDialog*)>& setupUi, QWidget* parent)
    : ResultEntryForm(parent),
      m_rows({orvan::grid::field(orvan::grid::Column(QStringLiteral("parameter"), QString(), 2350), &GridValueRow::parameter),
              orvan::grid::textField(orvan::grid::Column(QStringLiteral("value"), QString(), 2350), &GridValueRow::value),
              orvan::grid::field(orvan::grid::Column(QStringLiteral("range"), QString(), 2350), &GridValueRow::range)}) {
    setupUi(this);
    const auto box = [this](const char* n) { return findChild<QLineEdit*>(QLatin1String(n)); };
    const auto button = [this](const char* n) { return findChild<QPushButton*>(QLatin1String(n)); };
    txtResultDate = box("txtResultDate");
    txtCaseNum = box("txtCaseNum");
    txtDiagnosis = box("txtDiagnosis");
    grdResult = findChild<orvan::ui::FlexGrid*>(QStringLiteral("grdResult"));
    sstbResultEntry = findChild<QTabWidget*>(QStringLiteral("sstbResultEntry"));
    cmdPrint = button("cmdPrint");
    cmdSave = button("cmdSave");
    cmdCancel = button("cmdCancel");
    cmdPrintOnly = button("cmdPrintOnly");

    grdResult->setRowModel(&m_rows);
    grdResult->setFixedRows(1);
    grdResult->setFixedCols(1);
    m_editor = new orvan::ui::FlexEditorLayer(grdResult);
    txtEntryABG = m_editor->textBox();
    txtEntryABG->setObjectName(QStringLiteral("txtEntryABG"));
    m_editor->setColors(QColor(255, 255, 192), Qt::black);
    m_editor->setSelectAllOnOpen(true);
    applyGridEditorRules(m_editor->editing());
    // The editor takes no more than the column of the row it edits holds.
    // (A new limit drops the selection the editor opened with: it is put back.)
    connect(&m_editor->editing(), &orvan::ui::FlexEditing::opened, this, [this](int row, int) {
        const int width = db::resultColumnWidth(gridEntryColumns().value(2 + row));
        if (width <= 0 || width == txtEntryABG->maxLength()) return;
        const int start = txtEntryABG->selectionStart(), length = txtEntryABG->selectionLength();
        const int cursor = txtEntryABG->cursorPosition();
        txtEntryABG->setMaxLength(width);
        if (length > 0) txtEntryABG->setSelection(start, length);
        else txtEntryABG->setCursorPosition(cursor);
    });

    bindCommonControls();
    txtCaseNum->setReadOnly(false);
    connect(cmdPrint, &QPushButton::clicked, this, &GridResultForm::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &GridResultForm::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &GridResultForm::cmdCancel_Click);
    connect(cmdPrintOnly, &QPushButton::clicked, this, &GridResultForm::cmdPrintOnly_Click);
}

// --- load ---------------------------------------------------------------------------

// The grid first: three columns of 2350 twips, the heading row out of sight,
// the parameters and ranges, and the editor over row 1's value.
void GridResultForm::clearFormValues() {
    std::vector<GridValueRow> rows;
    for (int i = 0; i < kGridValues; ++i) rows.push_back({gridParameters().at(i), QString(), gridRanges().at(i)});
    m_rows.setRows(std::move(rows));
    for (int c = 0; c < 3; ++c) grdResult->setColWidth(c, 2350);
    grdResult->setRowHeightTwips(0, 0);
    grdResult->setCurrentCell(1, kValueCol);
    m_editor->editing().openAt(1, kValueCol);
    sstbResultEntry->setCurrentIndex(0);
}

void GridResultForm::loadStoredValues(ResultStore&, const QString& requestNum) {
    const std::optional<GridStored> g = readGridResult(*modGlobals.gcnClinical, requestNum);
    if (!g) return;
    txtResult->setPlainText(g->interpretation);
    for (int i = 0; i < kGridValues; ++i) m_rows.setText(i, kValueCol, g->values.at(i));
    // The editor takes row 1's stored value, all of it selected: Enter keeps
    // it, typing replaces it.
    m_editor->editing().openAt(1, kValueCol);
    setRtId(g->rt);
    txtCaseNum->setText(g->caseNum);
    showOrvanologist(g->orvanologist);
}

void GridResultForm::showResultDate(const QDateTime& d) { txtResultDate->setText(shownDate(d)); }
std::optional<QDateTime> GridResultForm::typedResultDate() const { return Vb::ToDateTime(txtResultDate->text()); }
QWidget* GridResultForm::resultDateBox() const { return txtResultDate; }

// The activation puts the focus in the interpretation only while its page is
// in front, so what is typed for the grid never lands there unseen; on the
// grid's page the editor that shows takes it.
void GridResultForm::formReactivate() {
    if (sstbResultEntry->currentIndex() == 1 && txtResult->isVisible()) txtResult->setFocus();
}

void GridResultForm::formActivate() {
    formReactivate();
    if (QWidget* editor = m_editor->shownEditor(); editor && sstbResultEntry->currentIndex() == 0) {
        editor->setFocus();
        // Once the window is active: a focus that left the box on the way
        // took its selection.
        QTimer::singleShot(0, editor, [this, editor] {
            if (m_editor->shownEditor() != editor) return;
            editor->setFocus();
            if (editor == txtEntryABG) txtEntryABG->selectAll();
        });
    }
}

// --- save ---------------------------------------------------------------------------

QString GridResultForm::headerInterpretation() const { return txtResult->toPlainText(); }

EntryCall GridResultForm::entryCall() const {
    QStringList values;
    for (const GridValueRow& r : m_rows.rows()) values << r.value;
    QVariantList a = gridEntryArgs(loadedRequestNum(), txtCaseNum->text(), txtResult->toPlainText(), values,
                                   orvanologistCode(), savingRt().code);
    EntryCall call;
    call.procedure = db::entryShape(db::EntryShape::OsvenGrid).procedure;
    call.mode = a.takeFirst().toString();
    call.args = a;
    call.columns = gridEntryColumns();
    call.interpretationPlace = -1;
    return call;
}

// The guard tests the box as it stands: blanks pass.
bool GridResultForm::orvanologistGiven() {
    if (!txtOrvanologist->text().isEmpty()) return true;
    orvan::ui::msg(QStringLiteral("Orvanologist is empty!"), Buttons::Ok, Icon::Information, kMessage);
    txtOrvanologist->setFocus();
    return false;
}

void GridResultForm::cmdPrint_Click() {
    if (!orvanologistGiven()) return;
    saveResult();
    if (!trailsAfter(lastSave())) return;
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    writeButtonAudit(QStringLiteral("Save / Print Result for Patient: "));
    if (!saved()) return;
    printReport();
    afterPrint();
}

void GridResultForm::cmdSave_Click() {
    if (!orvanologistGiven()) return;
    saveResult();
    if (trailsAfter(lastSave())) orvan::core::trail(QStringLiteral("Click Save; "));
    // A refused signer or a failed save keeps what was typed.
    if (saved()) close();
}

void GridResultForm::cmdPrintOnly_Click() {
    if (!readyToMark()) return;
    markResulted();
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    writeButtonAudit(QStringLiteral("Print Result for Patient: "));
    if (!saved()) return;
    printReport();
    close();
}

void GridResultForm::cmdCancel_Click() {
    orvan::core::trail(QStringLiteral("Click Cancel; "));
    close();
}

} // namespace orvan::results::sites
