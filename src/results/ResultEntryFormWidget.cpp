/*
 * Implements the common base of the result forms on the clinical connection: controls are found by
 * object name, and each opening clears the form, limits its boxes to their columns, then reads the
 * patient and either the stored header or the new request. Load, save, mark and print share the
 * working values (request number, dates, codes, item, patient type, nurse and reference numbers).
 * A save runs the checks, then the fit of each box, then the signer, then one ResultStore save.
 * What differs between forms comes from row(), looked up by the form's object name.
 */
#include "results/ResultEntryFormWidget.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "core/ActionTrail.h"
#include "core/Backtick.h"
#include "core/Vb.h"
#include "core/clsGlobal.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/database/ResultEntryShapes.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/WholeText.h"
#include "results/BloodGasResult.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTextDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

namespace orvan::results {

using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

// The caption of every message box this file shows.
const QString kMessage = QStringLiteral("Message");

// Joins the record as "Last, First Middle": LastName "L", FirstName "F" and MiddleName "M" give
// "L, F M".
QString doctorName(const Fennix::DoctorRecordType& d) {
    return d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName;
}

// The failure of a code search started from a pick, shown with the critical icon.
void readFailed(const std::exception& e) {
    orvan::ui::showFailure(QStringLiteral("The data could not be read: "), e, Icon::Critical, kMessage);
}

// A form without a row of its own behaves as the plainest one.
const ResultFormRow kNoRow{};

} // namespace

ResultEntryForm::ResultEntryForm(QWidget* parent) : ResultForm(parent) {}

// The lookup goes by objectName(), so a form whose name has no row gets kNoRow and every default
// flag.
const ResultFormRow& ResultEntryForm::row() const {
    const ResultFormRow* r = resultFormRow(objectName());
    return r ? *r : kNoRow;
}

QString ResultEntryForm::backticked(QString text) { return core::backticked(std::move(text)); }

QString ResultEntryForm::employeeCode() { return modGlobals.employeeCode(); }

// Each lookup is null when the form has no control of that name; the loops and most later uses
// check for that.
void ResultEntryForm::bindCommonControls() {
    const auto box = [this](const char* name) { return findChild<QLineEdit*>(QLatin1String(name)); };
    txtLname = box("txtLname");
    txtFname = box("txtFname");
    txtMname = box("txtMname");
    txtBdate = box("txtBdate");
    txtAge = box("txtAge");
    txtSex = box("txtSex");
    txtHospNum = box("txtHospNum");
    txtIdNum = box("txtIdNum");
    txtAdmDate = box("txtAdmDate");
    txtRoom = box("txtRoom");
    txtRequestNum = box("txtRequestNum");
    txtTransDate = box("txtTransDate");
    txtExamName = findChild<orvan::ui::ValueBox*>(QStringLiteral("txtExamName"));
    txtDoctor = findChild<orvan::ui::PickedNameBox*>(QStringLiteral("txtDoctor"));
    txtOrvanologist = findChild<orvan::ui::PickedNameBox*>(QStringLiteral("txtOrvanologist"));
    txtPatName = findChild<QTextEdit*>(QStringLiteral("txtPatName"));
    // The joined name wraps over the lines of its box, as close to its frame
    // as a box's text.
    if (txtPatName) txtPatName->document()->setDocumentMargin(2);
    txtUserName = findChild<orvan::ui::ValueBox*>(QStringLiteral("txtUserName"));
    cmdDoctor = findChild<QPushButton*>(QStringLiteral("cmdDoctor"));
    cmdOrvanologist = findChild<QPushButton*>(QStringLiteral("cmdOrvanologist"));
    txtResult = findChild<QTextEdit*>(QStringLiteral("txtResult"));
    for (QLineEdit* b : {txtLname, txtFname, txtMname, txtBdate, txtAge, txtSex, txtHospNum, txtIdNum, txtAdmDate, txtRoom,
                         txtRequestNum, txtTransDate})
        if (b) b->setReadOnly(true);
    connect(cmdDoctor, &QPushButton::clicked, this, &ResultEntryForm::cmdDoctor_Click);
    connect(cmdOrvanologist, &QPushButton::clicked, this, &ResultEntryForm::cmdOrvanologist_Click);
    if (txtResult) {
        txtResult->setAcceptRichText(false);
        // The changed flag follows whether the interpretation has any text, so deleting everything
        // typed counts as unchanged.
        connect(txtResult, &QTextEdit::textChanged, this, [this] { setUnsaved(!txtResult->toPlainText().isEmpty()); });
    }
    // Every key typed on the form passes the form first.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)) w->installEventFilter(this);
    // The doctor's box and a typed result date are replaced, not added to:
    // entering one selects its whole text (a picked doctor's from its first
    // line).
    if (txtDoctor) orvan::ui::selectWholeOnEntry(txtDoctor);
    if (auto* date = qobject_cast<QLineEdit*>(resultDateBox())) orvan::ui::selectWholeOnEntry(date);
}

