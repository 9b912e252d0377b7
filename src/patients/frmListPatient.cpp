#include "frmListPatient.h"
#include "core/ActionTrail.h"

#include "InPatientChargeGate.h"
#include "PatientClearance.h"
#include "PatientListing.h"
#include "PatientStatements.h"
#include "UpperKeys.h"
#include "clsCashPatientSearch.h"
#include "frmListCashInPatient.h"
#include "cash/frmAddWalkIn.h"
#include "cash/frmListCashComm.h"
#include "core/modGlobals.h"
#include "outpatient/frmOutRequest.h"
#include "platform/database/Connection.h"
#include "platform/suite/PatientRecords.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "requests/frmRequest.h"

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
namespace col = orvan::patients::ListingColumn;

namespace {

frmListPatient* g_current = nullptr;

const QString kMessage = QStringLiteral("Message");
const QString kNotFound = QStringLiteral("No Existing Patient Found.");

orvan::db::Connection& clinical() { return *modGlobals.gcnClinical; }

void trail(const QString& note)
{
    orvan::core::trail(note);
}

} // namespace

frmListPatient::frmListPatient(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmListPatient"));
    buildControls();
    g_current = this;
    // A request form closed by this list's user locks the patient type and
    // hides the cash-patient button; one a nurse request opened does not.
    connect(&RequestFormEvents::instance(), &RequestFormEvents::closed, this, [this](bool nurse) {
        if (nurse)
            return;
        cboPatientType->setEnabled(false);
        cmdAddCashPatient->hide();
    });
}

frmListPatient::~frmListPatient()
{
    if (g_current == this)
        g_current = nullptr;
}

frmListPatient* frmListPatient::current() { return g_current; }

QColor frmListPatient::cashBasisColor() { return QColor(0xFF, 0xC0, 0xC0); }
QColor frmListPatient::searchedCellColor() { return QColor(0xFF, 0xC0, 0xFF); }

