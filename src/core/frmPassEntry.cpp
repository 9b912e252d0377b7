#include "frmPassEntry.h"

#include "AdminSettings.h"
#include "RightsForms.h"
#include "platform/widgets/BusyWindow.h"
#include "platform/widgets/UiService.h"
#include "ui_frmPassEntry.h"

#include <QLineEdit>
#include <QPushButton>

using namespace orvan::core;

frmPassEntry::frmPassEntry(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmPassEntry>()) {
    m_ui->setupUi(this);
    txtPassword = m_ui->txtPassword;
    cmdOk = m_ui->cmdOk;
    cmdCancel = m_ui->cmdCancel;
    rightsforms::maskWith(txtPassword, QLatin1Char('*'));

    connect(txtPassword, &QLineEdit::returnPressed, this, &frmPassEntry::cmdOk_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmPassEntry::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPassEntry::cmdCancel_Click);
    setCloseButton(cmdCancel);
}

frmPassEntry::~frmPassEntry() = default;

void frmPassEntry::formLoad()
{
    // Only a match in this showing opens the door.
    m_canAccess = false;
    txtPassword->clear();
    txtPassword->setFocus();
}

void frmPassEntry::cmdOk_Click()
{
    // The typed text is compared whole, blanks included, against the hash of
    // the site's administrator password; it is never kept or shown.
    const QString typed = txtPassword->text();
    txtPassword->clear();
    m_canAccess = false;
    try {
        auto& c = rightsforms::connection();
        bool set = false;
        {
            // The check takes seconds: the wait cursor meanwhile, and no
            // second try from a click or Enter given during it.
            orvan::ui::BusyWindow busy(this);
            set = AdminSettings::hasAdminPassword(c);
            if (set)
                m_canAccess = AdminSettings::verifyAdminPassword(c, typed);
        }
        if (set) {
            if (!m_canAccess)
                orvan::ui::msg(QStringLiteral("Invalid Password!"), orvan::ui::Buttons::Ok, orvan::ui::Icon::Information,
                               QStringLiteral("Critical Error"));
        } else {
            // Without a password nobody can pass: say why instead of closing silently.
            orvan::ui::msg(QStringLiteral("The administrator password of this site is not set. Please inform the administrator."),
                           orvan::ui::Buttons::Ok, orvan::ui::Icon::Exclamation);
        }
    } catch (const std::exception& e) {
        m_canAccess = false;
        rightsforms::failure(QStringLiteral("The password could not be checked"), e);
    }
    close();
}

void frmPassEntry::cmdCancel_Click()
{
    m_canAccess = false;
    close();
}