void ResultEntryForm::setValueBoxes(const QVector<QWidget*>& boxes) {
    // A negative enterBoxes takes every box; otherwise only the first n do, e.g. 3 of five boxes
    // gives the first three, and mid gives all of them when n exceeds the count.
    m_valueBoxes = row().enterBoxes < 0 ? boxes : boxes.mid(0, row().enterBoxes);
}

// --- load ----------------------------------------------------------------------

void ResultEntryForm::clearWorkingValues() {
    m_requestNum.clear();
    m_transDate = {};
    m_saved = false;
    // Each opening starts with the logged-in employee as RT, before any stored result is read.
    m_rtId = employeeCode();
    m_doctorCode.clear();
    m_orvanologistCode.clear();
    m_itemId.clear();
    m_patientType.clear();
    m_nurseRequestNum.clear();
    m_refNum.clear();
    // Only boxes whose names start with "txt" are emptied, the same set that limitValueBoxes
    // probes.
    for (QLineEdit* b : findChildren<QLineEdit*>())
        if (b->objectName().startsWith(QLatin1String("txt"))) b->clear();
    for (orvan::ui::PickedNameBox* b : {txtDoctor, txtOrvanologist})
        if (b) b->setText(QString());
    if (txtResult) txtResult->clear();
    if (txtUserName) txtUserName->clear();
    showExamName(QString());
    clearFormValues();
    // A form kept between openings shows its grids and boxes from their start
    // again, not where the last user left them scrolled.
    for (QAbstractScrollArea* a : findChildren<QAbstractScrollArea*>()) {
        a->horizontalScrollBar()->setValue(0);
        a->verticalScrollBar()->setValue(0);
    }
    // Clearing the boxes can run the changed handler, so the flag is reset once everything is
    // empty.
    setUnsaved(false);
}

void ResultEntryForm::loadResult() {
    clearWorkingValues();
    // The probe runs after the clear, so the texts it keeps and puts back are the emptied ones.
    limitValueBoxes();
    move(0, 0);
    // Without a connection the form opens empty.
    if (!modGlobals.gcnClinical) {
        orvan::core::trail(QStringLiteral("Open Result Entry Form; "));
        finishLoad();
        return;
    }
    // When readForOpening returns false, the load stops with no trail entry and no finishLoad.
    const bool read = readForOpening([this] {
        loadPatient();
        ResultStore store(*modGlobals.gcnClinical);
        if (ShowRecord()) {
            // Without a stored header, a row that accepts a request (storedOrRequest or
            // readsRequestWithoutHeader) falls back to the new request; only a storedOrRequest row
            // keeps its nurse request number. The form's stored values are then read for the
            // caller's number either way.
            if (!loadStoredRequest(store) && (row().storedOrRequest || row().readsRequestWithoutHeader)) {
                loadNewRequest(store);
                if (!row().storedOrRequest) m_nurseRequestNum.clear();
            }
            loadStoredValues(store, PatRequestNum());
        } else {
            loadNewRequest(store);
        }
        // Uses m_rtId as it stands after the form's own stored values are read.
        if (txtUserName && row().looksUpRtName)
            txtUserName->setText(technicianName(*modGlobals.gcnClinical, m_rtId));
    });
    if (!read) return;
    orvan::core::trail(QStringLiteral("Open Result Entry Form; "));
    finishLoad();
}

