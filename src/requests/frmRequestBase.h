#pragma once
// What the charge-entry windows share: the in-patient request form and the
// out-patient one have the same controls and the same save, print, doctor
// pick, precautions blink, greeting marquee and closing; each derived form
// keeps its own header, prefills and surcharge boxes, and says what differs
// through the hooks below (its save's row of RequestSaveKind among them).
#include "platform/Money.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/ValueBox.h"
#include "requests/ChargeGrid.h"
#include "requests/ChargeGridWidget.h"
#include "requests/RequestFormKind.h"
#include "requests/RequestSave.h"

#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace orvan::ui { class FlexGrid; }

class frmRequestBase : public orvan::ui::Form {
    Q_OBJECT
public:
    // --- what the callers set ------------------------------------------------------
    bool CashBasis = false;
    QString CashOrNum;
    orvan::Money CashPrice;
    bool NurseCommnunication = false;
    QString RequestingNurse;
    QString NursingRemarks;
    QString RefNurseReq;

    // --- controls (the layout's) ---------------------------------------------------
    // The doctor's name: typed after the code "0" (at most its column's width),
    // or a picked doctor's shown whole over its lines; the company whole.
    orvan::ui::PickedNameBox* txtDoctor;
    orvan::ui::ValueBox* txtCompany;
    QLineEdit *txtHospNum, *txtIdNum, *txtAdmDate, *txtRoom, *txtDoctorID, *txtOrNo,
        *txtAmount, *txtLname, *txtFname, *txtMname, *txtBdate, *txtAge, *txtSex, *txtHeight, *txtWeight,
        *txtBloodType, *txtGross;
    QPushButton *cmdDoctor, *cmdPrecaution, *cmdCDF, *cmdSave, *cmdSavePrint, *cmdClose, *ToolbarButton1;
    QCheckBox *chkStat, *chkHoliday, *chkStatFee;
    QFrame* pctMarkup;
    orvan::ui::FlexGrid* grdMarkup;
    QLabel *lblTolvane, *lblHelp, *lblPH, *lblCS, *Label5, *lblOrNum_0, *lblAmount_0;
    // The holiday greeting, typed out a character at a time and shown whole.
    orvan::ui::ValueBox* lblHoliday;
    orvan::requests::ChargeGridWidget* grdInput;
    QTimer Timer1, Timer2, Timer3;

    // --- the form's state ------------------------------------------------------------
    orvan::requests::ChargeGrid& grid() { return m_grid; }
    bool mblnSocializedPricing = false;
    QStringList mstrNurseRequestNum;
    QString mstrChargeSlipNo;
    bool mblnSaved = false;
    QString mstrEmployee;       // of record, for the print after the save
    int mintMarqueePos = 0;
    int mintBlinkStep = 0;

    // The checks of Save and Save & Print; False after showing the first
    // that fails.
    bool checkEntries();
    // The save of the grid (validation, row checks, department refresh,
    // then one transaction); mblnSaved tells whether it ran to its end.
    void SaveRequest();
    // Prints the slip the last save drew from this workstation's own print
    // rows, then closes the form (also when the print failed: the rows are
    // saved, so a retry must not save them again).  `beforeClose` runs
    // between the two.
    void PrintChargeSlip(const std::function<void()>& beforeClose = {});
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void cmdClose_Click();
    void cmdDoctor_Click();
    void txtDoctorID_Enter();
    void cmdPrecaution_Click();
    void cmdCDF_Click();
    void ApplyHolidayRate();
    // The form's surcharge entry point, after its look-up priced and (on a
    // holiday) raised a typed exam: the greeting and total, or the caption
    // cleared.
    void holidayShown(bool holiday);
    void Timer2_Timer();
    void Timer3_Timer();
    // The precaution button's face after the last Timer3 tick.
    QColor precautionFace() const;

protected:
    explicit frmRequestBase(const orvan::requests::ChargeGridForm& gridForm, QWidget* parent = nullptr);

