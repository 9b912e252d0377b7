#pragma once
// Start-up: the department constants, the log-in, the site settings, the
// suite components and the log-in row, then the main window.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;

namespace Dravik { class clsPatientSearch; }
namespace Pelvar { class Patient; }
namespace Ostrel { class clsIssuedMedicines; }
namespace Wenlo { class clsPatient; }
namespace Halvex_User { class clsCurrentUser; }

namespace modMain {

// The program's entry after main() has set up the application.  Returns
// without a window when the log-in was given up, the site settings cannot be
// read or the master patient search refuses its connection; MainWindow()
// then stays null and the program ends.
void Main();

// The main window start-up showed, while it is open; else nullptr.
QWidget* MainWindow();

// Max(LogSequence) + 1 of the log-in table: a number, or null when the table
// is empty.
QVariant GetNextLogSequence();

// How start-up makes the suite components and the main window.  The program
// uses the real ones; tests replace single entries (a component that refuses
// its connection, a stand-in main window).
struct StartupFactory {
    std::function<std::shared_ptr<Halvex_User::clsCurrentUser>()> currentUser;
    std::function<std::shared_ptr<Wenlo::clsPatient>()> patient;
    std::function<std::shared_ptr<Dravik::clsPatientSearch>()> patientSearch;
    std::function<std::shared_ptr<Ostrel::clsIssuedMedicines>()> issuedMedicines;
    std::function<std::shared_ptr<Pelvar::Patient>()> patientInfo;
    std::function<QWidget*()> mainWindow;   // shown modeless through the UI service
};
StartupFactory& startupFactory();
void resetStartupFactory();

} // namespace modMain
