/*
 * Runs the two-stage form over a variant. The constructor builds the design, finds its controls by
 * object name, hands the eighteen value boxes to the base and writes the variant's captions over
 * the design's. Stage 1 saves through the base's saveResult with entryCall. Stage 2 saves through
 * SaveInterpretation, which needs a row that stage 1 already stored. Each stage prints its own
 * sheet and uses saved() to decide whether to close or print.
 */
#include "results/sites/TwoStageResultWidget.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/clsGlobal.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/widgets/Failure.h"
#include "results/BloodGasResult.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace orvan::results::sites {

using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {
const QString kMessage = QStringLiteral("Message");
} // namespace

// The variant is held by reference, so it must outlive the form; arterialVariant and venousVariant
// return statics, which do.
TwoStageResultForm::TwoStageResultForm(const TwoStageVariant& variant, const std::function<void(QDialog*)>& setupUi,
                                       QWidget* parent)
    : ResultEntryForm(parent), m_variant(variant) {
    // Must run first, because the lookups below find only controls it has created. Every name
    // except lblNormal_ is used without a null check, so the design has to provide each one.
    setupUi(this);
    txtResultDate = findChild<QLineEdit*>(QStringLiteral("txtResultDate"));
    txtCaseNum = findChild<QLineEdit*>(QStringLiteral("txtCaseNum"));
    // txtEntry_0 to txtEntry_17 in order, so box i is value i in the entry call and in the stored
    // row.
    for (int i = 0; i < kTwoStageValues; ++i) txtEntry << findChild<QLineEdit*>(QStringLiteral("txtEntry_%1").arg(i));
    for (int i = 0; i < 6; ++i) {
        lblEntry << findChild<QLabel*>(QStringLiteral("lblEntry_%1").arg(i));
        lblNormal << findChild<QLabel*>(QStringLiteral("lblNormal_%1").arg(i));
    }
    for (int i = 0; i < kTwoStageFlags; ++i) chkABG << findChild<QCheckBox*>(QStringLiteral("chkABG_%1").arg(i));
    sstbResultEntry = findChild<QTabWidget*>(QStringLiteral("sstbResultEntry"));
    const auto button = [this](const char* n) { return findChild<QPushButton*>(QLatin1String(n)); };
    cmdSave = button("cmdSave");
    cmdPrint = button("cmdPrint");
    cmdSave2 = button("cmdSave2");
    cmdPrint2 = button("cmdPrint2");
    bindCommonControls();
    txtCaseNum->setReadOnly(true);
    setValueBoxes({txtEntry.begin(), txtEntry.end()});

    // The variant's texts over the design's.
    sstbResultEntry->setTabText(0, variant.valuesPage);
    for (int i = 0; i < 6; ++i) {
        lblEntry[i]->setText(variant.valueLabels.at(i));
        // A normal-range label may be missing from the design, so lblNormal is checked; lblEntry
        // is not.
        if (lblNormal[i]) lblNormal[i]->setText(variant.normalLabels.at(i));
    }
    // Only as many labels as the variant lists are set, so the arterial design needs no critical
    // or age labels.
    for (int i = 0; i < variant.criticalLabels.size(); ++i)
        findChild<QLabel*>(QStringLiteral("lblCritical_%1").arg(i))->setText(variant.criticalLabels.at(i));
    for (int i = 0; i < variant.ageRows.size(); ++i) {
        findChild<QLabel*>(QStringLiteral("lblAge_%1").arg(i))->setText(variant.ageRows.at(i).first);
        findChild<QLabel*>(QStringLiteral("lblAgeRange_%1").arg(i))->setText(variant.ageRows.at(i).second);
    }
    for (int i = 0; i < kTwoStageFlags; ++i) chkABG[i]->setText(twoStageFlagLabels().at(i));

    // The venous form can be maximised and resized. The arterial one is pinned to the size setupUi
    // gave it and has no minimise or maximise buttons.
    if (variant.resizable) {
        setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    } else {
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setFixedSize(size());
    }
    connect(cmdSave, &QPushButton::clicked, this, &TwoStageResultForm::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &TwoStageResultForm::cmdPrint_Click);
    connect(cmdSave2, &QPushButton::clicked, this, &TwoStageResultForm::cmdSave2_Click);
    connect(cmdPrint2, &QPushButton::clicked, this, &TwoStageResultForm::cmdPrint2_Click);
}

// --- load ---------------------------------------------------------------------------

void TwoStageResultForm::clearFormValues() {
    for (QCheckBox* c : chkABG) c->setChecked(false);
    sstbResultEntry->setCurrentIndex(0);
}

void TwoStageResultForm::loadStoredValues(ResultStore& store, const QString& requestNum) {
    const std::optional<ResultEntry> e = store.entry(requestNum);
    if (!e) return;
    txtResult->setPlainText(e->text(QStringLiteral("Interpretation")));
    // Values are read by position: value i sits at column i + 2, so value 0 is column 2 and value
    // 17 is column 19.
    for (int i = 0; i < kTwoStageValues; ++i) txtEntry[i]->setText(e->at(i + 2));
    setRtId(e->text(QStringLiteral("RT")));
    txtCaseNum->setText(e->text(QStringLiteral("CaseNum")));
    ReadInterpretFlags(e->text(QStringLiteral("Interpret")));
    showOrvanologist(e->text(QStringLiteral("orvanologist")));
}

