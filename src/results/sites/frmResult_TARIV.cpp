/*
 * Runs site TARIV's blood-gas result dialog on top of the shared result-entry base, which calls
 * the overridden hooks below. The constructor copies the designer's widgets into the public
 * fields, calls bindCommonControls and wires the three buttons. clearFormValues empties only the
 * interpretation and the date. loadStoredValues fills the interpretation from the stored header,
 * and the orvanologist, the RT and eight values from the stored entry. entryCall builds one
 * Tariv-shaped call from the same boxes, and both Save and Print stop silently when the base
 * reports the save refused.
 */
#include "results/sites/frmResult_TARIV.h"
#include "ui_frmResult_TARIV.h"

#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/widgets/DateTimePickerWidget.h"
#include "platform/widgets/Failure.h"
#include "results/BloodGasResult.h"

#include <QPointer>

frmResult_TARIV::frmResult_TARIV(QWidget* parent) : ResultEntryForm(parent), m_ui(std::make_unique<Ui::frmResult_TARIV>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // setupUi has just applied the designer's size, so the window is frozen at that size and can't
    // be resized.
    setFixedSize(size());
    txtResultDate = m_ui->txtResultDate;
    // Slot i holds the box named txtResult_i, which is found by its object name; txtResult[0] is
    // therefore the first value.
    for (int i = 0; i < 8; ++i) txtResult[size_t(i)] = findChild<QLineEdit*>(QStringLiteral("txtResult_%1").arg(i));
    txtInterpretation = m_ui->txtInterpretation;
    cmdSave = m_ui->cmdSave;
    cmdPrint = m_ui->cmdPrint;
    cmdClose = m_ui->cmdClose;
    bindCommonControls();
    connect(cmdSave, &QPushButton::clicked, this, &frmResult_TARIV::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmResult_TARIV::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmResult_TARIV::cmdClose_Click);
}

frmResult_TARIV::~frmResult_TARIV() = default;

frmResult_TARIV& frmResult_TARIV::Default() {
    static QPointer<frmResult_TARIV> form;
    if (!form) form = new frmResult_TARIV;
    return *form;
}

// --- load ---------------------------------------------------------------------------

void frmResult_TARIV::clearFormValues() {
    txtInterpretation->clear();
    txtResultDate->clear();
}

void frmResult_TARIV::loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) {
    // A header, if there is one, fills the interpretation even when no entry exists; without an
    // entry the other boxes are left as they are.
    if (const auto h = store.header(requestNum)) txtInterpretation->setPlainText(h->interpretation);
    const std::optional<orvan::results::ResultEntry> e = store.entry(requestNum);
    if (!e) return;
    // The stored code stays; the code search only names it.
    showOrvanologist(e->text(QStringLiteral("orvanologist")));
    setRtId(e->text(QStringLiteral("RT")));
    // Stored fields Result1 to Result8 fill slots 0 to 7: slot i shows Result(i+1).
    for (int i = 0; i < 8; ++i) txtResult[size_t(i)]->setText(e->text(QStringLiteral("Result%1").arg(i + 1)));
}

void frmResult_TARIV::showResultDate(const QDateTime& d) { txtResultDate->setValue(d); }
std::optional<QDateTime> frmResult_TARIV::typedResultDate() const { return txtResultDate->value(); }
QWidget* frmResult_TARIV::resultDateBox() const { return txtResultDate; }

// --- save ---------------------------------------------------------------------------

// The stored interpretation goes back as it stands: the form never shows it.
QString frmResult_TARIV::headerInterpretation() const { return txtInterpretation->toPlainText(); }

orvan::results::EntryCall frmResult_TARIV::entryCall() const {
    // RequestNum comes from the loaded request, so a save writes to the request that was last
    // loaded. The three codes are trimmed, while the values below are not.
    orvan::db::EntryValues e = {{QStringLiteral("RequestNum"), loadedRequestNum()},
                                {QStringLiteral("Interpretation"), txtInterpretation->toPlainText().trimmed()},
                                {QStringLiteral("orvanologist"), orvanologistCode().trimmed()},
                                {QStringLiteral("RT"), savingRt().code.trimmed()}};
    // The values go as typed, in the standard form's first eight slots; the
    // other slots, the flag string and the case number are sent empty.
    for (int i = 0; i < 8; ++i) e.append({orvan::db::valueBoxColumn(orvan::db::EntryShape::Tariv, i), txtResult[size_t(i)]->text()});
    // The list goes to entryCallOf under the same Tariv shape that named its value columns, so
    // slot i on save matches Result(i+1) on load.
    return orvan::results::entryCallOf(orvan::db::EntryShape::Tariv, e);
}

void frmResult_TARIV::cmdSave_Click() {
    // A refused save returns before the trail is written. A save that fails without refusal still
    // logs the click but leaves the form open.
    const bool saved = saveResult();
    if (lastSave() == SaveOutcome::Refused) return;
    orvan::core::trail(QStringLiteral("Click Save; "));
    if (saved) close();
}

void frmResult_TARIV::cmdPrint_Click() {
    const bool saved = saveResult();
    // The trail and the audit are written even after a failed save, as long as it wasn't refused.
    // Printing and afterPrint follow only a successful save.
    if (lastSave() == SaveOutcome::Refused) return;
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    writeButtonAudit(QStringLiteral("Save / Print Result for Patient: "));
    if (!saved) return;
    printReport();
    afterPrint();
}

void frmResult_TARIV::cmdClose_Click() {
    orvan::core::trail(QStringLiteral("Click Cancel; "));
    // Cancel only logs the click and closes; saveResult is never called.
    close();
}