    // Takes the layout's controls (both forms' layouts name them alike) and
    // wires what the forms share.
    template <class Layout>
    void bindControls(Layout& ui) {
        txtHospNum = ui.txtHospNum; txtIdNum = ui.txtIdNum; txtAdmDate = ui.txtAdmDate; txtRoom = ui.txtRoom;
        txtDoctorID = ui.txtDoctorID; txtDoctor = ui.txtDoctor; txtCompany = ui.txtCompany; txtOrNo = ui.txtOrNo;
        txtAmount = ui.txtAmount; txtLname = ui.txtLname; txtFname = ui.txtFname; txtMname = ui.txtMname;
        txtBdate = ui.txtBdate; txtAge = ui.txtAge; txtSex = ui.txtSex; txtHeight = ui.txtHeight;
        txtWeight = ui.txtWeight; txtBloodType = ui.txtBloodType; txtGross = ui.txtGross;
        cmdDoctor = ui.cmdDoctor; cmdPrecaution = ui.cmdPrecaution; cmdCDF = ui.cmdCDF; cmdSave = ui.cmdSave;
        cmdSavePrint = ui.cmdSavePrint; cmdClose = ui.cmdClose; ToolbarButton1 = ui.ToolbarButton1;
        chkStat = ui.chkStat; chkHoliday = ui.chkHoliday; chkStatFee = ui.chkStatFee;
        pctMarkup = ui.pctMarkup; grdMarkup = ui.grdMarkup;
        lblTolvane = ui.lblTolvane; lblHelp = ui.lblHelp; lblHoliday = ui.lblHoliday; lblPH = ui.lblPH;
        lblCS = ui.lblCS; Label5 = ui.Label5; lblOrNum_0 = ui.lblOrNum_0; lblAmount_0 = ui.lblAmount_0;
        // The charge grid takes the place the layout keeps for it.
        grdInput = new orvan::requests::ChargeGridWidget(ui.fraExams);
        grdInput->setObjectName(QStringLiteral("grdInput"));
        grdInput->setGeometry(ui.grdInputHost->geometry());
        ui.grdInputHost->hide();
        grdInput->attach(&m_grid);
        wireShared();
    }

    // --- what differs, per form ----------------------------------------------------
    virtual orvan::requests::RequestFormKind formKind() const = 0;
    virtual orvan::requests::RequestSaveKind saveKind() const = 0;
    // The patient's part of the save's input: type, numbers, the doctor kept
    // from the load.
    virtual void fillSaveInput(orvan::requests::RequestSaveInput& in) const = 0;
    // False when this opening's kind of patient is not saved at all.
    virtual bool savesThisPatient() const { return true; }
    // The action-trail entry of a closing with unsaved changes.
    virtual QString exitTrail() const = 0;
    // After the unload's trail: tell whoever waits for the form.
    virtual void formClosed() {}
    // After every save attempt of either button (whether or not it went through).
    virtual void saveAttempted() {}
    // After a save that went through and the form's closing.
    virtual void savedAndClosed() {}

    // The opening's grid: its first rows, the labels and boxes the site's
    // switches show, and the ward's rows when the form answers a nurse request.
    void setUpGrid();
    // A paid receipt's open items (CashOrNum) into the grid, each with its
    // receipt line, the receipt boxes and the totals; the grid's form says
    // whether an entry row follows (receiptRowsOnly); the cursor goes to the
    // first row's department.
    void receiptPrefill();
    // The ward's requested rows into the grid (NurseCommnunication).
    virtual void nursePrefill() = 0;

    // The state one save leaves; cleared at each opening.
    void resetSaveState();
    // Whether the patient has precautions, as the button and its blink show:
    // after the precautions window a failed read is told and the button
    // hidden; the load's read (readPrecautions) throws, so the window does
    // not open.
    void precautionCheck();
    void readPrecautions();
    void showTotal();
    // The total as the surcharge boxes and their tick write it ("2600.00").
    void showPlainTotal();
    // Save and Save and Print: enabled as the form asks, but only while the
    // patient's admission and hospital numbers are both there (a load that
    // finds no patient leaves them empty, and nothing is charged to no
    // patient).
    void enableSave();
    // The mark-up list into grdMarkup.
    void fillMarkupList();
    // The form opens with the focus on the grid, where the highlighted cell
    // takes the first key typed.
    void formActivate() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    orvan::requests::ChargeGrid m_grid;

private:
    void showPrecautions(bool any);
    void wireShared();
    void applySaveState();
    bool m_saveWanted = false;
};
