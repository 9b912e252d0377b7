#include "platform/widgets/BoxColumns.h"

#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/UiService.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace orvan::ui {

namespace {

// The masters' name columns (the suite's patients, the walk-ins, the users)
// keep 60 characters; an address line 120; a code 20.
const QString kWalkIns = QStringLiteral("PATIENT_DATA.tbCashPatient.");

std::vector<BoxColumn> makeTable() {
    std::vector<BoxColumn> t;
    // The walk-in registration, its update and the older patients' entry
    // write the walk-in master.
    for (const char* form : {"frmAddWalkIn", "frmWalkInUpdate", "frmPatients"}) {
        const QString f = QLatin1String(form);
        t.push_back({f, {QStringLiteral("txtLastName")}, kWalkIns + QStringLiteral("LastName"), 60});
        t.push_back({f, {QStringLiteral("txtFirstName")}, kWalkIns + QStringLiteral("FirstName"), 60});
        t.push_back({f, {QStringLiteral("txtMiddleName")}, kWalkIns + QStringLiteral("MiddleName"), 60});
        t.push_back({f, {QStringLiteral("txtHouse")}, kWalkIns + QStringLiteral("Address1"), 120});
        t.push_back({f, {QStringLiteral("txtBarangay")}, kWalkIns + QStringLiteral("Address2"), 120});
        t.push_back({f, {QStringLiteral("txtAge")}, kWalkIns + QStringLiteral("Age"), 10});
    }
    t.push_back({QStringLiteral("frmAddWalkIn"), {QStringLiteral("txtZipCode")}, kWalkIns + QStringLiteral("AddressCode"), 20});
    t.push_back({QStringLiteral("frmWalkInUpdate"), {QStringLiteral("txtAddressCode")}, kWalkIns + QStringLiteral("AddressCode"), 20});
    // The nebulization log's therapists.
    for (const char* n : {"1", "2", "3"})
        t.push_back({QStringLiteral("frmNebulization"), {QStringLiteral("txtOrvanTherapist") + QLatin1String(n)},
                     QStringLiteral("CLINICAL_AREA.tbOrvanTherapist.OrvanTherapist") + QLatin1String(n), 100});
    // The cash assessment saves "LAST, FIRST MIDDLE".
    t.push_back({QStringLiteral("frmAssessment"),
                 {QStringLiteral("txtSname"), QStringLiteral("txtFname"), QStringLiteral("txtMname")},
                 QStringLiteral("BILLING.tbCashAssessment.PatientName"), 183, 3});
    // The doctor the assessment names: a code, or "0" and the name typed.
    t.push_back({QStringLiteral("frmAssessment"), {QStringLiteral("txtDoctorID")}, QStringLiteral("BILLING.tbCashAssessment.DoctorID"), 20});
    t.push_back({QStringLiteral("frmAssessment"), {QStringLiteral("txtDoctor")}, QStringLiteral("BILLING.tbCashAssessment.DoctorName"), 100});
    // The charge forms' doctor: the bill line keeps the code and the name,
    // the request the name.
    for (const char* form : {"frmRequest", "frmOutRequest", "frmReceivableRequest", "frmReceivableEntry"}) {
        const QString f = QLatin1String(form);
        t.push_back({f, {QStringLiteral("txtDoctorID")}, QStringLiteral("BILLING.tbBillPatientLedger.DoctorID"), 20});
        t.push_back({f, {QStringLiteral("txtDoctor")}, QStringLiteral("BILLING.tbBillPatientLedger.DoctorName"), 100});
        t.push_back({f, {QStringLiteral("txtDoctor")}, QStringLiteral("CLINICAL_AREA.tbOrvanMaster.RequestDoctor"), 100});
    }
    // The receivable entry's request keeps the doctor's code too.
    t.push_back({QStringLiteral("frmReceivableEntry"), {QStringLiteral("txtDoctorID")}, QStringLiteral("CLINICAL_AREA.tbOrvanMaster.DoctorID"), 20});
    // The cash out-patient's request keeps the doctor's code alone.
    t.push_back({QStringLiteral("frmOutPatient"), {QStringLiteral("txtDoctorID")}, QStringLiteral("CLINICAL_AREA.tbOrvanMaster.DoctorID"), 20});
    // The clearing remark of a discharge notice (a multi-line box).
    t.push_back({QStringLiteral("frmClearPatient"), {QStringLiteral("txtClearRemarks")},
                 QStringLiteral("STATION.tbNurseDischargeNotice.ZQClearRemarks"), 30});
    // The program settings' description.
    t.push_back({QStringLiteral("frmProgSettings"), {QStringLiteral("txtDescription")},
                 QStringLiteral("CLINICAL_AREA.tbOrvanUserSettings.Description"), 100});
    return t;
}

// What a held box is asked: its length, the part a paste replaces, where a
// paste goes, its maximum.  One guard serves line and multi-line boxes.
class LengthGuard : public QObject {
public:
    explicit LengthGuard(QWidget* box) : QObject(box), m_box(box) {}

