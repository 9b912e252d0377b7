/*
 * Lists patients for a paid cash item and opens the cash out-patient entry filled from the one
 * chosen. Walk In searches the cash-patient master over the link connection into the grid, and
 * Display turns the chosen row into a fill. Out-Patient and In-Patient instead run the shared
 * department search, which lists and chooses on its own; on success the fill is built straight
 * from its record and the entry opens at once. Every path ends in showEntry, which unloads this
 * listing before showing the entry modally. PatientName and the four hidden boxes live in one
 * static Kept: the constructor restores them and formUnload stores them. Opening, Display and
 * closing each write a trail line.
 */
#include "cash/frmCashPatient.h"
#include "ui_frmCashPatient.h"

#include "cash/CashLinkWidget.h"
#include "cash/frmAddWalkIn.h"
#include "cash/frmOutPatient.h"
#include "core/modGlobals.h"
#include "patients/clsCashPatientSearch.h"
#include "platform/suite/Hollan.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "requests/clsLoadExam.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

using orvan::cash::CashPatientRow;

namespace {

// Compared with the combo's current text, so these must match the items formLoad adds word for
// word.
const QString kWalkIn = QStringLiteral("Walk In");
const QString kOutPatient = QStringLiteral("Out-Patient");
const QString kInPatient = QStringLiteral("In-Patient");
// Passed as the listing kind argument of PatientListing, one value for out-patients and one for
// in-patients.
constexpr int kOutPatients = 204;
constexpr int kInPatients = 205;

std::vector<orvan::grid::Field<CashPatientRow>> patientFields() {
    using orvan::grid::Column;
    using orvan::grid::Format;
    using orvan::grid::field;
    using R = CashPatientRow;
    // A narrow, valueless first column; the constructor makes it the grid's fixed column.
    return {field(Column(QString(), QString(), 100), std::function<QVariant(const R&)>([](const R&) { return QVariant(); })),
            field(Column(QStringLiteral("HospNum"), QStringLiteral("Hospital No."), 1200), &R::hospNum),
            field(Column(QStringLiteral("OPDNum"), QStringLiteral("OPD No."), 1200), &R::opdNum),
            field(Column(QStringLiteral("LastName"), QStringLiteral("Last Name"), 1800), &R::lastName),
            field(Column(QStringLiteral("FirstName"), QStringLiteral("First Name"), 1800), &R::firstName),
            field(Column(QStringLiteral("MiddleName"), QStringLiteral("Middle Name"), 1500), &R::middleName),
            field(Column(QStringLiteral("HouseStreet"), QStringLiteral("House No./Street"), 2000), &R::house),
            field(Column(QStringLiteral("Barangay"), QStringLiteral("Barangay"), 1500), &R::barangay),
            field(Column(QStringLiteral("Town"), QStringLiteral("Province/Town"), 2000), &R::town),
            field(Column(QStringLiteral("BirthDate"), QStringLiteral("Birth Date"), 1200).as(Format::Date), &R::birthDate),
            field(Column(QStringLiteral("Age"), QStringLiteral("Age"), 600), &R::age),
            field(Column(QStringLiteral("CivilStatus"), QStringLiteral("Civil Status"), 1125), &R::civilStatus),
            field(Column(QStringLiteral("Sex"), QStringLiteral("Sex"), 600), &R::sex)};
}

// A logging failure is shown and swallowed, so the action that asked for the trail still goes on.
void trail(const QString& note) {
    try {
        modGlobals.gclsCashPatientSearch->Update_LogFile(modGlobals.gstrEmployeeCode, note);
    } catch (const std::exception& e) {
        orvan::cash::warnLinkFailure(e);
    }
}

Hollan::clsRadioSearch& deptSearch() {
    // The department search is a global built once, on the clinical connection; later listings and
    // the fill methods all read the same object.
    if (!modGlobals.gobjDeptSearch) {
        modGlobals.gobjDeptSearch = std::make_shared<Hollan::clsRadioSearch>();
        modGlobals.gobjDeptSearch->InitConnection = modGlobals.gcnClinical;
    }
    return *modGlobals.gobjDeptSearch;
}

// The fills of an out-patient and an in-patient share everything but the
// room and the doctor.
CashEntryFill fillFromRecord(const Hollan::clsRadioSearch::ListingRecord& r) {
    // Shared by both kinds. town joins town and province, for example "Town" and "Province" give
    // "Town, Province".
    CashEntryFill f;
    f.hospNum = r.HospitalNumber;
    f.opdNum = r.IdNumber;
    f.lastName = r.LastName;
    f.firstName = r.FirstName;
    f.middleName = r.MiddleName;
    f.birth = r.BirthDate;
    f.age = r.Age;
    f.sex = r.Sex;
    f.civilStatus = r.CivilStatus;
    f.house = r.HouseStreet;
    f.barangay = r.Barangay;
    f.town = r.Town + QStringLiteral(", ") + r.Province;
    return f;
}

} // namespace