// Every box whose text the save stores takes no more than its column holds.
// Which column a box fills is the form's own entry call's business: the call
// is asked once with a mark of its own in every box, and each mark found as
// a whole argument names its box's column.  (Widths: db::resultColumnWidth.)
void ResultEntryForm::limitValueBoxes() {
    // The widths are found again at each opening, because the entry call decides which box goes to
    // which column.
    m_boxColumns.clear();
    QList<QLineEdit*> boxes = findChildren<QLineEdit*>();
    boxes.removeIf([](const QLineEdit* b) { return !b->objectName().startsWith(QLatin1String("txt")); });
    QStringList kept;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QLineEdit* b = boxes.at(i);
        // Only the first maxLength seen is kept, so a column limit set at an earlier opening is
        // never mistaken for the designed one.
        if (!m_designedLength.contains(b)) m_designedLength.insert(b, b->maxLength());
        kept << b->text();
        // Blocking signals keeps the probe marks from running the changed handler.
        const QSignalBlocker quiet(b);
        // The designed length is restored before the mark is written, so an earlier opening's
        // column limit no longer applies to the box.
        b->setMaxLength(m_designedLength.value(b));
        // Box 4 gets the text U+0001 "4" U+0001.
        b->setText(QChar(1) + QString::number(i) + QChar(1));
    }
    EntryCall call;
    try {
        // An entry call that throws leaves every box at its designed length and untracked.
        call = entryCall();
    } catch (const std::exception&) {
        call = {};
    }
    QStringList columns(boxes.size());
    for (qsizetype place = 0; place < call.args.size(); ++place) {
        const QString column = call.columns.value(place);
        const QString text = call.args.at(place).toString();
        // Arguments with no column name, or whose text is not a whole mark, place no box.
        if (column.isEmpty() || !text.startsWith(QChar(1)) || !text.endsWith(QChar(1))) continue;
        bool number = false;
        const qsizetype i = text.mid(1, text.size() - 2).toLongLong(&number);
        // If argument 2 is the mark of box 4 and column 2 is named, box 4 takes that column; a
        // mark out of range is ignored.
        if (number && i >= 0 && i < boxes.size()) columns[i] = column;
    }
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QLineEdit* b = boxes.at(i);
        const QSignalBlocker quiet(b);
        b->setText(kept.at(i));
        // A box with no column, or a column of width zero or less, keeps its designed length and
        // is left out of m_boxColumns, so valuesFit never checks it.
        if (const int width = db::resultColumnWidth(columns.at(i)); width > 0) {
            b->setMaxLength(width);
            m_boxColumns.append({b, columns.at(i)});
        }
    }
}

QString ResultEntryForm::captionOf(const QLineEdit* box) const {
    // "pH ::" becomes "pH": surrounding spaces are trimmed, and each trailing colon is chopped
    // with the spaces before it.
    const auto bare = [](QString t) {
        t = t.trimmed();
        while (t.endsWith(QLatin1Char(':'))) t = t.chopped(1).trimmed();
        return t;
    };
    const QList<QLabel*> labels = box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    const QLabel* buddy = nullptr;
    const QLabel* left = nullptr;
    const QLabel* above = nullptr;
    const QRect r = box->geometry();
    for (const QLabel* l : labels) {
        const QRect g = l->geometry();
        // A buddy is never also taken as the left or upper label; if its text is blank the caption
        // falls back to the name, not to another label.
        if (l->buddy() == box) buddy = l;
        else if (g.right() <= r.left() + 2 && g.bottom() >= r.top() && g.top() <= r.bottom()) {
            if (!left || g.right() > left->geometry().right()) left = l;
        } else if (g.bottom() <= r.top() + 2 && g.right() >= r.left() && g.left() <= r.right()) {
            if (!above || g.bottom() > above->geometry().bottom()) above = l;
        }
    }
    const QLabel* caption = buddy ? buddy : left ? left : above;
    if (caption && !bare(caption->text()).isEmpty()) return bare(caption->text());
    // A box without a caption of its own goes by its number.
    const QString name = box->objectName();
    const qsizetype bar = name.lastIndexOf(QLatin1Char('_'));
    // "txtValue_3" gives "box 3"; a name without an underscore is given as it stands.
    return bar < 0 ? name : QStringLiteral("box %1").arg(name.mid(bar + 1));
}

// A box that holds more than its column (a text put there past its limit)
// is named by its caption, before anything is asked or written.
bool ResultEntryForm::valuesFit() const {
    // Boxes are checked in m_boxColumns order, and only the first one too long is reported: width
    // 10 with 12 characters gives "takes at most 10 characters, 12 given".
    for (const auto& [box, column] : m_boxColumns) {
        const int width = db::resultColumnWidth(column);
        if (box->text().size() <= width) continue;
        orvan::ui::msg(QStringLiteral("The result was not saved: \"%1\" takes at most %2 characters, %3 given.")
                           .arg(captionOf(box))
                           .arg(width)
                           .arg(box->text().size()),
                       Buttons::Ok, Icon::Critical, kMessage);
        if (box->isVisible()) box->setFocus();
        return false;
    }
    return true;
}