    int maxLength() const {
        if (const auto* e = qobject_cast<const QLineEdit*>(m_box))
            return e->maxLength();
        return m_box->property(kHeldLength).toInt();
    }

    static constexpr const char* kHeldLength = "orvanHeldLength";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_box || readOnly())
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) {
                if (event->type() == QEvent::KeyPress)
                    paste(QApplication::clipboard()->text(QClipboard::Clipboard));
                event->accept();
                return true;
            }
            // A line box stops typing at its maximum by itself.
            if (event->type() == QEvent::KeyPress && plain() && typedCount(key) > 0 &&
                !fits(typedCount(key), selectedLength()))
                return true;
            return false;
        }
        case QEvent::InputMethod: {
            const auto* im = static_cast<QInputMethodEvent*>(event);
            if (!im->commitString().isEmpty() && !fits(measured(im->commitString()), selectedLength()))
                return true;
            return false;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                QApplication::clipboard()->supportsSelection() &&
                !fits(measured(QApplication::clipboard()->text(QClipboard::Selection)), 0)) {
                refuse();
                return true;
            }
            return false;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Text moved within the box keeps its length.
            if (drop->source() == m_box || drop->source() == watched || !drop->mimeData()->hasText())
                return false;
            if (fits(measured(drop->mimeData()->text()), 0))
                return false;
            drop->ignore();
            refuse();
            return true;
        }
        case QEvent::ContextMenu: {
            // The box's own menu, its Paste checked as the keys' is.
            const auto* e = static_cast<QContextMenuEvent*>(event);
            std::unique_ptr<QMenu> menu(standardMenu(e->pos()));
            if (!menu)
                return false;
            QPointer<LengthGuard> held(this);
            for (QAction* a : menu->actions()) {
                if (!takePasteAction(a))
                    continue;
                connect(a, &QAction::triggered, this, [held] {
                    if (held)
                        held->paste(QApplication::clipboard()->text(QClipboard::Clipboard));
                });
            }
            menu->exec(e->globalPos());
            return true;
        }
        default:
            return false;
        }
    }

private:
    // Whether `a` is the menu's Paste, its own connection then undone.  The
    // multi-line box's menu names it; the line box's connects it by name.
    bool takePasteAction(QAction* a) const {
        if (a->objectName() == QLatin1String("edit-paste")) {
            a->disconnect();
            return true;
        }
        auto* line = qobject_cast<QLineEdit*>(m_box);
        return line && (QObject::disconnect(a, SIGNAL(triggered()), line, SLOT(paste())) ||
                        QObject::disconnect(a, &QAction::triggered, line, &QLineEdit::paste));
    }
    QPlainTextEdit* plain() const { return qobject_cast<QPlainTextEdit*>(m_box); }
    bool readOnly() const {
        if (const auto* e = qobject_cast<const QLineEdit*>(m_box))
            return e->isReadOnly();
        return plain() && plain()->isReadOnly();
    }
    int length() const {
        if (const auto* e = qobject_cast<const QLineEdit*>(m_box))
            return int(e->text().size());
        return plain() ? int(plain()->toPlainText().size()) : 0;
    }
    int selectedLength() const {
        if (const auto* e = qobject_cast<const QLineEdit*>(m_box))
            return int(e->selectedText().size());
        return plain() ? int(plain()->textCursor().selectedText().size()) : 0;
    }
    // The characters a text takes in the box: a multi-line box keeps a line
    // break as one character, however the text sent it.
    int measured(QString text) const {
        if (plain())
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return int(text.size());
    }
    // The characters a key press puts in a multi-line box (0: none).
    int typedCount(const QKeyEvent* key) const {
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return 1;
        if (key->key() == Qt::Key_Tab)
            return plain() && !plain()->tabChangesFocus() ? 1 : 0;
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint() ? int(text.size()) : 0;
    }
    bool fits(int adding, int replacing) const { return length() - replacing + adding <= maxLength(); }
    QMenu* standardMenu(const QPoint& at) const {
        if (auto* e = qobject_cast<QLineEdit*>(m_box))
            return e->createStandardContextMenu();
        return plain() ? plain()->createStandardContextMenu(at) : nullptr;
    }
    void refuse() {
        msg(longPasteText(maxLength()), Buttons::Ok, Icon::Exclamation, QStringLiteral("Message"));
        if (m_box)
            m_box->setFocus();
    }
    void paste(const QString& text) {
        if (!m_box)
            return;
        if (!fits(measured(text), selectedLength())) {
            refuse();
            return;
        }
        if (auto* e = qobject_cast<QLineEdit*>(m_box))
            e->insert(text);
        else if (plain())
            plain()->insertPlainText(text);
    }

    QPointer<QWidget> m_box;
};

} // namespace

