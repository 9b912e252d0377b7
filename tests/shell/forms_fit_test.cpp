// Every form built so far, at the program's font: no label, button or check
// box shows a text wider than its control (a cut-off "...Respiratory
// Therapis").  The controls are found by type, so the check holds however a
// form's layout is made.
#include "MainMenuFixture.h"
#include "core/frmDailyReport.h"
#include "core/frmDateEntry.h"
#include "core/frmDeletePassword.h"
#include "core/frmExport.h"
#include "core/frmOrvanUserLogs.h"
#include "core/frmPassCode.h"
#include "core/frmPassEntry.h"
#include "core/frmProgSettings.h"
#include "core/frmReportViewer.h"
#include "core/frmTrails.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/frmUserLogs.h"
#include "core/frmUserRights.h"
#include "core/frmViewReport.h"
#include "cash/frmCashWalkIn.h"
#include "patients/frmClearPatient.h"
#include "patients/frmDischargeNotice.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmLedger.h"
#include "patients/frmListCashInPatient.h"
#include "patients/frmListPatient.h"
#include "patients/frmNebulization.h"
#include "patients/frmPatientLedger.h"
#include "patients/frmPatientList.h"
#include "patients/frmRePrinting.h"
#include "patients/frmRegisteredOPD.h"
#include "patients/frmSearch.h"
#include "patients/frmSearchPatient.h"
#include "platform/suite/Halvex_User.h"
#include "results/sites/frmABGResult_ZUL.h"
#include "results/sites/frmResultVer1.h"
#include "results/sites/frmResult_OSVEN.h"
#include "results/sites/frmResult_OSVEN_1.h"
#include "results/sites/frmVBG_ZUL.h"
#include "results/sites/frmABGResult.h"
#include "results/sites/frmResult_JEB.h"
#include "results/sites/frmResult_KWE.h"
#include "results/sites/frmResult_PYRT.h"
#include "results/sites/frmResult_TARIV.h"
#include "platform/suite/frmLogIn.h"
#include "shell/frmStandBy.h"
#include "shell/frmStatForm.h"
#include "shell/frmshow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <functional>
#include <memory>

namespace orvan::test {
namespace {

// The text as shown: mnemonic ampersands drawn as underlines, "&&" as one.
QString shown(QString text) {
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

// The widest line of a text in a widget's font.
int textWidth(const QWidget* w, const QString& text) {
    int widest = 0;
    for (const QString& line : shown(text).split(QLatin1Char('\n')))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

// Returns "name: text (needs N, has M)" for each control whose text does not fit.
QStringList cutTexts(QWidget* form) {
    QStringList out;
    auto check = [&out](QWidget* w, const QString& text, int room) {
        const int need = textWidth(w, text);
        // A control in a layout is sized by its text; the fixed ones are checked.
        const bool laidOut = w->parentWidget() && w->parentWidget()->layout();
        if (!text.trimmed().isEmpty() && !laidOut && w->isVisibleTo(w->window()) && need > room)
            out << QStringLiteral("%1: \"%2\" (needs %3, has %4)").arg(w->objectName(), text).arg(need).arg(room);
    };
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (l->wordWrap() || !l->pixmap().isNull() || l->textFormat() == Qt::RichText)
            continue;
        check(l, l->text(), l->contentsRect().width() - 2 * l->margin() - l->indent());
    }
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty())
            continue;
        int room = b->width();
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            QStyleOptionButton o;
            o.initFrom(b);
            const int indicator = b->style()->pixelMetric(qobject_cast<QCheckBox*>(b) ? QStyle::PM_IndicatorWidth
                                                                                      : QStyle::PM_ExclusiveIndicatorWidth,
                                                          &o, b);
            const int spacing = b->style()->pixelMetric(qobject_cast<QCheckBox*>(b) ? QStyle::PM_CheckBoxLabelSpacing
                                                                                    : QStyle::PM_RadioButtonLabelSpacing,
                                                        &o, b);
            room -= indicator + spacing;
        } else if (qobject_cast<QPushButton*>(b)) {
            QStyleOptionButton o;
            o.initFrom(b);
            room -= 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &o, b);
            if (!b->icon().isNull())
                room -= b->iconSize().width() + 4;
        } else {
            continue;
        }
        check(b, b->text(), room);
    }
    return out;
}

