#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QLineEdit;
class QPushButton;

// "Walk-In Patients": registers a walk-in patient.  Openers may set PatOrNum
// and PatAmount, show it modally and read NewEntry afterwards.
class frmAddWalkIn : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmAddWalkIn(QWidget* parent = nullptr);
    ~frmAddWalkIn() override;

    bool NewEntry = false;      // True after a save in the window
    QString PatOrNum;           // handed to frmOutRequest.CashOrNum after a save
    double PatAmount = 0.0;     // handed to frmOutRequest.CashPrice after a save

    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
};
