/*
 * Entry window for out-patient requests paid in cash. takeFill fills the patient boxes and a grid
 * of paid exams, and Save writes them as requests of the section. A FlexEditorLayer places a
 * read-only box over the current grid cell; it never writes back, so the grid only displays what
 * the receipt holds. Saving builds a CashRequestEntry from the boxes and rows and lets
 * checkCashRequest and writesAnything refuse it before saveCashRequests runs; only a successful
 * save closes the window. Opening, saving and closing are logged through trail, and formUnload
 * clears every box so the next opening starts empty.
 */
#include "cash/frmOutPatient.h"
#include "ui_frmOutPatient.h"

#include "cash/CashLinkWidget.h"
#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "patients/clsCashPatientSearch.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/UiService.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

using orvan::ui::Buttons;
using orvan::ui::EditorKey;
using orvan::ui::Icon;

namespace {

using Row = frmOutPatient::ExamRow;

std::vector<orvan::grid::Field<Row>> tableFields() {
    using orvan::grid::Column;
    using orvan::grid::field;
    // Nine columns: a blank fixed one, six exam columns, a hidden zero-width classification column
    // and an untitled last column showing the spare member.
    return {field(Column(QString(), QString(), 200), std::function<QVariant(const Row&)>([](const Row&) { return QVariant(); })),
            field(Column(QStringLiteral("Department"), QStringLiteral("Department"), 1200), &Row::dept),
            field(Column(QStringLiteral("Code"), QStringLiteral("Code"), 1000), &Row::code),
            field(Column(QStringLiteral("Exam"), QStringLiteral("Exam"), 2800), &Row::exam),
            field(Column(QStringLiteral("Price"), QStringLiteral("Price"), 1000).right(), &Row::price),
            field(Column(QStringLiteral("Quantity"), QStringLiteral("Quantity"), 1000).right(), &Row::quantity),
            field(Column(QStringLiteral("Amount"), QStringLiteral("Amount"), 1000).right(), &Row::amount),
            field(Column(QStringLiteral("Classifiction"), QStringLiteral("Classifiction"), 0).hide(), &Row::classification),
            field(Column(QString(), QString(), 1000), &Row::spare)};
}

void trail(const QString& note) {
    try {
        // A logging failure only warns; the action being logged still goes on.
        modGlobals.gclsCashPatientSearch->Update_LogFile(modGlobals.gstrEmployeeCode, note);
    } catch (const std::exception& e) {
        orvan::cash::warnLinkFailure(e);
    }
}

} // namespace

frmOutPatient::Kept& frmOutPatient::kept() {
    // A function-local static, so every frmOutPatient shares one Kept, made on the first call and
    // kept until program exit.
    static Kept k;
    return k;
}

frmOutPatient::frmOutPatient(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmOutPatient>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmOutPatient"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(size());
    txtSname = m_ui->txtSname;
    txtFname = m_ui->txtFname;
    txtMname = m_ui->txtMname;
    txtHospNo = m_ui->txtHospNo;
    txtRoomNo = m_ui->txtRoomNo;
    txtOPDNo = m_ui->txtOPDNo;
    // Index 0 is the male option; setSex and clearEntry rely on this order, and setCivilStatus
    // uses optCivil indexes 0 to 5.
    optSex = {m_ui->optSex_0, m_ui->optSex_1};
    txtBirth = m_ui->txtBirth;
    txtAge = m_ui->txtAge;
    optCivil = {m_ui->optCivil_0, m_ui->optCivil_1, m_ui->optCivil_2, m_ui->optCivil_3, m_ui->optCivil_4, m_ui->optCivil_5};
    txtHouse = m_ui->txtHouse;
    txtBarangay = m_ui->txtBarangay;
    txtTown = m_ui->txtTown;
    txtDoctorID = m_ui->txtDoctorID;
    txtDoctor = m_ui->txtDoctor;
    cmdDoctor = m_ui->cmdDoctor;
    txtORNo = m_ui->txtORNo;
    grdTable = m_ui->grdTable;
    cmdSave = m_ui->cmdSave;
    cmdPrint = m_ui->cmdPrint;
    cmdClose = m_ui->cmdClose;

    m_rows.setFields(tableFields());
    grdTable->setRowModel(&m_rows);
    grdTable->setFixedCols(1);
    // The fixed column is as narrow as the design draws it.
    grdTable->horizontalHeader()->setMinimumSectionSize(1);
    // The box shows a cell's text; nothing typed in it reaches the grid.
    m_editor = new orvan::ui::FlexEditorLayer(grdTable);
    // With the write mode set to Never, an edit in the box is never copied into a cell.
    m_editor->editing().setWriteMode(orvan::ui::EditorWrite::Never);
    // These keys are turned off in the editor's key handling.
    for (EditorKey k : {EditorKey::Enter, EditorKey::Escape, EditorKey::Up, EditorKey::Down, EditorKey::Home, EditorKey::End})
        m_editor->editing().setKeyEnabled(k, false);
    m_editor->setColors(Qt::cyan, Qt::black);
    m_editor->setSelectAllOnOpen(true);
    txtEntry = m_editor->textBox();
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    // It takes no key it would throw away: the paid quantities are saved.
    txtEntry->setReadOnly(true);
    // Both the grid and its viewport are watched, so focus and clicks can reopen the box.
    grdTable->installEventFilter(this);
    grdTable->viewport()->installEventFilter(this);

    connectRowCommand(cmdSave, [this] { cmdSave_Click(); });
    connect(cmdClose, &QToolButton::clicked, this, &frmOutPatient::cmdClose_Click);
    setCloseButton(cmdClose);
    // Called at construction too, so the boxes, options and grid hold their defaults before any
    // fill.
    clearEntry();
}

