/*
 * Lists admitted patients, or walk-in cash patients, and opens request entry for the row chosen.
 * Search turns the type, search mode and text into a listing call, loads the rows into a grid
 * model and colours each row by whether its account is on a cash basis. Process, a double-click or
 * Enter in the grid run OpenRequestForSelected, which sends the in-patient or walk-in path by the
 * type box's text. The newest list is kept in a file-level pointer that current() returns. A
 * signal raised when an in-patient request form closes locks the type box and hides the add-cash
 * button. Most actions write a note to the action trail.
 */
#include "frmListPatient.h"
#include "core/ActionTrail.h"

#include "GeneralDate.h"
#include "InPatientChargeGate.h"
#include "PatientClearance.h"
#include "PatientListing.h"
#include "PatientStatements.h"
#include "UpperKeys.h"
#include "clsCashPatientSearch.h"
#include "frmListCashInPatient.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/PatientRecords.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormRegistry.h"
#include "platform/widgets/UiService.h"
#include "ui_frmListPatient.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using orvan::ui::FlexGrid;
using orvan::ui::Form;
namespace patients = orvan::patients;

namespace {

// Set by each constructor and cleared by the destructor only when it still points at that list, so
// current() returns the newest list still alive.
frmListPatient* g_current = nullptr;

const QString kMessage = QStringLiteral("Message");
const QString kNotFound = QStringLiteral("No Existing Patient Found.");
const QString kNotRead = QStringLiteral("The data could not be read: ");

// Dereferences the global clinical connection without checking it.
orvan::db::Connection& clinical() { return *modGlobals.gcnClinical; }

void trail(const QString& note)
{
    orvan::core::trail(note);
}

} // namespace

frmListPatient::frmListPatient(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmListPatient>())
{
    setObjectName(QStringLiteral("frmListPatient"));
    buildControls();
    // A second list made while one is open replaces the first as current().
    g_current = this;
    // A request form closed by this list's user locks the patient type and
    // hides the cash-patient button; one a nurse request opened does not.
    connect(&orvan::ui::formEvents(), &orvan::ui::FormEvents::inPatientRequestClosed, this, [this](bool nurse) {
        if (nurse)
            return;
        cboPatientType->setEnabled(false);
        cmdAddCashPatient->hide();
    });
}

frmListPatient::~frmListPatient()
{
    // A list replaced by a newer one leaves the pointer alone, so destroying it does not clear the
    // newer list.
    if (g_current == this)
        g_current = nullptr;
}

frmListPatient* frmListPatient::current() { return g_current; }

QColor frmListPatient::cashBasisColor() { return QColor(0xFF, 0xC0, 0xC0); }
QColor frmListPatient::searchedCellColor() { return QColor(0xFF, 0xC0, 0xFF); }

