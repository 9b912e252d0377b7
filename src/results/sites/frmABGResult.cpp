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
#include "results/sites/SiteResultForms.h"

#include <QPointer>

namespace {

// The entry call's columns, place by place after the mode and the request
// number: the sample, the values, the interpretation and FIO2 last.
enum Place { Sample, Accession, TimeAnalysis, TimeDrawn, SampleType, Temp, Values, Interpretation = 24, Fio2 = 25, Count = 26 };
// The value boxes' places: Result1 to Result4, then Result7 to Result11.
constexpr int kValuePlace[9] = {Values, Values + 1, Values + 2, Values + 3, Values + 6, Values + 7, Values + 8, Values + 9,
                                Values + 10};
constexpr int kValueColumn[9] = {1, 2, 3, 4, 7, 8, 9, 10, 11};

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
    for (int i = 0; i < 9; ++i) txtResult[size_t(i)] = findChild<QLineEdit*>(QStringLiteral("txtResult_%1").arg(i));
    txtInterpretation = m_ui->txtInterpretation;
    sstbResultEntry = m_ui->sstbResultEntry;
    cmdPrint = m_ui->cmdPrint;
    cmdSave = m_ui->cmdSave;
    cmdClose = m_ui->cmdClose;
    bindCommonControls();
    m_exitRule = ExitRule::Silent;
    m_asksSigner = orvan::results::sites::siteResultForm(objectName())->asksSigner;
    QVector<QWidget*> enter(txtResult.begin(), txtResult.end());
    enter << txtSampleType;
    setValueBoxes(enter);
    connect(cmdPrint, &QPushButton::clicked, this, &frmABGResult::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmABGResult::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmABGResult::cmdClose_Click);
}

frmABGResult::~frmABGResult() = default;

frmABGResult& frmABGResult::Default() {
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
    if (!e) return;
    txtTimeAnalysis->setStored(e->value(QStringLiteral("TimeAnalysis")));
    txtTimeDrawn->setStored(e->value(QStringLiteral("TimeDrawn")));
    txtSample->setText(e->text(QStringLiteral("SampleNum")));
    txtAccession->setText(e->text(QStringLiteral("AccessionNum")));
    txtSampleType->setText(e->text(QStringLiteral("SampleType")));
    txtTemp->setText(e->text(QStringLiteral("Temperature")));
    for (int i = 0; i < 9; ++i) txtResult[size_t(i)]->setText(e->text(QStringLiteral("Result%1").arg(kValueColumn[i])));
    txtResult19->setText(e->text(QStringLiteral("Result19")));
    txtInterpretation->setPlainText(e->text(QStringLiteral("Interpretation")));
}

void frmABGResult::finishLoad() {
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
    QVariantList places(Count, QString());
    places[Sample] = txtSample->text();
    places[Accession] = txtAccession->text();
    places[TimeAnalysis] = txtTimeAnalysis->variant();
    places[TimeDrawn] = txtTimeDrawn->variant();
    places[SampleType] = txtSampleType->text();
    places[Temp] = txtTemp->text();
    for (int i = 0; i < 9; ++i) places[kValuePlace[i]] = txtResult[size_t(i)]->text();
    places[Interpretation] = backticked(txtInterpretation->toPlainText());
    places[Fio2] = txtResult19->text();
    orvan::results::EntryCall call;
    call.args = QVariantList{txtRequestNum->text().trimmed()} + places;
    call.interpretationPlace = 1 + Interpretation;
    return call;
}

void frmABGResult::cmdSave_Click() {
    saveResult();
    orvan::core::trail(QStringLiteral("Click Save; "));
}

void frmABGResult::cmdPrint_Click() {
    const bool saved = saveResult();
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    if (!saved) return;
    orvan::ui::guarded(
        [this] {
            modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\OrvanResult_ABG.rpt")), QStringLiteral("CLINICAL_AREA"),
                                {PatRequestNum(), modGlobals.gstrCompany, modGlobals.gstrAddress1, savingRt().name.toUpper()});
            modMain::ShowReport(false, QStringLiteral("ABG Analysis"), false);
        },
        QStringLiteral("Message"));
    close();
}

void frmABGResult::cmdClose_Click() { close(); }