frmOutPatient::~frmOutPatient() = default;

void frmOutPatient::InitTable() {
    // The grid always has at least one data row, even before any exams are loaded.
    m_rows.setRows({ExamRow{}});
    // By the field order, columns 3, 6 and 7 are Exam, Amount and Classification. Price and
    // Quantity are not in this list.
    m_editor->editing().setLockedColumns({3, 6, 7});
}

void frmOutPatient::setExamRows(const std::vector<orvan::cash::CashExamLine>& lines) {
    std::vector<ExamRow> rows;
    for (const orvan::cash::CashExamLine& l : lines)
        rows.push_back({l.dept, l.code, l.exam, l.price, l.quantity, l.amount, l.classification, QString()});
    m_rows.setRows(std::move(rows));
}

void frmOutPatient::setSex(const QString& code) {
    // Any code other than "M", including an empty one, selects the second option.
    optSex[code == QLatin1String("M") ? 0 : 1]->setChecked(true);
}

void frmOutPatient::setCivilStatus(const QString& code) {
    bool ok = false;
    const int i = code.trimmed().toInt(&ok);
    // Only a single digit from 0 to 5 selects an option; for example " 3 " trims to "3" and checks
    // optCivil[3], while "12" or "x" leaves the current choice unchanged.
    if (ok && code.trimmed().size() == 1 && i >= 0 && i < int(optCivil.size()))
        optCivil[size_t(i)]->setChecked(true);
}

void frmOutPatient::takeFill(const CashEntryFill& f) {
    txtHospNo->setText(f.hospNum);
    txtOPDNo->setText(f.opdNum);
    txtSname->setText(f.lastName);
    txtFname->setText(f.firstName);
    txtMname->setText(f.middleName);
    txtRoomNo->setText(f.roomNo);
    txtBirth->setText(f.birth);
    txtAge->setText(f.age);
    setSex(f.sex);
    setCivilStatus(f.civilStatus);
    txtHouse->setText(f.house);
    txtBarangay->setText(f.barangay);
    txtTown->setText(f.town);
    // An absent doctor name leaves the box as it is, and an empty one clears it.
    if (f.doctorName) {
        if (f.doctorName->isEmpty())
            txtDoctor->setText(QString());
        else
            txtDoctor->showPicked(*f.doctorName);
    }
    if (f.doctorId)
        txtDoctorID->setText(*f.doctorId);
    // InitTable runs before the exams are loaded; the other way round, its blank row would replace
    // the exams.
    if (f.initTable)
        InitTable();
    // Exams are only taken when a receipt comes with them.
    if (!f.receipt.isEmpty()) {
        txtORNo->setText(f.receipt);
        setExamRows(f.exams);
    }
    // Absent optional values leave the current NursingRequest and CashRequest unchanged.
    if (f.nursingRequest)
        NursingRequest = *f.nursingRequest;
    if (f.cashRequest)
        CashRequest = *f.cashRequest;
}