frmCashPatient::Kept& frmCashPatient::kept() {
    // A function-local static that lives as long as the program; the PatientName member is a
    // reference into it.
    static Kept k;
    return k;
}

frmCashPatient::frmCashPatient(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmCashPatient>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmCashPatient"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(size());
    lblPatientName = m_ui->lblPatientName;
    // A heading, not a box: drawn on the window's own ground.
    lblPatientName->viewport()->setAutoFillBackground(false);
    lblPatientName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cboSearchBy = m_ui->cboSearchBy;
    txtName = m_ui->txtName;
    cmdSearch = m_ui->cmdSearch;
    grdOutPatient = m_ui->grdOutPatient;
    cmdAddNew = m_ui->cmdAddNew;
    cmdDisplay = m_ui->cmdDisplay;
    cmdClose = m_ui->cmdClose;
    txtAssessNum = m_ui->txtAssessNum;
    txtItemID = m_ui->txtItemID;
    txtDescription = m_ui->txtDescription;
    txtAmount = m_ui->txtAmount;
    // Restores the hidden boxes as the last closed listing left them.
    txtAssessNum->setText(kept().assessNum);
    txtItemID->setText(kept().itemId);
    txtDescription->setText(kept().description);
    txtAmount->setText(kept().amount);

    // Fields must be set before the model is handed to the grid.
    m_rows.setFields(patientFields());
    grdOutPatient->setRowModel(&m_rows);
    grdOutPatient->setFixedCols(1);
    // The fixed column is as narrow as the design draws it.
    grdOutPatient->horizontalHeader()->setMinimumSectionSize(1);
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    txtName->installEventFilter(this);
    // Changing the kind only enables or disables Add New; it does not search again.
    connect(cboSearchBy, &QComboBox::currentTextChanged, this, [this] { cboSearchBy_Click(); });
    connect(cmdSearch, &QToolButton::clicked, this, &frmCashPatient::cmdSearch_Click);
    connect(cmdDisplay, &QToolButton::clicked, this, &frmCashPatient::cmdDisplay_Click);
    // A double click acts as Display.
    connect(grdOutPatient, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { cmdDisplay_Click(); });
    connect(cmdAddNew, &QToolButton::clicked, this, &frmCashPatient::cmdAddNew_Click);
    connect(cmdClose, &QToolButton::clicked, this, &frmCashPatient::cmdClose_Click);
    setCloseButton(cmdClose);
}

frmCashPatient::~frmCashPatient() = default;

void frmCashPatient::formLoad() {
    cmdAddNew->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    cmdDisplay->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    {
        QPalette p = m_ui->picHeader->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 128));
        m_ui->picHeader->setPalette(p);
        m_ui->picHeader->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    }
    // Items in the order Out-Patient, Walk In, In-Patient, so index 1 opens on Walk In.
    cboSearchBy->addItems({kOutPatient, kWalkIn, kInPatient});
    cboSearchBy->setCurrentIndex(1);
    cboSearchBy_Click();
    lblPatientName->setPlainText(PatientName.trimmed());
    // The search box starts with the last name taken from PatientName, and the search runs at
    // once.
    txtName->setText(orvan::cash::linkLastName(PatientName));
    trail(QStringLiteral("Open Cash Patient Listing Form; "));
    cmdSearch_Click();
}

void frmCashPatient::formUnload() {
    trail(QStringLiteral("Exit Cash Patient Listing Form; "));
    // Drops the global exam loader that fillExams uses to classify codes.
    modGlobals.gclsLoadExam.reset();
    // Stored in Kept so the next opening shows the same item.
    kept().assessNum = txtAssessNum->text();
    kept().itemId = txtItemID->text();
    kept().description = txtDescription->text();
    kept().amount = txtAmount->text();
}

void frmCashPatient::takeItem(const orvan::cash::CashLinkItem& item) {
    // The name is set before load so that formLoad's heading and first search use it.
    PatientName = item.patientName;
    load();
    // Set after load, these overwrite the kept values that the constructor restored.
    txtAssessNum->setText(item.receipt);
    txtItemID->setText(item.code);
    txtDescription->setText(item.description);
    txtAmount->setText(item.amount);
}

void frmCashPatient::cboSearchBy_Click() {
    cmdAddNew->setEnabled(cboSearchBy->currentText() == kWalkIn);
}

