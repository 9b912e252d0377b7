#include "cash/frmAddWalkIn.h"
#include "shell/FormStandIn.h"
#include "core/ActionTrail.h"

#include <QLineEdit>
#include <QPushButton>

frmAddWalkIn::frmAddWalkIn(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmAddWalkIn"));
    cmdExit = orvan::shell::layoutStandIn(this, QStringLiteral("Walk-In Patients"), 7200, 3000,
                                          QStringLiteral("Registration of a walk-in patient."));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setText(QStringLiteral("E&xit"));
    auto edit = [this](QLineEdit*& e, const char* name, int left) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        place(e, left, 1200, 2100, 315);
    };
    edit(txtLastName, "txtLastName", 240);
    edit(txtFirstName, "txtFirstName", 2460);
    edit(txtMiddleName, "txtMiddleName", 4680);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setEnabled(false);
    place(cmdSave, 4080, 2280, 1320, 420);
    // Exit means nothing was registered.
    connect(cmdExit, &QPushButton::clicked, this, [this] { NewEntry = false; });
}

frmAddWalkIn::~frmAddWalkIn() = default;

void frmAddWalkIn::formLoad() { orvan::core::trail(QStringLiteral("Open Walk-In Patient Form; ")); }
void frmAddWalkIn::formUnload() { orvan::core::trail(QStringLiteral("Exit Walk-In Patient Form; ")); }
