#pragma once

// The discharge-notice commands of the main window.
namespace modMain {

// Shows the discharge-notice list modally and, when it hands back a notice
// whose patient has nothing pending, the clearance dialog for that admission.
// At a site that signs clearances ("KWE") the access-code dialog comes first,
// and only a valid code opens the clearance, recorded under the signer.
// The main window's opener switches its discharge poll off before and runs
// one poll after (frmMainMenu::OpenDischargeNotices).
void ShowDischargeNotices();

} // namespace modMain