void frmListPatient::buildControls()
{
    setWindowTitle(QStringLiteral("List of Patients"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setTwipsSize(11460, 6840);

    auto mk = [this](auto* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto caption = [this](const QString& text, int l, int t, int w, int h) {
        auto* lbl = new QLabel(text, this);
        Form::place(lbl, l, t, w, h);
        return lbl;
    };

    caption(QStringLiteral("Patient Type"), 120, 120, 1800, 240);
    cboPatientType = mk(new QComboBox(this), "cboPatientType");
    cboPatientType->setEditable(true);
    Form::place(cboPatientType, 120, 360, 1800, 315);

    caption(QStringLiteral("Search By"), 2040, 120, 1800, 240);
    cboSearchBy = mk(new QComboBox(this), "cboSearchBy");
    cboSearchBy->setEditable(true);
    Form::place(cboSearchBy, 2040, 360, 1800, 315);

    caption(QStringLiteral("Search Text"), 3960, 120, 3600, 240);
    txtTextSearch = mk(new QLineEdit(this), "txtTextSearch");
    Form::place(txtTextSearch, 3960, 360, 3600, 315);

    tlbbtnSearch = mk(new QToolButton(this), "tlbbtnSearch");
    tlbbtnSearch->setToolTip(QStringLiteral("Search Patient"));
    tlbbtnSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Form::place(tlbbtnSearch, 7680, 300, 480, 420);

    lblCashPatient[0] = mk(new QLabel(QStringLiteral("Cash Patient's Name"), this), "lblCashPatient_0");
    Form::place(lblCashPatient[0], 8280, 180, 3000, 240);
    lblCashPatient[1] = mk(new QLabel(QStringLiteral("OR Number"), this), "lblCashPatient_1");
    Form::place(lblCashPatient[1], 8280, 450, 3000, 240);

    mfgrdPatient = mk(new FlexGrid(this), "mfgrdPatient");
    Form::place(mfgrdPatient, 120, 840, 11220, 4800);

    auto* legend = new QLabel(QStringLiteral("LEGEND"), this);
    Form::place(legend, 120, 5760, 900, 240);
    auto* swatch = new QFrame(this);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    QPalette pal = swatch->palette();
    pal.setColor(QPalette::Window, cashBasisColor());
    swatch->setPalette(pal);
    Form::place(swatch, 120, 6030, 360, 240);
    auto* cashBasis = new QLabel(QStringLiteral("CASH BASIS"), this);
    Form::place(cashBasis, 540, 6030, 1200, 240);
    auto* hint = new QLabel(QStringLiteral("Double click the patient's name or click Process button."), this);
    Form::place(hint, 120, 6360, 5400, 240);

    cmdCashLink = mk(new QPushButton(QStringLiteral("C&ash Link"), this), "cmdCashLink");
    Form::place(cmdCashLink, 3000, 5820, 1300, 420);
    cmdInPatientCash = mk(new QPushButton(QStringLiteral("&In-Patient Cash "), this), "cmdInPatientCash");
    Form::place(cmdInPatientCash, 4380, 5820, 1500, 420);
    cmdAddCashPatient = mk(new QPushButton(QStringLiteral("&Add Cash Patient"), this), "cmdAddCashPatient");
    Form::place(cmdAddCashPatient, 6000, 5820, 1800, 420);
    cmdProcess = mk(new QPushButton(QStringLiteral("&Process"), this), "cmdProcess");
    Form::place(cmdProcess, 8520, 5820, 1300, 420);
    cmdClose = mk(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    Form::place(cmdClose, 9960, 5820, 1300, 420);
    // Nothing makes the two cash buttons visible; the list keeps them for
    // the day a site wants them.
    cmdCashLink->hide();
    cmdInPatientCash->hide();
    for (QPushButton* b : {cmdCashLink, cmdInPatientCash, cmdAddCashPatient, cmdProcess, cmdClose})
        b->setAutoDefault(false);

    // Filled here rather than at load: the openers choose the patient type
    // before the list is shown.
    cboPatientType->addItems({QStringLiteral("In-Patient"), QStringLiteral("Walk-In")});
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
    connect(cboSearchBy, qOverload<int>(&QComboBox::activated), this, [this](int) { focusSearch(); });
}

void frmListPatient::formLoad()
{
    move(0, 0);
    setHeading();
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
    mfgrdPatient->setCols(int(heading.size()));
    mfgrdPatient->setRows(2);
    const QFontMetrics fm(mfgrdPatient->font());
    for (int c = 0; c < heading.size(); ++c) {
        mfgrdPatient->setTextMatrix(0, c, heading[c]);
        mfgrdPatient->setColWidth(c, (fm.horizontalAdvance(heading[c]) + 8) * 15);
    }
}

void frmListPatient::focusSearch()
{
    if (txtTextSearch->isVisible())
        txtTextSearch->setFocus();
}

QString frmListPatient::cell(int row, int column) const { return mfgrdPatient->TextMatrix(row, column); }

void frmListPatient::Search()
{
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
        orvan::ui::msg(e.message(), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical, kMessage);
        return;
    }
    if (rs.isEmpty()) {
        orvan::ui::msg(kNotFound, orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
        txtTextSearch->clear();
        focusSearch();
        return;
    }
    patients::bindGrid(*mfgrdPatient, rs);
    static const int widths[] = {1200, 1200, 3000, 2000, 1500, 1500, 2000};
    for (int c = 0; c < 7 && c < mfgrdPatient->Cols(); ++c)
        mfgrdPatient->setColWidth(c, widths[c]);
    paintRows();
    mfgrdPatient->setCurrentCell(1, 0);
    mfgrdPatient->viewport()->update();
}

// Every row gets the colour of its own account: rows of an earlier listing
// must not keep theirs.
void frmListPatient::paintRows()
{
    for (int r = mfgrdPatient->FixedRows(); r < mfgrdPatient->Rows(); ++r) {
        const bool cash = cell(r, col::Status).trimmed() == QLatin1String("Not Okey");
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
        orvan::ui::msg(e.message(), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical, kMessage);
        return;
    }
    trail(QStringLiteral("Click Process; "));
}

void frmListPatient::processInPatient(int row)
{
    const patients::ListedAccount account{cell(row, col::BilledDate), cell(row, col::Basis), cell(row, col::Status)};
    const bool listHoldsRows = mfgrdPatient->Rows() > mfgrdPatient->FixedRows() &&
                               !cell(mfgrdPatient->FixedRows(), col::IdNum).isEmpty();
    const patients::CashBasisSwitches site{modGlobals.gblnIsAllowChargeCashBasis,
                                           modGlobals.gblnAllowUnrestrictedValidation};
    const patients::ChargeRefusal refusal = patients::checkListedAccount(account, listHoldsRows, site);
    if (refusal != patients::ChargeRefusal::None) {
        orvan::ui::msg(patients::refusalMessage(refusal), orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
        if (patients::refusalWritesNote(refusal))
            trail(QStringLiteral("Click Process; "));
        return;
    }

    QString idNum = cell(row, col::IdNum).trimmed();
    if (!modGlobals.gobjAdmission || !modGlobals.gobjAdmission->OpenAdmission(idNum)) {
        orvan::ui::msg(kNotFound, orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
        trail(QStringLiteral("Click Process; "));
        return;
    }
    if (patients::IsPatientCleared(clinical(), idNum)) {
        QApplication::restoreOverrideCursor();
        orvan::ui::msg(patients::alreadyClearedMessage(), orvan::ui::Buttons::Ok, orvan::ui::Icon::Exclamation,
                       kMessage);
        return;
    }
    frmRequest request;
    request.PatIdNum = idNum;
    request.CashBasis = false;
    request.PatientType = QStringLiteral("I");
    request.NurseCommnunication = false;
    request.showModal();
    // The list stays open with its rows, ready for the next patient.
    trail(QStringLiteral("Click Process; "));
}

void frmListPatient::processWalkIn(int row)
{
    const QString hospNum = cell(row, col::HospNum).trimmed();
    const orvan::db::Recordset rs =
        clinical().callProcedure(QStringLiteral("CLINICAL_AREA.sp_searchcashpatient"), {hospNum});
    if (rs.isEmpty()) {
        orvan::ui::msg(kNotFound, orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
    } else {
        frmOutRequest request;
        request.IdNumber = rs.text(0, QStringLiteral("HospNum"));
        request.CashBasis = true;
        request.CashOrNum = CashOrNum;
        request.CashPrice = CashPrice;
        request.NurseCommnunication = false;
        request.showModal();
        unload();
    }
    trail(QStringLiteral("Click Process; "));
}

void frmListPatient::cmdAddCashPatient_Click()
{
    frmAddWalkIn walkIn;
    walkIn.PatOrNum = CashOrNum;
    walkIn.PatAmount = orvan::Money::fromDouble(CashPrice);
    walkIn.showModal();
}

namespace {
// A listing for the hidden cash buttons; a failed statement is said, and
// counts as nothing found.
std::optional<orvan::db::Recordset> cashListing(const QString& procedure)
{
    try {
        return clinical().callProcedure(procedure);
    } catch (const orvan::db::DbError& e) {
        orvan::ui::msg(e.message(), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical, kMessage);
        return std::nullopt;
    }
}
} // namespace

void frmListPatient::cmdCashLink_Click()
{
    const std::optional<orvan::db::Recordset> found = cashListing(QStringLiteral("CLINICAL_AREA.sp_nucashlink"));
    if (!found)
        return;
    const orvan::db::Recordset& rs = *found;
    if (rs.isEmpty()) {
        orvan::ui::msg(QStringLiteral("No data found."), orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
        return;
    }
    frmListCashComm cashLink;
    cashLink.showModal();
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
                if (mfgrdPatient->Row() >= 0 && mfgrdPatient->Col() >= 0)
                    mfgrdPatient->setCellBackColor(mfgrdPatient->Row(), mfgrdPatient->Col(), searchedCellColor());
                return true;
            }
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
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
            focusSearch();
    }
    return Form::eventFilter(watched, event);
}