void ResultEntryForm::loadPatient() {
    Dravik::clsPatientSearch* search = modGlobals.gobjPatientSearch.get();
    // Without the patient search object, the patient boxes stay as the clear left them.
    if (!search) return;
    const ResultPatient h = readResultPatient(*modGlobals.gcnClinical, search->PatientMaster, search->Admission,
                                              PatHospNum(), PatIdNum(), modMain::ServerToday());
    // Each form has the boxes it has: three name boxes or the one joined box,
    // with or without the two dates.
    const auto show = [](QLineEdit* box, const QString& text) {
        if (box) box->setText(text);
    };
    show(txtHospNum, h.hospNum);
    show(txtLname, h.lastName);
    show(txtFname, h.firstName);
    show(txtMname, h.middleName);
    if (txtPatName) txtPatName->setPlainText(joinedPatientName(h));
    show(txtAge, h.age);
    show(txtBdate, h.birthDate);
    show(txtSex, h.sex);
    show(txtIdNum, h.idNum);
    show(txtRoom, h.room);
    show(txtAdmDate, h.admissionDate);
}

void ResultEntryForm::showExam() {
    Fennix::clsCodeSearch* cs = modGlobals.gobjCodeSearch.get();
    QString code = m_itemId;
    // An exam the search does not find leaves the exam name empty, as the clear left it.
    if (!cs || code.isEmpty()) return;
    cs->SearchMode = true;
    cs->OtherSectionID = QStringLiteral("ZQ");
    if (cs->SearchListing(code, Fennix::clsCodeSearch::Exams)) showExamName(cs->VEKExamRecord.VekExam);
}

void ResultEntryForm::showExamName(const QString& name) {
    if (txtExamName)
        txtExamName->setText(name);
}

bool ResultEntryForm::loadStoredRequest(ResultStore& store) {
    const std::optional<ResultHeader> h = store.header(PatRequestNum());
    // Without a stored header nothing is set here, so the caller can fall back to the new request.
    if (!h) return false;
    // The key is trimmed while the box shows the number as the caller gave it.
    m_requestNum = PatRequestNum().trimmed();
    txtRequestNum->setText(PatRequestNum());
    m_transDate = h->transDate;
    txtTransDate->setText(shownDate(h->transDate));
    showResultDate(h->resultDate);
    m_itemId = h->itemId;
    showExam();
    m_patientType = h->patientType;
    // A form that marks a stored result needs to know a cash-basis request.
    if (row().storedOrRequest)
        if (const std::optional<ResultRequest> r = store.request(PatRequestNum())) m_refNum = r->refNum;
    // A doctor the code search no longer finds keeps the stored code.
    m_doctorCode = h->doctorId;
    Fennix::clsCodeSearch* cs = modGlobals.gobjCodeSearch.get();
    QString code = h->doctorId;
    if (cs && !code.isEmpty()) {
        cs->SearchMode = true;
        if (cs->SearchListing(code, Fennix::clsCodeSearch::Doctors)) {
            // A found doctor replaces the stored id with the record's ResultCode.
            m_doctorCode = cs->DoctorRecord.ResultCode;
            txtDoctor->showPicked(doctorName(cs->DoctorRecord));
        }
    }
    return true;
}

void ResultEntryForm::loadNewRequest(ResultStore& store) {
    const std::optional<ResultRequest> r = store.request(PatRequestNum());
    // Without a request row, m_requestNum stays empty, which the checks before a save and a mark
    // then refuse.
    if (!r) return;
    m_requestNum = PatRequestNum().trimmed();
    txtRequestNum->setText(PatRequestNum());
    m_transDate = r->transDate;
    txtTransDate->setText(shownDate(r->transDate));
    m_itemId = r->itemId;
    showExam();
    // Unlike the stored load, the request's doctor id stays the code even when the search finds
    // the doctor.
    m_doctorCode = r->doctorId;
    Fennix::clsCodeSearch* cs = modGlobals.gobjCodeSearch.get();
    QString code = r->doctorId;
    if (cs && !code.isEmpty()) {
        cs->SearchMode = true;
        if (cs->SearchListing(code, Fennix::clsCodeSearch::Doctors)) txtDoctor->showPicked(doctorName(cs->DoctorRecord));
    }
    m_patientType = r->patientType;
    // A new result is dated by the server's clock.
    showResultDate(r->serverDate);
    m_nurseRequestNum = r->nurseRequestNum;
    m_refNum = r->refNum;
}

