/*
 * Finds registered walk-ins by last name or hospital number, loads one into the second tab and
 * writes its changed particulars back. Search fills m_rows, which the grid shows. Edit, by the
 * button, a double-click or Enter on the grid, loads the current row's record by hospital number
 * and switches tabs. Save checks the birth date, sends the change, clears the boxes, returns to
 * the list and searches again with the same criteria. The town box is filled from the loaded
 * record or, through showTown, by either address lookup.
 */
#include "cash/frmWalkInUpdate.h"
#include "ui_frmWalkInUpdate.h"

#include "cash/CashLinkWidget.h"
#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "patients/UpperKeys.h"
#include "platform/widgets/Failure.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Hollan.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/UiService.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

using orvan::cash::WalkInListRow;
using orvan::core::trail;

namespace {


// Column 0 is hidden, has zero width and always shows nothing, and the constructor makes it the
// fixed column, so the visible data starts at column 1.
std::vector<orvan::grid::Field<WalkInListRow>> listFields() {
    using orvan::grid::Column;
    using orvan::grid::field;
    using R = WalkInListRow;
    return {field(Column(QString(), QString(), 0).hide(), std::function<QVariant(const R&)>([](const R&) { return QVariant(); })),
            field(Column(QStringLiteral("HospNum"), QStringLiteral("Hospital #"), 1500), &R::hospNum),
            field(Column(QStringLiteral("LastName"), QStringLiteral("Last Name"), 2250), &R::lastName),
            field(Column(QStringLiteral("FirstName"), QStringLiteral("First Name"), 2250), &R::firstName),
            field(Column(QStringLiteral("MiddleName"), QStringLiteral("Middle Name"), 2250), &R::middleName)};
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

frmWalkInUpdate::frmWalkInUpdate(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmWalkInUpdate>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmWalkInUpdate"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(size());
    tabWalkIn = m_ui->tabWalkIn;
    cboSearchBy = m_ui->cboSearchBy;
    txtSearch = m_ui->txtSearch;
    grdList = m_ui->grdList;
    cmdEdit = m_ui->cmdEdit;
    txtHospNum = m_ui->txtHospNum;
    txtLastName = m_ui->txtLastName;
    txtFirstName = m_ui->txtFirstName;
    txtMiddleName = m_ui->txtMiddleName;
    dtpBirthDate = m_ui->dtpBirthDate;
    txtAge = m_ui->txtAge;
    cboSex = m_ui->cboSex;
    cboCivilStatus = m_ui->cboCivilStatus;
    txtHouse = m_ui->txtHouse;
    txtBarangay = m_ui->txtBarangay;
    txtAddressCode = m_ui->txtAddressCode;
    cmdAddress = m_ui->cmdAddress;
    txtTown = m_ui->txtTown;
    cmdSave = m_ui->cmdSave;
    cmdClose = m_ui->cmdClose;

    m_rows.setFields(listFields());
    grdList->setRowModel(&m_rows);
    // The header's minimum section size is lowered to 1 so no column is held wider than its set
    // width.
    grdList->setFixedCols(1);
    grdList->horizontalHeader()->setMinimumSectionSize(1);
    cmdAddress->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    for (QLineEdit* box : {txtSearch, txtLastName, txtFirstName, txtMiddleName, txtHouse, txtBarangay, txtAddressCode})
        orvan::patients::UpperKeys::install(box);
    // The Enter order of the detail tab; txtAddressCode is last, and Enter there runs the address
    // lookup instead of moving on.
    m_enterOrder = {txtLastName, txtFirstName, txtMiddleName, dtpBirthDate, cboSex, cboCivilStatus, txtHouse, txtBarangay,
                    txtAddressCode};
    for (QWidget* w : std::as_const(m_enterOrder))
        w->installEventFilter(this);
    txtSearch->installEventFilter(this);
    grdList->installEventFilter(this);
    connect(cmdEdit, &QPushButton::clicked, this, &frmWalkInUpdate::cmdEdit_Click);
    // A double-click edits only after a search has found rows, the same rule that enables the
    // button.
    connect(grdList, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) {
        if (cmdEdit->isEnabled())
            cmdEdit_Click();
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmWalkInUpdate::cmdSave_Click);
    connect(cmdAddress, &QToolButton::clicked, this, &frmWalkInUpdate::cmdAddress_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        trail(QStringLiteral("Click Exit; "));
        unload();
    });
    // editingFinished comes when the box loses focus, which includes the move Enter makes to the
    // sex box, so leaving the birth date always passes through the age check.
    connect(dtpBirthDate, &QLineEdit::editingFinished, this, &frmWalkInUpdate::birthDateLeft);
}

frmWalkInUpdate::~frmWalkInUpdate() = default;

void frmWalkInUpdate::formLoad() {
    // The combo items follow the codes: sex index 0 is MALE and 1 FEMALE, civil status runs from
    // CHILD at 0 to DIVORCED at 5. The loaded numbers and the saved civil-status index map
    // straight onto them.
    cboSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Hospital #")});
    cboSearchBy->setCurrentIndex(0);
    cboSex->addItems({QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    cboCivilStatus->addItems({QStringLiteral("CHILD"), QStringLiteral("SINGLE"), QStringLiteral("MARRIED"),
                              QStringLiteral("WIDOW/ER"), QStringLiteral("SEPARATED"), QStringLiteral("DIVORCED")});
    cboSex->setCurrentIndex(-1);
    cboCivilStatus->setCurrentIndex(-1);
    trail(QStringLiteral("Open Update WalkIn File Form; "));
    tabWalkIn->setCurrentIndex(0);
    dtpBirthDate->setDate(QDate::currentDate());
    setBirthDate(QDate());
}

void frmWalkInUpdate::formActivate() { txtSearch->setFocus(); }

void frmWalkInUpdate::formUnload() { trail(QStringLiteral("Exit Update WalkIn File Form; ")); }

bool frmWalkInUpdate::birthDateEmpty() const { return dtpBirthDate->isBlank(); }

void frmWalkInUpdate::setBirthDate(const QDate& d) { dtpBirthDate->setDate(d); }

bool frmWalkInUpdate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // In the search box, Enter runs the search and Down moves into the list; in the list,
        // Enter edits the current row when Edit is on. Each of these keys is consumed.
        if (watched == txtSearch && isEnter(key)) {
            Search();
            return true;
        }
        if (watched == txtSearch && key == Qt::Key_Down) {
            grdList->setFocus();
            return true;
        }
        if (watched == grdList && isEnter(key)) {
            if (cmdEdit->isEnabled())
                cmdEdit_Click();
            return true;
        }
        // In the address-code box, Enter looks the code up; in any other box of m_enterOrder it
        // passes focus to the next one. Enter in a box outside the list goes on to Form.
        if (isEnter(key)) {
            QWidget* w = qobject_cast<QWidget*>(watched);
            if (w == txtAddressCode) {
                addressFromCode();
                return true;
            }
            const int i = int(m_enterOrder.indexOf(w));
            if (i >= 0 && i + 1 < m_enterOrder.size()) {
                m_enterOrder[i + 1]->setFocus();
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void frmWalkInUpdate::Search() {
    try {
        // The search-by index is sent as text, "0" for Last Name and "1" for Hospital #, together
        // with the search text as typed.
        m_rows.setRows(orvan::cash::listWalkIns(orvan::cash::linkConnection(), QString::number(cboSearchBy->currentIndex()),
                                                txtSearch->text()));
    } catch (const std::exception& e) {
        // On failure, the list, the Edit button and the focus stay as they were.
        orvan::cash::warnLinkFailure(e);
        return;
    }
    // With no rows, Edit turns off, which also stops double-click and Enter in the grid. Otherwise
    // cell (1, 1) is made current, past the hidden column 0.
    cmdEdit->setEnabled(m_rows.size() > 0);
    if (m_rows.size() > 0)
        grdList->setCurrentCell(1, 1);
    txtSearch->setFocus();
}

void frmWalkInUpdate::cmdEdit_Click() {
    // The grid's current data row indexes m_rows; a missing or out-of-range row edits nothing.
    const int r = grdList->currentDataRow();
    if (!cmdEdit->isEnabled() || r < 0 || r >= m_rows.size())
        return;
    LoadWalkIn(m_rows.row(r).hospNum);
    tabWalkIn->setCurrentIndex(1);
    trail(QStringLiteral("Click Edit; "));
}

void frmWalkInUpdate::LoadWalkIn(const QString& hospNum) {
    std::optional<orvan::cash::WalkInRecord> w;
    try {
        w = orvan::cash::loadWalkIn(orvan::cash::linkConnection(), hospNum);
    } catch (const std::exception& e) {
        orvan::cash::warnLinkFailure(e);
        return;
    }
    // With no record for the number, or a failed load, the detail boxes keep what they held, and
    // cmdEdit_Click still switches to the detail tab.
    if (!w)
        return;
    txtHospNum->setText(w->hospNum);
    txtLastName->setText(w->lastName);
    txtFirstName->setText(w->firstName);
    txtMiddleName->setText(w->middleName);
    setBirthDate(w->birthDate);
    txtAge->setText(w->age);
    // sex and civilStatus are used directly as combo indices, in the order formLoad adds the
    // items.
    cboSex->setCurrentIndex(w->sex);
    cboCivilStatus->setCurrentIndex(w->civilStatus);
    txtHouse->setText(w->house);
    txtBarangay->setText(w->barangay);
    txtTown->setText(w->town);
    txtAddressCode->setText(w->addressCode);
}

// The town box shows "town, province", and focus goes on to Save.
void frmWalkInUpdate::showTown(const QString& code, const QString& town, const QString& province) {
    txtAddressCode->setText(code);
    txtTown->setText(town + QStringLiteral(", ") + province);
    cmdSave->setFocus();
}

void frmWalkInUpdate::addressFromCode() {
    Fennix::clsCodeSearch& search = orvan::cash::cashCodeSearch();
    search.SearchMode = true;
    QString text = txtAddressCode->text();
    try {
        // When nothing is picked, the code box and the town box stay as they were.
        if (!search.SearchListing(text, Fennix::clsCodeSearch::Addresses))
            return;
    } catch (const std::exception& e) {
        orvan::cash::warnLinkFailure(e);
        return;
    }
    showTown(search.AddressRecord.ResultCode, search.AddressRecord.Town, search.AddressRecord.Province);
}

void frmWalkInUpdate::cmdAddress_Click() {
    // The department search is made once, on first use, over the clinical connection, and is kept
    // in modGlobals for later calls. This button searches addresses starting from an empty text.
    if (!modGlobals.gobjDeptSearch) {
        modGlobals.gobjDeptSearch = std::make_shared<Hollan::clsRadioSearch>();
        modGlobals.gobjDeptSearch->InitConnection = modGlobals.gcnClinical;
    }
    Hollan::clsRadioSearch& search = *modGlobals.gobjDeptSearch;
    search.SearchMode = true;
    QString text;
    try {
        if (!search.SearchListing(text, Hollan::clsRadioSearch::Addresses))
            return;
    } catch (const std::exception& e) {
        orvan::cash::warnLinkFailure(e);
        return;
    }
    showTown(search.AddressRecord.ResultCode, search.AddressRecord.Town, search.AddressRecord.Province);
}

void frmWalkInUpdate::birthDateLeft() {
    // A blank date asks nothing, and a refused one is left to birthDateStands; otherwise the age
    // is worked out against today.
    if (birthDateEmpty() || !orvan::cash::birthDateStands(dtpBirthDate, orvan::cash::linkConnection(), true))
        return;
    const QString age = QString::number(orvan::cash::walkInAge(dtpBirthDate->date(), QDate::currentDate()));
    // Example: a box showing " 41" equals a computed 41 after trimming, so no message appears; a
    // computed 42 is announced and written into the box.
    if (age != txtAge->text().trimmed()) {
        orvan::ui::msg(QStringLiteral("The patient's age will be updated to ") + age + QLatin1Char('.'));
        txtAge->setText(age);
    }
}

void frmWalkInUpdate::cmdSave_Click() {
    // Only a loaded walk-in is saved.
    if (txtHospNum->text().trimmed().isEmpty())
        return;
    if (!orvan::cash::birthDateStands(dtpBirthDate, orvan::cash::linkConnection(), true))
        return;
    orvan::cash::WalkInChange w;
    w.hospNum = txtHospNum->text();
    w.lastName = txtLastName->text();
    w.firstName = txtFirstName->text();
    w.middleName = txtMiddleName->text();
    // A blank picker sends no birth date.
    if (!birthDateEmpty())
        w.birthDate = dtpBirthDate->date();
    w.age = txtAge->text();
    // Sex is the first letter of the combo text, "M" or "F", or empty with nothing chosen; civil
    // status is the combo index, which is -1 with nothing chosen.
    w.sex = cboSex->currentText().left(1);
    w.civilStatus = cboCivilStatus->currentIndex();
    w.house = txtHouse->text();
    w.barangay = txtBarangay->text();
    w.addressCode = txtAddressCode->text();
    try {
        // The change is sent with the linked employee and the fixed "ZQ" argument; a failure
        // returns with every box as it was, so the entry can be saved again.
        orvan::cash::updateWalkIn(orvan::cash::linkConnection(), w, orvan::cash::linkEmployee(), QStringLiteral("ZQ"));
    } catch (const std::exception& failure) {
        orvan::ui::showFixedFailure(QStringLiteral("Data Not Successfully Saved!"), failure, orvan::ui::Icon::Exclamation,
                                    QStringLiteral("Warning"));
        return;
    }
    trail(QStringLiteral("Click Save; "));
    orvan::ui::msg(QStringLiteral("Patient's information has been updated."), orvan::ui::Buttons::Ok,
                   orvan::ui::Icon::Information);
    // After a save, the detail boxes are emptied, the list tab comes back, and the search runs
    // again with the criteria still in place to refresh the list.
    ClearFields();
    tabWalkIn->setCurrentIndex(0);
    Search();
}

void frmWalkInUpdate::ClearFields() {
    // The sex and civil-status choices are not reset here and keep the last record's values until
    // another record is loaded.
    for (QLineEdit* box : {txtHouse, txtBarangay, txtAge, txtLastName, txtFirstName, txtMiddleName, txtHospNum, txtAddressCode})
        box->clear();
    txtTown->clear();
    setBirthDate(QDate());
}
