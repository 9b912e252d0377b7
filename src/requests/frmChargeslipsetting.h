#pragma once
#include "platform/widgets/Form.h"

#include <QString>
#include <memory>

class QLabel;
class QLineEdit;

namespace Ui { class frmChargeslipsetting; }

// The counter of the cash out-patient charge slips ("C" + number + "R"):
// shows it and sets it to another number that no slip has used yet.  No
// menu item that a user can reach opens it.
class frmChargeslipsetting : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmChargeslipsetting(QWidget* parent = nullptr);
    ~frmChargeslipsetting() override;

    QLabel* Label1 = nullptr;
    QLineEdit* txtChargeslip = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;   // "Proceed", the window's only button

    // What a click on "Proceed" does (also Enter in the box).
    void Proceed();

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setProceedColor(bool purple);
    bool m_purple = false;
    std::unique_ptr<Ui::frmChargeslipsetting> m_ui;
};
