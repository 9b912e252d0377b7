#include "results/sites/frmResultVer1.h"
#include "ui_frmResultVer1.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/widgets/Failure.h"
#include "results/BloodGasResult.h"
#include "results/frmListInterpretations.h"
#include "results/sites/SiteResultForms.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

using ExitRule = orvan::results::ResultEntryForm::ExitRule;

ExitRule exitRuleOf(orvan::results::sites::Unload u) {
    switch (u) {
    case orvan::results::sites::Unload::EntryOnly: return ExitRule::EntryOnly;
    case orvan::results::sites::Unload::AskThenEntry: return ExitRule::Ask;
    case orvan::results::sites::Unload::Nothing: break;
    }
    return ExitRule::Silent;
}

} // namespace

frmResultVer1::frmResultVer1(QWidget* parent) : ResultEntryForm(parent), m_ui(std::make_unique<Ui::frmResultVer1>()) {
    m_ui->setupUi(this);
    txtResultDate = m_ui->txtResultDate;
    for (int i = 0; i < 15; ++i) txtEntry[size_t(i)] = findChild<QLineEdit*>(QStringLiteral("txtEntry_%1").arg(i));
    Option1 = {m_ui->Option1_0, m_ui->Option1_1};
    sstbResultEntry = m_ui->sstbResultEntry;
    cmdListInterpretations = m_ui->cmdListInterpretations;
    cmdPrint = m_ui->cmdPrint;
    cmdSave = m_ui->cmdSave;
    cmdCancel = m_ui->cmdCancel;
    bindCommonControls();
    const orvan::results::sites::SiteResultForm* row = orvan::results::sites::siteResultForm(objectName());
    m_exitRule = exitRuleOf(row->unload);
    setValueBoxes({txtEntry.begin(), txtEntry.begin() + row->enterBoxes});
    connect(cmdListInterpretations, &QPushButton::clicked, this, &frmResultVer1::cmdListInterpretations_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmResultVer1::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmResultVer1::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmResultVer1::cmdCancel_Click);
}

frmResultVer1::~frmResultVer1() = default;

frmResultVer1& frmResultVer1::Default() {
    static QPointer<frmResultVer1> form;
    if (!form) form = new frmResultVer1;
    return *form;
}

// --- load ---------------------------------------------------------------------------

void frmResultVer1::clearFormValues() {
    sstbResultEntry->setCurrentIndex(0);
    sstbResultEntry->setTabEnabled(1, true);
}

void frmResultVer1::loadStoredValues(orvan::results::ResultStore& store, const QString& requestNum) {
    if (const auto h = store.header(requestNum)) txtResult->setPlainText(h->interpretation);
    const std::optional<orvan::results::ResultEntry> e = store.entry(requestNum);
    if (!e) return;
    for (int i = 0; i < 15; ++i) txtEntry[size_t(i)]->setText(e->at(i + 2));
    showOrvanologist(e->text(QStringLiteral("orvanologist")));
}

void frmResultVer1::showResultDate(const QDateTime& d) { txtResultDate->setText(orvan::results::shownDate(d)); }
std::optional<QDateTime> frmResultVer1::typedResultDate() const { return Vb::ToDateTime(txtResultDate->text()); }
QWidget* frmResultVer1::resultDateBox() const { return txtResultDate; }

// --- save ---------------------------------------------------------------------------

orvan::results::EntryCall frmResultVer1::entryCall() const {
    orvan::results::EntryCall call;
    call.args = {txtRequestNum->text().trimmed(), headerInterpretation()};
    // The values go as typed: a blank or an apostrophe pasted in is kept.
    for (QLineEdit* e : txtEntry) call.args << e->text();
    call.args << orvanologistCode() << employeeCode();
    return call;
}

bool frmResultVer1::orvanologistGiven() {
    if (!txtOrvanologist->text().trimmed().isEmpty()) return true;
    orvan::ui::msg(QStringLiteral("Please enter requesting doctor"), Buttons::Ok, Icon::Critical);
    return false;
}

void frmResultVer1::cmdSave_Click() {
    if (!orvanologistGiven() || !saveResult()) return;
    orvan::core::trail(QStringLiteral("Click Save; "));
    close();
}

void frmResultVer1::cmdPrint_Click() {
    if (!orvanologistGiven() || !saveResult()) return;
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    orvan::ui::guarded(
        [this] {
            modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Orvan_PrintResult.rpt")),
                                QStringLiteral("CLINICAL_AREA"),
                                {PatRequestNum(), modGlobals.gstrCompany, modGlobals.gstrAddress1});
            modMain::ShowReport(false, QStringLiteral("Arterial Blood Gas Official Result"), false);
        },
        QStringLiteral("Message"));
}

void frmResultVer1::cmdCancel_Click() {
    orvan::core::trail(QStringLiteral("Click Cancel; "));
    close();
}

void frmResultVer1::cmdListInterpretations_Click() {
    orvan::core::trail(QStringLiteral("Click Interpretation; "));
    frmListInterpretations::pickInto(txtResult);
}
