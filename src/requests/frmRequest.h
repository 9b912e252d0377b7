#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QLineEdit;
class QPushButton;

// In-patient request entry.  Callers set the members, then show it:
//
//     frmRequest f;
//     f.PatientType = "I";
//     f.PatIdNum = admission;
//     f.CashBasis = false;
//     f.NurseCommnunication = false;
//     f.showModal();
//
// Default() is the program's one shared instance for the windows that fill
// the members and show it modeless (the nurse inbox); it is dropped when it
// closes, so the next use starts from empty members.
class frmRequest : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmRequest(QWidget* parent = nullptr);
    ~frmRequest() override;

    static frmRequest& Default();
    static bool hasDefault();

    QString PatientType;            // "I", "O" or "W"
    QString PatIdNum;
    bool CashBasis = false;
    QString CashOrNum;
    double CashPrice = 0.0;
    bool NurseCommnunication = false;
    QString RequestingNurse;
    QString NursingRemarks;
    QString RefNurseReq;

    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtOrNum = nullptr;
    QLineEdit* txtAmount = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
};