void frmListPatient::buildControls()
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    cboPatientType = m_ui->cboPatientType;
    cboSearchBy = m_ui->cboSearchBy;
    txtTextSearch = m_ui->txtTextSearch;
    tlbbtnSearch = m_ui->tlbbtnSearch;
    lblCashPatient[0] = m_ui->lblCashPatient_0;
    lblCashPatient[1] = m_ui->lblCashPatient_1;
    mfgrdPatient = m_ui->mfgrdPatient;
    cmdCashLink = m_ui->cmdCashLink;
    cmdInPatientCash = m_ui->cmdInPatientCash;
    cmdAddCashPatient = m_ui->cmdAddCashPatient;
    cmdProcess = m_ui->cmdProcess;
    cmdClose = m_ui->cmdClose;
    tlbbtnSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    QPalette pal = m_ui->shpCashBasis->palette();
    pal.setColor(QPalette::Window, cashBasisColor());
    m_ui->shpCashBasis->setPalette(pal);
    // The cash link is offered; the in-patient cash button stays hidden for
    // the day a site wants it.

    // Filled here rather than at load: the openers choose the patient type
    // before the list is shown.
    cboPatientType->addItems({QStringLiteral("In-Patient"), QStringLiteral("Walk-In")});
    // No type is chosen until the opener picks one. With neither type chosen, Process only writes
    // the trail note.
    cboPatientType->setCurrentIndex(-1);
    cboSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission No."),
                           QStringLiteral("Hospital No.")});
    cboSearchBy->setCurrentIndex(0);

    patients::UpperKeys::install(txtTextSearch);
    txtTextSearch->installEventFilter(this);
    mfgrdPatient->installEventFilter(this);
    cboPatientType->installEventFilter(this);

    connect(tlbbtnSearch, &QToolButton::clicked, this, [this] { Search(); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { OpenRequestForSelected(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // No control box and no Esc path: the rows stay until Close.
    setCloseButton(cmdClose);
    connect(cmdAddCashPatient, &QPushButton::clicked, this, [this] { cmdAddCashPatient_Click(); });
    connect(cmdCashLink, &QPushButton::clicked, this, [this] { cmdCashLink_Click(); });
    connect(cmdInPatientCash, &QPushButton::clicked, this, [this] { cmdInPatientCash_Click(); });
    connect(mfgrdPatient, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { OpenRequestForSelected(); });
    // Picking a search mode returns focus to the search box.
    connect(cboSearchBy, qOverload<int>(&QComboBox::activated), this, [this](int) { focusSearch(); });
}

void frmListPatient::formLoad()
{
    move(0, 0);
    setHeading();
    // In cancel mode both cash-listing buttons are disabled.
    if (modGlobals.gblnCancelMode) {
        cmdCashLink->setEnabled(false);
        cmdInPatientCash->setEnabled(false);
    }
    txtTextSearch->setFocus();
    trail(QStringLiteral("Open List of Patient Form; "));
}

void frmListPatient::formUnload()
{
    trail(QStringLiteral("Exit List of Patient Form; "));
}

void frmListPatient::setHeading()
{
    static const QStringList heading = {
        QStringLiteral("Hosp. No.   "), QStringLiteral("Adm. No.  "),
        QStringLiteral("Patient Name                                    "),
        QStringLiteral("Billed Date                    "), QStringLiteral("Discharge Date                ")};
    mfgrdPatient->setFixedCols(0);
    // Five heading columns over two rows: the heading row and one empty row.
    mfgrdPatient->setCols(int(heading.size()));
    mfgrdPatient->setRows(2);
    const QFontMetrics fm(mfgrdPatient->font());
    for (int c = 0; c < heading.size(); ++c) {
        mfgrdPatient->setTextMatrix(0, c, heading[c]);
        // Each width is the heading's pixel width plus 8, times 15. A heading 100 pixels wide
        // gives (100 + 8) * 15 = 1620. The trailing spaces in each heading widen its column.
        mfgrdPatient->setColWidth(c, (fm.horizontalAdvance(heading[c]) + 8) * 15);
    }
}

void frmListPatient::focusSearch()
{
    if (txtTextSearch->isVisible())
        txtTextSearch->setFocus();
}

const patients::ListedPatient* frmListPatient::listed(int gridRow) const
{
    if (!mfgrdPatient->hasRowModel())
        return nullptr;
    // The grid row is mapped to a listed row through dataRow. A result outside the listed rows
    // gives nullptr.
    const int r = mfgrdPatient->dataRow(gridRow);
    return r >= 0 && r < m_rows.size() ? &m_rows.row(r) : nullptr;
}

void frmListPatient::Search()
{
    // The call is built from the type box, the search-mode box and the search text as typed.
    const std::optional<patients::ListingCall> call = patients::inPatientListingCall(
        cboPatientType->currentText(), cboSearchBy->currentText(), txtTextSearch->text());
    // A type or mode typed into the boxes that the list does not know runs
    // no query and leaves the list as it is.
    if (!call)
        return;

    orvan::db::Recordset rs;
    try {
        rs = clinical().callProcedure(call->procedure, call->args);
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(kNotRead, e, orvan::ui::Icon::Critical, kMessage);
        return;
    }
    if (rs.isEmpty()) {
        orvan::ui::msg(kNotFound, orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
        // An empty result clears the search text and puts focus back in the search box so another
        // search can be typed.
        txtTextSearch->clear();
        focusSearch();
        return;
    }
    // The first listing turns the heading grid into the listing's columns,
    // headed by the result's field names.
    if (!mfgrdPatient->hasRowModel()) {
        QStringList names;
        for (int f = 0; f < rs.fieldCount(); ++f)
            names << rs.fieldName(f);
        m_rows.setFields(patients::listedPatientColumns(names));
        mfgrdPatient->setRowModel(&m_rows);
    }
    m_rows.setRows(patients::listedPatients(rs));
    paintRows();
    // The cursor goes to grid row 1, column 0 after each listing.
    mfgrdPatient->setCurrentCell(1, 0);
    mfgrdPatient->viewport()->update();
}

// Every row gets the colour of its own account: rows of an earlier listing
// must not keep theirs.
void frmListPatient::paintRows()
{
    for (int r = mfgrdPatient->FixedRows(); r < mfgrdPatient->Rows(); ++r) {
        const patients::ListedPatient* p = listed(r);
        // A grid row with no listed patient behind it is treated as not cash.
        const bool cash = p && p->onCashBasis();
        for (int c = 0; c < mfgrdPatient->Cols(); ++c) {
            if (cash)
                mfgrdPatient->setCellBackColor(r, c, cashBasisColor());
            else
                mfgrdPatient->setCellBackColor(r, c, QColor());
        }
    }
}

void frmListPatient::OpenRequestForSelected()
{
    // A cursor at -1 or on a fixed row is raised to the first non-fixed row.
    const int row = qMax(mfgrdPatient->Row(), mfgrdPatient->FixedRows());
    const QString type = cboPatientType->currentText();
    try {
        if (type == QLatin1String("In-Patient")) {
            processInPatient(row);
            return;
        }
        if (type == QLatin1String("Walk-In")) {
            processWalkIn(row);
            return;
        }
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(kNotRead, e, orvan::ui::Icon::Critical, kMessage);
        return;
    }
    // Reached only when the type box holds neither known type.
    trail(QStringLiteral("Click Process; "));
}

void frmListPatient::processInPatient(int row)
{
    const patients::ListedPatient none;
    // With no listed row, an empty record is checked instead, so the refusal check still runs.
    const patients::ListedPatient& picked = listed(row) ? *listed(row) : none;
    const patients::ListedAccount account{patients::generalDateText(picked.billedDate), picked.basis, picked.status};
    // The list counts as holding rows only when its first non-fixed row maps to a patient with an
    // ID number.
    const bool listHoldsRows = listed(mfgrdPatient->FixedRows()) && !listed(mfgrdPatient->FixedRows())->idNum.isEmpty();
    const patients::CashBasisSwitches site{modGlobals.gblnIsAllowChargeCashBasis,
                                           modGlobals.gblnAllowUnrestrictedValidation};
    const patients::ChargeRefusal refusal = patients::checkListedAccount(account, listHoldsRows, site);
    if (refusal != patients::ChargeRefusal::None) {
        orvan::ui::msg(patients::refusalMessage(refusal), orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
        // Only some refusals write the Process note to the trail.
        if (patients::refusalWritesNote(refusal))
            trail(QStringLiteral("Click Process; "));
        return;
    }

    QString idNum = picked.idNum.trimmed();
    if (!modGlobals.gobjAdmission || !modGlobals.gobjAdmission->OpenAdmission(idNum)) {
        orvan::ui::msg(kNotFound, orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
        trail(QStringLiteral("Click Process; "));
        return;
    }
    // A patient who is already cleared gets a warning, and no request form opens.
    if (patients::IsPatientCleared(clinical(), idNum)) {
        QApplication::restoreOverrideCursor();
        orvan::ui::msg(patients::alreadyClearedMessage(), orvan::ui::Buttons::Ok, orvan::ui::Icon::Exclamation,
                       kMessage);
        return;
    }
    // Not on a cash basis, so no receipt number or amount is passed. The form opens modally.
    orvan::ui::openFormModal(QStringLiteral("frmRequest"), {{QStringLiteral("PatIdNum"), idNum},
                                                           {QStringLiteral("CashBasis"), false},
                                                           {QStringLiteral("PatientType"), QStringLiteral("I")},
                                                           {QStringLiteral("NurseCommnunication"), false}});
    // The list stays open with its rows, ready for the next patient.
    trail(QStringLiteral("Click Process; "));
}

void frmListPatient::processWalkIn(int row)
{
    const patients::ListedPatient* picked = listed(row);
    // Without a listed row the search runs with an empty hospital number.
    const QString hospNum = picked ? picked->hospNum.trimmed() : QString();
    const orvan::db::Recordset rs =
        clinical().callProcedure(QStringLiteral("CLINICAL_AREA.sp_searchcashpatient"), {hospNum});
    if (rs.isEmpty()) {
        orvan::ui::msg(kNotFound, orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
    } else {
        // The open window keeps its own patient: a second opening only brings it forward.
        const int opened = orvan::ui::opensShared(QStringLiteral("frmOutRequest"))
                               ? QDialog::Accepted
                               : orvan::ui::openFormModal(QStringLiteral("frmOutRequest"),
                                                          {{QStringLiteral("IdNumber"), rs.text(0, QStringLiteral("HospNum"))},
                                                           {QStringLiteral("CashBasis"), true},
                                                           {QStringLiteral("CashOrNum"), CashOrNum},
                                                           {QStringLiteral("CashPrice"), QVariant::fromValue(CashPrice)},
                                                           {QStringLiteral("NurseCommnunication"), false}});
        // A form that could not read the patient did not open: the list stays
        // for another try.
        if (opened != orvan::ui::Form::NotOpened)
            unload();
    }
    // Runs whether or not a patient was found.
    trail(QStringLiteral("Click Process; "));
}

void frmListPatient::cmdAddCashPatient_Click()
{
    // Only the receipt number and amount are passed. The list is not searched again afterwards.
    orvan::ui::openFormModal(QStringLiteral("frmAddWalkIn"), {{QStringLiteral("PatOrNum"), CashOrNum},
                                                             {QStringLiteral("PatAmount"), QVariant::fromValue(CashPrice)}});
}

namespace {
// A listing for the hidden cash buttons; a failed statement is said, and
// counts as nothing found.
std::optional<orvan::db::Recordset> cashListing(const QString& procedure)
{
    try {
        // Called with no arguments.
        return clinical().callProcedure(procedure);
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(kNotRead, e, orvan::ui::Icon::Critical, kMessage);
        return std::nullopt;
    }
}
} // namespace

void frmListPatient::cmdCashLink_Click()
{
    // A failed call has already shown its error, so the method returns without saying more.
    const std::optional<orvan::db::Recordset> found = cashListing(QStringLiteral("CLINICAL_AREA.sp_nucashlink"));
    if (!found)
        return;
    const orvan::db::Recordset& rs = *found;
    if (rs.isEmpty()) {
        orvan::ui::msg(QStringLiteral("No data found."), orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
        return;
    }
    // The listing is only checked for rows. frmListCashComm opens with no arguments.
    orvan::ui::openFormModal(QStringLiteral("frmListCashComm"));
}

void frmListPatient::cmdInPatientCash_Click()
{
    const std::optional<orvan::db::Recordset> found = cashListing(QStringLiteral("CLINICAL_AREA.get_cashinpatient"));
    if (!found)
        return;
    const orvan::db::Recordset& rs = *found;
    if (rs.isEmpty()) {
        orvan::ui::msg(QStringLiteral("No data found."), orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
        return;
    }
    // The cash list outlives this one, so it owns itself.
    auto* cashList = new frmListCashInPatient;
    cashList->setAttribute(Qt::WA_DeleteOnClose);
    cashList->PatOrNum = CashOrNum;
    cashList->PatAmount = CashPrice;
    cashList->showModeless();
    // This list unloads right after showing the cash list. That is why the cash list opens a fresh
    // patient list when it has nothing to show.
    unload();
}

void frmListPatient::cmdClose_Click()
{
    trail(QStringLiteral("Click Close; "));
    unload();
}

bool frmListPatient::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == txtTextSearch) {
            if (enter) {
                Search();
                // The searched colour is set after Search has painted the rows, so on that one
                // cell it covers a cash row's colour until the next search repaints.
                if (mfgrdPatient->Row() >= 0 && mfgrdPatient->Col() >= 0)
                    mfgrdPatient->setCellBackColor(mfgrdPatient->Row(), mfgrdPatient->Col(), searchedCellColor());
                return true;
            }
            // Down always moves to the grid and is consumed, even when the grid is hidden and
            // keeps no focus.
            if (k->key() == Qt::Key_Down) {
                if (mfgrdPatient->isVisible())
                    mfgrdPatient->setFocus();
                return true;
            }
        } else if (watched == mfgrdPatient && enter) {
            OpenRequestForSelected();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == cboPatientType) {
        // Leaving the box for another control, not opening its own list or
        // another window.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // The focus event is not consumed and still reaches Form::eventFilter.
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
            focusSearch();
    }
    return Form::eventFilter(watched, event);
}