const std::vector<BoxColumn>& boxColumns() {
    static const std::vector<BoxColumn> table = makeTable();
    return table;
}

const std::vector<UnstoredBox>& unstoredBoxes() {
    static const std::vector<UnstoredBox> list = [] {
        std::vector<UnstoredBox> t;
        const auto add = [&t](const char* form, std::initializer_list<const char*> boxes, const QString& why) {
            for (const char* box : boxes) t.push_back({QLatin1String(form), QLatin1String(box), why});
        };
        // The result forms: each box takes the width of the result column its
        // form's entry call stores it in (and refuses a longer paste, as every
        // box does).
        for (const char* form : {"frmResult", "frmResultVer1", "frmResultVer2", "frmResultVer3", "frmResult_FOLM", "frmResult_JEB",
                                 "frmResult_KWE", "frmResult_OSVEN", "frmResult_OSVEN_1", "frmResult_PYRT", "frmResult_TARIV",
                                 "frmABGResult", "frmABGResult_ZUL", "frmVBG_ZUL", "frmResultPeak"})
            t.push_back({QLatin1String(form), QStringLiteral("*"), QStringLiteral("held to the column its result entry call stores it in")});
        const QString search = QStringLiteral("a search: read, never stored");
        add("frmCashPatient", {"txtName"}, search);
        add("frmCashWalkIn", {"txtCash"}, search);
        add("frmCSRPostReturn", {"txtSearch"}, search);
        add("frmCSRStatus", {"txtSearch"}, search);
        add("frmChargeSlipSearch", {"txtTextSearch"}, search);
        add("frmDisplayOutPatient", {"txtSearchStr"}, search);
        add("frmListCashComm", {"txtTextSearch"}, search);
        add("frmListPatient", {"txtTextSearch"}, search);
        add("frmListPharmacy", {"txtTextSearch"}, search);
        add("frmListPosted", {"txtFind"}, search);
        add("frmOrvanUserLogs", {"txtSearch"}, search);
        add("frmPHPostReturn", {"txtSearch"}, search);
        add("frmPHStatus", {"txtSearch"}, search);
        add("frmPatientList", {"txtSearch"}, search);
        add("frmProgSettings", {"txtSearchText"}, search);
        add("frmReceivableSearch", {"txtSearch"}, search);
        add("frmRegisteredOPD", {"txtSearch"}, search);
        add("frmResultEntry", {"txtTextSearch"}, search);
        add("frmResultInquiry", {"txtTextSearch"}, search);
        add("frmSearch", {"txtSearchStr"}, search);
        add("frmSearchPatient", {"txtSearch_0", "txtSearch_1", "txtSearch_2"}, search);
        add("frmTransaction", {"txtTextSearch"}, search);
        add("frmStatForm", {"txtRemarks"}, QStringLiteral("the stat form keeps nothing"));
        add("frmPrecautions", {"txtPrecautions"},
            QStringLiteral("stored whole: PATIENT_DATA's Precautions column is TEXT, which keeps any length"));
        add("frmCancelResult", {"txtReason"},
            QStringLiteral("stored whole: CLINICAL_AREA's ReasonOfCancellation column is TEXT, which keeps any length"));
        add("frmCancel", {"txtReason"}, QStringLiteral("stored whole: a cancellation's reason has no length limit"));
        const QString stored = QStringLiteral("stored whole: CLINICAL_AREA's nebulization log keeps it in a TEXT column");
        add("frmNebulization", {"txtMedicine", "txtRemarks"}, stored);
        add("frmClearPatient", {"txtSname"},
            QStringLiteral("read into the action trail's remark only, whose column is TEXT"));
        const QString lookup = QStringLiteral("a number looked up, never stored as typed");
        add("frmCancel", {"txtQuantity"}, QStringLiteral("a quantity read as a number"));
        add("frmNebulization", {"txtRequestEntry"}, lookup);
        add("frmCancelResult", {"txtTransNum"}, lookup);
        add("frmLedger", {"txtIDNum"}, lookup);
        add("frmPatientLedger", {"txtRequestEntry"}, lookup);
        add("frmRePrinting", {"txtRequestEntry_0"}, lookup);
        add("frmChargeslipsetting", {"txtChargeslip"}, QStringLiteral("a number read as a number: the counter keeps the number"));
        add("frmListAssessment", {"txtAssesNo"}, search);
        add("frmUserRights", {"txtEmployeeID"}, search);
        add("frmDailyReport", {"txtCode"}, QStringLiteral("the exam a report is printed for, never stored"));
        add("frmTrails", {"txtUserID"}, QStringLiteral("a filter of the trail read, never stored"));
        add("frmUserLogs", {"txtSearch"}, search);
        add("frmWalkInUpdate", {"txtSearch"}, search);
        const QString town = QStringLiteral("searches the town list; the address code picked is stored");
        add("frmAddWalkIn", {"txtTown"}, town);
        add("frmPatients", {"txtTown"}, town);
        add("frmPatients", {"txtCivilStatus"}, QStringLiteral("searches the civil statuses; the code picked is stored"));
        add("frmAssess", {"txtSname", "txtEntry"}, QStringLiteral("the older assessment grid saves nothing"));
        const QString cell = QStringLiteral("the grid's cell editor: a code looked up or a quantity read as a number");
        add("frmAssessment", {"txtEntry"}, cell);
        add("frmRequest", {"txtEdit"}, cell);
        add("frmOutRequest", {"txtEdit"}, cell);
        add("frmReceivableEntry", {"txtEdit"}, cell);
        add("frmReceivableRequest", {"txtEdit"}, cell);
        add("frmPHEntry", {"txtEntry"}, cell);
        add("frmCSEntry", {"txtEntry"}, cell);
        add("frmSendPharmacy", {"txtEdit"}, cell);
        add("frmReturn", {"txtEntry"}, cell);
        const QString receipt = QStringLiteral("shows the receipt picked, never stored as typed");
        add("frmRequest", {"txtOrNo", "txtAmount"}, receipt);
        add("frmReceivableEntry", {"txtOrNo", "txtAmount"}, receipt);
        add("frmOutRequest", {"txtCompany"}, QStringLiteral("shows the patient's company, never stored"));
        add("frmOutPatient", {"txtDoctor"}, QStringLiteral("shows the doctor's name; the request keeps the code"));
        const QString patient = QStringLiteral("searches the patients; the patient picked is stored");
        add("frmPHEntry", {"txtPname"}, patient);
        add("frmCSEntry", {"txtPname"}, patient);
        add("frmSendPharmacy", {"txtDoctor"}, QStringLiteral("searches the doctors; the code picked is stored"));
        const QString by = QStringLiteral("picks what a search reads");
        add("frmCashPatient", {"cboSearchBy"}, by);
        add("frmListPatient", {"cboSearchBy", "cboPatientType"}, by);
        add("frmListPharmacy", {"cboSearchBy"}, by);
        add("frmResultEntry", {"cboSearchBy"}, by);
        add("frmResultInquiry", {"cboSearchBy"}, by);
        const QString date = QStringLiteral("a date, read as a date");
        add("frmAddWalkIn", {"mskBdate"}, date);
        add("frmPatients", {"mskBirthDate"}, date);
        add("frmWalkInUpdate", {"dtpBirthDate"}, date);
        add("frmDailyReport", {"dtpReportDate", "dtpEndDate"}, date);
        add("frmDateEntry", {"dtStart", "dtEnd"}, date);
        add("frmExport", {"dtStart", "dtEnd"}, date);
        add("frmListAssessment", {"dtSDate", "dtEDate"}, date);
        add("frmNebulization", {"dtpDateGiven"}, date);
        add("frmOrvanUserLogs", {"txtStartDate", "txtEndDate"}, date);
        add("frmTrails", {"dptStart", "dptEnd"}, date);
        add("frmUserLogs", {"txtStartDate", "txtEndDate"}, date);
        const QString login = QStringLiteral("a log-in or password, checked against the users' hashes");
        add("frmDeletePassword", {"txtUserID", "txtPassword"}, login);
        add("frmPassCode", {"txtUserID", "txtAccesscode"}, login);
        add("frmPassEntry", {"txtPassword"}, login);
        add("frmTransaction_UserValidation", {"txtUserID", "txtAccessCode"}, login);
        // Kept for the form that opened the list, from the rows read.
        for (const char* box : {"txtAssessNum", "txtItemID", "txtDescription", "txtAmount"})
            t.push_back({QStringLiteral("frmCashPatient"), QLatin1String(box), QStringLiteral("carries a row read, never typed")});
        for (const char* box : {"txtHospNum", "txtIDNum", "txtRoomClassID", "txtRoomID"})
            t.push_back({QStringLiteral("frmAssessment"), QLatin1String(box),
                         QStringLiteral("hidden: carries the patient picked, never typed")});
        return t;
    }();
    return list;
}

