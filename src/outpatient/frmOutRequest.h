#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QPushButton;
class QLineEdit;

// Out-patient request entry.  Callers set the members, then show it:
//
//     frmOutRequest f;                 // or frmOutRequest::Default() when
//     f.IdNumber = visit;              // another window fills the members
//     f.CashBasis = false;             // first (the walk-in registration)
//     f.showModal();
//
// Default() is the program's one shared instance, as the walk-in
// registration and the nurse inbox hand their patient to it; it is dropped
// when it closes, so the next use starts from empty members.
class frmOutRequest : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmOutRequest(QWidget* parent = nullptr);
    ~frmOutRequest() override;

    static frmOutRequest& Default();
    static bool hasDefault();

    // Members set by the callers.
    QString IdNumber;
    bool CashBasis = false;
    QString CashOrNum;
    double CashPrice = 0.0;
    bool NurseCommnunication = false;
    bool ShowListPatient = false;
    QString RequestingNurse;
    QString NursingRemarks;
    QString RefNurseReq;

    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtOrNum = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
};