// Every opening starts from here: the listing fills the boxes before the
// window is shown, so nothing is cleared at the show.
void frmOutPatient::clearEntry() {
    for (QLineEdit* box : {txtSname, txtFname, txtMname, txtHospNo, txtRoomNo, txtOPDNo, txtBirth, txtAge, txtDoctorID, txtORNo})
        box->clear();
    txtDoctor->setText(QString());
    for (orvan::ui::ValueBox* part : {txtHouse, txtBarangay, txtTown})
        part->clear();
    // The defaults are the first sex option and civil option 1.
    optSex[0]->setChecked(true);
    optCivil[1]->setChecked(true);
    InitTable();
}

void frmOutPatient::formLoad() {
    cmdSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Only the opening is logged; the icons come from the current style.
    trail(QStringLiteral("Open Out-Patient Request Entry Form; "));
}

void frmOutPatient::formUnload() {
    trail(QStringLiteral("Exit Out-Patient Request Entry Form; "));
    // Clearing at unload rather than at load keeps the fill that the listing makes before the next
    // show.
    clearEntry();
}

// A click on the grid and the grid taking the focus show the box again over
// the current cell.
bool frmOutPatient::eventFilter(QObject* watched, QEvent* event) {
    // The box is reopened over the current cell when the grid gets focus or the mouse is released
    // over the viewport.
    if ((watched == grdTable && event->type() == QEvent::FocusIn) ||
        (watched == grdTable->viewport() && event->type() == QEvent::MouseButtonRelease))
        m_editor->editing().reopen();
    return Form::eventFilter(watched, event);
}

orvan::cash::CashRequestEntry frmOutPatient::entry() const {
    orvan::cash::CashRequestEntry e;
    e.hospNum = txtHospNo->text();
    e.opdNum = txtOPDNo->text();
    e.doctorId = txtDoctorID->text();
    e.orNumber = txtORNo->text();
    for (const ExamRow& r : m_rows.rows())
        e.rows.push_back({r.dept, r.code, r.exam, r.quantity, r.amount});
    e.nursingRequest = NursingRequest;
    e.employee = orvan::cash::linkEmployee();
    e.sectionId = orvan::cash::linkDepartment();
    return e;
}

bool frmOutPatient::SaveRequest() {
    const orvan::cash::CashRequestEntry e = entry();
    if (const auto refusal = orvan::cash::checkCashRequest(e)) {
        // A refusal without a row is a general warning, and nothing in the grid moves.
        if (refusal->row < 0) {
            orvan::ui::msg(refusal->text, Buttons::Ok, Icon::Exclamation, refusal->caption);
            return false;
        }
        orvan::ui::msg(refusal->text, Buttons::Ok, Icon::Information, refusal->caption);
        // The box goes to the quantity of the exam named.
        grdTable->setCurrentCell(refusal->row + grdTable->FixedRows(), 5);
        m_editor->editing().reopen();
        return false;
    }
    // Even a valid entry that would write nothing is stopped here, before any connection is used.
    if (!orvan::cash::writesAnything(e)) {
        orvan::ui::msg(QStringLiteral("There are no entries to be saved."), Buttons::Ok, Icon::Exclamation);
        return false;
    }
    try {
        orvan::cash::saveCashRequests(orvan::cash::linkConnection(), e);
    } catch (const orvan::cash::CashItemTaken& taken) {
        orvan::ui::msg(QString::fromUtf8(taken.what()), Buttons::Ok, Icon::Exclamation, QStringLiteral("Outpatient Charges"));
        return false;
    } catch (const std::exception& ex) {
        orvan::ui::showFailure(QStringLiteral("The charges were not saved: "), ex);
        return false;
    }
    orvan::ui::msg(QStringLiteral("Requests has been saved."), Buttons::Ok, Icon::Information);
    return true;
}

void frmOutPatient::cmdSave_Click() {
    // Nothing is logged and the window stays open when the save fails or is refused.
    if (!SaveRequest())
        return;
    trail(QStringLiteral("Click Save; "));
    unload();
}

void frmOutPatient::cmdClose_Click() {
    // Closing logs and unloads without saving; formUnload then clears the boxes.
    trail(QStringLiteral("Click Close; "));
    unload();
}
