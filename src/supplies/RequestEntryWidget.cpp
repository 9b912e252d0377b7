/*
 * Ties the request entry rules in RequestEntry to the window's controls. bindControls finds the
 * designed controls and builds the RequestEntry with a Prompts object, which turns the rules'
 * questions into message boxes and suite pick lists. It also lays a FlexEditorLayer over the grid
 * and routes the editor's signals into the entry. Picking a patient starts at the name box's Enter
 * and runs PickOPDPatient or PickConfinedPatient, which fill the patient fields and then accept or
 * refuse the patient; the item list and Save are enabled to match. bindControls must run before
 * formLoad, which uses m_entry and mshflexEntry.
 */
#include "supplies/RequestEntryWidget.h"

#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "patients/clsOutpatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/Hollan.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "platform/widgets/PickedNameBox.h"
#include "supplies/RequestPatients.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <utility>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvan::supplies {

using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

// Maps the rules' icon kinds onto the UI's icons; any kind not listed shows no icon.
Icon iconOf(RequestIcon i) {
    switch (i) {
    case RequestIcon::Information: return Icon::Information;
    case RequestIcon::Exclamation: return Icon::Exclamation;
    case RequestIcon::Question: return Icon::Question;
    case RequestIcon::Critical: return Icon::Critical;
    default: return Icon::None;
    }
}

// The application's shared connection, used for the entry, the outpatient search and the account
// tests.
db::Connection& cn() {
    return modGlobals.connection();
}

} // namespace

// The user's answers and the suite's pick lists, for the rules.
class RequestEntryWidget::Prompts : public RequestPrompts {
public:
    // A plain Ok box; the rules get no answer back.
    void inform(const QString& text, RequestIcon icon, const QString& caption) override {
        orvan::ui::msg(text, Buttons::Ok, iconOf(icon), caption);
    }
    // Shows Yes and No buttons and returns true only when the answer is Yes, so any other way of
    // closing the box reads as No.
    bool ask(const QString& text, RequestIcon icon, const QString& caption) override {
        return orvan::ui::msg(text, Buttons::YesNo, iconOf(icon), caption) == orvan::ui::Answer::Yes;
    }
    // The pick list is shared through modGlobals, so the title set here stays on it after the
    // call. When no list is connected, the method throws instead of returning an empty pick.
    QString showList(const QString& title, const QString& text, bool activeOnly, const QString& location) override {
        orvan::suite::DrugPickList* list = modGlobals.gobjListDrugs.get();
        if (!list)
            throw db::DbError(QStringLiteral("The drug pick list is not connected."));
        list->ListTitle = title;
        return list->ShowList(text, activeOnly, location);
    }
    // SearchListing is given a copy of the text, so whatever it does with its argument never
    // reaches the caller's string. A false result, meaning nothing was picked, becomes nullopt.
    // Otherwise the picked code, dosage and frequency are taken from the search's DosageRecord.
    std::optional<DosageItem> searchDosage(const QString& text) override {
        Fennix::clsCodeSearch* search = modGlobals.gobjCodeSearch.get();
        if (!search)
            throw db::DbError(QStringLiteral("The code search is not connected."));
        QString t = text;
        if (!search->SearchListing(t, Fennix::clsCodeSearch::Dosages))
            return std::nullopt;
        return DosageItem{search->DosageRecord.ResultCode, search->DosageRecord.Dosage, search->DosageRecord.Frequency};
    }
};

// m_window is held by reference, so the RequestWindow must outlive the widget. The prompts exist
// from construction because bindControls hands them to the RequestEntry it creates.
RequestEntryWidget::RequestEntryWidget(const RequestWindow& window, QWidget* parent)
    : orvan::ui::Form(parent), m_window(window), m_prompts(std::make_unique<Prompts>()) {}

// Defaulted here, where Prompts is a complete type, because the unique_ptr needs that type to
// delete it.
RequestEntryWidget::~RequestEntryWidget() = default;

