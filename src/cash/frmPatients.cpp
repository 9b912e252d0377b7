/*
 * Registers a walk-in patient from the boxes, then opens the out-patient request entry in cash
 * mode for the new number. Enter walks the boxes in the order of m_fields and ends on Save.
 * Leaving the town, civil-status or birth-date box for anything but a button runs its lookup or
 * check, and the two lookups set the address and civil-status codes that Save sends. m_inLookup is
 * held while a lookup, message or check runs, so the focus changes their dialogs cause start no
 * second one. m_unsaved follows the last changed box and decides whether closing asks first.
 */
#include "cash/frmPatients.h"
#include "ui_frmPatients.h"

#include "cash/CashLinkWidget.h"
#include "cash/WalkInRegistration.h"
#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
#include "outpatient/frmOutRequest.h"
#include "patients/UpperKeys.h"
#include "platform/widgets/Failure.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using orvan::core::trail;
using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

// The birth-date box's text with no digits entered; Ignore puts it back.
const QString kNoDate = QStringLiteral("__/__/____");

// The one message for a failed registration: the caught failure goes to the failure box under the
// fixed text and heading.
void notSaved(const std::exception& failure) {
    orvan::ui::showFixedFailure(QStringLiteral("Data Not Successfully Saved!"), failure, Icon::Exclamation,
                                QStringLiteral("Warning"));
}

} // namespace

frmPatients::frmPatients(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmPatients>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmPatients"));
    // A fixed-size dialog at its designed size, offering only the title bar and the close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(size());
    txtLastName = m_ui->txtLastName;
    txtFirstName = m_ui->txtFirstName;
    txtMiddleName = m_ui->txtMiddleName;
    mskBirthDate = m_ui->mskBirthDate;
    txtAge = m_ui->txtAge;
    txtHouse = m_ui->txtHouse;
    txtBarangay = m_ui->txtBarangay;
    txtTown = m_ui->txtTown;
    cmdTown = m_ui->cmdTown;
    txtCivilStatus = m_ui->txtCivilStatus;
    cmdCivilStatus = m_ui->cmdCivilStatus;
    cboSex = m_ui->cboSex;
    cmdSave = m_ui->cmdSave;
    cmdIgnore = m_ui->cmdIgnore;
    cmdExit = m_ui->cmdExit;
    cboSex->addItems({QStringLiteral("MALE"), QStringLiteral("FEMALE")});

    // The Enter order, from the last name down to cboSex and then Save; the filter also watches
    // these boxes for focus leaving them.
    m_fields = {txtLastName, txtFirstName, txtMiddleName, mskBirthDate, txtAge, txtHouse, txtBarangay, txtTown, txtCivilStatus, cboSex};
    for (QWidget* w : std::as_const(m_fields))
        w->installEventFilter(this);
    // UpperKeys goes on the free-text boxes only; the birth date, age and sex boxes are left
    // without it.
    for (QWidget* box : std::initializer_list<QWidget*>{txtLastName, txtFirstName, txtMiddleName, txtHouse, txtBarangay, txtTown,
                                                        txtCivilStatus})
        orvan::patients::UpperKeys::install(box);
    for (QLineEdit* box : {txtLastName, txtFirstName, txtMiddleName, txtAge, txtHouse, txtBarangay})
        connect(box, &QLineEdit::textChanged, this, &frmPatients::boxChanged);
    // The town box's QTextEdit signal carries no text, so the lambda reads it and hands it on like
    // the other boxes' signals.
    connect(txtTown, &QTextEdit::textChanged, this, [this] { boxChanged(txtTown->text()); });
    connect(txtCivilStatus, &QLineEdit::textChanged, this, &frmPatients::boxChanged);
    connect(cboSex, &QComboBox::currentTextChanged, this, &frmPatients::boxChanged);
    connect(cmdSave, &QPushButton::clicked, this, &frmPatients::cmdSave_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &frmPatients::cmdIgnore_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPatients::cmdExit_Click);
    connect(cmdTown, &QPushButton::clicked, this, &frmPatients::townLookup);
    connect(cmdCivilStatus, &QPushButton::clicked, this, &frmPatients::civilStatusLookup);
}

