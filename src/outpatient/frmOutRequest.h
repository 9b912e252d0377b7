#pragma once
// Out-patient request entry.  Callers set the members, then show it:
//
//     frmOutRequest f;                 // or frmOutRequest::Default() when
//     f.IdNumber = visit;              // another window fills the members
//     f.CashBasis = false;             // first (the walk-in registration)
//     f.showModal();
//
// Default() is the program's one shared instance, as the walk-in
// registration and the nurse inbox hand their patient to it; it is dropped
// when it closes, so the next use starts from empty members.  While it is
// shown an opener only brings it forward (opensShared).
#include "platform/Money.h"
#include "outpatient/OutPatientSurcharges.h"
#include "platform/widgets/Form.h"
#include "requests/ChargeGrid.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui { class frmOutRequest; }
namespace orvan::ui { class FlexGrid; }
namespace orvan::requests { class ChargeGridWidget; }
namespace orvan::outpatient { class OutPatientLookups; class OutPatientPricing; }

class frmOutRequest : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmOutRequest(QWidget* parent = nullptr);
    ~frmOutRequest() override;

    static frmOutRequest& Default();
    static bool hasDefault();
    // True when the shared instance is shown: the opener brings it forward
    // and writes none of its members.
    static bool opensShared();

    // --- what the callers set ------------------------------------------------------
    QString IdNumber;
    bool CashBasis = false;
    QString CashOrNum;
    orvan::Money CashPrice;         // kept, read by nothing
    bool NurseCommnunication = false;
    bool ShowListPatient = false;   // kept, read by nothing
    QString RequestingNurse;
    QString NursingRemarks;
    QString RefNurseReq;

    // --- controls (the layout's) ---------------------------------------------------
    QLineEdit *txtHospNum, *txtIdNum, *txtAdmDate, *txtRoom, *txtDoctorID, *txtDoctor, *txtCompany, *txtOrNo,
        *txtAmount, *txtLname, *txtFname, *txtMname, *txtBdate, *txtAge, *txtSex, *txtHeight, *txtWeight,
        *txtBloodType, *txtGross;
    QPushButton *cmdDoctor, *cmdPrecaution, *cmdCDF, *cmdSave, *cmdSavePrint, *cmdClose, *ToolbarButton1;
    QCheckBox *chkStat, *chkHoliday, *chkStatFee;
    QFrame* pctMarkup;
    orvan::ui::FlexGrid* grdMarkup;
    QLabel *lblTolvane, *lblHelp, *lblHoliday, *lblPH, *lblCS, *Label5, *lblOrNum_0, *lblAmount_0, *lblAmount_1;
    orvan::requests::ChargeGridWidget* grdInput;
    QTimer Timer1, Timer2, Timer3;

    // --- the form's state ------------------------------------------------------------
    orvan::requests::ChargeGrid& grid() { return m_grid; }
    bool mblnSocializedPricing = false;
    QString mstrDoctorID;
    QString mstrIsHmo;
    QStringList mstrNurseRequestNum;
    bool mblnChanged() const { return m_grid.mblnGridChanged; }
    bool mblnSaved = false;
    QString mstrChargeSlipNo;
    int mintMarqueePos = 0;
    int mintBlinkStep = 0;

    void cmdClose_Click();
    void cmdDoctor_Click();
    void txtDoctorID_Enter();
    void cmdPrecaution_Click();
    void cmdCDF_Click();
    void ApplyHolidayRate();
    void chkStatFee_Click();
    void grdMarkup_Click(int row);
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    QColor precautionFace() const;

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetState();
    void cashHeader();
    void outPatientHeader();
    void nursePrefill();
    void receiptPrefill();
    void precautionCheck();
    void showTotal();
    void doctorChosen(const QString& name);

    std::unique_ptr<Ui::frmOutRequest> m_ui;
    orvan::requests::ChargeGrid m_grid;
    orvan::outpatient::OutPatientSurcharges m_surcharges;
    std::unique_ptr<orvan::outpatient::OutPatientLookups> m_lookups;
    std::unique_ptr<orvan::outpatient::OutPatientPricing> m_pricing;
};
