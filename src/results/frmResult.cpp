/*
 * A blood-gas entry form built on ResultEntryForm. It supplies eleven value boxes, fixed
 * normal-range texts, the result-date box and the entry call, while the base class runs the load
 * and save through these overrides. Stored values are read by position from the entry row and
 * saved by column name through the Generic entry shape. Save closes the form after a successful
 * save, Print also prints, and the interpretation picker writes into txtResult.
 */
#include "results/frmResult.h"
#include "ui_frmResult.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "results/BloodGasResult.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/widgets/Failure.h"
#include "results/frmListInterpretations.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {
// The two tables are paired by position: kNormalIndexes gives each range box's designer suffix,
// and kNormalTexts gives its text. For example, txtNormal[1] is txtNormal_17 and shows "35-45
// mmHg".
constexpr int kNormalIndexes[6] = {0, 17, 8, 9, 10, 11};
const char* const kNormalTexts[6] = {"7.36-7.45", "35-45 mmHg", "80-100 mmHg", "21-26 meq/l", "-2 - +2", "90-100%"};
} // namespace

frmResult::frmResult(QWidget* parent) : ResultEntryForm(parent), m_ui(std::make_unique<Ui::frmResult>()) {
    m_ui->setupUi(this);
    txtResultDate = m_ui->txtResultDate;
    // Boxes are found by object name, so txtEntry[i] is the designer's txtEntry_i for i from 0 to
    // 10.
    for (int i = 0; i < 11; ++i) txtEntry[size_t(i)] = findChild<QLineEdit*>(QStringLiteral("txtEntry_%1").arg(i));
    for (int i = 0; i < 6; ++i)
        txtNormal[size_t(i)] = findChild<QLineEdit*>(QStringLiteral("txtNormal_%1").arg(kNormalIndexes[i]));
    sstbResultEntry = m_ui->sstbResultEntry;
    cmdListInterpretations = m_ui->cmdListInterpretations;
    cmdPrint = m_ui->cmdPrint;
    cmdSave = m_ui->cmdSave;
    cmdCancel = m_ui->cmdCancel;
    bindCommonControls();
    setValueBoxes({txtEntry.begin(), txtEntry.end()});
    connect(cmdListInterpretations, &QPushButton::clicked, this, &frmResult::cmdListInterpretations_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmResult::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmResult::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmResult::cmdCancel_Click);
}

frmResult::~frmResult() = default;

frmResult& frmResult::Default() {
    // The QPointer becomes null once the form is deleted, so the next call builds a fresh form.
    static QPointer<frmResult> form;
    if (!form) form = new frmResult;
    return *form;
}

void frmResult::clearFormValues() {
    // The range texts are put back on every clear, since they are not stored with the result.
    for (int i = 0; i < 6; ++i) txtNormal[size_t(i)]->setText(QString::fromLatin1(kNormalTexts[i]));
    // The user works on the results; the interpretation page stays switched off.
    sstbResultEntry->setCurrentIndex(0);
    sstbResultEntry->setTabEnabled(1, false);
}

void frmResult::loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) {
    const std::optional<orvan::results::ResultEntry> e = store.entry(requestNum);
    if (!e) return;
    txtResult->setPlainText(e->text(QStringLiteral("Interpretation")));
    // Values start at position 2 of the entry row: txtEntry_0 reads position 2 and txtEntry_10
    // reads position 12. A null value shows as an empty box.
    for (int i = 0; i < 11; ++i) txtEntry[size_t(i)]->setText(e->at(i + 2));
    showOrvanologist(e->text(QStringLiteral("orvanologist")));
}

void frmResult::showResultDate(const QDateTime& d) { txtResultDate->setText(orvan::results::shownDate(d)); }
std::optional<QDateTime> frmResult::typedResultDate() const { return Vb::ToDateTime(txtResultDate->text()); }
QWidget* frmResult::resultDateBox() const { return txtResultDate; }

orvan::results::EntryCall frmResult::entryCall() const {
    orvan::db::EntryValues e = {{QStringLiteral("RequestNum"), loadedRequestNum()},
                                {QStringLiteral("Interpretation"), headerInterpretation()},
                                {QStringLiteral("orvanologist"), orvanologistCode()},
                                {QStringLiteral("RT"), employeeCode()}};
    // Boxes txtEntry_0 to txtEntry_10 fill columns Result1 to Result11, each sent through
    // backticked.
    for (int i = 0; i < 11; ++i) e.append({QStringLiteral("Result%1").arg(i + 1), backticked(txtEntry[size_t(i)]->text())});
    return orvan::results::entryCallOf(orvan::db::EntryShape::Generic, e);
}

void frmResult::cmdSave_Click() {
    if (!saveResult()) return;
    orvan::core::trail(QStringLiteral("Click Save; "));
    close();
}

void frmResult::cmdPrint_Click() {
    // Printing comes after a successful save, so a failed save prints nothing.
    if (!saveResult()) return;
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    printReport();
    afterPrint();
}

void frmResult::cmdCancel_Click() {
    orvan::core::trail(QStringLiteral("Click Cancel; "));
    close();
}

void frmResult::cmdListInterpretations_Click() {
    orvan::core::trail(QStringLiteral("Click Interpretation; "));
    frmListInterpretations::pickInto(txtResult);
}
