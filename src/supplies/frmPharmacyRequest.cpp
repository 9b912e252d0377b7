/*
 * Shows a frameless three-button menu whose caption and second button wording come from the global
 * request kind: "PH" gives the pharmacy wording, and any other kind gives the supplies wording.
 * formLoad enables the first two buttons from the current user's rights, checked through a
 * clsCheckAccess made on first use. Each click checks the same right again before opening
 * anything, so a right lost after load still blocks the click. The first button opens the PH or
 * CSR entry window, the second opens the matching return-posting form modally, and the third
 * unloads the menu.
 */
#include "supplies/frmPharmacyRequest.h"
#include "ui_frmPharmacyRequest.h"

#include "core/clsCheckAccess.h"
#include "core/modGlobals.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmPHEntry.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FormRegistry.h"
#include "platform/widgets/UiService.h"

#include <QLabel>
#include <QPushButton>

frmPharmacyRequest::frmPharmacyRequest(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmPharmacyRequest>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmPharmacyRequest"));
    // No title bar and no close box: its Close button closes it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    lblPharmacy = m_ui->lblPharmacy;
    cmdRequest = {m_ui->cmdRequest_0, m_ui->cmdRequest_1, m_ui->cmdRequest_2};
    // Each button passes its own array index, captured by value, to cmdRequest_Click.
    for (int i = 0; i < 3; ++i)
        connect(cmdRequest[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdRequest_Click(i); });
}

frmPharmacyRequest::~frmPharmacyRequest() = default;

QString frmPharmacyRequest::employeeCode() const {
    // With no current user set, the rights checks get an empty code.
    return modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->EmployeeCode() : QString();
}

clsCheckAccess& frmPharmacyRequest::access() {
    // Made on the first rights check and kept for the form's life.
    if (!m_access)
        m_access = std::make_unique<clsCheckAccess>();
    return *m_access;
}

void frmPharmacyRequest::formLoad() {
    // A failed read of the rights leaves both buttons off and says why.
    orvan::ui::guarded([this] { LoadRights(employeeCode()); });
    const bool pharmacy = modGlobals.gstrRequestKind == QLatin1String("PH");
    const QString title = pharmacy ? QStringLiteral("Pharmacy Menu") : QStringLiteral("Supplies Menu");
    lblPharmacy->setText(title);
    setWindowTitle(title);
    // For PH, the button keeps the text it was built with.
    if (!pharmacy)
        cmdRequest[1]->setText(QStringLiteral("Post Returned Supplies"));
}

void frmPharmacyRequest::LoadRights(const QString& employee) {
    cmdRequest[0]->setEnabled(false);
    cmdRequest[1]->setEnabled(false);
    if (access().WithRights(employee, QStringLiteral("21")))
        cmdRequest[1]->setEnabled(true);
    if (access().WithRights(employee, QStringLiteral("5")))
        cmdRequest[0]->setEnabled(true);
}

void frmPharmacyRequest::cmdRequest_Click(int index) {
    // Read once, so every branch below tests the same kind.
    const QString kind = modGlobals.gstrRequestKind;
    orvan::ui::guarded([&] {
        switch (index) {
        case 0: {
            // Any kind other than PH or CSR makes this button do nothing, even when it is enabled.
            if (kind != QLatin1String("PH") && kind != QLatin1String("CSR"))
                return;
            if (!access().WithRights(employeeCode(), QStringLiteral("5"))) {
                orvan::ui::msg(QStringLiteral("Access denied"), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
                return;
            }
            // The kind's one entry window: one already open (F3, F4) is shown
            // modally as it stands, with its patient and rows.
            if (kind == QLatin1String("PH"))
                frmPHEntry::showModalFromMenu();
            else
                frmCSEntry::showModalFromMenu();
            return;
        }
        case 1: {
            // Unlike the entry button, a missing right here returns without a message.
            if (!access().WithRights(employeeCode(), QStringLiteral("21")))
                return;
            // isCSRMode is passed as true for every kind except PH.
            const bool pharmacy = kind == QLatin1String("PH");
            // The list opens the return form; these prepare it.
            orvan::ui::openFormModal(pharmacy ? QStringLiteral("frmPHPostReturn") : QStringLiteral("frmCSRPostReturn"),
                                     {{QStringLiteral("isCSRMode"), !pharmacy}, {QStringLiteral("ReturnOrAdjustment"), 1}},
                                     this);
            return;
        }
        default:
            // Index 2, the Close button, and any other index close the menu.
            unload();
        }
    });
}

QString frmPharmacyRequest::GetPatientRoomClass(const QString& admissionNumber) {
    // The outer joins keep the patient row when its room or class has no match, so a known IdNum
    // still returns a row.
    const orvan::db::Recordset rs = modGlobals.connection().query(
        QStringLiteral("SELECT B.RoomClassID FROM PATIENT_DATA.tbPatient A LEFT OUTER JOIN BUILD_FILE.tbCoRoom B "
                       "ON A.RoomID = B.RoomID LEFT OUTER JOIN BUILD_FILE.tbCoRoomClass C ON B.RoomClassID = C.RoomClassID "
                       "WHERE A.IdNum = ?"),
        {admissionNumber});
    // Only a missing patient row gives "A"; a patient whose room does not match still takes
    // RoomClassID from its row.
    if (rs.isEmpty())
        return QStringLiteral("A");
    return rs.text(0, QStringLiteral("RoomClassID"));
}