namespace {

const char* const kTypingLength = "orvanTypingLength";

// The most a line box takes typed: its hold, or its design's maximum.
int typingLength(const QLineEdit* box) {
    const QVariant held = box->property(kTypingLength);
    return held.isValid() ? held.toInt() : box->maxLength();
}

// A box the user can type in takes no more than its column keeps; one the
// program has made read-only shows whole what the program gives it (a
// master's value, at most its column's width), its maximum no limit that
// could cut it.  The hold follows the box each time it is made so.
class TypingHold : public QObject {
public:
    explicit TypingHold(QLineEdit* box) : QObject(box), m_box(box) {}
    void apply() const { m_box->setMaxLength(m_box->isReadOnly() ? 32767 : typingLength(m_box)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_box && event->type() == QEvent::ReadOnlyChange)
            apply();
        return false;
    }

private:
    QLineEdit* m_box;
};

void holdTyping(QLineEdit* box, int length) {
    box->setProperty(kTypingLength, length);
    TypingHold* hold = nullptr;
    for (QObject* c : box->children())
        if (auto* h = dynamic_cast<TypingHold*>(c))
            hold = h;
    if (!hold) {
        hold = new TypingHold(box);
        box->installEventFilter(hold);
    }
    hold->apply();
}

} // namespace

