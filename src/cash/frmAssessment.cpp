/*
 * Cash assessment entry window. The designer's widgets are copied into public members, and an
 * AssessmentGrid holds the rows and pricing rules that grdTable displays. A FlexEditorLayer over
 * grdTable edits its cells, passing cell entry, keys, text changes and cell exits to the grid,
 * which signals back cursor moves, focus requests, the total and marker clearing. Enter in the
 * surname box runs the patient search picked by the option buttons; a search that succeeds fills
 * the boxes and enables Save and Print. Timer2 types out the holiday greeting and Timer3 applies
 * the surcharges each second; g_current tracks the newest window.
 */
#include "cash/frmAssessment.h"
#include "cash/CashLinkWidget.h"
#include "ui_frmAssessment.h"

#include "cash/AssessmentGrid.h"
#include "cash/frmAssessment_Pricing.h"
#include "cash/RoomStation.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "core/modMain_Lookups.h"
#include "patients/UpperKeys.h"
#include "patients/clsCashPatientSearch.h"
#include "patients/clsOutpatientSearch.h"
#include "patients/clsRegularPatientSearch.h"
#include "cash/frmCashWalkIn.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Hollan.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "requests/CodeAsker.h"
#include "requests/RevenueLocation.h"
#include "requests/RowPricing.h"
#include "requests/clsRevenueCode.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

using orvan::cash::AssessmentGrid;
using orvan::cash::AssessmentIcon;
using orvan::ui::Buttons;
using orvan::ui::Icon;
namespace acol = orvan::cash::acol;

