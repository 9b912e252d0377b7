/*
 * Lets the user pick a cash-basis walk-in patient. Search copies the name from the cash-patient
 * global into the patient-name global, calls the stored procedure and binds the rows to the grid;
 * the grid's columns come from the result's field names. Each key in the name box saves its text
 * to the global that Search reads. A pick (OK, double click or Enter in the grid) checks the
 * chosen ID's cash basis, resolves its room through the global patient search, emits patientPicked
 * with a copy of the row and unloads.
 */
#include "frmCashWalkIn.h"

#include "patients/CashPatientPick.h"
#include "patients/PatientStatements.h"
#include "patients/UpperKeys.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "ui_frmCashWalkIn.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

using orvan::ui::FlexGrid;
using orvan::ui::Form;
namespace patients = orvan::patients;

frmCashWalkIn::frmCashWalkIn(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmCashWalkIn>()) {
    m_ui->setupUi(this);
    // CustomizeWindowHint with only a title hint leaves the title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    txtCash = m_ui->txtCash;
    cmdSearch = m_ui->cmdSearch;
    MSHflexCash = m_ui->MSHflexCash;
    cmdRegister = m_ui->cmdRegister;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // No fixed column: the first, one-unit-wide column scrolls with the rest.
    MSHflexCash->setFixedCols(0);

    txtCash->installEventFilter(this);
    patients::UpperKeys::install(txtCash);
    MSHflexCash->installEventFilter(this);

    connect(cmdSearch, &QToolButton::clicked, this, [this] { Search(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Pick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    // No control box and no Esc path: a pick or Exit leaves it.
    setCloseButton(cmdCancel);
    connect(MSHflexCash, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { Pick(); });
}

frmCashWalkIn::~frmCashWalkIn() = default;

void frmCashWalkIn::formLoad()
{
    // Centres on the primary screen's available area; with no primary screen, the window stays
    // where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Forgets the ID and room of the previous pick.
    m_idNum.clear();
    m_roomId.clear();
    setUpGrid();
    Search();
}

void frmCashWalkIn::setUpGrid()
{
    static const QStringList heading = {QStringLiteral(" "), QStringLiteral("HOSP. #"),
                                        QStringLiteral("LAST NAME     "), QStringLiteral("FIRST NAME     "),
                                        QStringLiteral("MIDDLE NAME     "), QStringLiteral("ADM. DATE ")};
    // Seven widths for six headings: the seventh column has no heading and a width of 0.
    static const int widths[] = {1, 1200, 1000, 1800, 1800, 1800, 0};
    MSHflexCash->setEnabled(true);
    // Resets to the heading row plus one row, over seven columns.
    MSHflexCash->clearData();
    MSHflexCash->Clear();
    MSHflexCash->setRows(2);
    MSHflexCash->setCols(7);
    for (int c = 0; c < heading.size(); ++c)
        MSHflexCash->setTextMatrix(0, c, heading[c]);
    for (int c = 0; c < 7; ++c)
        MSHflexCash->setColWidth(c, widths[c]);
}

const patients::CashPickPatient* frmCashWalkIn::listed(int gridRow) const
{
    // Maps a grid row to a model row; with no model bound, or an index outside the list, it
    // returns null.
    const int r = MSHflexCash->hasRowModel() ? MSHflexCash->dataRow(gridRow) : -1;
    return r >= 0 && r < m_rows.size() ? &m_rows.row(r) : nullptr;
}

orvan::db::Recordset frmCashWalkIn::PatientList(const QString& name)
{
    // The name is trimmed before it is passed to the procedure.
    return modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.sp_Get_OrvanCashPatient"),
                                                 {name.trimmed()});
}

void frmCashWalkIn::Search()
{
    modGlobals.gstrPatientName = modGlobals.gstrCashPatientName;
    orvan::db::Recordset rs;
    try {
        // On a read error the failure is shown and the code goes on with rs as it was declared.
        rs = PatientList(modGlobals.gstrPatientName);
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(QStringLiteral("The data could not be read: "), e, orvan::ui::Icon::Critical,
                               QStringLiteral("Message Alert"));
    }
    // The listing's columns, headed by the result's field names.
    QStringList names;
    for (int f = 0; f < rs.fieldCount(); ++f)
        names << rs.fieldName(f);
    m_rows.setFields(patients::cashPickColumns(names));
    // The model is bound only on the first search; later searches refill it.
    if (!MSHflexCash->hasRowModel())
        MSHflexCash->setRowModel(&m_rows);
    m_rows.setRows(patients::cashPickPatients(rs));
    // Nothing found: one empty row that cannot be picked, until the list is
    // opened anew.
    if (rs.isEmpty()) {
        // The empty placeholder has a blank ID, which Pick also rejects.
        m_rows.setRows({patients::CashPickPatient{}});
        MSHflexCash->setEnabled(false);
    } else {
        // The first data row is selected.
        MSHflexCash->setCurrentCell(1, 0);
    }
    // Register is disabled after every search.
    cmdRegister->setEnabled(false);
}

void frmCashWalkIn::Pick()
{
    const int row = MSHflexCash->Row();
    // An empty list, or no row chosen, picks nothing.
    if (!MSHflexCash->isEnabled() || row < MSHflexCash->FixedRows())
        return;
    const patients::CashPickPatient* listedRow = listed(row);
    // Rows with a blank ID, such as the placeholder, are not picked.
    if (!listedRow || listedRow->idNum.trimmed().isEmpty())
        return;
    // A copy: the messages below may let the list refill.
    const patients::CashPickPatient picked = *listedRow;
    const QString idNum = picked.idNum;

    patients::CashBasisCheck check;
    try {
        check = patients::checkCashBasis(*modGlobals.gcnClinical, idNum);
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(QStringLiteral("The data could not be read: "), e, orvan::ui::Icon::Critical,
                               QStringLiteral("Message Alert"));
        return;
    }
    // No record ends the pick silently; the NotCashBasis case gets a message.
    if (check == patients::CashBasisCheck::NoRecord)
        return;
    if (check == patients::CashBasisCheck::NotCashBasis) {
        orvan::ui::msg(patients::notCashBasisMessage(), orvan::ui::Buttons::Ok, orvan::ui::Icon::Information,
                       QStringLiteral("Message Alert"));
        return;
    }

    // The ID is kept before the room is looked up.
    m_idNum = idNum;
    CashWalkInPick pick;
    pick.patient = picked;
    // A numeric ID, per Vb::IsNumeric, marks the pick as an admission.
    pick.admission = Vb::IsNumeric(idNum);
    // The room source returns nothing when there is no global patient search or the admission does
    // not validate; otherwise it returns the admission's room class and room.
    const patients::PickedRoom room = patients::roomForPick(idNum, [](const QString& id) -> std::optional<patients::PickedRoom> {
        Dravik::clsPatientSearch* search = modGlobals.gobjPatientSearch.get();
        if (!search || !search->ValidateAdmission(id))
            return std::nullopt;
        return patients::PickedRoom{search->Admission.Room.RoomClassID, search->Admission.Room.RoomID};
    });
    // The room class also goes into the global for other forms.
    modGlobals.gstrRoomClassID = room.roomClassId;
    m_roomId = room.roomId;
    pick.roomClassId = room.roomClassId;
    pick.roomId = room.roomId;
    // Emitted before unload, so receivers get the pick while this window is still loaded.
    emit patientPicked(pick);
    unload();
}

bool frmCashWalkIn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtCash) {
            // The name is the box's text from before the key, so Enter
            // searches for everything typed.
            modGlobals.gstrCashPatientName = txtCash->text();
            if (enter) {
                Search();
                return true;
            }
        } else if (watched == MSHflexCash && enter) {
            Pick();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
