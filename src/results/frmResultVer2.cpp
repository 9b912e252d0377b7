/*
 * Fills in the ResultEntryForm hooks for the ZOKEL blood-gas form: eleven value boxes, five
 * oxygen-device ticks, six read-only normal-range boxes, a diagnosis and the interpretation.
 * clearFormValues resets ticks, ranges and tab, loadStoredValues copies a stored entry, and
 * finishLoad then locks the range boxes. The result date is kept as text and parsed back on save.
 * Save and Print both require an orvanologist and a successful save before logging, and Print then
 * prints the site report.
 */
#include "results/frmResultVer2.h"
#include "ui_frmResultVer2.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "results/BloodGasResult.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/widgets/Failure.h"
#include "results/ResultFlags.h"
#include "results/frmListInterpretations.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {
// Maps each txtNormal slot to its design index; for example, slot 1 is txtNormal_17 and slot 2 is
// txtNormal_8.
constexpr int kNormalIndexes[6] = {0, 17, 8, 9, 10, 11};
// Slot for slot with kNormalIndexes: txtNormal_0 is reset to the first text, txtNormal_17 to the
// second, and so on.
const char* const kNormalTexts[6] = {"7.35-7.45", "35-45 mmHg", "80-100 mmHg", "22-26 mEq/L", "+/-2m mEq/L", "90-100%"};
} // namespace

frmResultVer2::frmResultVer2(QWidget* parent) : ResultEntryForm(parent), m_ui(std::make_unique<Ui::frmResultVer2>()) {
    m_ui->setupUi(this);
    txtResultDate = m_ui->txtResultDate;
    txtDiagnosis = m_ui->txtDiagnosis;
    for (int i = 0; i < 11; ++i) txtEntry[size_t(i)] = findChild<QLineEdit*>(QStringLiteral("txtEntry_%1").arg(i));
    for (int i = 0; i < 5; ++i) chkABG[size_t(i)] = findChild<QCheckBox*>(QStringLiteral("chkABG_%1").arg(i));
    for (int i = 0; i < 6; ++i)
        txtNormal[size_t(i)] = findChild<QLineEdit*>(QStringLiteral("txtNormal_%1").arg(kNormalIndexes[i]));
    sstbResultEntry = m_ui->sstbResultEntry;
    cmdListInterpretations = m_ui->cmdListInterpretations;
    cmdPrint = m_ui->cmdPrint;
    cmdSave = m_ui->cmdSave;
    cmdCancel = m_ui->cmdCancel;
    bindCommonControls();
    // Registers the eleven value boxes with the base class in txtEntry order.
    setValueBoxes({txtEntry.begin(), txtEntry.end()});
    connect(cmdListInterpretations, &QPushButton::clicked, this, &frmResultVer2::cmdListInterpretations_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmResultVer2::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmResultVer2::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmResultVer2::cmdCancel_Click);
}

frmResultVer2::~frmResultVer2() = default;

frmResultVer2& frmResultVer2::Default() {
    static QPointer<frmResultVer2> form;
    if (!form) form = new frmResultVer2;
    return *form;
}

// --- load ---------------------------------------------------------------------------

void frmResultVer2::clearFormValues() {
    for (QCheckBox* c : chkABG) c->setChecked(false);
    for (int i = 0; i < 6; ++i) txtNormal[size_t(i)]->setText(QString::fromLatin1(kNormalTexts[i]));
    sstbResultEntry->setCurrentIndex(0);
}