void ResultEntryForm::showOrvanologist(const QString& code) {
    m_orvanologistCode = code;
    Fennix::clsCodeSearch* cs = modGlobals.gobjCodeSearch.get();
    QString c = code;
    if (!cs || c.isEmpty()) return;
    cs->SearchMode = true;
    if (!cs->SearchListing(c, Fennix::clsCodeSearch::Doctors)) return;
    // Only rows with takesFoundOrvanologist swap the given code for the record's ResultCode; the
    // name is shown either way.
    if (row().takesFoundOrvanologist) m_orvanologistCode = cs->DoctorRecord.ResultCode;
    txtOrvanologist->showPicked(doctorName(cs->DoctorRecord));
}

void ResultEntryForm::formActivate() {
    // Focus goes to the interpretation only on forms that show it.
    if (txtResult && txtResult->isVisible()) txtResult->setFocus();
}

// --- picks ------------------------------------------------------------------------

bool ResultEntryForm::pickDoctor(orvan::ui::PickedNameBox* box, QString& code) {
    Fennix::clsCodeSearch* cs = modGlobals.gobjCodeSearch.get();
    if (!cs) return false;
    // The doctor is searched by whatever the box holds; not found leaves both the code and the box
    // unchanged.
    QString text = box->text();
    try {
        cs->SearchMode = true;
        if (!cs->SearchListing(text, Fennix::clsCodeSearch::Doctors)) return false;
    } catch (const std::exception& e) {
        readFailed(e);
        return false;
    }
    // The code is taken only after a successful search, and the box then shows the found doctor.
    code = cs->DoctorRecord.ResultCode;
    box->showPicked(doctorName(cs->DoctorRecord));
    return true;
}

void ResultEntryForm::cmdDoctor_Click() { pickDoctor(txtDoctor, m_doctorCode); }
void ResultEntryForm::cmdOrvanologist_Click() { pickDoctor(txtOrvanologist, m_orvanologistCode); }

// --- keys -------------------------------------------------------------------------

bool ResultEntryForm::eventFilter(QObject* watched, QEvent* event) {
    // Events other than key presses go straight to the base filter.
    if (event->type() != QEvent::KeyPress) return ResultForm::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    // The apostrophe goes on as a backtick key to the box itself, so a
    // read-only box stays as it is.
    if (row().backtickKeys && k->text() == QLatin1String("'")) {
        // The replacement key is Key_QuoteLeft with text "`", so when it comes back through this
        // filter it passes this branch, and the box applies its own read-only rule to it.
        QKeyEvent tick(QEvent::KeyPress, Qt::Key_QuoteLeft, k->modifiers(), QStringLiteral("`"));
        QApplication::sendEvent(watched, &tick);
        return true;
    }
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // In the doctor box, Enter runs the search before the Tab-like Enter of value boxes is
    // considered.
    if (watched == txtDoctor) {
        if (enter) {
            cmdDoctor_Click();
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z')) {
            // Lower-case a to z are sent again upper-case with the same key code; the re-sent key
            // passes this filter again and goes on to the box.
            QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), t.toUpper());
            QApplication::sendEvent(watched, &upper);
            return true;
        }
    }
    // Enter moves focus on only in the boxes setValueBoxes kept.
    if (enter && m_valueBoxes.contains(static_cast<QWidget*>(watched))) {
        focusNextChild();
        return true;
    }
    return ResultForm::eventFilter(watched, event);
}

// --- save -------------------------------------------------------------------------

QString ResultEntryForm::headerInterpretation() const {
    // Forms without an interpretation box give an empty interpretation.
    return txtResult ? backticked(txtResult->toPlainText()) : QString();
}

