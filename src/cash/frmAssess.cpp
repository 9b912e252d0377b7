/*
 * Runs the older assessment grid: eight item rows edited through a FlexEditorLayer, with
 * arithmetic, key filtering, the duplicate test and cell order taken from the assess functions
 * working on m_rows. Enter on a cell calls enterKey, which checks the row limit, formats or
 * recomputes the row and total, then moves to the next cell, or on the code column looks the exam
 * up and fills code, name and price. The editor never stays on Price or Amount: editorOpened skips
 * them, and m_jumping keeps that skip from recursing.
 */
#include "cash/frmAssess.h"
#include "cash/CashLinkWidget.h"
#include "ui_frmAssess.h"

#include "core/modGlobals.h"
#include "platform/database/DbError.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace col = orvan::cash::assess;
using orvan::ui::Buttons;
using orvan::ui::EditorKey;
using orvan::ui::Icon;

namespace {

// Matches by the start of the DbError message; an exception of any other type is not a missing
// record.
bool noCurrentRecord(const std::exception& e) {
    const auto* db = dynamic_cast<const orvan::db::DbError*>(&e);
    return db && db->message().startsWith(QLatin1String("No current record"));
}

} // namespace

frmAssess::frmAssess(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmAssess>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmAssess"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(size());
    txtSname = m_ui->txtSname;
    grdTable = m_ui->grdTable;
    txtGross = m_ui->txtGross;
    cmdSave = m_ui->cmdSave;
    cmdPrint = m_ui->cmdPrint;
    cmdClose = m_ui->cmdClose;
    // The exam look-up PickExam calls; it searches the other-revenue listing in search mode with
    // the code as typed, and may rewrite the code.
    otherRevenueSearch = [](QString& code) {
        Fennix::clsCodeSearch& search = orvan::cash::cashCodeSearch();
        search.SearchMode = true;
        return search.SearchListing(code, Fennix::clsCodeSearch::OtherRevenue);
    };

    m_editor = new orvan::ui::FlexEditorLayer(grdTable);
    txtEntry = m_editor->textBox();
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    m_editor->setColors(Qt::cyan, Qt::black);
    m_editor->setSelectAllOnOpen(true);
    auto& editing = m_editor->editing();
    editing.setWriteMode(orvan::ui::EditorWrite::EachChange);
    editing.setKeyEnabled(EditorKey::Home, false);
    editing.setKeyEnabled(EditorKey::End, false);
    // Every typed character goes through assessKey, which may change or drop it.
    editing.setKeyHook([](int, int c, QChar typed) { return orvan::cash::assessKey(c, typed); });
    // Columns Code through Amount (1 to 5) each get the Enter step; the marker column does not.
    for (int c = col::Code; c < col::Count; ++c)
        editing.setEnterStep(c, [this](int row) { enterKey(row); });
    connect(&editing, &orvan::ui::FlexEditing::opened, this, &frmAssess::editorOpened);
}

frmAssess::~frmAssess() = default;

void frmAssess::formLoad() { SetupGrid(); }

void frmAssess::SetupGrid() {
    m_rows.setFields(orvan::cash::assessFields());
    // Eight blank lines, shown below the grid's header row.
    m_rows.setRows(std::vector<orvan::cash::AssessLine>(col::kItemRows));
    grdTable->setRowModel(&m_rows);
    grdTable->setFixedCols(1);
    grdTable->horizontalHeader()->setMinimumSectionSize(1);
    // Name is locked in the editor; it is filled only by the code look-up.
    m_editor->editing().setLockedColumns({col::Name});
}

void frmAssess::setCell(int row, int c, const QString& text) { grdTable->setTextMatrix(row, c, text); }

void frmAssess::closeEditor() {
    if (m_editor->editing().isOpen())
        m_editor->editing().key(EditorKey::Escape);
}

// Never on the price or the amount, which the editor passes over.
void frmAssess::reopenEditor() {
    const int c = m_editor->editing().col();
    if (c != col::Price && c != col::Amount)
        m_editor->editing().reopen();
}

// The price and the amount come from the look-up and the quantity: the
// editor passes over them.
void frmAssess::editorOpened(int, int c) {
    // Moving on from here opens the editor again; m_jumping makes that nested open return at once.
    if (m_jumping || (c != col::Price && c != col::Amount))
        return;
    m_jumping = true;
    closeEditor();
    MoveToNextCell();
    m_jumping = false;
    // The editor reopens on the cell reached; reopenEditor itself refuses Price and Amount.
    reopenEditor();
}