frmPatients::~frmPatients() = default;

void frmPatients::formLoad() {
    // Each opening starts at the screen's top-left with MALE, an empty birth date and Save off,
    // and with m_unsaved cleared so an immediate close asks nothing.
    move(0, 0);
    cboSex->setCurrentIndex(0);
    mskBirthDate->setText(QString());
    cmdSave->setEnabled(false);
    m_unsaved = false;
    trail(QStringLiteral("Open Walk-In Patient Form; "));
}

// The box changed last decides alone, as in the walk-in registration.
void frmPatients::boxChanged(const QString& text) {
    // Example: typing "A" in the first name turns Save on; deleting it back to empty turns Save
    // off, even while the last name still holds text.
    const bool filled = !text.isEmpty();
    cmdSave->setEnabled(filled);
    m_unsaved = filled;
}

bool frmPatients::eventFilter(QObject* watched, QEvent* event) {
    // Only the boxes of m_fields are handled; every event still goes on to Form's filter unless
    // Enter is taken here.
    if (m_fields.contains(qobject_cast<QWidget*>(watched))) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // From cboSex, the last of the ten at index 9, i + 1 runs past the list and focus
                // goes to Save; Enter is consumed either way.
                const int i = int(m_fields.indexOf(qobject_cast<QWidget*>(watched)));
                (i + 1 < m_fields.size() ? m_fields[i + 1] : static_cast<QWidget*>(cmdSave))->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !m_inLookup) {
            // No button validates the box it is left from.
            QWidget* next = QApplication::focusWidget();
            const bool toButton = next == cmdSave || next == cmdIgnore || next == cmdExit;
            if (watched == txtTown && !toButton)
                townLookup();
            else if (watched == txtCivilStatus && !toButton)
                civilStatusLookup();
            else if (watched == mskBirthDate && !toButton)
                birthDateLeft();
        }
    }
    return Form::eventFilter(watched, event);
}

void frmPatients::townLookup() {
    // Returns at once while a lookup is running, so focus leaving the town box for the search's
    // own dialog cannot start the same lookup again.
    if (m_inLookup)
        return;
    m_inLookup = true;
    QString text = txtTown->text().trimmed();
    try {
        Fennix::clsCodeSearch& search = orvan::cash::cashCodeSearch();
        // When the search picks nothing, the box and the earlier address code stay as they were; a
        // thrown failure is warned about and changes nothing.
        if (search.SearchListing(text, Fennix::clsCodeSearch::Addresses)) {
            const Fennix::AddressRecordType& a = search.AddressRecord;
            // The box shows the town, province and code as one text built from the record, while
            // only the code is kept for Save.
            txtTown->showPicked(a.Town + QStringLiteral(", ") + a.Province + QStringLiteral(" - ") + a.ResultCode);
            m_addressCode = a.ResultCode;
        }
    } catch (const std::exception& e) {
        orvan::cash::warnLinkFailure(e);
    }
    // Cleared after a found, empty or warned search alike.
    m_inLookup = false;
}

void frmPatients::civilStatusLookup() {
    if (m_inLookup)
        return;
    m_inLookup = true;
    QString text = txtCivilStatus->text().trimmed();
    try {
        Fennix::clsCodeSearch& search = orvan::cash::cashCodeSearch();
        if (search.SearchListing(text, Fennix::clsCodeSearch::CivilStatuses)) {
            // The box takes the status's name while the code behind it is kept for Save.
            txtCivilStatus->setText(search.CivilStatusRecord.CivilStatus);
            m_civilCode = search.CivilStatusRecord.ResultCode;
        }
    } catch (const std::exception& e) {
        orvan::cash::warnLinkFailure(e);
    }
    m_inLookup = false;
}

