#include "results/frmResult_FOLM.h"
#include "ui_frmResult_FOLM.h"

#include "core/modGlobals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>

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
    setRtId(e.text(QStringLiteral("RT")));
    txtCaseNum->setText(e.text(QStringLiteral("CaseNum")));
    showOrvanologist(e.text(QStringLiteral("orvanologist")));
}

EntryCall frmResult_FOLM::entryCall() const {
    const BloodGasValues v = typedValues();
    orvan::db::EntryValues e = {{QStringLiteral("RequestNum"), loadedRequestNum()},
                                {QStringLiteral("Interpretation"), backticked(v.interpretation)},
                                {QStringLiteral("CaseNum"), backticked(v.caseNum)},
                                {QStringLiteral("orvanologist"), v.orvanologist},
                                {QStringLiteral("RT"), v.rt}};
    // The values in Result0 to Result17, each box's tick in Result18 to Result35.
    for (int i = 0; i < kBloodGasValues; ++i) {
        e.append({orvan::db::valueBoxColumn(orvan::db::EntryShape::FolmColumns, i), v.values.value(i)});
        e.append({QStringLiteral("Result%1").arg(18 + i), v.flags.value(i) ? QStringLiteral("1") : QStringLiteral("0")});
    }
    return entryCallOf(orvan::db::EntryShape::FolmColumns, e);
}

// The site's own template takes the request number third.
QVariantList frmResult_FOLM::reportValues() const {
    return {modGlobals.gstrCompany, modGlobals.gstrAddress1, loadedRequestNum(), QStringLiteral("RESPIRATORY CARE SECTION"),
            QStringLiteral("Arterial Blood Gas Result")};
}