bool frmCashPatient::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter in the name box searches and is consumed there.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSearch_Click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmCashPatient::cmdSearch_Click() {
    const QString kind = cboSearchBy->currentText();
    if (kind == kOutPatient || kind == kInPatient) {
        // Out-Patient and In-Patient skip the grid: a listing that reports false does nothing,
        // otherwise the record's fill goes straight to the entry.
        const bool out = kind == kOutPatient;
        CashEntryFill fill;
        try {
            if (!deptSearch().PatientListing(txtName->text(), out ? kOutPatients : kInPatients, true))
                return;
            fill = out ? FillOutPatientEntry() : FillInPatientEntry();
        } catch (const std::exception& e) {
            orvan::cash::warnLinkFailure(e);
            return;
        }
        showEntry(fill);
        return;
    }
    int named = -1;
    try {
        std::vector<CashPatientRow> found = orvan::cash::findCashPatients(orvan::cash::linkConnection(), txtName->text());
        // The walk-in the chosen cash item was paid for, when listed: Display
        // fills that patient.
        named = orvan::cash::walkInNamed(found, PatientName);
        m_rows.setRows(std::move(found));
    } catch (const std::exception& e) {
        orvan::cash::warnLinkFailure(e);
        return;
    }
    if (m_rows.size() > 0)
        grdOutPatient->setCurrentCell(1 + std::max(named, 0), 1);
}

bool frmCashPatient::fillExams(CashEntryFill& fill) {
    // The receipt number is trimmed; an empty one leaves the fill untouched and returns false.
    const QString number = txtAssessNum->text().trimmed();
    if (number.isEmpty())
        return false;
    fill.receipt = number;
    fill.exams = orvan::cash::receiptExamLines(
        orvan::cash::linkConnection(), number, orvan::cash::linkDepartment(), [](const QString& code) {
            // Each exam code is loaded into the global loader, then its classification is read
            // back.
            modGlobals.gclsLoadExam->LoadExam(code);
            return modGlobals.gclsLoadExam->Classification();
        });
    return true;
}

CashEntryFill frmCashPatient::walkInFill(const CashPatientRow& r) {
    CashEntryFill f;
    f.hospNum = r.hospNum;
    f.opdNum = r.opdNum;
    f.lastName = r.lastName;
    f.firstName = r.firstName;
    f.middleName = r.middleName;
    f.house = r.house;
    f.barangay = r.barangay;
    f.town = r.town;
    // Written as MM/dd/yyyy, for example 03/07/1990; an invalid date gives an empty text.
    f.birth = r.birthDate.isValid() ? r.birthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    f.age = r.age;
    f.civilStatus = r.civilStatus;
    f.sex = r.sex;
    f.roomNo = QStringLiteral("OPD");
    // The request flags are set only when a receipt was found; otherwise the fill keeps its
    // defaults.
    if (fillExams(f)) {
        f.nursingRequest = false;
        f.cashRequest = true;
    }
    return f;
}

CashEntryFill frmCashPatient::FillOutPatientEntry() {
    CashEntryFill f = fillFromRecord(deptSearch().Outpatient);
    f.roomNo = QStringLiteral("OPD");
    fillExams(f);
    // Marked as a cash request even when there is no receipt; the nursing flag keeps its default.
    f.cashRequest = true;
    return f;
}

CashEntryFill frmCashPatient::FillInPatientEntry() {
    const Hollan::clsRadioSearch::ListingRecord& r = deptSearch().Inpatient;
    CashEntryFill f = fillFromRecord(r);
    // In-patients also carry the room and attending doctor, and ask the entry to set up its table.
    f.roomNo = r.RoomID;
    f.doctorName = r.AttendingDr;
    f.doctorId = r.AttendingDrID;
    f.initTable = true;
    fillExams(f);
    f.nursingRequest = false;
    f.cashRequest = true;
    return f;
}

void frmCashPatient::cmdDisplay_Click() {
    const int r = grdOutPatient->currentDataRow();
    // Blocks a missing current row, an index past the list, or a row with a blank hospital number.
    if (r < 0 || r >= m_rows.size() || m_rows.row(r).hospNum.isEmpty()) {
        orvan::ui::msg(QStringLiteral("Select a name first!"), orvan::ui::Buttons::Ok, orvan::ui::Icon::Exclamation,
                       QStringLiteral("Outpatient Listing"));
        return;
    }
    std::optional<CashEntryFill> fill;
    // Only Walk In builds a fill here; with the other kinds selected the entry opens empty.
    if (cboSearchBy->currentText() == kWalkIn) {
        try {
            fill = walkInFill(m_rows.row(r));
        } catch (const std::exception& e) {
            orvan::cash::warnLinkFailure(e);
            return;
        }
    }
    trail(QStringLiteral("Click Display and Exit Cash Patient Listing Form; "));
    showEntry(fill);
}

void frmCashPatient::showEntry(const std::optional<CashEntryFill>& fill) {
    // The entry is built before the listing unloads, takes the fill, then runs modally.
    frmOutPatient entry;
    if (fill)
        entry.takeFill(*fill);
    unload();
    entry.showModal();
}

void frmCashPatient::cmdAddNew_Click() {
    frmAddWalkIn walkIn;
    walkIn.showModal();
    // Searches again only when the add dialog reports a new entry.
    if (walkIn.NewEntry)
        cmdSearch_Click();
}

void frmCashPatient::cmdClose_Click() {
    trail(QStringLiteral("Exit Cash Patient Listing Form; "));
    unload();
}
