#pragma once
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
// closes, so the next use starts from empty members.  While it is open an
// opener only brings it forward (opensShared).
#include "platform/Money.h"
#include "platform/widgets/Form.h"
#include "requests/ChargeGrid.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui { class frmRequest; }
namespace orvan::ui { class FlexGrid; }
namespace orvan::requests { class ChargeGridWidget; class RequestLookups; }

class frmRequest : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmRequest(QWidget* parent = nullptr);
    ~frmRequest() override;

    static frmRequest& Default();
    static bool hasDefault();
    // True when the shared instance is open: the opener brings it forward
    // and writes none of its members.
    static bool opensShared();

    // --- what the callers set ------------------------------------------------------
    QString PatientType;            // "I", "O" or "W"
    QString PatIdNum;
    bool CashBasis = false;
    QString CashOrNum;
    orvan::Money CashPrice;
    bool NurseCommnunication = false;
    QString RequestingNurse;
    QString NursingRemarks;
    QString RefNurseReq;

    // --- controls (the layout's) ---------------------------------------------------
    QLineEdit *txtHospNum, *txtIdNum, *txtAdmDate, *txtRoom, *txtDoctorID, *txtDoctor, *txtCompany, *txtOrNo,
        *txtAmount, *txtLname, *txtFname, *txtMname, *txtBdate, *txtAge, *txtSex, *txtHeight, *txtWeight,
        *txtBloodType, *txtGross;
    QLineEdit* txtOrNum;            // the receipt box under its older name (txtOrNo)
    QPushButton *cmdDoctor, *cmdPrecaution, *cmdCDF, *cmdSave, *cmdSavePrint, *cmdClose, *ToolbarButton1;
    QCheckBox *chkStat, *chkHoliday, *chkStatFee;
    QFrame* pctMarkup;
    orvan::ui::FlexGrid* grdMarkup;
    QLabel *lblTolvane, *lblHelp, *lblHoliday, *lblPH, *lblCS, *Label5, *lblOrNum_0, *lblAmount_0;
    orvan::requests::ChargeGridWidget* grdInput;
    QTimer Timer1, Timer2, Timer3;

    // --- the form's state ------------------------------------------------------------
    orvan::requests::ChargeGrid& grid() { return m_grid; }
    orvan::requests::RequestLookups& lookups() { return *m_lookups; }
    QString mstrDoctorCode;
    QString mstrRoomClassID;
    bool mblnSocializedPricing = false;
    QStringList mstrNurseRequestNum;
    QString mstrChargeSlipNo;
    QString mstrFormType;
    bool mblnSaved = false;
    orvan::Money mdblMarkupPercent;
    int mintGreetingPos = 0;
    int mintBlinkStep = 0;

    // The save of the grid (validation, row checks, department refresh,
    // then one transaction); mblnSaved tells whether it ran to its end.
    void SaveRequest();
    // Prints the slip the last save drew from this workstation's own print
    // rows, then closes the form (also when the print failed: the rows are
    // saved, so a retry must not save them again).
    void PrintChargeSlip();
    QString mstrEmployee;       // of record, for the print after the save

    // The checks of Save and Save & Print; False after showing the first
    // that fails.
    bool checkEntries();
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void cmdClose_Click();
    void cmdDoctor_Click();
    void txtDoctorID_Enter();
    void cmdPrecaution_Click();
    void cmdCDF_Click();
    void chkHoliday_Click();
    void chkStat_Click();
    void chkStatFee_Click();
    void Get_Markup();
    void grdMarkup_Click(int row);
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void ApplyHolidayRate();
    // The precaution button's two colours after the last Timer3 tick.
    QColor precautionFace() const;

signals:
    // The form closed; `nurse` tells whether a nurse request opened it.
    void requestFormClosed(bool nurse);

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetState();
    void readHeader();
    void nursePrefill();
    void cashPrefill();
    void precautionCheck();
    void showTotal();

    std::unique_ptr<Ui::frmRequest> m_ui;
    orvan::requests::ChargeGrid m_grid;
    std::unique_ptr<orvan::requests::RequestLookups> m_lookups;
};

// Tells the in-patient list that a request form closed (the list acts on it
// only while it is open).
class RequestFormEvents : public QObject {
    Q_OBJECT
public:
    static RequestFormEvents& instance();
signals:
    void closed(bool nurse);
};
