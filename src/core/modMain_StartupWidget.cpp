/*
 * Runs program start-up as a fixed sequence over modGlobals: department constants and log-in time,
 * the log-in dialog, site settings, search components, the log-in row, stale print rows, then the
 * patient components and the main window. Each component comes from a replaceable StartupFactory
 * kept in a function-local static. A step that cannot go on shows one critical message, or nothing
 * after a given-up log-in, and returns before any main window exists. The window is tracked by a
 * QPointer, so MainWindow() turns null once it is deleted.
 */
#include "modMain_Startup.h"

#include "FileSystemObject.h"
#include "SiteSettings.h"
#include "Vb.h"
#include "modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/PrintRows.h"
#include "platform/suite/Brisko.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/Hollan.h"
#include "platform/suite/Mirsek.h"
#include "platform/suite/Ostrel.h"
#include "platform/suite/Pelvar.h"
#include "platform/suite/Sarnet.h"
#include "platform/suite/Tavorn.h"
#include "platform/suite/Wenlo.h"
#include "platform/widgets/UiService.h"
#include "platform/widgets/FormRegistry.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace modMain {

namespace {
// A QPointer clears itself when its widget is destroyed; with WA_DeleteOnClose that happens when
// the main window closes.
QPointer<QWidget>& mainWindowRef() {
    static QPointer<QWidget> w;
    return w;
}

StartupFactory realFactory() {
    StartupFactory f;
    f.currentUser = [] { return std::make_shared<Halvex_User::clsCurrentUser>(); };
    f.patient = [] { return std::make_shared<Wenlo::clsPatient>(); };
    f.patientSearch = [] { return std::make_shared<Dravik::clsPatientSearch>(); };
    f.issuedMedicines = [] { return std::make_shared<Ostrel::clsIssuedMedicines>(); };
    f.patientInfo = [] { return std::make_shared<Pelvar::Patient>(); };
    f.mainWindow = []() -> QWidget* {
        // Registered by the program (src/app): core does not include the shell.
        QWidget* w = orvan::ui::createForm(QStringLiteral("frmMainMenu"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    };
    return f;
}

// A failure that leaves start-up unable to go on: one message, then the
// program ends.
void cannotStart(const QString& text) {
    orvan::ui::msg(text, orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
}
} // namespace

StartupFactory& startupFactory() {
    // Built on first use; after tests replace entries, resetStartupFactory puts the real ones
    // back.
    static StartupFactory f = realFactory();
    return f;
}

void resetStartupFactory() { startupFactory() = realFactory(); }

QWidget* MainWindow() { return mainWindowRef().data(); }

QVariant GetNextLogSequence() {
    const QVariant v = modGlobals.gobjCurrentUser->SQLConnection()->scalar(QStringLiteral(
        "SELECT MAX(LogSequence) + 1 AS LogSequence FROM CLINICAL_AREA.tbVEK_UserLogin"));
    // MAX over no rows is NULL, so an empty table gives a null QVariant; otherwise the value is
    // widened to 64 bits, e.g. a highest sequence of 41 gives 42.
    return v.isNull() ? QVariant() : QVariant(v.toLongLong());
}

void Main() {
    ModGlobals& g = modGlobals;
    StartupFactory& make = startupFactory();
    // Cleared first, so a start-up that ends early leaves MainWindow() null even after an earlier
    // run.
    mainWindowRef() = nullptr;

    g.SetDepartmentConstants(QStringLiteral("8"));
    g.gdtLogInDate = QDateTime::currentDateTime();
    g.gstrLogInDate = Vb::DateTimeText(g.gdtLogInDate);
    g.gstrLogInRemark = QStringLiteral("LogIn:");
    g.gobjCurrentUser = make.currentUser();
    g.gobjFSO = std::make_shared<FileSystemObject>();
    g.gstrRevenueID = QStringLiteral("ZQ");

    g.gobjCurrentUser->PasswordDeptcode = QStringLiteral("ZQ");
    g.gobjCurrentUser->showmain();
    // Not connected after showmain means the log-in was given up: start-up ends with no message.
    if (!g.gobjCurrentUser->Connected())
        return;

    // Every table is named with its database, so the connection's current
    // database is never switched.
    orvan::db::Connection* cn = g.gobjCurrentUser->SQLConnection();
    // gcnUserLog is set now, but gcnClinical only after the master patient search accepts the
    // connection, so it stays unset when start-up ends earlier.
    g.gcnUserLog = cn;
    g.gstrEmployeeCode = g.gobjCurrentUser->EmployeeCode();

    try {
        orvan::core::LoadSiteRecord(*cn);
        orvan::core::LoadSectionSwitches(*cn);
    } catch (const orvan::core::SiteSettingsError& e) {
        cannotStart(e.message());
        return;
    } catch (const orvan::db::DbError& e) {
        cannotStart(QStringLiteral("The site settings cannot be read.\n%1").arg(e.message()));
        return;
    }

    g.gobjKeyPress = std::make_shared<Brisko::KeyPress>();
    g.gobjPatient = make.patient();
    g.gobjPatientSearch = make.patientSearch();
    g.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
    g.gobjDeptSearch = std::make_shared<Hollan::clsRadioSearch>();

    g.gobjCodeSearch->MTS_Server = QString();
    g.gobjCodeSearch->Initialize_Classes();
    g.gobjCodeSearch->CompanyName = g.gstrCompany;
    g.gobjCodeSearch->SearchMode = true;
    g.gobjCodeSearch->Connection = cn;

    g.gobjDeptSearch->Initialize_Classes();
    g.gobjDeptSearch->InitConnection = cn;
    g.gobjDeptSearch->Hospital = g.gstrCompany;
    g.gobjDeptSearch->RevenueID = g.gstrRevenueID;

    try {
        // An empty log-in table sends the sequence as an empty string rather than a null.
        const QVariant sequence = GetNextLogSequence();
        cn->callProcedure(QStringLiteral("CLINICAL_AREA.SP_VEK_UserLogin"),
                          {sequence.isNull() ? QString() : sequence.toString(), g.gstrEmployeeCode,
                           g.gstrLogInRemark, g.gdtLogInDate, QString()});
    } catch (const orvan::db::DbError& e) {
        // A database that takes no changes (a read-only file, a server in
        // read-only mode) is still read: the user works with the log-in
        // unrecorded, and each save says why it cannot be made.
        if (!orvan::db::Connection::isReadOnly(e)) {
            cannotStart(QStringLiteral("The log-in cannot be recorded.\n%1").arg(e.message()));
            return;
        }
        qInfo().noquote() << "start-up: the log-in was not recorded:" << e.message();
    }

    // Print rows of workstations that ended a day ago or more without
    // clearing them; a failure here costs nothing but space.
    try {
        orvan::db::PrintRows::clearStale(*cn);
    } catch (const orvan::db::DbError& e) {
        qInfo("start-up: old print rows were not removed: %s", e.what());
    }

    // Only this failure writes the log-in update before returning; the earlier failures return
    // before the log-in row exists.
    if (!g.gobjPatientSearch->InitConnection(cn->connectionString(), QString())) {
        // The program ends here; its log-in row must not stay open forever.
        try {
            cn->callProcedure(QStringLiteral("CLINICAL_AREA.SP_VEK_UserLogin_Update"), {g.gstrEmployeeCode});
        } catch (const orvan::db::DbError&) {
        }
        return;
    }

    g.gcnClinical = cn;

    // The admission and patient-master globals are raw pointers into gobjPatient's members, valid
    // only while gobjPatient holds this object.
    g.gobjPatient->OpenConnection(g.gcnClinical->connectionString());
    g.gobjAdmission = &g.gobjPatient->clsAdmission;
    g.gobjPatientMaster = &g.gobjPatient->clsPatientMaster;

    g.gobjDrug = std::make_shared<Tavorn::clsDrug>();
    g.gobjChargeSlipList = std::make_shared<Mirsek::clsChargeSlip>();
    g.gobjIssuedMedicines = make.issuedMedicines();
    g.gobjIssuedMedicines->ShareConnection(cn);
    g.gobjPatientInfo = make.patientInfo();
    g.gobjPatientInfo->ShareConnection(cn);
    g.gobjListDrugsMain = std::make_shared<Sarnet::clsListDrugs>();

    const QString text = cn->connectionString();
    // DrugsORCSR is set false only when both connections succeed; a failure of either is not
    // reported and start-up goes on.
    if (g.gobjPatientInfo->InitConnect(text)) {
        if (g.gobjIssuedMedicines->InitConnection(text))
            g.gobjListDrugsMain->DrugsORCSR = false;
    }

    // Stored before it is shown, so MainWindow() already returns it while showModeless runs.
    QWidget* w = make.mainWindow();
    mainWindowRef() = w;
    orvan::ui::ui().showModeless(w);
}

} // namespace modMain
