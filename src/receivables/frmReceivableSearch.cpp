/*
 * The billed-patient search: the constructor binds the designer's widgets to the public pointers
 * and wires keys, clicks and the grid's current-row signal. Enter in the search box runs
 * SearchBilledPatients on the clinical connection, and ShowPatientRows lists the result, list row
 * r showing m_rows[r - 1]. Selecting a row asks gate for the account and, only when it is open,
 * hands the number and its type to the shared request form and shows it modally. After every load,
 * unload, list change and cursor move, noteCurrentPatient copies the current row's number into
 * currentBilledPatient. A database failure is shown as a critical message and ends that step.
 */
#include "receivables/frmReceivableSearch.h"
#include "ui_frmReceivableSearch.h"

#include "core/Vb.h"
#include "core/modGlobals.h"
#include "patients/UpperKeys.h"
#include "platform/database/Connection.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "receivables/ReceivableEntryRules.h"
#include "receivables/ReceivableTexts.h"
#include "receivables/frmReceivableRequest.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace rcv = orvan::receivables;
using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

// The hourglass for as long as the search runs, whatever way it ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmReceivableSearch::frmReceivableSearch(QWidget* parent)
    : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmReceivableSearch>()) {
    m_ui->setupUi(this);
    lblLabel = {m_ui->lblLabel_0, m_ui->lblLabel_1};
    txtSearch = m_ui->txtSearch;
    cmbSearch = m_ui->cmbSearch;
    chkCurrent = m_ui->chkCurrent;
    grdTable = m_ui->grdTable;
    cmdSelect = m_ui->cmdSelect;
    cmdClose = m_ui->cmdClose;

    // The fixed column is narrower than a header section is by default.
    grdTable->horizontalHeader()->setMinimumSectionSize(1);
    orvan::patients::UpperKeys::install(txtSearch);
    // The form filters the search box's keys itself, so Enter and Down are handled before the box
    // sees them.
    txtSearch->installEventFilter(this);
    connect(grdTable->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { noteCurrentPatient(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { SelectPatient(grdTable->Row()); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    // "&Close" is the cancel button: Esc anywhere on the form clicks it.
    setCloseButton(cmdClose);
    setEscapeKey(EscapeKey::Anywhere);
    // A double-click selects only while Select is enabled, that is after a search that listed at
    // least one patient.
    connect(grdTable, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (cmdSelect->isEnabled())
            SelectPatient(grdTable->Row());
    });
}

frmReceivableSearch::~frmReceivableSearch() = default;

void frmReceivableSearch::formLoad() {
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    setWindowTitle(ListCaption);
    lblLabel[0]->setText(ListCaption + QStringLiteral("    "));
    if (!CurrentCaption.isEmpty())
        chkCurrent->setText(CurrentCaption);
    chkCurrent->setChecked(true);
    chkCurrent->setVisible(!CurrentCaption.isEmpty());
    txtSearch->setText(PatientRecord);
    // The previous list is dropped and the grid goes back to a header and one blank row, so a
    // reopened form starts empty and the noted patient is cleared.
    m_rows.clear();
    grdTable->setRows(2);
    grdTable->Clear();
    FormatPatientGrid();
    noteCurrentPatient();
}

void frmReceivableSearch::formUnload() {
    // With the rows cleared, noteCurrentPatient writes an empty number.
    m_rows.clear();
    noteCurrentPatient();
}

// The older receivable form reads the list's current patient from here.
void frmReceivableSearch::noteCurrentPatient() {
    // Row 0 is the header and rows 1 to size map to m_rows; any other row, such as the blank row
    // of an empty list, notes an empty number.
    const int row = grdTable->Row();
    rcv::currentBilledPatient().idNumber =
        row >= 1 && row <= int(m_rows.size()) ? m_rows[size_t(row - 1)].idNumber().trimmed() : QString();
}

void frmReceivableSearch::formActivate() {
    if (txtSearch->isVisible())
        txtSearch->setFocus();
}

bool frmReceivableSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            SearchPatientList();
            return true;
        }
        // Down goes to the first list row and hands the focus to the grid; the key is consumed
        // either way, so the box never moves its caret on it.
        if (k->key() == Qt::Key_Down) {
            if (grdTable->Rows() > 1)
                grdTable->setRow(1);
            if (grdTable->isVisible())
                grdTable->setFocus();
            return true;
        }
    }
    return orvan::ui::Form::eventFilter(watched, event);
}

