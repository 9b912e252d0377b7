#include "requests/frmChargeslipsetting.h"

#include "core/modGlobals.h"
#include "core/modStoredProcs.h"
#include "platform/database/Connection.h"
#include "platform/widgets/UiService.h"
#include "requests/ChargeSlipCounter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

using orvan::requests::ChargeSlipCounter;

frmChargeslipsetting::frmChargeslipsetting(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmChargeslipsetting"));
    setWindowTitle(QStringLiteral("Chargeslip Settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setTwipsSize(4680, 2460);
    setFixedSize(size());

    Label1 = new QLabel(QStringLiteral("Charge Slip"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    place(Label1, 240, 240, 1500, 255);
    txtChargeslip = new QLineEdit(this);
    txtChargeslip->setObjectName(QStringLiteral("txtChargeslip"));
    // The counter is a number: a key that is not a digit is not taken.
    txtChargeslip->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), txtChargeslip));
    place(txtChargeslip, 240, 540, 4200, 375);
    Label3 = new QLabel(QStringLiteral("Please Check Charge Slip Number Sequence before you click PROCEED button."), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    place(Label3, 240, 1020, 4200, 480);
    Label2 = new QLabel(QStringLiteral("Proceed"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    QFont f = Label2->font();
    f.setBold(true);
    f.setUnderline(true);
    Label2->setFont(f);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setMouseTracking(true);
    place(Label2, 1680, 1740, 1320, 375);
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
        if (const auto n = ChargeSlipCounter(*modGlobals.gcnClinical).current())
            txtChargeslip->setText(QString::number(*n));
    } catch (const orvan::db::DbError& e) {
        orvan::ui::msg(e.message(), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical, QStringLiteral("Warning"));
    }
}

void frmChargeslipsetting::Proceed() {
    const QString text = txtChargeslip->text().trimmed();
    // An empty box is no number: the counter keeps its value.
    if (text.isEmpty() || !modGlobals.gcnClinical)
        return;
    try {
        ChargeSlipCounter counter(*modGlobals.gcnClinical);
        if (counter.isTaken(text)) {
            orvan::ui::msg(QStringLiteral("Charge Slip Number Already Exist, Try Another One."), orvan::ui::Buttons::Ok,
                           orvan::ui::Icon::Information, QStringLiteral("Message"));
            return;
        }
        counter.set(text.toLongLong());
    } catch (const orvan::db::DbError& e) {
        orvan::ui::msg(e.message(), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical, QStringLiteral("Warning"));
        return;
    }
    close();
    modStoredProcs::ShowCurrentChargeSlip();
}

bool frmChargeslipsetting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label2) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            setProceedColor(true);
            return true;
        case QEvent::MouseMove:
            setProceedColor(!m_purple);
            return true;
        case QEvent::MouseButtonRelease:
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
