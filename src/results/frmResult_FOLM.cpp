#include "results/frmResult_FOLM.h"
#include "ui_frmResult_FOLM.h"

#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "patients/NebulizationLog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

using namespace orvan::results;

frmResult_FOLM::frmResult_FOLM(QWidget* parent)
    : frmResultVer3(parent, [](QDialog* d) { Ui::frmResult_FOLM().setupUi(d); }) {
    // An ordinary window: resizable, with a close box that asks the exit
    // question as Cancel does.
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

frmResult_FOLM& frmResult_FOLM::Default() {
    static QPointer<frmResult_FOLM> form;
    if (!form) form = new frmResult_FOLM;
    return *form;
}

void frmResult_FOLM::fillStored(const ResultEntry& e) {
    txtResult->setPlainText(e.text(QStringLiteral("Interpretation")));
    // Another site's entry row holds other things in these columns.
    if (site() != QLatin1String("FOLM")) return;
    for (int i = 0; i < kBloodGasValues; ++i) {
        txtEntry[i]->setText(e.text(QStringLiteral("Result%1").arg(i)));
        const QString flag = e.text(QStringLiteral("Result%1").arg(18 + i)).trimmed();
        chkABG[i]->setChecked(flag.toInt() != 0 || flag.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    }
    strRTCode = e.text(QStringLiteral("RT"));
    txtCaseNum->setText(e.text(QStringLiteral("CaseNum")));
    setOrvanologist(e.text(QStringLiteral("orvanologist")));
}

EntryCall frmResult_FOLM::entryCall(const QString& requestNum, const BloodGasValues& v) {
    EntryCall call;
    call.args = {requestNum, orvan::patients::backtickQuotes(v.interpretation)};
    call.interpretationPlace = 1;
    for (int i = 0; i < kBloodGasValues; ++i) call.args << v.values.value(i);
    for (int i = 0; i < kBloodGasValues; ++i) call.args << (v.flags.value(i) ? QStringLiteral("1") : QStringLiteral("0"));
    call.args << orvan::patients::backtickQuotes(v.caseNum) << v.orvanologist << v.rt;
    return call;
}

void frmResult_FOLM::printResult() {
    // The site's own template, which takes the request number third.
    modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports_FOLM\\ABGResult.RPT")), QStringLiteral("CLINICAL_AREA"),
                       {modGlobals.gstrCompany, modGlobals.gstrAddress1, PatRequestNum(),
                        QStringLiteral("RESPIRATORY CARE SECTION"), QStringLiteral("Arterial Blood Gas Result")},
                       QStringLiteral("Arterial Blood Gas Official Result"));
}