void TwoStageResultForm::ReadInterpretFlags(const QString& stored) {
    const QVector<bool> flags = readTwoStageFlags(stored);
    for (int i = 0; i < kTwoStageFlags; ++i) chkABG[i]->setChecked(flags.at(i));
}

void TwoStageResultForm::showResultDate(const QDateTime& d) { txtResultDate->setText(shownDate(d)); }
std::optional<QDateTime> TwoStageResultForm::typedResultDate() const { return Vb::ToDateTime(txtResultDate->text()); }
QWidget* TwoStageResultForm::resultDateBox() const { return txtResultDate; }

// --- stage 1 ------------------------------------------------------------------------

EntryCall TwoStageResultForm::entryCall() const {
    QStringList values;
    for (QLineEdit* e : txtEntry) values << e->text();
    // The RT is the signer the base put into the header; the entry row takes
    // the same one.
    return twoStageEntryCall(loadedRequestNum(), txtResult->toPlainText(), values, txtCaseNum->text(),
                             orvanologistCode(), savingRt().code);
}

// --- stage 2 ------------------------------------------------------------------------

bool TwoStageResultForm::SaveInterpretation() {
    // Cleared first, so every early return below leaves saved() false, and the stage 2 buttons
    // neither close nor print.
    setSaved(false);
    const QString requestNum = loadedRequestNum();
    ResultStore store(*modGlobals.gcnClinical);
    try {
        // Checks the stored row before asking for a signer, so a request that stage 1 never saved
        // is refused without the signer dialog.
        if (!store.entry(requestNum.trimmed())) throw NoStoredResult();
    } catch (const NoStoredResult& e) {
        orvan::ui::msg(QString::fromUtf8(e.what()), Buttons::Ok, Icon::Information, kMessage);
        return false;
    } catch (const std::exception& e) {
        orvan::ui::showFailure(QStringLiteral("The result was not saved: "), e, Icon::Critical, kMessage);
        return false;
    }
    // A refused signer ends stage 2 before the store is written.
    const std::optional<Signer> rt2 = askSigner();
    if (!rt2) return false;
    QVector<bool> flags;
    for (QCheckBox* c : chkABG) flags << c->isChecked();
    // Taken before the save and captured by value, with the signer's code, in the callback that
    // writes the audit row.
    const QString remarks = auditText(QStringLiteral("Save Result for Patient: "));
    try {
        // The flags go as the nineteen-box string, and the interpretation with its apostrophes as
        // backticks, as in stage 1; no values are sent.
        store.saveInterpretation(requestNum, twoStageFlagString(flags), backticked(txtResult->toPlainText()), rt2->code,
                                 [who = rt2->code, remarks] {
                                     modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(QStringLiteral("ZQ"), who, remarks);
                                 });
    } catch (const NoStoredResult& e) {
        orvan::ui::msg(QString::fromUtf8(e.what()), Buttons::Ok, Icon::Information, kMessage);
        return false;
    } catch (const std::exception& e) {
        orvan::ui::showFailure(QStringLiteral("The result was not saved: "), e, Icon::Critical, kMessage);
        return false;
    }
    orvan::ui::msg(QStringLiteral("Data Successfully Saved!"), Buttons::Ok, Icon::Information, kMessage);
    // Reached only after a completed save: clears the unsaved mark and sets the flag the buttons
    // read.
    setUnsaved(false);
    setSaved(true);
    return true;
}

// --- buttons ------------------------------------------------------------------------

// A refused signer, a failed save or a request without a stored result still
// writes the button's trail entry (and Save/Print its audit row), then keeps
// the form open with what was typed; the checks before a save write nothing.
void TwoStageResultForm::cmdSave_Click() {
    saveResult();
    // The trail entry depends on trailsAfter's verdict on the save; saved() alone decides whether
    // the form closes.
    if (trailsAfter(lastSave())) orvan::core::trail(QStringLiteral("Click Save; "));
    if (saved()) close();
}

void TwoStageResultForm::cmdPrint_Click() {
    saveResult();
    // Failed checks end the click silently. Past them, the trail and the audit row are written
    // whether or not the save succeeded, and only a saved result is printed.
    if (!trailsAfter(lastSave())) return;
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    writeButtonAudit(QStringLiteral("Save / Print Result for Patient: "));
    if (!saved()) return;
    printReport(m_variant.valueSheet);
    afterPrint();
}

bool TwoStageResultForm::interpretationReady() {
    // Stage 2 needs a loaded request; without one the refusal is shown and nothing is written.
    if (!loadedRequestNum().isEmpty()) return true;
    orvan::ui::msg(refusalText(SaveRefusal::NoRequest), Buttons::Ok, Icon::Information, kMessage);
    return false;
}

void TwoStageResultForm::cmdSave2_Click() {
    if (!interpretationReady()) return;
    SaveInterpretation();
    // Written whenever the request check passed, whatever SaveInterpretation returned.
    orvan::core::trail(QStringLiteral("Click Save; "));
    if (saved()) close();
}

void TwoStageResultForm::cmdPrint2_Click() {
    if (!interpretationReady()) return;
    SaveInterpretation();
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    writeButtonAudit(QStringLiteral("Save / Print Result for Patient: "));
    if (!saved()) return;
    printReport(m_variant.interpretationSheet);
    afterPrint();
}

} // namespace orvan::results::sites