bool ResultEntryForm::readyToSave() {
    const std::optional<QDateTime> resultDate = typedResultDate();
    const SaveRefusal refusal =
        checkBeforeSave(m_requestNum, resultDate ? Vb::DateTimeText(*resultDate) : QString(), presentTime(modGlobals.gcnClinical));
    if (refusal == SaveRefusal::None) return true;
    orvan::ui::msg(refusalText(refusal), Buttons::Ok, Icon::Information, kMessage);
    // Focus goes to the date box for every refusal except a missing request, where the date is not
    // at fault.
    if (refusal != SaveRefusal::NoRequest) orvan::ui::focusWhole(resultDateBox());
    return false;
}

bool ResultEntryForm::trailsAfter(SaveOutcome o) const {
    // Always: every outcome; AfterChecks: all but Refused, so Unsigned, Failed and Saved; Never:
    // only Saved.
    switch (row().failedSaveTrail) {
    case FailedSaveTrail::Always: return true;
    case FailedSaveTrail::AfterChecks: return o != SaveOutcome::Refused;
    case FailedSaveTrail::Never: break;
    }
    return o == SaveOutcome::Saved;
}

std::optional<ResultEntryForm::Signer> ResultEntryForm::askSigner() const {
    // Without a signer on this row, or when the site does not validate, the logged-in user signs
    // with no dialog.
    if (!row().asksSigner || !modGlobals.gblnIsAllowValidate)
        return Signer{employeeCode(), modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->employeename() : QString()};
    {
        // The dialog is destroyed before the validated user is read back from the globals.
        frmTransaction_UserValidation validation;
        validation.showModal();
    }
    // A blank validated code means no one signed, and the save stops as Unsigned.
    if (modGlobals.gstrValidatedBy.trimmed().isEmpty()) return std::nullopt;
    return Signer{modGlobals.gstrValidatedBy.trimmed(), modGlobals.gstrValidatedByName};
}

QString ResultEntryForm::auditText(const QString& prefix) const {
    // The number as the caller gave it (and the form shows it).
    if (txtPatName) return resultAuditText(prefix, txtPatName->toPlainText(), PatRequestNum());
    return resultAuditText(prefix, txtLname ? txtLname->text() : QString(), txtFname ? txtFname->text() : QString(),
                           PatRequestNum());
}

void ResultEntryForm::writeButtonAudit(const QString& prefix) const {
    // Rows without buttonAudit write nothing; a failure of the write is shown under the caption
    // and the caller goes on.
    if (!row().buttonAudit) return;
    orvan::ui::guarded(
        [this, &prefix] {
            modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(QStringLiteral("ZQ"), modGlobals.gstrEmployeeCode,
                                                              auditText(prefix));
        },
        kMessage);
}

StationRequest ResultEntryForm::station() const {
    // Both ids go in: the caller's PatIdNum and the text shown in the id box.
    return {m_patientType, m_itemId.trimmed(), PatIdNum(), txtIdNum->text(), m_nurseRequestNum, m_requestNum, m_refNum};
}

bool ResultEntryForm::saveResult() {
    m_saved = false;
    // Setting Refused first means that a stop in either check reports Refused.
    m_outcome = SaveOutcome::Refused;
    if (!readyToSave() || !valuesFit()) return false;
    // readyToSave has already refused a date that does not read as one, so this value is present.
    const std::optional<QDateTime> resultDate = typedResultDate();
    const std::optional<Signer> rt = askSigner();
    if (!rt) {
        m_outcome = SaveOutcome::Unsigned;
        return false;
    }
    // The signer is stored before entryCall runs below, because the call reads savingRt().
    m_rt = *rt;
    const ResultFormRow& r = row();
    FullSave s;
    const QString interpretation = headerInterpretation();
    s.header = {PatHospNum().trimmed(), PatIdNum().trimmed(), m_requestNum, m_itemId, m_transDate, *resultDate,
                m_patientType, m_rt.code, m_doctorCode, interpretation};
    s.headerTakesInterpretation = r.headerTakesInterpretation;
    // The stored interpretation is kept only on rows that allow it, and only when the typed one is
    // empty.
    s.keepStoredInterpretation = r.keepStoredInterpretation && interpretation.isEmpty();
    s.entry = entryCall();
    s.showRecord = ShowRecord();
    s.markStored = r.storedOrRequest;
    if (r.saveAudit) {
        const QString audit = auditText(QString::fromLatin1(r.saveAudit));
        // The audit is written inside the save under the signer's code, not the logged-in user's;
        // both values are captured by copy.
        s.beforeCommit = [rt = m_rt.code, audit] {
            modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(QStringLiteral("ZQ"), rt, audit);
        };
    }
    s.station = station();
    // Set before the store is called, so any exception leaves the outcome Failed.
    m_outcome = SaveOutcome::Failed;
    try {
        ResultStore(*modGlobals.gcnClinical).save(s);
    } catch (const RequestRevoked& e) {
        // A revoked request shows the exception's own text with the exclamation icon.
        orvan::ui::msg(QString::fromUtf8(e.what()), Buttons::Ok, Icon::Exclamation, kMessage);
        return false;
    } catch (const std::exception& e) {
        orvan::ui::showFailure(QStringLiteral("The result was not saved: "), e, Icon::Critical, kMessage);
        return false;
    }
    m_outcome = SaveOutcome::Saved;
    orvan::ui::msg(QStringLiteral("Data Successfully Saved!"), Buttons::Ok, Icon::Information, kMessage);
    // Only a completed save clears the changed flag and sets the saved flag.
    setUnsaved(false);
    m_saved = true;
    return true;
}

