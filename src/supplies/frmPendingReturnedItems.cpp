/*
 * Lists the return requests of one admission and lets a validated user revoke one that is still
 * pending. setIdNum strips spaces from the admission number. formLoad copies that number and the
 * seven patient strings to the labels, then reads the list. m_rows holds the rows the grid shows
 * and colours each one by its status. A revoke asks for user validation, calls
 * PendingReturns::revoke on the global connection and reads the list again.
 */
#include "supplies/frmPendingReturnedItems.h"
#include "ui_frmPendingReturnedItems.h"

#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>

using orvan::supplies::PendingReturns;
using orvan::supplies::PendingRow;
using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {
void notify(const QString& text) {
    orvan::ui::msg(text, Buttons::Ok, Icon::Information, QStringLiteral("Notification"));
}
orvan::db::Connection& clinical() {
    return modGlobals.connection();
}
} // namespace

frmPendingReturnedItems::frmPendingReturnedItems(QWidget* parent)
    : Form(parent), m_ui(std::make_unique<Ui::frmPendingReturnedItems>()), m_rows(PendingReturns::fields()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    lblIdNum = m_ui->lblIdNum;
    lblHospNo = m_ui->lblHospNo;
    lblRoom = m_ui->lblRoom;
    lblStation = m_ui->lblStation;
    lblPName = m_ui->lblPName;
    lblDoctor = m_ui->lblDoctor;
    lblAge = m_ui->lblAge;
    lblSex = m_ui->lblSex;
    grdPending = m_ui->grdPending;
    cmdRevoke = m_ui->cmdRevoke;
    cmdRefresh = m_ui->cmdRefresh;
    cmdClose = m_ui->cmdClose;
    grdPending->setRowModel(&m_rows);
    grdPending->setFixedCols(1);
    // Rows no longer pending show in red, the others in black.
    m_rows.setLook([](const PendingRow& r, int, int role) -> QVariant {
        if (role != Qt::ForegroundRole)
            return {};
        return QColor(PendingReturns::isPending(r) ? Qt::black : Qt::red);
    });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    // Refresh goes through LoadPendingList, which reports a failed read itself.
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { LoadPendingList(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    setOpensWhole();
}

frmPendingReturnedItems::~frmPendingReturnedItems() = default;

void frmPendingReturnedItems::setIdNum(const QString& text) {
    m_idNum = PendingReturns::withoutSpaces(text);
}

void frmPendingReturnedItems::formLoad() {
    lblIdNum->setText(m_idNum);
    lblHospNo->setText(HospNo);
    lblRoom->setText(Room);
    lblStation->setText(Station);
    lblPName->setText(PName);
    lblDoctor->setText(Doctor);
    lblAge->setText(Age);
    lblSex->setText(Sex);
    // An empty list would read as nothing pending.
    readForOpening([this] { readPendingList(); }, [](const std::exception& e) { orvan::ui::showNumberedFailure(e); });
}

void frmPendingReturnedItems::SetupGrid() {
    // One blank row stands in before each read. The widths come from the columns of the field list
    // given to m_rows in the constructor.
    m_rows.setRows({PendingRow()});
    const auto& cols = m_rows.columns();
    for (int c = 0; c < int(cols.size()); ++c)
        grdPending->setColWidth(c, cols[size_t(c)].width);
}

void frmPendingReturnedItems::LoadPendingList() {
    try {
        // A failure derived from std::exception is shown here, so Refresh and the reread after a
        // revoke do not throw it further.
        readPendingList();
    } catch (const std::exception& e) {
        orvan::ui::showNumberedFailure(e);
    }
}

void frmPendingReturnedItems::readPendingList() {
    SetupGrid();
    // The grid is reset first, so a failed load leaves one blank row rather than the older list.
    m_rows.setRows(PendingReturns::load(clinical(), m_idNum));
    MarkNonPendingRows();
}

void frmPendingReturnedItems::MarkNonPendingRows() {
    // The row model's look colours each row by its status as it is read.
    grdPending->viewport()->update();
}

void frmPendingReturnedItems::cmdRevoke_Click() {
    const int row = grdPending->currentDataRow();
    // Nothing is revoked without a data row below the headings that has a reference number.
    if (row < 0 || grdPending->Row() < 1 || m_rows.row(row).refNo.trimmed().isEmpty()) {
        notify(QStringLiteral("Please select item to revoke."));
        return;
    }
    const PendingRow r = m_rows.row(row);
    const QString noLonger = QStringLiteral("Sorry, you can't revoke this item. It's no longer pending.");
    if (!PendingReturns::isPending(r)) {
        notify(noLonger);
        return;
    }
    {
        // The validation form is shown modally and destroyed at the closing brace. Its outcome is
        // read only from modGlobals.gstrValidatedBy, and an empty value ends the revoke without a
        // message.
        frmTransaction_UserValidation validation(this);
        validation.PostOrCancel = 1;
        validation.showModal();
    }
    if (modGlobals.gstrValidatedBy.isEmpty())
        return;
    bool revoked = false;
    try {
        // A false result shows the noLonger text instead of the success message.
        revoked = PendingReturns::revoke(clinical(), m_idNum, r);
    } catch (const std::exception& e) {
        orvan::ui::showNumberedFailure(e);
        return;
    }
    // Posted or revoked elsewhere since the list was read: say so and read it again.
    notify(revoked ? QStringLiteral("You have successfully revoked ") + r.description + QLatin1Char('.') : noLonger);
    // The list is read again after either message, so the row's new status shows.
    LoadPendingList();
}
