#pragma once
// The requesting doctor's boxes of the request forms: Enter in the code box
// looks the code up ("0" opens the name box for a name typed by hand), and
// the "..." button looks up the name box's text.  A doctor found fills both
// boxes (a name box that shows a picked name whole shows it so) and puts the
// focus in the grid; a list closed by the user says the doctor must be
// filled in first.
#include <QString>

class QLineEdit;
class QWidget;

namespace orvan::requests {

class DoctorBoxes {
public:
    // `buttonSendsTab`: a doctor picked through "..." sends one Tab keystroke
    // to the window once the grid has the focus.
    DoctorBoxes(QLineEdit* code, QWidget* name, QWidget* grid, bool buttonSendsTab = false)
        : m_code(code), m_name(name), m_grid(grid), m_buttonSendsTab(buttonSendsTab) {}

    // Enter in the code box: "DR. " + first name + " " + last name.
    void codeEntered();
    // The "..." button: "DR. " + first, middle and last names run together.
    void buttonClicked();

private:
    void chosen(const QString& name);
    QLineEdit* m_code;
    QWidget* m_name;   // a line box, or a box showing a picked name whole
    QWidget* m_grid;
    bool m_buttonSendsTab = false;
};

} // namespace orvan::requests
