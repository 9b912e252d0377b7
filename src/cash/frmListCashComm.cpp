/*
 * Shows the paid cash items that wait to become requests of the section, and opens the
 * cash-patient listing for the one chosen. formLoad sets up the grid columns and loads the whole
 * list at once. The Search button and Enter in the text box reload it, and the text typed is not
 * used by the query. Choose, or a double-click on a row, copies the current item into a new
 * frmCashPatient and shows it modally while this list stays open behind it.
 */
#include "cash/frmListCashComm.h"
#include "ui_frmListCashComm.h"

#include "cash/CashLinkWidget.h"
#include "cash/frmCashPatient.h"
#include "core/modGlobals.h"
#include "patients/UpperKeys.h"
#include "platform/widgets/FlexGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using orvan::cash::CashLinkItem;

namespace {

std::vector<orvan::grid::Field<CashLinkItem>> linkFields() {
    using orvan::grid::Column;
    using orvan::grid::field;
    // The first column is a blank one that shows no value; SetupGrid makes it the fixed column.
    // Amount and Qty are right-aligned.
    return {field(Column(QString(), QString(), 100), std::function<QVariant(const CashLinkItem&)>([](const CashLinkItem&) { return QVariant(); })),
            field(Column(QStringLiteral("ORNumber"), QStringLiteral("O.R. No."), 825), &CashLinkItem::receipt),
            field(Column(QStringLiteral("PatientName"), QStringLiteral("Patient Name"), 2975), &CashLinkItem::patientName),
            field(Column(QStringLiteral("ItemID"), QStringLiteral("Code"), 800), &CashLinkItem::code),
            field(Column(QStringLiteral("Description"), QStringLiteral("Description"), 3000), &CashLinkItem::description),
            field(Column(QStringLiteral("Amount"), QStringLiteral("Amount"), 1000).right(), &CashLinkItem::amount),
            field(Column(QStringLiteral("Quantity"), QStringLiteral("Qty"), 800).right(), &CashLinkItem::quantity),
            field(Column(QStringLiteral("HospNum"), QStringLiteral("Hospital No."), 2000), &CashLinkItem::hospNum)};
}

} // namespace

frmListCashComm::frmListCashComm(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmListCashComm>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmListCashComm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(size());
    txtTextSearch = m_ui->txtTextSearch;
    cmdSearch = m_ui->cmdSearch;
    grdPatient = m_ui->grdPatient;
    cmdChoose = m_ui->cmdChoose;
    cmdCancel = m_ui->cmdCancel;
    // The banner label gets a navy background with white text through its palette.
    QPalette banner = m_ui->lblBanner->palette();
    banner.setColor(QPalette::Window, QColor(0, 0, 128));
    banner.setColor(QPalette::WindowText, Qt::white);
    m_ui->lblBanner->setPalette(banner);
    orvan::patients::UpperKeys::install(txtTextSearch);
    // Besides the upper-casing, this form's own filter turns Enter in the box into a reload.
    txtTextSearch->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, &frmListCashComm::cmdSearch_Click);
    connect(cmdChoose, &QPushButton::clicked, this, &frmListCashComm::cmdChoose_Click);
    connect(grdPatient, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { cmdChoose_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    setCloseButton(cmdCancel);
}

frmListCashComm::~frmListCashComm() = default;

void frmListCashComm::formLoad() {
    SetupGrid();
    cmdSearch_Click();
}

void frmListCashComm::SetupGrid() {
    // The columns are set here and not in the constructor, so they are set on each load.
    m_rows.setFields(linkFields());
    grdPatient->setRowModel(&m_rows);
    // One fixed column keeps the blank first column out of the data area.
    grdPatient->setFixedCols(1);
    // The fixed column is as narrow as the design draws it.
    grdPatient->horizontalHeader()->setMinimumSectionSize(1);
}

bool frmListCashComm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTextSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSearch_Click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// The whole list, whatever the name box holds.
void frmListCashComm::cmdSearch_Click() {
    try {
        // On failure the message is shown and the grid keeps whatever rows it had before.
        m_rows.setRows(orvan::cash::openCashItems(orvan::cash::linkConnection()));
    } catch (const std::exception& e) {
        orvan::cash::warnLinkFailure(e);
        return;
    }
    if (m_rows.size() > 0)
        grdPatient->setCurrentCell(1, 1);
}

void frmListCashComm::cmdChoose_Click() {
    const int r = grdPatient->currentDataRow();
    // Without a current row in range, Choose does nothing.
    if (r < 0 || r >= m_rows.size())
        return;
    const CashLinkItem item = m_rows.row(r);
    // The listing is a local window: it takes a copy of the item and is destroyed when its modal
    // show returns.
    frmCashPatient listing;
    listing.takeItem(item);
    listing.showModal();
}