int boxColumnWidth(const QString& form, const QString& box) {
    for (const BoxColumn& b : boxColumns())
        if (b.form == form && b.boxes.contains(box))
            return (b.width - b.joinedBy) / int(b.boxes.size());
    return 0;
}

void holdBoxesToColumns(QWidget* form) {
    if (!form)
        return;
    for (const BoxColumn& b : boxColumns()) {
        if (b.form != form->objectName())
            continue;
        for (const QString& name : b.boxes) {
            const int width = boxColumnWidth(b.form, name);
            if (auto* box = form->findChild<QLineEdit*>(name)) {
                holdTyping(box, std::min(typingLength(box), width));
            } else if (auto* text = form->findChild<QPlainTextEdit*>(name)) {
                const int held = heldLength(text);
                holdPlainText(text, held > 0 ? std::min(held, width) : width);
            } else if (auto* named = form->findChild<PickedNameBox*>(name)) {
                // Typing stops at the column's width; a picked name shows whole.
                named->setMaxLength(std::min(named->typedLength(), width));
            }
        }
    }
    // Whatever gives a line box its maximum (the table above, the design, a
    // result form's entry call, a grid editor's column as it opens), a paste
    // past it is refused, never cut.  The guard reads the maximum at the
    // paste, so a length set after the load holds too.  A spin box's or a
    // combo's own line and a masked box (which keeps its mask's places) are
    // theirs.
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if (box->inputMask().isEmpty() && !qobject_cast<QAbstractSpinBox*>(box->parent()) &&
            !qobject_cast<QComboBox*>(box->parent()))
            refuseLongPastes(box);
}

namespace {
const char* const kGuarded = "orvanPasteGuard";
}

void refuseLongPastes(QLineEdit* box) {
    if (!box || box->property(kGuarded).toBool())
        return;
    box->setProperty(kGuarded, true);
    box->installEventFilter(new LengthGuard(box));
}

void holdPlainText(QPlainTextEdit* box, int maxLength) {
    if (!box)
        return;
    box->setProperty(LengthGuard::kHeldLength, maxLength);
    if (box->property(kGuarded).toBool())
        return;
    box->setProperty(kGuarded, true);
    // Keys come to the box; the mouse, its menu and drops to its viewport.
    auto* guard = new LengthGuard(box);
    box->installEventFilter(guard);
    box->viewport()->installEventFilter(guard);
}

int heldLength(const QWidget* box) {
    if (const auto* e = qobject_cast<const QLineEdit*>(box))
        return e->maxLength();
    if (const auto* named = qobject_cast<const PickedNameBox*>(box))
        return named->typedLength();
    return box ? box->property(LengthGuard::kHeldLength).toInt() : 0;
}

QString longPasteText(int maxLength) {
    return QStringLiteral("The text pasted is longer than this box takes (%1 characters). Nothing was pasted.").arg(maxLength);
}

} // namespace orvan::ui