// Controls are found by object name, so these names must match the layout; findChild gives nullptr
// for a name it does not find. cmdMedOption_0 to _2 fill indexes 0 to 2, which cmdMedOption_Click
// treats as Save, Close and Delete.
void RequestEntryWidget::bindControls() {
    optType[1] = findChild<QRadioButton*>(QStringLiteral("optType_1"));
    optType[2] = findChild<QRadioButton*>(QStringLiteral("optType_2"));
    txtPname = findChild<orvan::ui::PickedNameBox*>(QStringLiteral("txtPname"));
    txtHospNum = findChild<QLineEdit*>(QStringLiteral("txtHospNum"));
    txtIdNum = findChild<QLineEdit*>(QStringLiteral("txtIdNum"));
    txtAgeSex = findChild<QLineEdit*>(QStringLiteral("txtAgeSex"));
    txtRoomNo = findChild<QLineEdit*>(QStringLiteral("txtRoomNo"));
    fmeItemList = findChild<QGroupBox*>(QStringLiteral("fmeItemList"));
    mshflexEntry = findChild<orvan::ui::FlexGrid*>(QStringLiteral("mshflexEntry"));
    lblMessage = findChild<QLabel*>(QStringLiteral("lblMessage"));
    for (int i = 0; i < 3; ++i)
        cmdMedOption[size_t(i)] = findChild<QPushButton*>(QStringLiteral("cmdMedOption_%1").arg(i));

    // The entry is created only once the controls exist, with the window row, the shared
    // connection and the prompts. The grid then draws its rows from the entry's model, so the
    // grid's contents are always the entry's rows.
    m_entry = std::make_unique<RequestEntry>(m_window, cn(), *m_prompts, this);
    mshflexEntry->setRowModel(&m_entry->model());
    mshflexEntry->setFixedCols(1);
    m_editor = new orvan::ui::FlexEditorLayer(mshflexEntry);
    txtEntry = m_editor->textBox();
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    QFont bold = txtEntry->font();
    bold.setBold(true);
    m_editor->setEditorFont(bold);
    m_editor->setColors(QColor(0xC0, 0xFF, 0xFF), Qt::black);
    m_editor->setInset(25, 20);
    m_editor->setSelectAllOnOpen(false);
    // The quantity a dosage or an earlier item left is replaced by what is
    // typed, never added to.
    m_editor->setSelectAllInColumn(rcol::Quantity);
    // Everything below configures how the editor behaves on the grid. The editor asks the entry
    // before it opens on a cell, and it reports opening, closing, leaving a cell and text changes
    // back through the handlers connected further down.
    auto& editing = m_editor->editing();
    // The editor never writes a cell itself: a cell is written only by its
    // Enter step, which leaving the cell runs too (below), so typing not
    // confirmed is checked as Enter checks it and refused as Enter refuses.
    editing.setWriteMode(orvan::ui::EditorWrite::Never);
    // With the editor's own Esc handling off, Esc is handled by the keyPressed handler below: it
    // restores the cell's stored value and keeps the editor open.
    editing.setKeyEnabled(orvan::ui::EditorKey::Escape, false);
    // The rules decide which cells take the editor, so a cell the entry refuses never opens one.
    editing.setCellTest([this](int row, int col) { return m_entry->takesEditor(row, col); });
    // Tab and Backtab go from cell to cell that takes the editor, which
    // opens there: never onto an exempt column, where no editor shows.
    editing.setKeyTaken(orvan::ui::EditorKey::Tab, true);
    editing.setKeyTaken(orvan::ui::EditorKey::Backtab, true);
    editing.setTabToEditorCells(true);
    // Each typed character is passed to RequestEntry::filterKey with its column, so the column
    // decides which characters are allowed in.
    editing.setKeyHook([](int, int col, QChar typed) { return RequestEntry::filterKey(col, typed); });
    // Each column from Code to Remarks gets its length limit from the rules. Enter passes the
    // editor's whole text to enterKey; the column argument is ignored, and the entry works from
    // its own current position.
    for (int c = rcol::Code; c <= rcol::Remarks; ++c) {
        editing.setMaxLength(c, RequestEntry::ColumnMaxLength(c));
        editing.setEnterStep(c, [this](int) { m_entry->enterKey(m_editor->editing().text()); });
    }
    // The grid's move to a cell is passed to the entry, so the entry's idea of the current row and
    // column follows the grid.
    connect(mshflexEntry, &orvan::ui::FlexGrid::EnterCell, this, [this](int row, int col) { m_entry->enterCell(row, col); });
    // Typing not confirmed with Enter is written when its cell is left, by
    // the cell's Enter checks; Esc puts the cell's value back.
    connect(&editing, &orvan::ui::FlexEditing::opened, this, [this] {
        // A fresh edit throws away any text an earlier close left behind, so that text can never
        // be written onto this cell.
        m_typed.reset();
        m_entry->editorOpened();
    });
    // Resuming an edit means the user is typing again, so the text kept at the last close no
    // longer stands.
    connect(&editing, &orvan::ui::FlexEditing::resumed, this, [this] { m_typed.reset(); });
    connect(&editing, &orvan::ui::FlexEditing::closed, this, [this] {
        const auto& e = m_editor->editing();
        // The row, column and text are kept together so cellLeft can check that the pending text
        // belongs to the cell being left.
        m_typed = Typed{e.row(), e.col(), e.text()};
    });
    connect(&editing, &orvan::ui::FlexEditing::keyPressed, this, [this](orvan::ui::EditorKey key) {
        auto& e = m_editor->editing();
        if (key != orvan::ui::EditorKey::Escape || !e.isOpen())
            return;
        // Esc takes the value the entry holds for the cell, not the text typed since. It puts that
        // value into both the visible box and the editing state, selected, so the next key
        // replaces it.
        const QString held = m_entry->row(e.row()).cell(e.col());
        txtEntry->setText(held);
        txtEntry->selectAll();
        e.edit(held);
    });
    connect(&editing, &orvan::ui::FlexEditing::cellLeft, this, [this](int row, int col) {
        // std::exchange clears m_typed whatever happens next, so pending text is tried once. It is
        // tried only on the cell it was typed in.
        const std::optional<Typed> typed = std::exchange(m_typed, std::nullopt);
        if (typed && typed->row == row && typed->col == col) {
            // The widget the focus is heading to is taken before leaveCell runs and is passed
            // along when the text is refused.
            QWidget* toward = QApplication::focusWidget();
            // Starts as true, so only an explicit false from leaveCell counts as a refusal.
            bool stands = true;
            orvan::ui::guarded([&] { stands = m_entry->leaveCell(row, col, typed->text, false); });
            if (!stands)
                noteEditRefused(toward, m_editor->leaveReason());
        }
        // This runs whether or not text was pending. Leaving any column left of GenericFlag on a
        // row that CompleteRow accepts asks the entry to add a row after it.
        if (col < rcol::GenericFlag && m_entry->CompleteRow(row))
            m_entry->AddRow(row);
    });
    connect(&editing, &orvan::ui::FlexEditing::textChanged, this, [this](int, int col, const QString& text) {
        // The entry sees every change as it is typed. When the column has a prompt, the message
        // line shows it; otherwise the line keeps its last text.
        m_entry->editorEdited(text);
        if (const auto p = RequestEntry::prompt(col))
            lblMessage->setText(*p);
    });
    connect(m_entry.get(), &RequestEntry::cursorWanted, this, &RequestEntryWidget::followCursor);
    // When the entry wants different text in the editor, both the line edit and the editing state
    // get it, so writing the cell later uses the new text.
    connect(m_entry.get(), &RequestEntry::editorTextWanted, this, [this](const QString& t) {
        txtEntry->setText(t);
        m_editor->editing().edit(t);
    });

    connect(txtPname, &orvan::ui::PickedNameBox::returnPressed, this, &RequestEntryWidget::txtPname_Enter);
    // The form gets two callbacks: endOpenEntry, which writes any open editor text and reports
    // whether it stood, and one that puts the editor back into editing.
    setOpenEditEnd([this] { return endOpenEntry(); }, [this] { m_editor->editAgain(); });
    // Save is connected through connectRowCommand, while Close and Delete connect their clicked
    // signals directly.
    connectRowCommand(cmdMedOption[0], [this] { cmdMedOption_Click(0); });
    for (int i : {1, 2})
        connect(cmdMedOption[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
    // Close is index 1, and Esc is ignored at the form level; inside the editor, Esc is handled by
    // the keyPressed handler above.
    setCloseButton(cmdMedOption[1]);
    setEscapeKey(EscapeKey::Ignored);
    // Key preview: the window sees F3 before any of its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void RequestEntryWidget::formLoad() {
    // The settings are copied from the globals before reset, so the reset starts under the current
    // options.
    RequestSettings s;
    s.byGeneric = modGlobals.gblnByGeneric;
    s.activatePNF = modGlobals.gblnActivatePNF;
    s.allowZeroOnHand = modGlobals.gblnAllowZeroOnHand;
    s.clientName = modGlobals.gstrClientName;
    m_entry->setSettings(s);
    m_entry->reset();
    // The widths come once from the grid's width and the width the Freq.
    // caption gave its column.
    const int freqCaption = QFontMetrics(mshflexEntry->font()).horizontalAdvance(QStringLiteral("Freq.  ")) * 15 + 120;
    const auto widths = requestColumnWidths(m_window, mshflexEntry->width() * 15, freqCaption);
    for (int c = 0; c < rcol::Count; ++c)
        mshflexEntry->setColWidth(c, widths[size_t(c)]);
    // Until a patient is accepted, the item list and Save stay disabled; setPatientControls turns
    // them on or off together.
    fmeItemList->setEnabled(false);
    cmdMedOption[0]->setEnabled(false);
    lblMessage->setText(RequestEntry::codePrompt());
    // The cursor starts on the first entry row, in the Code column, to match the code prompt just
    // shown.
    mshflexEntry->setCurrentCell(1, rcol::Code);
    if (m_window.writesTrail)
        note(QStringLiteral("Open Pharmacy Request Entry Form; "));
}

void RequestEntryWidget::formUnload() {
    if (m_window.writesTrail)
        note(QStringLiteral("Exit Pharmacy Request Entry Form; "));
}

// Every trail line the window writes goes through this one call; each caller first checks
// writesTrail.
void RequestEntryWidget::note(const QString& text) { orvan::core::trail(text); }

void RequestEntryWidget::setPatientControls(bool on) {
    fmeItemList->setEnabled(on);
    cmdMedOption[0]->setEnabled(on);
}

void RequestEntryWidget::txtPname_Enter() {
    // No search runs until a classification is chosen: option 1 searches out-patients, and option
    // 2 searches confined patients.
    if (!optType[1]->isChecked() && !optType[2]->isChecked()) {
        orvan::ui::msg(QStringLiteral("Please select Patient Classification."), Buttons::Ok, Icon::Information,
                       QStringLiteral("Message"));
        return;
    }
    bool accepted = false;
    // accepted starts false, so a picker that does not return true leaves the patient refused.
    orvan::ui::guarded([&] {
        accepted = optType[1]->isChecked() ? PickOPDPatient(txtPname->text()) : PickConfinedPatient(txtPname->text());
    });
    if (!accepted) {
        // A refused patient's numbers never reach the save.
        m_entry->refusePatient();
        setPatientControls(false);
        return;
    }
    setPatientControls(true);
    // Depending on the window row, focus goes to the reopened editor or to the grid.
    if (m_window.upperCasesItself) {
        m_editor->editing().reopen();
        txtEntry->setFocus();
    } else {
        mshflexEntry->setFocus();
    }
}

// The steps run in order: validate, refuse a closed bill, fill the patient fields, refuse cash
// basis, check the registration when the window asks for it, then accept. The fields are filled
// before the account tests, so a refused patient's details still show in the boxes.
bool RequestEntryWidget::PickOPDPatient(const QString& text) {
    clsOutpatientSearch search(&cn());
    if (!search.ValidatePatient(text))
        return false;
    // A billing date on the visit means the account is closed, and the search stops before any
    // field is filled.
    if (!search.BillingDate().isEmpty()) {
        orvan::ui::msg(QStringLiteral("Cannot post charges because the patient's account has already been closed. \n"
                                      "Please contact BILLING DEPARTMENT for further instructions."),
                       Buttons::Ok, Icon::Exclamation, QStringLiteral("Closed Bill"));
        return false;
    }
    txtHospNum->setText(search.HospitalNumber());
    txtIdNum->setText(search.IdNumber());
    // The name is shown as last name, " , ", first name, then middle name.
    txtPname->showPicked(search.LastName() + QStringLiteral(" , ") + search.FirstName() + QLatin1Char(' ') + search.MiddleName());
    txtRoomNo->setText(QStringLiteral("OPD"));
    const RequestPatients patients(cn());
    if (const auto refusal = patients.outPatientRefusal(txtIdNum->text())) {
        orvan::ui::msg(*refusal, Buttons::Ok, Icon::Information, QStringLiteral("Message"));
        return false;
    }
    if (m_window.checksRegistration && !patients.registrationActive(search.IdNumber())) {
        orvan::ui::msg(RequestPatients::revokedRegistrationText(), Buttons::Ok, Icon::Information, QStringLiteral("Message"));
        return false;
    }
    // The true marks an out-patient; the doctor comes from the outpatient procedure rather than
    // the admission record.
    m_entry->acceptPatient({txtHospNum->text(), txtIdNum->text(), txtPname->text(), txtRoomNo->text(), true,
                            patients.outPatientDoctor(search.IdNumber())});
    return true;
}

// The department search is shared through modGlobals; when none is connected, this throws before
// any field changes.
bool RequestEntryWidget::PickConfinedPatient(const QString& text) {
    Hollan::clsRadioSearch* dept = modGlobals.gobjDeptSearch.get();
    if (!dept)
        throw db::DbError(QStringLiteral("The department search is not connected."));
    // A false result means no confined patient was picked, and the fields keep what they held.
    if (!dept->PatientListing(text, 205, true))
        return false;
    const auto& p = dept->Inpatient;
    txtHospNum->setText(p.HospitalNumber);
    txtIdNum->setText(p.IdNumber);
    txtPname->showPicked(p.LastName + QStringLiteral(", ") + p.FirstName + QLatin1Char(' ') + p.MiddleName);
    txtRoomNo->setText(p.RoomClassID);
    const RequestPatients patients(cn());
    // Whether a closed account refuses the patient depends on the window row. On a refusal the
    // focus goes back to the name box for another search.
    if (const auto refusal = patients.confinedRefusal(p.IdNumber, m_window.refusesClosedAccount)) {
        orvan::ui::msg(*refusal, Buttons::Ok, Icon::Information, QStringLiteral("Message"));
        txtPname->setFocus();
        return false;
    }
    // The false marks a confined patient, whose doctor comes from the admission record.
    m_entry->acceptPatient({txtHospNum->text(), txtIdNum->text(), txtPname->text(), txtRoomNo->text(), false,
                            patients.admissionDoctor(p.IdNumber)});
    return true;
}

// A program's move to the cell the cursor is on opens its editor anew.
void RequestEntryWidget::followCursor(int row, int col) {
    // When the grid is already on the wanted cell, setCurrentCell would not move it. Sending the
    // editing state to (-1, -1) and back makes the editor open on the cell again.
    if (mshflexEntry->Row() == row && mshflexEntry->Col() == col) {
        m_editor->editing().moveTo(-1, -1);
        m_editor->editing().moveTo(row, col);
        return;
    }
    mshflexEntry->setCurrentCell(row, col);
}

// The typed text of the editor's cell, written as leaving the cell writes
// it, with the code and frequency look-ups; the editor stays on its cell.
bool RequestEntryWidget::endOpenEntry() {
    // With no editor open there is nothing to write, so the entry stands.
    const auto& e = m_editor->editing();
    if (!e.isOpen())
        return true;
    // stands starts false, so either a throw caught by guarded or a refusal from leaveCell ends
    // the entry. This call passes true as leaveCell's last argument, where the cellLeft handler
    // passes false.
    bool stands = false;
    return orvan::ui::guarded([&] { stands = m_entry->leaveCell(e.row(), e.col(), e.text(), true); }) && stands;
}

// What was typed on a row that goes is dropped with it.
void RequestEntryWidget::DeleteRow(int row) {
    // Cancelling and clearing m_typed come first, so no text typed on the deleted row can be
    // written by a later cellLeft.
    m_editor->editing().cancel();
    m_typed.reset();
    m_entry->DeleteRow(row);
    if (m_window.upperCasesItself)
        txtEntry->setFocus();
}

// Index 1 closes and index 2 deletes; any other index saves.
void RequestEntryWidget::cmdMedOption_Click(int index) {
    if (index == 1) {
        if (m_window.writesTrail)
            note(QStringLiteral("Click Close; "));
        unload();
        return;
    }
    if (index == 2) {
        // As with F3, any editing in progress is dropped before the entry deletes the row.
        m_editor->editing().cancel();
        m_typed.reset();
        orvan::ui::guarded([this] {
            if (m_entry->deleteButton() && m_window.writesTrail)
                note(QStringLiteral("Click Delete; "));
        });
        // The editor opens on the cell now current, with its text, and takes
        // the keys.
        auto& e = m_editor->editing();
        // The editor opens again only on an entry row at or below row 1 whose cell takes the
        // editor, and the focus goes to the editor that is shown.
        if (e.row() >= 1 && e.takesEditor(e.row(), e.col())) {
            e.openAt(e.row(), e.col());
            if (QWidget* shown = m_editor->shownEditor())
                shown->setFocus();
        }
        return;
    }
    // Without an accepted patient, Save does nothing and shows no message.
    if (!m_entry->patient())
        return;
    // The save needs at least one row the entry calls complete.
    if (!m_entry->hasCompleteRow()) {
        orvan::ui::msg(QStringLiteral("There is nothing to save."), Buttons::Ok, Icon::Information, QStringLiteral("Message"));
        return;
    }
    try {
        // The audit names the patient the rows are saved for, as picked: a
        // search begun in the box since and not ended by Enter changes no one.
        m_entry->save(m_entry->patient()->name, modGlobals.employeeCode(), modGlobals.gstrRevenueID);
    } catch (const std::exception& e) {
        // A failed save shows the error and returns here, so the window stays open with its rows;
        // only a save that succeeds reaches unload.
        orvan::ui::showFailure(QStringLiteral("Error While Saving Pharmacy Requests  "), e, Icon::None, QString());
        return;
    }
    if (m_window.writesTrail)
        note(QStringLiteral("Click Save; "));
    // Depending on the window row, a message confirms the save before the window closes.
    if (m_window.confirmsSave)
        orvan::ui::msg(QStringLiteral("Data Successfully Saved."), Buttons::Ok, Icon::None, QStringLiteral("Message"));
    unload();
}

bool RequestEntryWidget::eventFilter(QObject* watched, QEvent* event) {
    // Every child has this filter, so F3 pressed in any control is consumed here and deletes the
    // entry's current row. All other events pass to Form.
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Key preview: F3 is the window's own key wherever the focus is.
        if (k->key() == Qt::Key_F3) {
            DeleteRow(m_entry->Row());
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void RequestEntryWidget::keyPressEvent(QKeyEvent* e) {
    // Covers F3 when the form itself has the focus, where no child's filter sees the key.
    if (e->key() == Qt::Key_F3) {
        DeleteRow(m_entry->Row());
        e->accept();
        return;
    }
    Form::keyPressEvent(e);
}

} // namespace orvan::supplies