void frmPatients::birthDateLeft() {
    // A blank date is refused on leaving: the warning and the refocus send the user back, and the
    // guard keeps the message box's focus change from running another lookup or check.
    if (mskBirthDate->isBlank()) {
        m_inLookup = true;
        orvan::ui::msg(QStringLiteral("Enter Birth Date."), Buttons::Ok, Icon::None, QStringLiteral("Warning"));
        mskBirthDate->setFocus();
        m_inLookup = false;
        return;
    }
    m_inLookup = true;
    // Checked here with false and in Save with true; only a date that stands has the age box
    // recomputed from its text by GetAge.
    const bool stands = orvan::cash::birthDateStands(mskBirthDate, orvan::cash::linkConnection(), false);
    m_inLookup = false;
    if (stands)
        txtAge->setText(QString::number(modMain::GetAge(mskBirthDate->text())));
}

void frmPatients::cmdSave_Click() {
    orvan::cash::WalkInEntry e;
    e.lastName = txtLastName->text();
    e.firstName = txtFirstName->text();
    e.middleName = txtMiddleName->text();
    e.house = txtHouse->text();
    e.barangay = txtBarangay->text();
    e.addressCode = m_addressCode;
    // Any choice but MALE, which in this box can only be FEMALE, is sent as "F".
    e.sex = cboSex->currentText() == QLatin1String("MALE") ? QStringLiteral("M") : QStringLiteral("F");
    // Both codes come from the last successful lookups and stay empty if none found anything; they
    // are not read back from the boxes.
    e.civilStatus = m_civilCode;
    e.age = txtAge->text();
    // A box that holds no date, or a date after today, is refused in the box;
    // an empty one sends no date.
    if (!orvan::cash::birthDateStands(mskBirthDate, orvan::cash::linkConnection(), true))
        return;
    // A blank box passed the check above and leaves birthDate unset.
    if (mskBirthDate->hasDate())
        e.birthDate = mskBirthDate->date();
    // The wait cursor is pushed here and popped on both exits below: in the catch before
    // returning, and after the request entry is opened.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The new walk-in number is kept in m_number (savedNumber) and becomes the request entry's
        // IdNumber.
        m_number = orvan::cash::registerWalkInThrough(orvan::cash::linkConnection(), e,
                                                      QStringLiteral("RADIOLOGY.sp_nucaddcashpatient"), false, QString());
    } catch (const std::exception& failure) {
        QApplication::restoreOverrideCursor();
        return notSaved(failure);
    }
    // Cleared before close() so formQueryUnload lets the form go without asking.
    m_unsaved = false;
    // If the request entry is already open shared, it is left as it is and gets nothing. Otherwise
    // its default instance takes the number, the receipt number and the amount from PatOrNum and
    // PatAmount, and opens modeless in cash mode without nurse communication.
    if (!frmOutRequest::opensShared()) {
        frmOutRequest& out = frmOutRequest::Default();
        out.IdNumber = m_number;
        out.CashOrNum = PatOrNum;
        out.CashPrice = PatAmount;
        out.CashBasis = true;
        out.NurseCommnunication = false;
        out.showModeless();
    }
    QApplication::restoreOverrideCursor();
    trail(QStringLiteral("Click Save; "));
    close();
}

void frmPatients::cmdIgnore_Click() {
    // Each clear fires boxChanged with empty text and turns Save off; if cboSex then moves back
    // from FEMALE to MALE, that last change turns Save on again. The address and civil-status
    // codes from earlier lookups are kept.
    for (QLineEdit* box : {txtLastName, txtFirstName, txtMiddleName, txtAge, txtHouse, txtBarangay})
        box->clear();
    txtTown->setText(QString());
    txtCivilStatus->clear();
    mskBirthDate->setText(kNoDate);
    cboSex->setCurrentIndex(0);
    trail(QStringLiteral("Click Ignore; "));
}

void frmPatients::cmdExit_Click() {
    trail(QStringLiteral("Click Exit; "));
    close();
}

// Closing asks only while m_unsaved is set; the exit is written to the trail whatever the answer.
bool frmPatients::formQueryUnload() {
    if (!m_unsaved)
        return true;
    const bool leave = orvan::ui::msg(QStringLiteral("Are you sure you want to exit?"), Buttons::YesNo, Icon::Question,
                                      QStringLiteral("Message")) == orvan::ui::Answer::Yes;
    trail(QStringLiteral("Exit Walk-In Patient Form; "));
    return leave;
}