namespace {

// The newest frmAssessment constructed. The destructor and formUnload clear it only while it still
// points at their own window, so closing an older window leaves a newer one current.
frmAssessment* g_current = nullptr;

// Both Return on the main keyboard and Enter on the keypad count as Enter.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Shows a critical box with an OK button and the caption "Warning": the description, a blank line,
// then the request to notify IT.
void warnFailure(const QString& description) {
    orvan::ui::msg(description + QStringLiteral("\r\n\r\nPlease notify the IT department."), Buttons::Ok,
                   Icon::Critical, QStringLiteral("Warning"));
}

// A DbError gives its own message; any other exception gives its what() text, decoded from the
// local 8-bit encoding.
QString describe(const std::exception& e) {
    if (const auto* db = dynamic_cast<const orvan::db::DbError*>(&e))
        return db->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

// The rules' messages, through the one UI service.
class frmAssessment::Prompts : public orvan::cash::AssessmentPrompts {
public:
    // The AssessmentIcon's integer value indexes this table, so the enum's order must match None,
    // Information, Exclamation, Question.
    void inform(const QString& text, AssessmentIcon icon, const QString& caption) override {
        static const Icon icons[] = {Icon::None, Icon::Information, Icon::Exclamation, Icon::Question};
        orvan::ui::msg(text, Buttons::Ok, icons[int(icon)], caption);
    }
    // True only when the user answers Yes; No or closing the box gives false.
    bool ask(const QString& text, const QString& caption) override {
        return orvan::ui::msg(text, Buttons::YesNo, Icon::Question, caption) == orvan::ui::Answer::Yes;
    }
    void failure(const QString& description) override { warnFailure(description); }
};

frmAssessment::frmAssessment(QWidget* parent)
    : Form(parent), m_ui(std::make_unique<Ui::frmAssessment>()), m_grid(std::make_unique<AssessmentGrid>()),
      m_prompts(std::make_unique<Prompts>()), m_windowLookups(std::make_unique<WindowLookups>(*this)) {
    // The window becomes current as soon as it is built, before formLoad runs.
    g_current = this;
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Called after setupUi, so the window keeps the size the designer file gave it.
    setFixedSize(size());
    Label1_1 = m_ui->Label1_1;
    optType = {m_ui->optType_0, m_ui->optType_1, m_ui->optType_2};
    // The three option buttons share the object name "optType" and are told apart by the "index"
    // property, 0 to 2.
    for (int i = 0; i < 3; ++i) {
        optType[i]->setObjectName(QStringLiteral("optType"));
        optType[i]->setProperty("index", i);
    }
    txtSname = m_ui->txtSname;
    txtFname = m_ui->txtFname;
    txtMname = m_ui->txtMname;
    txtHospNum = m_ui->txtHospNum;
    txtIDNum = m_ui->txtIDNum;
    txtRoomClassID = m_ui->txtRoomClassID;
    txtRoomID = m_ui->txtRoomID;
    fraExams = m_ui->fraExams;
    txtDoctorID = m_ui->txtDoctorID;
    cmdDoctor = m_ui->cmdDoctor;
    txtDoctor = m_ui->txtDoctor;
    grdTable = m_ui->grdTable;
    txtGross = m_ui->txtGross;
    chkStat = m_ui->chkStat;
    chkHoliday = m_ui->chkHoliday;
    chkStatFee = m_ui->chkStatFee;
    lblHoliday = m_ui->lblHoliday;
    Label2 = m_ui->Label2;
    cmdPrint = m_ui->cmdPrint;
    cmdSave = m_ui->cmdSave;
    cmdClose = m_ui->cmdClose;
    pctMarkup = m_ui->pctMarkup;
    grdMarkup = m_ui->grdMarkup;
    ToolbarButton1 = m_ui->ToolbarButton1;
    // The markup panel stays hidden until chkStatFee is checked.
    pctMarkup->hide();
    // Timer1 gets an interval but is neither connected nor started here; Timer2 starts in
    // ApplyHolidayRate and Timer3 in formLoad.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    Timer2 = new QTimer(this);
    Timer2->setInterval(250);
    Timer3 = new QTimer(this);
    Timer3->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &frmAssessment::Timer2_Timer);
    connect(Timer3, &QTimer::timeout, this, &frmAssessment::Timer3_Timer);
    connect(chkStat, &QCheckBox::clicked, this, &frmAssessment::chkStat_Click);
    connect(chkHoliday, &QCheckBox::clicked, this, &frmAssessment::chkHoliday_Click);
    connect(chkStatFee, &QCheckBox::clicked, this, &frmAssessment::chkStatFee_Click);
    connect(ToolbarButton1, &QToolButton::clicked, pctMarkup, &QWidget::hide);
    connect(grdMarkup, &orvan::ui::FlexGrid::cellClicked, this, [this](int row, int) { grdMarkup_Click(row); });
    // These boxes hold the found patient's hospital number, ID and room out of sight; the searches
    // fill them.
    for (QLineEdit* hidden : {txtHospNum, txtIDNum, txtRoomClassID, txtRoomID})
        hidden->hide();
    chkStatFee->hide();
    QPalette band = Label1_1->palette();
    band.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    band.setColor(QPalette::WindowText, Qt::white);
    Label1_1->setPalette(band);

    // The grid gets its prompts and look-ups before grdTable shows its model; the look-ups are
    // this window's own until setLookups replaces them.
    m_grid->setPrompts(m_prompts.get());
    m_grid->setLookups(m_windowLookups.get());
    grdTable->setRowModel(&m_grid->model());
    // The rules learn the cell first, then the editor opens on it.
    connect(grdTable, &orvan::ui::FlexGrid::EnterCell, this, [this](int row, int col) { m_grid->enterCell(row, col); });
    m_editor = new orvan::ui::FlexEditorLayer(grdTable);
    txtEntry = m_editor->textBox();
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    cboEntry = m_editor->comboBox();
    cboEntry->setObjectName(QStringLiteral("cboEntry"));
    auto& editing = m_editor->editing();
    // Every keystroke is written through, so textChanged fires while the user types and the
    // quantity's amount follows each change.
    editing.setWriteMode(orvan::ui::EditorWrite::EachChange);
    editing.setKeyEnabled(orvan::ui::EditorKey::Home, false);
    editing.setKeyEnabled(orvan::ui::EditorKey::End, false);
    // A cell opens the editor only if the grid's takesEditor accepts its column.
    editing.setCellTest([this](int, int col) { return m_grid->takesEditor(col); });
    // Each typed character first passes the grid's filterKey for its column.
    editing.setKeyHook([this](int, int col, QChar typed) { return m_grid->filterKey(col, typed); });
    // Enter in every column from Dept up to the last goes to the grid's enterKey.
    for (int c = acol::Dept; c < acol::Count; ++c)
        editing.setEnterStep(c, [this](int) { m_grid->enterKey(); });
    m_editor->setSelectAllOnOpen(true);
    // The Type column edits through the combo, which offers ROUTINE and STAT.
    m_editor->setComboColumn(acol::Type, {QStringLiteral("ROUTINE"), QStringLiteral("STAT")});
    connect(&editing, &orvan::ui::FlexEditing::opened, this, &frmAssessment::editorOpened);
    // A Type change reprices the row through cboEntry_Change; a Quantity change goes to
    // quantityTyped.
    connect(&editing, &orvan::ui::FlexEditing::textChanged, this, [this](int row, int col, const QString& text) {
        if (col == acol::Type)
            m_grid->cboEntry_Change(row, text);
        else if (col == acol::Quantity)
            m_grid->quantityTyped(row);
    });
    // However a quantity's edit ends, its row's amount follows it: a key or
    // a click that leaves the cell, or the focus leaving the editor.
    connect(&editing, &orvan::ui::FlexEditing::cellLeft, this, [this](int, int col) {
        if (col == acol::Quantity)
            settleQuantity();
    });
    // Watches the text box for FocusOut; see eventFilter.
    txtEntry->installEventFilter(this);
    // A user's pick in the combo applies to the grid's current row.
    connect(cboEntry, &QComboBox::activated, this, [this](int index) {
        m_grid->cboEntry_Click(m_grid->Row(), cboEntry->itemText(index));
    });
    // Installed after the editor layer's filter, so it sees the combo's keys first.
    cboEntry->installEventFilter(this);

    connect(m_grid.get(), &AssessmentGrid::cursorWanted, this, &frmAssessment::followCursor);
    connect(m_grid.get(), &AssessmentGrid::focusWanted, this, [this] { grdTable->setFocus(); });
    connect(m_grid.get(), &AssessmentGrid::totalChanged, txtGross, &QLineEdit::setText);
    // Clears the column-0 picture on each row from 1 down; row 0 is the header.
    connect(m_grid.get(), &AssessmentGrid::markersCleared, this, [this] {
        for (int r = 1; r < grdTable->Rows(); ++r)
            grdTable->setCellPicture(r, 0, QPixmap());
    });

    // The surname and middle-name boxes get UpperKeys.
    orvan::patients::UpperKeys::install(txtSname);
    orvan::patients::UpperKeys::install(txtMname);
    // These four boxes are filtered so that eventFilter can route their Enter key.
    for (QWidget* w : {static_cast<QWidget*>(txtSname), static_cast<QWidget*>(txtMname),
                       static_cast<QWidget*>(txtDoctorID), static_cast<QWidget*>(txtDoctor)})
        w->installEventFilter(this);
    // The exams frame is enabled only while the surname box has text.
    connect(txtSname, &QLineEdit::textChanged, this, [this](const QString& t) { fraExams->setEnabled(!t.isEmpty()); });
    connect(cmdDoctor, &QPushButton::clicked, this, &frmAssessment::cmdDoctor_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    // The form ends an open edit with settleQuantity and resumes it with the editor's editAgain.
    setOpenEditEnd([this] { return settleQuantity(); }, [this] { m_editor->editAgain(); });
    connectRowCommand(cmdSave, [this] { cmdSave_Click(); });
    connectRowCommand(cmdPrint, [this] { cmdPrint_Click(); });
    setCloseButton(cmdClose);
}

frmAssessment::~frmAssessment() {
    // Clears the pointer only if no newer window has replaced it.
    if (g_current == this)
        g_current = nullptr;
}

frmAssessment* frmAssessment::current() { return g_current; }

void frmAssessment::setLookups(orvan::cash::AssessmentLookups* lookups) {
    // Passing null restores the window's own look-ups.
    m_grid->setLookups(lookups ? lookups : m_windowLookups.get());
}

void frmAssessment::formLoad() {
    // Centres the window on the primary screen's usable area; with no screen it stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // If either call throws, the warning shows and the load goes on; SocializedPricing then keeps
    // the value it had, false on a new window.
    try {
        modMain::CheckHolidayIfNewDay();
        SocializedPricing = modGlobals.GetSocializedPricingSwitch();
    } catch (const std::exception& e) {
        warnFailure(describe(e));
    }
    lblHoliday->clear();
    SetupGrid();
    // Save and Print stay off until a patient search succeeds.
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    optType[0]->setVisible(modGlobals.gblnIsAllowWalkInEntry);
    chkStatFee->setVisible(modGlobals.gblnIsAllowMarkup);
    chkStat->setVisible(modGlobals.gblnIsMarkup);
    chkHoliday->setVisible(modGlobals.gblnIsMarkup);
    // The surcharge tick runs every second from here on; the holiday greeting's timer runs only
    // after ApplyHolidayRate.
    Timer3->start();
}

void frmAssessment::SetupGrid() {
    // The grid rebuilds its model; the view then fixes column 0, left-aligns Code and Particular,
    // and empties the total box.
    m_grid->SetupGrid();
    grdTable->setFixedCols(1);
    grdTable->setColAlignment(acol::Code, Qt::AlignLeft | Qt::AlignVCenter);
    grdTable->setColAlignment(acol::Particular, Qt::AlignLeft | Qt::AlignVCenter);
    txtGross->clear();
}

void frmAssessment::ApplyHolidayRate() {
    m_grid->ApplyHolidayRate(modGlobals.gdblHolidayRate);
    pctMarkup->hide();
    lblHoliday->setText(modGlobals.gstrHolidayGreeting);
    // Starts the 250 ms greeting timer and ticks once at once, so the first character shows
    // without waiting 250 ms.
    Timer2->start();
    Timer2_Timer();
}

void frmAssessment::examPriced() {
    if (modGlobals.gblnIsHolidayToday)
        ApplyHolidayRate();
    else
        lblHoliday->clear();
}

void frmAssessment::Timer2_Timer() {
    // The marquee returns a caption only on the ticks where one should show; on the others the
    // label keeps what it has.
    if (const auto caption = marquee.tick(modGlobals.gstrHolidayGreeting))
        lblHoliday->showTyped(*caption);
}

// The surcharges rewrite amounts in place: the cursor and an edit in
// progress stay as they are.
void frmAssessment::Timer3_Timer() {
    // Runs only while markup is on, using both check boxes' current states.
    if (modGlobals.gblnIsMarkup)
        m_grid->surchargeTick(chkStat->isChecked(), chkHoliday->isChecked());
}

void frmAssessment::chkStat_Click() {
    if (!modGlobals.gblnIsMarkup)
        return;
    const bool on = chkStat->isChecked();
    // STAT checked gives a surcharge of Money::fromInt(30) with the type STAT; unchecked gives
    // zero Money with ROUTINE.
    m_grid->applySurcharge(on ? orvan::Money::fromInt(30) : orvan::Money(),
                           on ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"));
}

void frmAssessment::chkHoliday_Click() {
    if (!modGlobals.gblnIsMarkup)
        return;
    // The holiday surcharge uses the same amount, with no type passed.
    m_grid->applySurcharge(chkHoliday->isChecked() ? orvan::Money::fromInt(30) : orvan::Money());
}

void frmAssessment::chkStatFee_Click() {
    // Checked: the panel is shown and raised above the other widgets, then the list is loaded.
    // Unchecked: the grid drops the markup and the panel hides.
    if (chkStatFee->isChecked()) {
        pctMarkup->show();
        pctMarkup->raise();
        Get_Markup();
        return;
    }
    m_grid->clearMarkup();
    pctMarkup->hide();
}

void frmAssessment::Get_Markup() {
    try {
        const orvan::db::Recordset rs = orvan::requests::pricing::markupList(*modGlobals.gcnClinical);
        // An empty result leaves the list as it was. Otherwise the list gets one extra row and
        // column for its headers. For example, 3 records of 2 fields give 4 rows and 3 columns,
        // with field 0 in column 1 and field 1 in column 2.
        if (!rs.isEmpty()) {
            grdMarkup->clearData();
            grdMarkup->setCols(rs.fieldCount() + 1);
            grdMarkup->setRows(rs.recordCount() + 1);
            for (int r = 0; r < rs.recordCount(); ++r)
                for (int c = 0; c < rs.fieldCount(); ++c)
                    grdMarkup->setTextMatrix(r + 1, c + 1, rs.at(r, c).toString());
        }
    } catch (const std::exception& e) {
        warnFailure(describe(e));
    }
    // Set even after a failure, on whichever of the first four columns exist. Width 1 all but
    // hides columns 0 and 1, so the first field is out of sight.
    const int widths[] = {1, 1, 1000, 2000};
    for (int c = 0; c < 4 && c < grdMarkup->Cols(); ++c)
        grdMarkup->setColWidth(c, widths[c]);
}

void frmAssessment::grdMarkup_Click(int row) {
    // Header row 0 and rows past the end do nothing.
    if (row < 1 || row >= grdMarkup->Rows())
        return;
    // Column 2 holds each record's second field, which cellValue reads as the markup applied to
    // the grid.
    m_grid->applyMarkup(AssessmentGrid::cellValue(grdMarkup->TextMatrix(row, 2)));
    pctMarkup->hide();
}

bool frmAssessment::formQueryUnload() {
    // With no surname the window closes without asking; otherwise it closes only on Yes to the
    // abandon question.
    if (txtSname->text().isEmpty())
        return true;
    return orvan::ui::msg(AssessmentGrid::abandonQuestion(), Buttons::YesNo, Icon::Question) == orvan::ui::Answer::Yes;
}

void frmAssessment::formUnload() {
    if (g_current == this)
        g_current = nullptr;
}

// A program's move to the cell the cursor is on opens its editor anew.
void frmAssessment::followCursor(int row, int col) {
    // Moving to the same cell would not count as a change, so the cursor passes through column 0
    // first to make the move real.
    if (grdTable->Row() == row && grdTable->Col() == col)
        grdTable->setCurrentCell(row, 0);
    grdTable->setCurrentCell(row, col);
}

bool frmAssessment::settleQuantity() {
    // Accepted: the amount is settled.
    if (m_grid->quantityLeft())
        return true;
    auto& editing = m_editor->editing();
    // Refused while the editor is still open on Quantity: the row's stored quantity replaces the
    // typed text, selected, in both the box and the editing state.
    if (editing.isOpen() && editing.col() == acol::Quantity) {
        const QString held = m_grid->row(editing.row()).quantity;
        txtEntry->setText(held);
        txtEntry->selectAll();
        editing.edit(held);
    }
    return false;
}

// The Quantity editor shows the quantity the cell holds, selected; an empty
// cell shows "1".
void frmAssessment::editorOpened(int row, int col) {
    if (col == acol::Quantity && m_grid->row(row).quantity.trimmed().isEmpty()) {
        // The box text and the layer's edit are both set to "1", so what shows matches what is
        // written.
        txtEntry->setText(QStringLiteral("1"));
        txtEntry->selectAll();
        m_editor->editing().edit(QStringLiteral("1"));
    } else if (col == acol::Type) {
        // The combo's height is its own; it takes the cell's width.
        cboEntry->resize(cboEntry->width(), cboEntry->sizeHint().height());
        // Each time the Type editor opens, the row is reset to ROUTINE, index 0.
        cboEntry->setCurrentIndex(0);
        m_grid->cboEntry_Change(row, QStringLiteral("ROUTINE"));
    }
}

bool frmAssessment::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtEntry && event->type() == QEvent::FocusOut) {
        // The focus is on the widget it went to already: a command clicked
        // does nothing more after the refusal its click caused.
        QWidget* toward = QApplication::focusWidget();
        // On refusal, the form is told where focus went and why, so that target does not act.
        if (!settleQuantity())
            noteEditRefused(toward, static_cast<QFocusEvent*>(event)->reason());
    }
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == cboEntry) {
        const QString t = k->text();
        // A single printable character goes to the grid, and the combo selects the type the grid
        // names. The key is consumed either way, so the combo's own search never runs; other keys
        // pass on.
        if (t.size() == 1 && t.at(0).isPrint()) {
            if (const auto type = m_grid->cboEntry_KeyPress(t.at(0)))
                cboEntry->setCurrentIndex(cboEntry->findText(*type));
            return true;
        }
        return false;
    }
    if (!isEnter(k))
        return Form::eventFilter(watched, event);
    if (watched == txtSname) {
        // Enter in the surname box runs the patient search and is consumed.
        txtSname_Enter();
        return true;
    }
    if (watched == txtMname) {
        grdTable->setFocus();
        return true;
    }
    if (watched == txtDoctorID) {
        txtDoctorID_Enter();
        return true;
    }
    if (watched == txtDoctor) {
        // Enter in the doctor box moves to the grid only while exams are enabled, but it is
        // consumed either way.
        if (fraExams->isEnabled())
            grdTable->setFocus();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmAssessment::txtSname_Enter() {
    try {
        // Index 0 runs the cash search, 1 the regular search and 2 the in-patient picker. With
        // none checked nothing runs; a failure shows the warning.
        if (optType[0]->isChecked())
            FindCashPatient();
        else if (optType[1]->isChecked())
            FindRegularPatient();
        else if (optType[2]->isChecked())
            FindInPatient();
    } catch (const std::exception& e) {
        warnFailure(describe(e));
    }
}

void frmAssessment::enablePatientButtons(bool close) {
    cmdSave->setEnabled(true);
    cmdPrint->setEnabled(true);
    // Close is enabled only when asked; the regular search leaves it as it is.
    if (close)
        cmdClose->setEnabled(true);
}

// A patient found by a search takes no room from the patient before.
void frmAssessment::takePatient(const QString& hosp, const QString& id, const QString& last, const QString& first,
                                const QString& middle) {
    txtHospNum->setText(hosp);
    txtIDNum->setText(id);
    txtSname->setText(last);
    txtFname->setText(first);
    txtMname->setText(middle);
    // Every search fills the room class with "A" and clears the room and its station.
    txtRoomClassID->setText(QStringLiteral("A"));
    txtRoomID->clear();
    RoomStationID.clear();
}

bool frmAssessment::FindCashPatient() {
    clsCashPatientSearch search;
    if (!search.ValidatePatient(txtSname->text().trimmed(), true))
        return false;
    // A cash patient's ID is the literal "CASH".
    takePatient(search.HospitalNumber(), QStringLiteral("CASH"), search.LastName(), search.FirstName(),
                search.MiddleName());
    enablePatientButtons(true);
    return true;
}

bool frmAssessment::FindRegularPatient() {
    clsRegularPatientSearch search;
    if (!search.ValidatePatient(txtSname->text().trimmed(), true))
        return false;
    // The buttons are enabled before the boxes are filled; the doctor comes from the search too.
    enablePatientButtons(false);
    takePatient(search.HospitalNumber(), search.IdNumber(), search.LastName(), search.FirstName(),
                search.MiddleName());
    txtDoctorID->setText(search.DoctorID());
    txtDoctor->showPicked(search.Doctor());
    return true;
}

// The picker writes its pick (room included) into this window; the room's
// station is read whether or not a patient was picked.
void frmAssessment::FindInPatient() {
    // The typed name is put in the global before the picker opens.
    modGlobals.gstrCashPatientName = txtSname->text();
    {
        // The picker lives in this scope, so it and its connection are gone before the station
        // lookup.
        frmCashWalkIn list(this);
        connect(&list, &frmCashWalkIn::patientPicked, this, &frmAssessment::takeWalkInPick);
        list.showModal();
    }
    RoomStationID = orvan::cash::Get_StationID(*modGlobals.gcnClinical, txtRoomID->text());
}

void frmAssessment::takeWalkInPick(const CashWalkInPick& pick) {
    const orvan::patients::CashPickPatient& p = pick.patient;
    txtSname->setText(p.lastName);
    txtFname->setText(p.firstName);
    txtMname->setText(p.middleName);
    txtHospNum->setText(p.hospNum);
    txtIDNum->setText(p.idNum);
    // After a pick the surname can no longer be typed over.
    txtSname->setReadOnly(true);
    cmdSave->setEnabled(true);
    cmdPrint->setEnabled(true);
    cmdClose->setEnabled(true);
    txtRoomClassID->setText(pick.roomClassId);
    txtRoomID->setText(pick.roomId);
    // The doctor is copied only for an admission; otherwise the doctor boxes keep what they had.
    if (pick.admission) {
        txtDoctorID->setText(p.doctorId);
        txtDoctor->showPicked(p.doctor);
    }
}

bool frmAssessment::FindListedInPatient() {
    // Without a department search object it fails at once.
    if (!modGlobals.gobjDeptSearch)
        return false;
    Hollan::clsRadioSearch& search = *modGlobals.gobjDeptSearch;
    if (!search.PatientListing(txtSname->text().trimmed(), 205, true))
        return false;
    const auto& in = search.Inpatient;
    txtHospNum->setText(search.Inpatient.HospitalNumber);
    txtIDNum->setText(in.IdNumber);
    txtSname->setText(in.LastName);
    txtFname->setText(in.FirstName);
    txtMname->setText(in.MiddleName);
    txtRoomClassID->setText(in.RoomClassID);
    txtRoomID->setText(in.RoomID);
    // The station is read from the listed room, so the pricing sees the in-patient's ward.
    RoomStationID = orvan::cash::Get_StationID(*modGlobals.gcnClinical, in.RoomID);
    enablePatientButtons(true);
    return true;
}

bool frmAssessment::FindOutPatient() {
    clsOutpatientSearch search;
    // Searches with an empty query; success fills the boxes but enables no buttons.
    if (!search.ValidatePatient(QString()))
        return false;
    takePatient(search.HospitalNumber(), search.IdNumber(), search.LastName(), search.FirstName(),
                search.MiddleName());
    return true;
}

void frmAssessment::ClearEntry() {
    // Names and numbers are cleared and the grid rebuilt; the room, station and doctor boxes keep
    // their values.
    for (QLineEdit* box : {txtFname, txtSname, txtMname, txtHospNum, txtIDNum})
        box->clear();
    SetupGrid();
}

void frmAssessment::txtDoctorID_Enter() {
    // The code "0" means the doctor's name is typed by hand, so the name box opens for it.
    if (txtDoctorID->text() == QLatin1String("0")) {
        txtDoctor->setEnabled(true);
        txtDoctor->setFocus();
        return;
    }
    try {
        Fennix::clsCodeSearch& search = orvan::cash::cashCodeSearch();
        search.SearchMode = true;
        QString text = txtDoctorID->text();
        // A search left without a pick returns here, and the focus stays in the ID box.
        if (!search.SearchListing(text, Fennix::clsCodeSearch::Doctors))
            return;
        const auto& d = search.DoctorRecord;
        // This path shows "DR. First Last"; cmdDoctor_Click shows "DR. Last,First Middle".
        txtDoctor->showPicked(QStringLiteral("DR. ") + d.FirstName + QLatin1Char(' ') + d.LastName);
        txtDoctorID->setText(d.ResultCode);
    } catch (const std::exception& e) {
        warnFailure(describe(e));
        return;
    }
    // The doctor found, the next keys are the exams'.
    if (fraExams->isEnabled()) {
        grdTable->setFocus();
        // The cursor goes to Dept on the current row, or on the first row below the headers: Row()
        // 0 with FixedRows 1 gives row 1.
        grdTable->setCurrentCell(std::max(grdTable->Row(), grdTable->FixedRows()), acol::Dept);
        return;
    }
    // With exams disabled, the focus moves to the next control instead.
    focusNextChild();
}

void frmAssessment::cmdDoctor_Click() {
    try {
        // Searches using the name box's text; SearchMode keeps whatever value the shared search
        // already has.
        Fennix::clsCodeSearch& search = orvan::cash::cashCodeSearch();
        QString text = txtDoctor->text();
        if (!search.SearchListing(text, Fennix::clsCodeSearch::Doctors))
            return;
        const auto& d = search.DoctorRecord;
        txtDoctor->showPicked(QStringLiteral("DR. ") + d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') +
                              d.MiddleName);
        txtDoctorID->setText(d.ResultCode);
    } catch (const std::exception& e) {
        warnFailure(describe(e));
    }
}