class FormsFit : public MainMenuTest {};

TEST_P(FormsFit, EveryTextFitsItsControl) {
    Halvex_User::clsCurrentUser owner;
    const std::vector<std::pair<const char*, std::function<ui::Form*()>>> forms = {
        {"frmDailyReport", [] { return new frmDailyReport; }},
        {"frmDateEntry", [] { return new frmDateEntry; }},
        {"frmDeletePassword", [] { return new frmDeletePassword; }},
        {"frmExport", [] { return new frmExport; }},
        {"frmOrvanUserLogs", [] { return new frmOrvanUserLogs; }},
        {"frmPassCode", [] { return new frmPassCode; }},
        {"frmPassEntry", [] { return new frmPassEntry; }},
        {"frmProgSettings", [] { return new frmProgSettings; }},
        {"frmReportViewer", [] { return new frmReportViewer; }},
        {"frmTrails", [] { return new frmTrails; }},
        {"frmTransaction_UserValidation", [] { return new frmTransaction_UserValidation; }},
        {"frmUserLogs", [] { return new frmUserLogs; }},
        {"frmUserRights", [] { return new frmUserRights; }},
        {"frmViewReport", [] { return new frmViewReport; }},
        {"frmStandBy", [] { return new frmStandBy; }},
        {"frmStatForm", [] { return new frmStatForm; }},
        {"frmshow", [] { return new frmshow; }},
        {"frmCashWalkIn", [] { return new frmCashWalkIn; }},
        {"frmClearPatient", [] { return new frmClearPatient; }},
        {"frmDischargeNotice", [] { return new frmDischargeNotice; }},
        {"frmDisplayOutPatient", [] { return new frmDisplayOutPatient; }},
        {"frmLedger", [] { return new frmLedger; }},
        {"frmListCashInPatient", [] { return new frmListCashInPatient; }},
        {"frmListPatient", [] { return new frmListPatient; }},
        {"frmNebulization", [] { return new frmNebulization; }},
        {"frmPatientLedger", [] { return new frmPatientLedger; }},
        {"frmPatientList", [] { return new frmPatientList; }},
        {"frmRePrinting", [] { return new frmRePrinting; }},
        {"frmRegisteredOPD", [] { return new frmRegisteredOPD; }},
        {"frmSearch", [] { return new frmSearch; }},
        {"frmSearchPatient", [] { return new frmSearchPatient; }},
        {"frmResultVer1", [] { return new frmResultVer1; }},
        {"frmABGResult_ZUL", [] { return new frmABGResult_ZUL; }},
        {"frmVBG_ZUL", [] { return new frmVBG_ZUL; }},
        {"frmResult_OSVEN", [] { return new frmResult_OSVEN; }},
        {"frmResult_OSVEN_1", [] { return new frmResult_OSVEN_1; }},
        {"frmResult_PYRT", [] { return new frmResult_PYRT; }},
        {"frmResult_KWE", [] { return new frmResult_KWE; }},
        {"frmResult_JEB", [] { return new frmResult_JEB; }},
        {"frmABGResult", [] { return new frmABGResult; }},
        {"frmResult_TARIV", [] { return new frmResult_TARIV; }},
        {"frmLogIn", [&owner] { return new Halvex_User::frmLogIn(owner); }},
    };
    QStringList cut;
    for (const auto& [name, make] : forms) {
        std::unique_ptr<ui::Form> f(make());
        for (const QString& c : cutTexts(f.get()))
            cut << QLatin1String(name) + QStringLiteral(" ") + c;
    }
    frmMainMenu& m = loadMain();
    for (const QString& c : cutTexts(&m))
        cut << QStringLiteral("frmMainMenu ") + c;
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

ORVAN_BOTH_BACKENDS(FormsFit);

} // namespace
} // namespace orvan::test
