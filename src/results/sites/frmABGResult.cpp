/*
 * Runs the Brenmark form over its generated design. The constructor copies the design's controls
 * into public pointers and finds the nine value boxes by name. Loading fills the sample's
 * particulars, the two times, the values and the interpretation from the stored row, and saving
 * sends the same fields back as one sample-data entry call. The report gets the request number,
 * gstrCompany, gstrAddress1 and the saving RT's name. Default hands out one instance, built on
 * first use.
 */
#include "results/sites/frmABGResult.h"
#include "ui_frmABGResult.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/DateTimePickerWidget.h"
#include "platform/widgets/Failure.h"
#include "results/BloodGasResult.h"

#include <QPointer>

namespace {

// The value boxes' columns: Result1 to Result4, then Result7 to Result11;
// the FIO2 box is box 9.
QString valueColumn(int box) { return orvan::db::valueBoxColumn(orvan::db::EntryShape::SampleData, box); }

} // namespace

frmABGResult::frmABGResult(QWidget* parent) : ResultEntryForm(parent), m_ui(std::make_unique<Ui::frmABGResult>()) {
    m_ui->setupUi(this);
    txtResultDate = m_ui->txtResultDate;
    txtSample = m_ui->txtSample;
    txtAccession = m_ui->txtAccession;
    txtSampleType = m_ui->txtSampleType;
    txtTemp = m_ui->txtTemp;
    txtResult19 = m_ui->txtResult19;
    txtTimeAnalysis = m_ui->txtTimeAnalysis;
    txtTimeDrawn = m_ui->txtTimeDrawn;
    // Found by name rather than through m_ui; box i maps to valueColumn(i).
    for (int i = 0; i < 9; ++i) txtResult[size_t(i)] = findChild<QLineEdit*>(QStringLiteral("txtResult_%1").arg(i));
    txtInterpretation = m_ui->txtInterpretation;
    sstbResultEntry = m_ui->sstbResultEntry;
    cmdPrint = m_ui->cmdPrint;
    cmdSave = m_ui->cmdSave;
    cmdClose = m_ui->cmdClose;
    bindCommonControls();
    // The nine value boxes, then the sample type, become the value boxes; the temperature box and
    // txtResult19 are not among them.
    QVector<QWidget*> enter(txtResult.begin(), txtResult.end());
    enter << txtSampleType;
    setValueBoxes(enter);
    connect(cmdPrint, &QPushButton::clicked, this, &frmABGResult::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmABGResult::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmABGResult::cmdClose_Click);
}

frmABGResult::~frmABGResult() = default;

frmABGResult& frmABGResult::Default() {
    // The QPointer turns null once the form is destroyed, so the next call builds a fresh,
    // parentless one.
    static QPointer<frmABGResult> form;
    if (!form) form = new frmABGResult;
    return *form;
}

// --- load ---------------------------------------------------------------------------

void frmABGResult::clearFormValues() {
    sstbResultEntry->setCurrentIndex(0);
    txtInterpretation->clear();
    txtTimeAnalysis->clear();
    txtTimeDrawn->clear();
}

void frmABGResult::loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) {
    const std::optional<orvan::results::ResultEntry> e = store.entry(requestNum);
    // Without a stored row the cleared state stays. The times are loaded as stored values, the
    // rest as text.
    if (!e) return;
    txtTimeAnalysis->setStored(e->value(QStringLiteral("TimeAnalysis")));
    txtTimeDrawn->setStored(e->value(QStringLiteral("TimeDrawn")));
    txtSample->setText(e->text(QStringLiteral("SampleNum")));
    txtAccession->setText(e->text(QStringLiteral("AccessionNum")));
    txtSampleType->setText(e->text(QStringLiteral("SampleType")));
    txtTemp->setText(e->text(QStringLiteral("Temperature")));
    for (int i = 0; i < 9; ++i) txtResult[size_t(i)]->setText(e->text(valueColumn(i)));
    txtResult19->setText(e->text(valueColumn(9)));
    txtInterpretation->setPlainText(e->text(QStringLiteral("Interpretation")));
}

void frmABGResult::finishLoad() {
    // An empty name when no user is logged in.
    txtUserName->setText(modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->employeename() : QString());
}

void frmABGResult::showResultDate(const QDateTime& d) {
    txtResultDate->setText(orvan::results::shownDate(d));
    // A new result's sample is taken as drawn and analysed now.
    if (!ShowRecord()) {
        txtTimeAnalysis->setValue(d);
        txtTimeDrawn->setValue(d);
    }
}

std::optional<QDateTime> frmABGResult::typedResultDate() const { return Vb::ToDateTime(txtResultDate->text()); }
QWidget* frmABGResult::resultDateBox() const { return txtResultDate; }

// --- save ---------------------------------------------------------------------------

orvan::results::EntryCall frmABGResult::entryCall() const {
    orvan::db::EntryValues e = {{QStringLiteral("RequestNum"), loadedRequestNum()},
                                {QStringLiteral("SampleNum"), txtSample->text()},
                                {QStringLiteral("AccessionNum"), txtAccession->text()},
                                {QStringLiteral("TimeAnalysis"), txtTimeAnalysis->variant()},
                                {QStringLiteral("TimeDrawn"), txtTimeDrawn->variant()},
                                {QStringLiteral("SampleType"), txtSampleType->text()},
                                {QStringLiteral("Temperature"), txtTemp->text()},
                                // As typed: only the key filter turns a typed apostrophe.
                                {QStringLiteral("Interpretation"), txtInterpretation->toPlainText()},
                                {valueColumn(9), txtResult19->text()}};
    // The nine values follow the fixed fields; txtResult19 is already in the list as
    // valueColumn(9).
    for (int i = 0; i < 9; ++i)
        e.append({valueColumn(i), txtResult[size_t(i)]->text()});
    return orvan::results::entryCallOf(orvan::db::EntryShape::SampleData, e);
}

void frmABGResult::cmdSave_Click() {
    saveResult();
    // Written whatever the save returned, and the form stays open.
    orvan::core::trail(QStringLiteral("Click Save; "));
}

void frmABGResult::cmdPrint_Click() {
    // Kept before the trail so the click is recorded either way; only a saved result is printed.
    const bool saved = saveResult();
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    if (!saved) return;
    printReport();
    afterPrint();
}

// The template also names the RT who saved.
QVariantList frmABGResult::reportValues() const {
    // In this order: request number, gstrCompany, gstrAddress1, then the saving RT's name in
    // capitals, so a name stored in lower case prints upper-cased.
    return {loadedRequestNum(), modGlobals.gstrCompany, modGlobals.gstrAddress1, savingRt().name.toUpper()};
}

void frmABGResult::cmdClose_Click() { close(); }
