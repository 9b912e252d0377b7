/*
 * Edits the charge-slip counter through ChargeSlipCounter on the shared connection. formLoad shows
 * the current number; Proceed, reached by releasing the mouse over Label2 or by Enter in the box,
 * sets a new one unless a slip already uses it. Label2 acts as a button through the event filter,
 * with m_purple holding its present colour. After a successful set, the dialog closes and
 * modStoredProcs::ShowCurrentChargeSlip runs.
 */
#include "requests/frmChargeslipsetting.h"

#include "core/modGlobals.h"
#include "core/modStoredProcs.h"
#include "platform/database/Connection.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"
#include "requests/ChargeSlipCounter.h"
#include "ui_frmChargeslipsetting.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

using orvan::requests::ChargeSlipCounter;

frmChargeslipsetting::frmChargeslipsetting(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmChargeslipsetting>()) {
    m_ui->setupUi(this);
    // The title bar shows no close button, so the window has no title-bar way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    Label1 = m_ui->Label1;
    txtChargeslip = m_ui->txtChargeslip;
    Label3 = m_ui->Label3;
    Label2 = m_ui->Label2;
    // The counter is a number: a key that is not a digit is not taken.
    txtChargeslip->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), txtChargeslip));
    // The label starts navy.
    setProceedColor(false);
    Label2->installEventFilter(this);
    txtChargeslip->installEventFilter(this);
}

frmChargeslipsetting::~frmChargeslipsetting() = default;

void frmChargeslipsetting::setProceedColor(bool purple) {
    m_purple = purple;
    // Navy, and purple while the mouse presses or moves over it.
    Label2->setStyleSheet(purple ? QStringLiteral("color: #800080;") : QStringLiteral("color: #000080;"));
}

void frmChargeslipsetting::formLoad() {
    if (!modGlobals.gcnClinical)
        return;
    try {
        // A counter with no current value leaves the box empty.
        if (const auto n = ChargeSlipCounter(*modGlobals.gcnClinical).current())
            txtChargeslip->setText(QString::number(*n));
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(QString(), e, orvan::ui::Icon::Critical, QStringLiteral("Warning"));
    }
}

void frmChargeslipsetting::Proceed() {
    const QString text = txtChargeslip->text().trimmed();
    // An empty box is no number: the counter keeps its value.
    if (text.isEmpty() || !modGlobals.gcnClinical)
        return;
    try {
        ChargeSlipCounter counter(*modGlobals.gcnClinical);
        // The taken check comes before set, on the same counter; a taken number leaves the dialog
        // open with the typed text.
        if (counter.isTaken(text)) {
            orvan::ui::msg(QStringLiteral("Charge Slip Number Already Exist, Try Another One."), orvan::ui::Buttons::Ok,
                           orvan::ui::Icon::Information, QStringLiteral("Message"));
            return;
        }
        // The validator admits digits only, so the text reads as a number.
        counter.set(text.toLongLong());
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(QString(), e, orvan::ui::Icon::Critical, QStringLiteral("Warning"));
        return;
    }
    // The dialog closes only on success, and before the current slip is shown.
    close();
    modStoredProcs::ShowCurrentChargeSlip();
}

bool frmChargeslipsetting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label2) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            setProceedColor(true);
            // Returning true keeps the label's own handling from seeing these mouse events.
            return true;
        case QEvent::MouseMove:
            // Each move event flips the colour, so the label alternates between navy and purple as
            // the mouse moves over it.
            setProceedColor(!m_purple);
            return true;
        case QEvent::MouseButtonRelease:
            // Proceed runs only when the release falls inside the label; the colour stays as the
            // press and moves left it.
            if (Label2->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                Proceed();
            return true;
        default:
            break;
        }
    } else if (watched == txtChargeslip && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Proceed();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
