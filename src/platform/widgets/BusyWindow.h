#pragma once
// A window busy with a slow step it runs at once, such as checking a typed
// secret by its deliberately slow hash: while the step runs the wait cursor
// shows, and whatever the user clicks or types into that window meanwhile is
// dropped when the step ends, so a second OK (a click or Enter) does
// nothing.  Other windows take their input as always.
//
//     {
//         ui::BusyWindow busy(this);
//         accepted = check(typed);
//     }   // the cursor back, the window's input given meanwhile dropped
#include <QPointer>
#include <QWidget>

namespace orvan::ui {

class BusyWindow {
public:
    explicit BusyWindow(QWidget* window);
    ~BusyWindow();
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    QPointer<QWidget> m_window;
};

} // namespace orvan::ui