bool ResultEntryForm::readyToMark() {
    // A new result goes through every check of a save, the result date included.
    if (!ShowRecord()) return readyToSave();
    // A stored result is printed as it stands: nothing is written, so its
    // result date is not checked again (only a save refuses a later one).
    if (!m_requestNum.trimmed().isEmpty()) return true;
    orvan::ui::msg(refusalText(SaveRefusal::NoRequest), Buttons::Ok, Icon::Information, kMessage);
    return false;
}

bool ResultEntryForm::markResulted() {
    m_saved = false;
    if (!readyToMark()) return false;
    try {
        // A stored result may have no typed date, and then an invalid QDateTime is passed;
        // lastSave() is not changed by a mark.
        ResultStore(*modGlobals.gcnClinical).markResulted(ShowRecord(), station(), typedResultDate().value_or(QDateTime()),
                                                          employeeCode());
    } catch (const RequestRevoked& e) {
        orvan::ui::msg(QString::fromUtf8(e.what()), Buttons::Ok, Icon::Exclamation, kMessage);
        return false;
    } catch (const std::exception& e) {
        orvan::ui::showFailure(QStringLiteral("The request was not marked as resulted: "), e, Icon::Critical, kMessage);
        return false;
    }
    setUnsaved(false);
    m_saved = true;
    return true;
}

// --- print ------------------------------------------------------------------------

QVariantList ResultEntryForm::reportValues() const {
    // The order is the report's parameter order: request, company, address, section, title.
    return {m_requestNum, modGlobals.gstrCompany, modGlobals.gstrAddress1, QStringLiteral("RESPIRATORY CARE SECTION"),
            QStringLiteral("Arterial Blood Gas Result")};
}

void ResultEntryForm::printReport(const QString& report) {
    // An empty name takes the row's report file.
    const QString file = report.isEmpty() ? QString::fromLatin1(row().report) : report;
    modMain::RunReport(modMain::ReportPath(file), QStringLiteral("CLINICAL_AREA"), reportValues(),
                       QString::fromLatin1(row().reportCaption));
}

void ResultEntryForm::afterPrint() {
    // The close comes first; the list repaint is still signalled afterwards when the row asks for
    // it.
    if (row().closeAfterPrint) close();
    if (row().repaintsList) emit resultPrinted();
}

// --- closing ------------------------------------------------------------------------

bool ResultEntryForm::formQueryUnload() {
    const ExitRule rule = row().exit;
    // Silent rows, and forms with nothing unsaved, close without a question or a trail entry.
    if (rule == ExitRule::Silent || !m_unsaved) return true;
    if (rule == ExitRule::EntryOnly) {
        // EntryOnly rows close at once but still record the exit.
        orvan::core::trail(QStringLiteral("Exit Result Entry Form; "));
        return true;
    }
    const orvan::ui::Answer a = orvan::ui::msg(QStringLiteral("Are you sure you want to exit without saving?"),
                                               Buttons::YesNo, Icon::Question, QStringLiteral("Warning"));
    // The exit is recorded whichever answer is given; only Yes lets the form close.
    orvan::core::trail(QStringLiteral("Exit Result Entry Form; "));
    return a == orvan::ui::Answer::Yes;
}

} // namespace orvan::results