void frmReceivableSearch::FormatPatientGrid() {
    const auto& columns = rcv::billedPatientColumns();
    // Column 0 is fixed, and a column whose width is 0 is hidden.
    grdTable->setFixedCols(1);
    grdTable->setCols(rcv::kBilledPatientColumns);
    for (int c = 0; c < rcv::kBilledPatientColumns; ++c) {
        grdTable->setTextMatrix(0, c, QString::fromLatin1(columns[size_t(c)].heading));
        grdTable->setColWidth(c, columns[size_t(c)].width);
        grdTable->setColumnHidden(c, columns[size_t(c)].width == 0);
    }
    // Select is always disabled here; ShowPatientRows enables it again afterwards, so it must
    // format before it does.
    cmdSelect->setEnabled(false);
}

void frmReceivableSearch::SearchPatientList() {
    std::vector<rcv::BilledPatientRow> found;
    {
        // The block limits the hourglass to the query; its destructor restores the cursor on the
        // return after a failure too.
        WaitCursor wait;
        try {
            found = rcv::SearchBilledPatients(*modGlobals.gcnClinical, txtSearch->text());
        } catch (const orvan::db::DbError& e) {
            orvan::ui::msg(rcv::failureText(e), Buttons::Ok, Icon::Critical, rcv::kWarningCaption);
            return;
        }
    }
    ShowPatientRows(std::move(found));
}

void frmReceivableSearch::ShowPatientRows(std::vector<rcv::BilledPatientRow> rows) {
    m_rows = std::move(rows);
    // Updates pause while cells are filled, and at least two rows stay: three patients give four
    // rows, none give a header and one blank row.
    grdTable->setUpdatesEnabled(false);
    grdTable->Clear();
    grdTable->setRows(std::max<int>(2, int(m_rows.size()) + 1));
    // The fixed column 0 gets no text.
    for (int r = 0; r < int(m_rows.size()); ++r)
        for (int c = 1; c < rcv::kBilledPatientColumns; ++c)
            grdTable->setTextMatrix(r + 1, c, rcv::listText(m_rows[size_t(r)].at(c)));
    FormatPatientGrid();
    grdTable->setUpdatesEnabled(true);
    cmdSelect->setEnabled(!m_rows.empty());
    // The bound list stands on its first patient, so Select works at once.
    if (!m_rows.empty())
        grdTable->setRow(1);
    noteCurrentPatient();
}

void frmReceivableSearch::SelectPatient(int row) {
    if (row < 1 || row > int(m_rows.size()))
        return;
    const QString number = m_rows[size_t(row - 1)].idNumber().trimmed();
    const QString type = rcv::patientTypeOf(number);
    // Nothing back means gate has already shown the failure, so no further message is needed.
    const std::optional<rcv::LateChargeAccount> account = gate(number);
    if (!account)
        return;
    if (*account == rcv::LateChargeAccount::Closed) {
        orvan::ui::msg(rcv::kAccountClosedText, Buttons::Ok, Icon::Information, QStringLiteral("Message"));
        return;
    }
    if (*account == rcv::LateChargeAccount::NotFound) {
        orvan::ui::msg(rcv::kNumberNotFoundText, Buttons::Ok, Icon::Information, QStringLiteral("Notification"));
        return;
    }
    // The one request form is reused; m_rows is untouched, so the list is as it was when the modal
    // form closes.
    frmReceivableRequest& form = frmReceivableRequest::Default();
    form.setIdNumber(number);
    form.setPType(type);
    form.showModal();
}

bool frmReceivableSearch::IsLateChargeClosed(const QString& number) {
    // Closed, NotFound and a failure (nullopt) all differ from Open, so each counts as closed.
    return gate(number) != rcv::LateChargeAccount::Open;
}

std::optional<rcv::LateChargeAccount> frmReceivableSearch::gate(const QString& number) {
    try {
        return rcv::CheckLateChargeAccount(*modGlobals.gcnClinical, number);
    } catch (const orvan::db::DbError& e) {
        orvan::ui::msg(rcv::failureText(e), Buttons::Ok, Icon::Critical, rcv::kWarningCaption);
        return std::nullopt;
    }
}
