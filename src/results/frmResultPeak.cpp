/*
 * Fills in the ResultEntryForm hooks for the peak-flow result: a date picker, the height and three
 * trial boxes. The base class drives loading and saving and calls these hooks. clearFormValues
 * sets the date to now, loadStoredValues copies any stored peak-flow row, and entryCall builds the
 * save call from the boxes. Save and Print both save first and stop if saving fails; Print then
 * prints a report keyed only by the request number.
 */
#include "results/frmResultPeak.h"
#include "ui_frmResultPeak.h"

#include "core/ActionTrail.h"
#include "core/modMain_Reports.h"
#include "platform/widgets/DateTimePickerWidget.h"
#include "platform/widgets/Failure.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

frmResultPeak::frmResultPeak(QWidget* parent) : ResultEntryForm(parent), m_ui(std::make_unique<Ui::frmResultPeak>()) {
    m_ui->setupUi(this);
    // No control box: the form is left through its own buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    txtResultDate = m_ui->txtResultDate;
    txtHeight = m_ui->txtHeight;
    // The three trial boxes are found by object name, txtTrials_0 to txtTrials_2, in trial order.
    for (int i = 0; i < 3; ++i) txtTrials[size_t(i)] = findChild<QLineEdit*>(QStringLiteral("txtTrials_%1").arg(i));
    cmdPrint = m_ui->cmdPrint;
    cmdSave = m_ui->cmdSave;
    cmdCancel = m_ui->cmdCancel;
    bindCommonControls();
    connect(cmdPrint, &QPushButton::clicked, this, &frmResultPeak::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmResultPeak::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmResultPeak::cmdCancel_Click);
}

frmResultPeak::~frmResultPeak() = default;

frmResultPeak& frmResultPeak::Default() {
    // QPointer becomes null if the form is deleted, so the next call builds a fresh instance
    // instead of returning a dangling one.
    static QPointer<frmResultPeak> form;
    if (!form) form = new frmResultPeak;
    return *form;
}

void frmResultPeak::clearFormValues() { txtResultDate->setDateTime(QDateTime::currentDateTime()); }

void frmResultPeak::loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) {
    const std::optional<orvan::results::PeakFlowRow> p = store.peakFlow(requestNum);
    // With no stored row, the cleared values stay, including today's date.
    if (!p) return;
    showResultDate(p->resultDate);
    txtHeight->setText(p->height);
    txtTrials[0]->setText(p->trial1);
    txtTrials[1]->setText(p->trial2);
    txtTrials[2]->setText(p->trial3);
    showOrvanologist(p->orvanologist);
}

void frmResultPeak::showResultDate(const QDateTime& d) {
    // An invalid stored date leaves the picker at the time set by clearFormValues.
    if (d.isValid()) txtResultDate->setDateTime(d);
}
std::optional<QDateTime> frmResultPeak::typedResultDate() const { return txtResultDate->value(); }
QWidget* frmResultPeak::resultDateBox() const { return txtResultDate; }

orvan::results::EntryCall frmResultPeak::entryCall() const {
    // Height goes through backticked; the trial texts are sent as typed.
    orvan::results::EntryCall call = orvan::results::entryCallOf(
        orvan::db::EntryShape::PeakFlow, {{QStringLiteral("RequestNum"), loadedRequestNum()},
                                          {QStringLiteral("ResultDate"), txtResultDate->variant()},
                                          {QStringLiteral("Trial1"), txtTrials[0]->text()},
                                          {QStringLiteral("Trial2"), txtTrials[1]->text()},
                                          {QStringLiteral("Trial3"), txtTrials[2]->text()},
                                          {QStringLiteral("orvanologist"), orvanologistCode()},
                                          {QStringLiteral("RT"), employeeCode()},
                                          {QStringLiteral("Height"), backticked(txtHeight->text())}});
    return call;
}

void frmResultPeak::cmdSave_Click() {
    // A failed save keeps the form open with its values, and nothing is logged.
    if (!saveResult()) return;
    orvan::core::trail(QStringLiteral("Click Save; "));
    close();
}

void frmResultPeak::cmdPrint_Click() {
    if (!saveResult()) return;
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    // The form stays open after printing; only Save and Cancel close it.
    printReport();
    afterPrint();
}

QVariantList frmResultPeak::reportValues() const { return {loadedRequestNum()}; }

void frmResultPeak::cmdCancel_Click() {
    orvan::core::trail(QStringLiteral("Click Cancel; "));
    close();
}