void frmAssess::enterKey(int row) {
    const int c = grdTable->Col();
    // A price, quantity or amount that takes the row past its limit is
    // refused at its cell: a quantity becomes 1, a price or amount empty.
    if (orvan::cash::assessRowPassesLimit(m_rows.row(row - grdTable->FixedRows()), c)) {
        orvan::ui::msg(orvan::Money::tooLargeText(), Buttons::Ok, Icon::Information, QStringLiteral("Message"));
        closeEditor();
        // After a refused value, the row and the total are recomputed from the reset cell.
        setCell(row, c, c == col::Quantity ? QStringLiteral("1") : QString());
        ComputeAssessmentRow();
        ComputeAssessmentTotal();
        reopenEditor();
        return;
    }
    // Pricing with quantity 1 reformats the typed price, e.g. "12.5" becomes "12.50".
    if (c == col::Price)
        setCell(row, col::Price, orvan::cash::assessAmount(grdTable->TextMatrix(row, col::Price), QStringLiteral("1")));
    else if (c == col::Quantity) {
        ComputeAssessmentRow();
        ComputeAssessmentTotal();
    } else if (c == col::Amount) {
        setCell(row, col::Amount, orvan::cash::assessAmount(grdTable->TextMatrix(row, col::Amount), QStringLiteral("1")));
        ComputeAssessmentTotal();
    }
    // Any column but Code closes the editor and moves on; the editor reopens only if a next cell
    // exists.
    if (c != col::Code) {
        closeEditor();
        if (MoveToNextCell())
            reopenEditor();
        return;
    }
    LookupRowCode(grdTable->TextMatrix(row, col::Code));
}

void frmAssess::LookupRowCode(const QString& code) {
    // Does nothing unless the current cell is in the code column.
    if (grdTable->Col() != col::Code)
        return;
    QString typed = code;
    if (!PickExam(typed))
        return;
    closeEditor();
    if (MoveToNextCell())
        reopenEditor();
}

bool frmAssess::PickExam(QString& code) {
    const int row = grdTable->Row();
    // A missing record is tried once more with the code emptied, as the
    // in-patient look-up does; then the look-up gives up.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A false search, with nothing picked, ends the look-up without a message.
        try {
            if (!otherRevenueSearch(code))
                return false;
            const Fennix::OtherRevenueRecordType rec = orvan::cash::cashCodeSearch().OtherRevenueRecord;
            // The duplicate test skips this row, so picking the row's own code again is allowed.
            if (IsDuplicateRow(row, rec.ResultCode)) {
                orvan::ui::msg(QStringLiteral("Exam already selected."), Buttons::Ok, Icon::Exclamation, QStringLiteral("Assessment"));
                closeEditor();
                setCell(row, col::Code, QString());
                reopenEditor();
                return false;
            }
            setCell(row, col::Code, rec.ResultCode);
            setCell(row, col::Name, rec.otherrevenue);
            setCell(row, col::Price, rec.RateA.toPlain(2));
            return true;
        } catch (const std::exception& e) {
            // Only the first attempt is retried; a second missing record, or any other error, is
            // shown and the pick fails.
            if (attempt == 0 && noCurrentRecord(e)) {
                code.clear();
                continue;
            }
            orvan::ui::msg(orvan::ui::failureReason(e), Buttons::Ok, Icon::Critical);
            return false;
        }
    }
    return false;
}

bool frmAssess::IsDuplicateRow(int row, const QString& code) {
    grdTable->setRedraw(false);
    const bool found = orvan::cash::assessDuplicate(m_rows.rows(), row - grdTable->FixedRows(), code);
    grdTable->setRedraw(true);
    return found;
}

bool frmAssess::MoveToNextCell() {
    const auto next = orvan::cash::assessNextCell(grdTable->Row(), grdTable->Col());
    // There is no next cell only after the last item row, and then the focus goes to Save.
    if (!next) {
        orvan::ui::msg(QStringLiteral("Data entry is limited to 8 items only."), Buttons::Ok, Icon::Information);
        cmdSave->setFocus();
        return false;
    }
    // QPoint carries the column in x and the row in y.
    grdTable->setCurrentCell(next->y(), next->x());
    return true;
}

void frmAssess::ComputeAssessmentRow() {
    const int r = grdTable->Row();
    setCell(r, col::Amount, orvan::cash::assessAmount(grdTable->TextMatrix(r, col::Price), grdTable->TextMatrix(r, col::Quantity)));
}

void frmAssess::ComputeAssessmentTotal() { txtGross->setText(orvan::cash::assessTotal(m_rows.rows())); }

bool frmAssess::LookupOtherRevenue(const QString& code) {
    Fennix::clsCodeSearch& search = orvan::cash::cashCodeSearch();
    search.SearchMode = true;
    // An empty revenue ID falls back to a fixed section code.
    search.OtherSectionID = modGlobals.gstrRevenueID.isEmpty() ? QStringLiteral("ZQ") : modGlobals.gstrRevenueID;
    QString text = code;
    if (search.SearchListing(text, Fennix::clsCodeSearch::OtherRevenue)) {
        const Fennix::OtherRevenueRecordType& rec = search.OtherRevenueRecord;
        const int r = grdTable->Row();
        // m_found records whether the last look-up found a code; a cancelled listing leaves it
        // unchanged.
        m_found = true;
        // The price is shown as hashesFormat makes it, and with quantity 1 the amount equals it.
        const QString price = orvan::cash::hashesFormat(rec.RateA.toPlain(2));
        setCell(r, col::Code, rec.ResultCode);
        setCell(r, col::Name, rec.otherrevenue);
        setCell(r, col::Price, price);
        setCell(r, col::Quantity, QStringLiteral("1"));
        setCell(r, col::Amount, price);
        return true;
    }
    if (!search.Cancelled) {
        m_found = false;
        orvan::ui::msg(QStringLiteral("Item Code does not exist."), Buttons::Ok, Icon::None, QStringLiteral("Message"));
    }
    return false;
}
