/*
 * Runs the walk-in registration window: names, sex, birth date, age, civil status and address go
 * into a WalkInEntry that registerWalkIn sends on the clinical connection. Each move between
 * fields goes through one list, m_tabOrder, so Enter and option keys in eventFilter and the
 * application's focus changes in onFocusChanged all reach moveOn, which picks the next enabled,
 * visible field. Leaving the birth date checks it and fills the age, and leaving the town box
 * opens the address listing. m_inLookup is set around each listing or check, so focus moves these
 * cause are not taken as leaving a field.
 */
#include "cash/frmAddWalkIn.h"
#include "cash/CashLinkWidget.h"
#include "ui_frmAddWalkIn.h"

#include "cash/WalkInRegistration.h"
#include "core/modMain_Lookups.h"
#include "patients/UpperKeys.h"
#include "platform/database/DbError.h"
#include "platform/suite/Brisko.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/UiService.h"
#include "core/ActionTrail.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using orvan::ui::Answer;
using orvan::ui::Buttons;
using orvan::ui::Icon;
using orvan::core::trail;

namespace {

// Shared by the close prompt's no-changes path and by Exit, so both leave the same trail text.
const QString kExitTrail = QStringLiteral("Exit Walk-In Patient Form; ");
constexpr int kAddressList = Fennix::clsCodeSearch::Addresses;

// Both the main Return key and the keypad Enter count.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

frmAddWalkIn::frmAddWalkIn(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmAddWalkIn>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    lblTitle = m_ui->lblTitle;
    fraName = m_ui->fraName;
    txtLastName = m_ui->txtLastName;
    txtFirstName = m_ui->txtFirstName;
    txtMiddleName = m_ui->txtMiddleName;
    optSex = {m_ui->optSex_0, m_ui->optSex_1};
    mskBdate = m_ui->mskBdate;
    txtAge = m_ui->txtAge;
    optCivil = {m_ui->optCivil_0, m_ui->optCivil_1, m_ui->optCivil_2,
                m_ui->optCivil_3, m_ui->optCivil_4, m_ui->optCivil_5};
    txtHouse = m_ui->txtHouse;
    txtBarangay = m_ui->txtBarangay;
    txtZipCode = m_ui->txtZipCode;
    cmdTown = m_ui->cmdTown;
    txtTown = m_ui->txtTown;
    cmdSave = m_ui->cmdSave;
    cmdIgnore = m_ui->cmdIgnore;
    cmdExit = m_ui->cmdExit;

    // The order Enter and the focus checks follow, not the designer's: the Single option (index 1)
    // comes right after the names, the other civil options sit near the end, and moveOn wraps from
    // cmdExit back to txtLastName.
    m_tabOrder = {txtLastName, txtFirstName, txtMiddleName, optCivil[1], optSex[0], optSex[1], mskBdate,
                  txtAge, txtHouse, txtBarangay, txtZipCode, cmdTown, txtTown, optCivil[0], optCivil[2],
                  optCivil[3], optCivil[4], optCivil[5], cmdSave, cmdIgnore, cmdExit};
    // Each field's key presses pass through eventFilter first.
    for (QWidget* w : std::as_const(m_tabOrder))
        w->installEventFilter(this);
    for (QLineEdit* box : {txtLastName, txtFirstName, txtMiddleName, txtHouse, txtBarangay})
        orvan::patients::UpperKeys::install(box);
    // txtAge is watched for changes but not uppercased; txtZipCode is neither.
    for (QLineEdit* box : {txtLastName, txtFirstName, txtMiddleName, txtAge, txtHouse, txtBarangay})
        connect(box, &QLineEdit::textChanged, this, &frmAddWalkIn::boxChanged);
    connect(txtTown, &QTextEdit::textChanged, this, [this] { boxChanged(txtTown->text()); });

    cmdSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdIgnore->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    cmdExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(cmdSave, &QPushButton::clicked, this, &frmAddWalkIn::cmdSave_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &frmAddWalkIn::cmdIgnore_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAddWalkIn::cmdExit_Click);
    connect(cmdTown, &QPushButton::clicked, this, &frmAddWalkIn::cmdTown_Click);
    // Application-wide, so focus moves in other windows also reach onFocusChanged and are dropped
    // there.
    connect(qApp, &QApplication::focusChanged, this, &frmAddWalkIn::onFocusChanged);
}

frmAddWalkIn::~frmAddWalkIn() = default;

void frmAddWalkIn::formLoad() {
    trail(QStringLiteral("Open Walk-In Patient Form; "));
    // Defaults for each opening: Male, the Single option (index 1), and today's date in the
    // picker.
    optSex[0]->setChecked(true);
    optCivil[1]->setChecked(true);
    mskBdate->setDate(QDate::currentDate());
    cmdSave->setEnabled(true);
}

void frmAddWalkIn::formActivate() {
    if (txtLastName->isVisible())
        txtLastName->setFocus();
}

bool frmAddWalkIn::formQueryUnload() {
    // The flag lives in modGlobals, so a value left by an earlier opening counts here until a box
    // changes.
    if (!modGlobals.gWalkInWindow.unsaved) {
        trail(kExitTrail);
        return true;
    }
    return orvan::ui::msg(QStringLiteral("Are you sure you want to exit?"), Buttons::YesNo, Icon::None,
                          QStringLiteral("Message")) == Answer::Yes;
}

// Any change of one of the boxes decides alone: the box changed last.
void frmAddWalkIn::boxChanged(const QString& text) {
    // Example: filling the last name enables Save, then emptying txtAge disables it and marks
    // nothing unsaved, whatever the other boxes hold.
    const bool filled = !text.isEmpty();
    cmdSave->setEnabled(filled);
    modGlobals.gWalkInWindow.unsaved = filled;
}

void frmAddWalkIn::cmdSave_Click() {
    // The birth date is checked again before anything is sent; a refused date ends the save with
    // the focus in the picker.
    if (!birthDateStands())
        return;
    orvan::cash::WalkInEntry e;
    e.lastName = txtLastName->text();
    e.firstName = txtFirstName->text();
    e.middleName = txtMiddleName->text();
    e.house = txtHouse->text();
    e.barangay = txtBarangay->text();
    e.addressCode = txtZipCode->text();
    e.sex = optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    e.birthDate = mskBdate->date();
    // The last checked option's index becomes the code "0".."5"; with none checked, civilStatus
    // stays empty.
    for (int i = 0; i < int(optCivil.size()); ++i)
        if (optCivil[i]->isChecked())
            e.civilStatus = QString::number(i);
    e.age = txtAge->text();
    try {
        // A failure leaves the window open, with its entry and the unsaved flag as they were.
        orvan::cash::registerWalkIn(*modGlobals.gcnClinical, e, modGlobals.gstrEmployeeCode);
    } catch (const std::exception& failure) {
        orvan::ui::showFixedFailure(QStringLiteral("Data Not Successfully Saved!"), failure, Icon::Exclamation,
                                    QStringLiteral("Warning"));
        return;
    }
    // Cleared before close() so formQueryUnload lets the window go without asking.
    modGlobals.gWalkInWindow.unsaved = false;
    // Emitted before the window closes, so the opener gets the last name while the form still
    // exists.
    emit registered(e.lastName);
    NewEntry = true;
    trail(QStringLiteral("Click Save; "));
    close();
}

void frmAddWalkIn::cmdIgnore_Click() {
    // Each clear that empties a box reaches boxChanged with an empty text, which disables Save and
    // clears the unsaved flag.
    txtLastName->clear();
    txtFirstName->clear();
    txtMiddleName->clear();
    mskBdate->setDate(QDate::currentDate());
    txtAge->clear();
    txtHouse->clear();
    txtBarangay->clear();
    txtTown->setText(QString());
    optCivil[1]->setChecked(true);
    optSex[0]->setChecked(true);
    trail(QStringLiteral("Click Clear; "));
}

void frmAddWalkIn::cmdExit_Click() {
    NewEntry = false;
    trail(kExitTrail);
    close();
}

void frmAddWalkIn::cmdTown_Click() {
    fillAddress();
    QWidget* at = QApplication::focusWidget();
    // The move starts from the focused widget when it is inside this window, else from cmdTown,
    // since the listing may leave the focus elsewhere.
    moveOn(at && isAncestorOf(at) ? at : cmdTown);
}

void frmAddWalkIn::fillAddress() {
    Fennix::clsCodeSearch& search = orvan::cash::cashCodeSearch();
    // Set for the listing's whole life so that the focus changes its dialog causes are ignored by
    // onFocusChanged.
    m_inLookup = true;
    bool found = false;
    try {
        QString all;
        // The search text starts empty; a DbError from the listing is reported and leaves found
        // false.
        found = search.SearchListing(all, kAddressList);
    } catch (const orvan::db::DbError&) {
        orvan::ui::msg(QStringLiteral("The town list cannot be read."), Buttons::Ok, Icon::Exclamation,
                       QStringLiteral("Warning"));
    }
    m_inLookup = false;
    activateAgain();
    // Town and province go to txtTown, and the code the listing returns replaces txtZipCode.
    if (found) {
        showTown(search.AddressRecord.Town, search.AddressRecord.Province);
        txtZipCode->setText(search.AddressRecord.ResultCode);
    }
}

// The town picked, whole, with its province.
void frmAddWalkIn::showTown(const QString& town, const QString& province) {
    txtTown->showPicked(town + QStringLiteral(", ") + province);
}

// After the town list the focus moves on in this window: it must be the
// active one again.
void frmAddWalkIn::activateAgain() {
    if (!isActiveWindow())
        activateWindow();
}

void frmAddWalkIn::addressFromCode() {
    Fennix::clsCodeSearch& search = orvan::cash::cashCodeSearch();
    m_inLookup = true;
    bool found = false;
    bool failed = false;
    try {
        // Here the typed code is the search text, unlike the town button's empty one.
        QString typed = txtZipCode->text();
        found = search.SearchListing(typed, kAddressList);
    } catch (const orvan::db::DbError&) {
        failed = true;
        orvan::ui::msg(QStringLiteral("The town list cannot be read."), Buttons::Ok, Icon::Exclamation,
                       QStringLiteral("Warning"));
    }
    m_inLookup = false;
    activateAgain();
    if (found) {
        showTown(search.AddressRecord.Town, search.AddressRecord.Province);
        txtZipCode->setText(search.AddressRecord.ResultCode);
    }
    // The focus stays in the code box after a read failure or a cancelled listing; a found code,
    // or an unfound one not cancelled, moves on.
    if (failed || (!found && search.Cancelled))
        txtZipCode->setFocus();
    else
        moveOn(txtZipCode);
}

// A birth date is typed in full; one that is no date or lies after today is
// refused in the box, before it gives an age.  The refusal's message takes
// the focus, so leaving the box is not seen again meanwhile.
bool frmAddWalkIn::birthDateStands() {
    m_inLookup = true;
    const bool stands = orvan::cash::birthDateStands(mskBdate, *modGlobals.gcnClinical, false);
    m_inLookup = false;
    if (!stands)
        mskBdate->setFocus();
    return stands;
}

void frmAddWalkIn::ageFromPicker() {
    // The picker's date goes to GetAge as an "MM/dd/yyyy" text.
    txtAge->setText(QString::number(modMain::GetAge(mskBdate->date().toString(QStringLiteral("MM/dd/yyyy")))));
}

bool frmAddWalkIn::isOption(QObject* w) const {
    for (QRadioButton* o : optSex)
        if (o == w)
            return true;
    for (QRadioButton* o : optCivil)
        if (o == w)
            return true;
    return false;
}

namespace {
// The field of the tab order that holds `w` (the picker's inner box belongs
// to the picker), or nullptr.
QWidget* fieldOf(const QList<QWidget*>& fields, QObject* w) {
    // A null or non-widget object matches only by identity.
    for (QWidget* f : fields)
        if (f == w || (w && w->isWidgetType() && f->isAncestorOf(static_cast<QWidget*>(w))))
            return f;
    return nullptr;
}
} // namespace

void frmAddWalkIn::moveOn(QWidget* from) {
    QWidget* field = fieldOf(m_tabOrder, from);
    // A widget outside the order gives -1, so the search starts at index 0, txtLastName.
    const int at = field ? int(m_tabOrder.indexOf(field)) : -1;
    for (int step = 1; step <= m_tabOrder.size(); ++step) {
        // Example with 21 fields: from cmdExit (20), step 1 gives (20 + 1) % 21 = 0, txtLastName;
        // if every field is disabled or hidden, the focus stays put.
        QWidget* next = m_tabOrder[(at + step) % m_tabOrder.size()];
        if (next->isEnabled() && next->isVisibleTo(this)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Leaving the birth-date picker or the town box validates them, as the
// window's fields do on a move to any other field but "...".
void frmAddWalkIn::onFocusChanged(QWidget* old, QWidget* now) {
    // Ignored during a listing or check, for focus landing in other windows, and while the window
    // is hidden.
    if (m_inLookup || !now || now->window() != this || !isVisible())
        return;
    QWidget* left = fieldOf(m_tabOrder, old);
    QWidget* came = fieldOf(m_tabOrder, now);
    // A move that starts outside the order, or stays inside one field such as the picker and its
    // inner box, is not leaving.
    if (!left || left == came)
        return;
    if (left == mskBdate) {
        // A blank picker is refused before the date check, and the focus goes back to it.
        if (mskBdate->isBlank()) {
            orvan::ui::msg(QStringLiteral("Enter Birth Date."), Buttons::Ok, Icon::None, QStringLiteral("Warning"));
            mskBdate->setFocus();
            return;
        }
        // On a refused date, birthDateStands has already put the focus back in the picker.
        if (!birthDateStands())
            return;
        ageFromPicker();
        moveOn(came);
    } else if (left == txtTown && came != cmdTown) {
        fillAddress();
        QWidget* at = QApplication::focusWidget();
        moveOn(at && isAncestorOf(at) ? at : came);
    }
}

bool frmAddWalkIn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    // Keys reach the field's branch whether the picker or its inner box received them.
    QWidget* field = fieldOf(m_tabOrder, watched);
    const bool enter = isEnter(k);
    if (field == txtLastName || field == txtFirstName || field == txtMiddleName || field == txtHouse ||
        field == txtBarangay) {
        if (enter) {
            moveOn(field);
            return true;
        }
    } else if (field == txtTown) {
        if (enter)
            return true;
        // Only single-character keys are changed; keys with no text or composed text pass through.
        if (k->text().size() == 1) {
            static const Brisko::KeyPress keys;
            const QChar typed = k->text().at(0);
            const short up = keys.AllUppers(short(typed.unicode()));
            // The uppercased copy is sent back to the same widget and passes this filter again;
            // since it no longer changes, it reaches the box, while the original is eaten.
            if (up != typed.unicode()) {
                QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), QString(QChar(up)));
                QApplication::sendEvent(watched, &upper);
                return true;
            }
        }
    } else if (field == txtZipCode) {
        // Enter in the code box resolves the code instead of moving on.
        if (enter) {
            addressFromCode();
            return true;
        }
    } else if (field == mskBdate) {
        if (enter) {
            // A refused date swallows Enter and leaves the focus where birthDateStands put it.
            if (!birthDateStands())
                return true;
            ageFromPicker();
            moveOn(mskBdate);
            return true;
        }
    } else if (isOption(field)) {
        // Any character key moves on, after the option has taken it.
        if (k->key() == Qt::Key_Space) {
            static_cast<QRadioButton*>(field)->setChecked(true);
            moveOn(field);
            return true;
        }
        // Enter and printable keys are eaten here and move on; the option's checked state is left
        // as it was.
        if (enter || (!k->text().isEmpty() && k->text().at(0).isPrint())) {
            moveOn(field);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmAddWalkIn::keyPressEvent(QKeyEvent* event) {
    // The window has no cancel button: Esc closes nothing.
    if (event->key() == Qt::Key_Escape) {
        // Accepted so the key does not reach Form's handler.
        event->accept();
        return;
    }
    Form::keyPressEvent(event);
}