void frmResultVer2::loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) {
    const std::optional<orvan::results::ResultEntry> e = store.entry(requestNum);
    if (!e) return;
    txtResult->setPlainText(e->text(QStringLiteral("Interpretation")));
    // Stored fields 2 to 12 go to boxes 0 to 10; for example, box 0 gets field 2.
    for (int i = 0; i < 11; ++i) txtEntry[size_t(i)]->setText(e->at(i + 2));
    txtDiagnosis->setText(e->text(QStringLiteral("Diagnosis")));
    const QVector<bool> ticks = orvan::results::readBoxString(e->text(QStringLiteral("ABG")), orvan::results::kO2Devices);
    // value(i) gives false past the end, so a device string with fewer than five marks leaves the
    // rest unticked.
    for (int i = 0; i < 5; ++i) chkABG[size_t(i)]->setChecked(ticks.value(i));
    showOrvanologist(e->text(QStringLiteral("orvanologist")));
}

void frmResultVer2::finishLoad() {
    // Runs after the load, so the range boxes are shown but cannot be edited or focused.
    for (QLineEdit* n : txtNormal) {
        n->setReadOnly(true);
        n->setEnabled(false);
    }
}

void frmResultVer2::showResultDate(const QDateTime& d) { txtResultDate->setText(orvan::results::shownDate(d)); }
// Parses the shown text back into a date; text that Vb::ToDateTime cannot read gives no date.
std::optional<QDateTime> frmResultVer2::typedResultDate() const { return Vb::ToDateTime(txtResultDate->text()); }
QWidget* frmResultVer2::resultDateBox() const { return txtResultDate; }

// --- save ---------------------------------------------------------------------------

QString frmResultVer2::deviceString() const {
    QVector<bool> ticks;
    // Ticks are collected in chkABG order, the same order readBoxString restores on load.
    for (QCheckBox* c : chkABG) ticks << c->isChecked();
    return orvan::results::boxString(ticks);
}

orvan::results::EntryCall frmResultVer2::entryCall() const {
    orvan::db::EntryValues e = {{QStringLiteral("RequestNum"), loadedRequestNum()},
                                {QStringLiteral("Interpretation"), headerInterpretation()},
                                {QStringLiteral("ABG"), deviceString()},
                                {QStringLiteral("Diagnosis"), backticked(txtDiagnosis->text())},
                                {QStringLiteral("orvanologist"), orvanologistCode()},
                                {QStringLiteral("RT"), employeeCode()}};
    // Box i is saved under valueBoxColumn(Zokel, i), so its column follows its position in
    // txtEntry.
    for (int i = 0; i < 11; ++i) e.append({orvan::db::valueBoxColumn(orvan::db::EntryShape::Zokel, i), backticked(txtEntry[size_t(i)]->text())});
    return orvan::results::entryCallOf(orvan::db::EntryShape::Zokel, e);
}

bool frmResultVer2::orvanologistGiven() {
    // Whitespace alone counts as empty.
    if (!txtOrvanologist->text().trimmed().isEmpty()) return true;
    orvan::ui::msg(QStringLiteral("Orvanologist is empty!"), Buttons::Ok, Icon::Information, QStringLiteral("Message"));
    txtOrvanologist->setFocus();
    return false;
}

void frmResultVer2::cmdSave_Click() {
    // The orvanologist check comes first, so an empty name stops the save before any database
    // work.
    if (!orvanologistGiven() || !saveResult()) return;
    orvan::core::trail(QStringLiteral("Click Save; "));
    close();
}

void frmResultVer2::cmdPrint_Click() {
    if (!orvanologistGiven() || !saveResult()) return;
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    printReport();
    afterPrint();
}

// The site's own template: the address, the hospital's name, the request.
QVariantList frmResultVer2::reportValues() const {
    return {modGlobals.gstrAddress1, modGlobals.gstrCompany, loadedRequestNum()};
}

void frmResultVer2::cmdCancel_Click() {
    orvan::core::trail(QStringLiteral("Click Cancel; "));
    close();
}

void frmResultVer2::cmdListInterpretations_Click() {
    orvan::core::trail(QStringLiteral("Click Interpretation; "));
    // The chosen interpretation goes into the shared txtResult box, which entryCall reads through
    // headerInterpretation.
    frmListInterpretations::pickInto(txtResult);
}
