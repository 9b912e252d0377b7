/*
 * Shared base of the older site result forms. It binds fifteen value boxes and the buttons by
 * object name, loads the header interpretation and the stored entry row, and builds an entry call
 * whose shape follows the site row's flags. bindOlderControls must run after the layout is set up,
 * since it looks controls up by name and every later step dereferences what it finds. Save and
 * Save/Print both need an Orvanologist and a successful saveResult before writing their trail
 * line; Save then closes, while Save/Print prints and calls afterPrint.
 */
#include "results/sites/OlderResultFormWidget.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/widgets/DateTimePickerWidget.h"
#include "platform/widgets/Failure.h"
#include "results/BloodGasResult.h"
#include "results/frmListInterpretations.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace orvan::results::sites {

using orvan::ui::Buttons;
using orvan::ui::Icon;

OlderResultFormBase::OlderResultFormBase(QWidget* parent) : ResultEntryForm(parent) {}

void OlderResultFormBase::bindOlderControls() {
    txtResultDate = findChild<QLineEdit*>(QStringLiteral("txtResultDate"));
    for (int i = 0; i < 15; ++i) txtEntry[size_t(i)] = findChild<QLineEdit*>(QStringLiteral("txtEntry_%1").arg(i));
    Option1 = {findChild<QRadioButton*>(QStringLiteral("Option1_0")), findChild<QRadioButton*>(QStringLiteral("Option1_1"))};
    sstbResultEntry = findChild<QTabWidget*>(QStringLiteral("sstbResultEntry"));
    cmdListInterpretations = findChild<QPushButton*>(QStringLiteral("cmdListInterpretations"));
    cmdPrint = findChild<QPushButton*>(QStringLiteral("cmdPrint"));
    cmdSave = findChild<QPushButton*>(QStringLiteral("cmdSave"));
    cmdCancel = findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    // Layouts without a collection-time picker leave this null; clearing, loading and showing the
    // date each test it before use.
    txtTimeCollect = findChild<ui::DateTimePicker*>(QStringLiteral("txtTimeCollect"));
    bindCommonControls();
    setValueBoxes({txtEntry.begin(), txtEntry.end()});
    connect(cmdListInterpretations, &QPushButton::clicked, this, &OlderResultFormBase::cmdListInterpretations_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &OlderResultFormBase::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &OlderResultFormBase::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &OlderResultFormBase::cmdCancel_Click);
}

// --- load ---------------------------------------------------------------------------

void OlderResultFormBase::clearFormValues() {
    // Each opening starts on the first page, with page 1 enabled again.
    sstbResultEntry->setCurrentIndex(0);
    sstbResultEntry->setTabEnabled(1, true);
    if (txtTimeCollect) txtTimeCollect->clear();
}

void OlderResultFormBase::loadStoredValues(ResultStore& store, const QString& requestNum) {
    // The interpretation comes from the header even when the entry row is missing; with no entry
    // row the load stops after it.
    if (const auto h = store.header(requestNum)) txtResult->setPlainText(h->interpretation);
    const std::optional<ResultEntry> e = store.entry(requestNum);
    if (!e) return;
    // Entry positions 2 to 16 feed boxes 0 to 14: box 0 takes position 2, and box 14 takes
    // position 16.
    for (int i = 0; i < 15; ++i) txtEntry[size_t(i)]->setText(e->at(i + 2));
    // The stored code stays at PYRT, KWE and JEB; TOV takes the one the search found.
    showOrvanologist(e->text(QStringLiteral("orvanologist")));
    if (txtTimeCollect) txtTimeCollect->setStored(e->value(QStringLiteral("TimeCollect")));
}

void OlderResultFormBase::showResultDate(const QDateTime& d) {
    txtResultDate->setText(shownDate(d));
    // A new result's sample is taken as collected now.
    if (txtTimeCollect && !ShowRecord()) txtTimeCollect->setValue(d);
}

std::optional<QDateTime> OlderResultFormBase::typedResultDate() const { return Vb::ToDateTime(txtResultDate->text()); }
QWidget* OlderResultFormBase::resultDateBox() const { return txtResultDate; }

// --- save ---------------------------------------------------------------------------

EntryCall OlderResultFormBase::entryCall() const {
    db::EntryValues e = {{QStringLiteral("RequestNum"), loadedRequestNum()},
                         {QStringLiteral("orvanologist"), orvanologistCode()},
                         {QStringLiteral("RT"), employeeCode()}};
    // Shape choice, traced: with no flags the shape is OlderBare; interpretationInValues alone
    // gives Older; collectionTime gives OlderKwe whether or not the interpretation was appended.
    db::EntryShape shape = db::EntryShape::OlderBare;
    if (row().interpretationInValues) {
        e.append({QStringLiteral("Interpretation"), headerInterpretation()});
        shape = db::EntryShape::Older;
    }
    if (row().collectionTime) {
        e.append({QStringLiteral("TimeCollect"), txtTimeCollect->variant()});
        shape = db::EntryShape::OlderKwe;
    }
    // The values go as typed: a blank or an apostrophe pasted in is kept.
    for (int i = 0; i < 15; ++i) e.append({db::valueBoxColumn(shape, i), txtEntry[size_t(i)]->text()});
    return entryCallOf(shape, e);
}

// The message text is the site row's own guard, shown as critical; spaces alone count as empty.
bool OlderResultFormBase::orvanologistGiven(const char* message) {
    if (!txtOrvanologist->text().trimmed().isEmpty()) return true;
    orvan::ui::msg(QString::fromLatin1(message), Buttons::Ok, Icon::Critical);
    return false;
}

void OlderResultFormBase::cmdSave_Click() {
    // saveResult runs only once the guard passes, and its result gates both the trail line and the
    // close.
    if (!orvanologistGiven(row().saveGuard) || !saveResult()) return;
    orvan::core::trail(QStringLiteral("Click Save; "));
    close();
}

void OlderResultFormBase::cmdPrint_Click() {
    if (!orvanologistGiven(row().printGuard) || !saveResult()) return;
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    printReport();
    afterPrint();
}

// The report arguments go in this order: request number, company, first address line.
QVariantList OlderResultFormBase::reportValues() const {
    return {loadedRequestNum(), modGlobals.gstrCompany, modGlobals.gstrAddress1};
}

void OlderResultFormBase::cmdCancel_Click() {
    orvan::core::trail(QStringLiteral("Click Cancel; "));
    close();
}

// The chosen interpretation goes into txtResult through frmListInterpretations.
void OlderResultFormBase::cmdListInterpretations_Click() {
    orvan::core::trail(QStringLiteral("Click Interpretation; "));
    frmListInterpretations::pickInto(txtResult);
}

} // namespace orvan::results::sites
