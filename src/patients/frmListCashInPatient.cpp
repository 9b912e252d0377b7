/*
 * Lists admitted patients who pay in cash, as returned by a stored procedure, and opens in-patient
 * request entry in cash mode for the one chosen. formLoad fills the grid or sets m_nothingToList
 * when nothing can be listed, and formActivate then unloads the form as soon as it is shown.
 * Choose, a double-click or Enter in the grid all run cmdChoose_Click. That method opens the
 * admission by ID number and passes the receipt number and amount the opener set in PatOrNum and
 * PatAmount on to frmRequest.
 */
#include "frmListCashInPatient.h"

#include "PatientStatements.h"
#include "frmListPatient.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormRegistry.h"
#include "platform/widgets/UiService.h"
#include "ui_frmListCashInPatient.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using orvan::ui::FlexGrid;
using orvan::ui::Form;

namespace {
// The caption and the failure prefix are shared by every message box in this form.
const QString kMessage = QStringLiteral("Message");
const QString kNotRead = QStringLiteral("The data could not be read: ");
}

frmListCashInPatient::frmListCashInPatient(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmListCashInPatient>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    mfgrdPatient = m_ui->mfgrdPatient;
    cmdChoose = m_ui->cmdChoose;
    cmdCancel = m_ui->cmdCancel;
    // No column is fixed, so every column of the listing scrolls.
    mfgrdPatient->setFixedCols(0);

    // Cancel has never had an action of its own; the window's close box
    // closes the list.
    connect(cmdChoose, &QPushButton::clicked, this, [this] { cmdChoose_Click(); });
    connect(mfgrdPatient, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { cmdChoose_Click(); });
    mfgrdPatient->installEventFilter(this);
}

frmListCashInPatient::~frmListCashInPatient() = default;

void frmListCashInPatient::formLoad()
{
    move(0, 0);
    // The flag is cleared on each load, so only the outcome of the current load decides whether
    // formActivate closes the form.
    m_nothingToList = false;
    orvan::db::Recordset rs;
    try {
        rs = modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanget_cashinpatient"));
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(kNotRead, e, orvan::ui::Icon::Critical, kMessage);
        // A failed read shows the error and marks the list empty, so formActivate will close the
        // form.
        m_nothingToList = true;
        return;
    }
    if (rs.isEmpty()) {
        orvan::ui::msg(QStringLiteral("No data to process."), orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
        m_nothingToList = true;
        // Back to the in-patient list, a fresh one: the list that opened this
        // one has closed (or is closing) behind it.
        auto* list = new frmListPatient;
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->showModeless();
        return;
    }
    QStringList names;
    for (int f = 0; f < rs.fieldCount(); ++f)
        names << rs.fieldName(f);
    // The grid's columns come from the result's own field names, in the order the record set gives
    // them.
    m_rows.setFields(orvan::patients::cashInPatientColumns(names));
    m_rows.setRows(orvan::patients::cashInPatients(rs));
    mfgrdPatient->setRowModel(&m_rows);
    // Puts the cursor on grid row 1, column 0, so Enter or Choose works without first clicking a
    // row.
    mfgrdPatient->setCurrentCell(1, 0);
}

// A list with nothing to show closes as soon as it has been put on screen.
void frmListCashInPatient::formActivate()
{
    if (m_nothingToList)
        unload();
}

void frmListCashInPatient::cmdChoose_Click()
{
    // With no row model the index is -1. Otherwise the grid row is raised to at least the first
    // non-fixed row before dataRow maps it to a listed row.
    const int row = mfgrdPatient->hasRowModel() ? mfgrdPatient->dataRow(qMax(mfgrdPatient->Row(), mfgrdPatient->FixedRows()))
                                                 : -1;
    // An index outside the listed rows gives an empty ID number, and that empty number is still
    // passed to OpenAdmission.
    QString idNum = row >= 0 && row < m_rows.size() ? m_rows.row(row).idNum.trimmed() : QString();
    bool found = false;
    try {
        // A missing patient search object counts as not found, and OpenAdmission is not called.
        found = modGlobals.gobjPatientSearch && modGlobals.gobjPatientSearch->Admission.OpenAdmission(idNum);
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(kNotRead, e, orvan::ui::Icon::Critical, kMessage);
        return;
    }
    if (!found) {
        orvan::ui::msg(QStringLiteral("No Patient Found."), orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kMessage);
        return;
    }
    // CashBasis true with the receipt number and amount puts the request form into cash mode for
    // an in-patient ("I").
    const int opened =
        orvan::ui::openFormModal(QStringLiteral("frmRequest"), {{QStringLiteral("PatIdNum"), idNum},
                                                               {QStringLiteral("CashBasis"), true},
                                                               {QStringLiteral("CashOrNum"), PatOrNum},
                                                               {QStringLiteral("CashPrice"), QVariant::fromValue(PatAmount)},
                                                               {QStringLiteral("NurseCommnunication"), false},
                                                               {QStringLiteral("PatientType"), QStringLiteral("I")}});
    // A request form that could not read the patient did not open: the list
    // stays for another try.
    if (opened != orvan::ui::Form::NotOpened)
        unload();
}

bool frmListCashInPatient::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mfgrdPatient && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed here, so the grid never handles it itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdChoose_Click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
