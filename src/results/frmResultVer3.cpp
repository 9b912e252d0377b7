/*
 * Sets up the standard blood-gas result form and the steps it supplies to the result-form base:
 * binding designer controls by object name, loading a stored result, applying the site's labels,
 * and saving or printing through four buttons. The protected constructor takes a setup function,
 * so a variant layout reuses all of the binding as long as it keeps the same object names.
 * clearFormValues stores the site in m_site, which fillStored, applyLayout and entryCall all read,
 * so it has to run before them.
 */
#include "results/frmResultVer3.h"
#include "ui_frmResultVer3.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "platform/widgets/UiService.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace orvan;
using namespace orvan::results;

// The generated Ui object lives only for the setup call; the delegated constructor finds the
// controls again by object name, so the form keeps no Ui member.
frmResultVer3::frmResultVer3(QWidget* parent)
    : frmResultVer3(parent, [](QDialog* d) { Ui::frmResultVer3().setupUi(d); }) {
    // No close box: the window closes through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

frmResultVer3::frmResultVer3(QWidget* parent, const std::function<void(QDialog*)>& setupUi) : ResultEntryForm(parent) {
    setupUi(this);
    const auto box = [this](const char* n) { return findChild<QLineEdit*>(QLatin1String(n)); };
    const auto button = [this](const char* n) { return findChild<QPushButton*>(QLatin1String(n)); };
    txtResultDate = box("txtResultDate");
    txtCaseNum = box("txtCaseNum");
    sstbResultEntry = findChild<QTabWidget*>(QStringLiteral("sstbResultEntry"));
    cmdPrint = button("cmdPrint");
    cmdSave = button("cmdSave");
    cmdCancel = button("cmdCancel");
    cmdPrintOnly = button("cmdPrintOnly");
    // Slot i's label, box and tick land at the same index of lblEntry, txtEntry and chkABG, so one
    // index addresses one value across all three.
    for (int i = 0; i < kBloodGasValues; ++i) {
        lblEntry << findChild<QLabel*>(QStringLiteral("lblEntry_%1").arg(i));
        txtEntry << findChild<QLineEdit*>(QStringLiteral("txtEntry_%1").arg(i));
        chkABG << findChild<QCheckBox*>(QStringLiteral("chkABG_%1").arg(i));
    }
    for (int i = 0; i < 8; ++i) txtNormal << findChild<QLineEdit*>(QStringLiteral("txtNormal_%1").arg(i));
    bindCommonControls();
    setValueBoxes({txtEntry.begin(), txtEntry.end()});
    connect(cmdSave, &QPushButton::clicked, this, &frmResultVer3::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmResultVer3::cmdPrint_Click);
    connect(cmdPrintOnly, &QPushButton::clicked, this, &frmResultVer3::cmdPrintOnly_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmResultVer3::cmdCancel_Click);
}

frmResultVer3::~frmResultVer3() = default;

// A QPointer turns null when the form is deleted, so after the window is destroyed the next call
// builds a fresh, parentless form.
frmResultVer3& frmResultVer3::Default() {
    static QPointer<frmResultVer3> form;
    if (!form) form = new frmResultVer3;
    return *form;
}

// --- load ---------------------------------------------------------------------------

void frmResultVer3::clearFormValues() {
    m_given = {PatHospNum(), PatIdNum(), PatRequestNum(), ShowRecord(), !cmdPrintOnly->isHidden()};
    m_site = modGlobals.gstrClientName;
    for (QCheckBox* c : chkABG) c->setChecked(false);
    sstbResultEntry->setCurrentIndex(openingTab());
}

void frmResultVer3::loadStoredValues(ResultStore& store, const QString& requestNum) {
    if (const std::optional<ResultEntry> e = store.entry(requestNum)) fillStored(*e);
    // A site form that keeps its interpretation in the header alone (PYRT's)
    // leaves the entry row's empty: the form shows the header's then.
    if (txtResult->toPlainText().isEmpty())
        if (const std::optional<ResultHeader> h = store.header(requestNum)) txtResult->setPlainText(h->interpretation);
}

void frmResultVer3::fillStored(const ResultEntry& e) {
    const BloodGasValues v = readBloodGasEntry(e, m_site);
    txtResult->setPlainText(v.interpretation);
    for (int i = 0; i < kBloodGasValues; ++i) {
        txtEntry[i]->setText(v.values.at(i));
        chkABG[i]->setChecked(v.flags.at(i));
    }
    setRtId(v.rt);
    txtCaseNum->setText(v.caseNum);
    showOrvanologist(v.orvanologist);
}

void frmResultVer3::finishLoad() { applyLayout(); }

void frmResultVer3::applyLayout() {
    // Range box k takes entry 10 + k of the range list: txtNormal[0] shows range 10, and
    // txtNormal[7] shows range 17.
    for (int i = 0; i < txtNormal.size(); ++i) txtNormal[i]->setText(bloodGasRanges().at(10 + i));
    const BloodGasLayout l = bloodGasLayout(m_site);
    for (int i = 0; i < kBloodGasValues; ++i) {
        lblEntry[i]->setText(l.valueLabels.at(i));
        chkABG[i]->setText(l.flagLabels.at(i));
    }
    // Slots 16 and 17 are shown or hidden as a group together with their range boxes, txtNormal[6]
    // and txtNormal[7].
    for (int i = 16; i < 18; ++i) {
        lblEntry[i]->setVisible(l.alveolarRows);
        txtEntry[i]->setVisible(l.alveolarRows);
        txtNormal[i - 10]->setVisible(l.alveolarRows);
    }
}

void frmResultVer3::showResultDate(const QDateTime& d) { txtResultDate->setText(shownDate(d)); }
std::optional<QDateTime> frmResultVer3::typedResultDate() const { return Vb::ToDateTime(txtResultDate->text().trimmed()); }
QWidget* frmResultVer3::resultDateBox() const { return txtResultDate; }

// --- save ---------------------------------------------------------------------------

BloodGasValues frmResultVer3::typedValues() const {
    // All 18 slots are read whether visible or not, so hidden rows 16 and 17 still pass on
    // whatever text they hold.
    BloodGasValues v;
    for (int i = 0; i < kBloodGasValues; ++i) {
        v.values[i] = txtEntry[i]->text();
        v.flags[i] = chkABG[i]->isChecked();
    }
    v.interpretation = txtResult->toPlainText();
    v.caseNum = txtCaseNum->text();
    v.orvanologist = orvanologistCode();
    v.rt = savingRt().code;
    return v;
}

// The header takes the interpretation as typed; the entry row takes it with
// its apostrophes as backticks.
QString frmResultVer3::headerInterpretation() const { return txtResult->toPlainText(); }

EntryCall frmResultVer3::entryCall() const { return bloodGasEntryCall(m_site, loadedRequestNum(), typedValues()); }

// Spaces alone count as empty; the message names the missing field and the focus goes to the box
// so it can be filled in.
bool frmResultVer3::orvanologistGiven() {
    if (!txtOrvanologist->text().trimmed().isEmpty()) return true;
    ui::msg(QStringLiteral("Orvanologist is empty!"), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Message"));
    txtOrvanologist->setFocus();
    return false;
}

// The trail line follows trailsAfter's verdict on lastSave(), and the close follows saved() on its
// own, so either can happen without the other.
void frmResultVer3::cmdSave_Click() {
    if (!orvanologistGiven()) return;
    saveResult();
    if (trailsAfter(lastSave())) core::trail(QStringLiteral("Click Save; "));
    // A refused signature or a failed save keeps what was typed.
    if (saved()) close();
}

// Unlike Save, a false trailsAfter ends the click with no audit line. The audit is written before
// saved() is checked, so it is written even when nothing is printed.
void frmResultVer3::cmdPrint_Click() {
    if (!orvanologistGiven()) return;
    saveResult();
    if (!trailsAfter(lastSave())) return;
    core::trail(QStringLiteral("Click Save and Print; "));
    writeButtonAudit(QStringLiteral("Save / Print Result for Patient: "));
    if (!saved()) return;
    printReport();
    afterPrint();
}

// Print Only marks the request through the base instead of saving the values. It writes the same
// trail text as Save and Print, and it closes after printing instead of calling afterPrint.
void frmResultVer3::cmdPrintOnly_Click() {
    if (!readyToMark()) return;
    markResulted();
    core::trail(QStringLiteral("Click Save and Print; "));
    writeButtonAudit(QStringLiteral("Print Result for Patient: "));
    if (!saved()) return;
    printReport();
    close();
}

// This handler saves nothing: it writes its trail line and closes.
void frmResultVer3::cmdCancel_Click() {
    core::trail(QStringLiteral("Click Cancel; "));
    close();
}
