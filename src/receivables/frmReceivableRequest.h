#pragma once
#include "platform/Money.h"
#include "platform/widgets/ValueBox.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/PickedNameBox.h"
#include "requests/ChargeGrid.h"

#include <QString>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
namespace Ui { class frmReceivableRequest; }
namespace orvan::ui { class FlexGrid; }
namespace orvan::requests { struct ChargePatientHeader; class ChargeGridWidget; class RequestLookups; }

// "Receivable Entry": late charges for a patient whose bill has been
// produced.  The billed-patient search sets the number, then the type, and
// shows the program's one instance modally:
//
//     frmReceivableRequest& f = frmReceivableRequest::Default();
//     f.setIdNumber(number);
//     f.setPType(type);          // "I" admission, "O" out-patient visit
//     f.showModal();
//
// Each showing starts from the design's state and fills the patient header
// again; the members below keep their values from one showing to the next
// unless the opening sets them.
class frmReceivableRequest : public orvan::ui::Form {
    Q_OBJECT
    // First, so the flags below can name its own.
    orvan::requests::ChargeGrid m_grid;

public:
    explicit frmReceivableRequest(QWidget* parent = nullptr);
    ~frmReceivableRequest() override;

    static frmReceivableRequest& Default();

    // Inputs, set before every showing.
    void setIdNumber(const QString& number) { m_idNumber = number; }
    void setPType(const QString& type) { m_pType = type; }
    const QString& idNumber() const { return m_idNumber; }
    const QString& pType() const { return m_pType; }

    QString ComputeAge(const QString& birthDate);
    void Initialize_TableInput(qint16 rowCount);
    bool isTolvanePatient(const QString& number);
    bool GetSettingSocializedPricing();

    // State the opening sets and the grid, pricing and save read.  The three
    // flags are the charge grid's own: a refused department or code, the
    // move from Type back to Code after a key, and the total held by a save.
    QString DoctorCode;
    QString PatientRoomClass;
    bool SocializedPricingOn = false;
    bool& CodeRefused = m_grid.mblnLookupFailed;
    bool& TotalOnHold = m_grid.mblnSkipTotals;
    bool& KeyEventPending = m_grid.mblnTypeToCode;

    // The charge rows the grid shows, with the grid's rules, and the
    // look-ups that fill them (made afresh at each opening).
    orvan::requests::ChargeGrid& grid() { return m_grid; }
    orvan::requests::RequestLookups& lookups() { return *m_lookups; }

    // The surcharged price the holiday rate last computed (each row keeps its
    // own too); reset at each opening.
    orvan::Money HolidayPrice;
    // The greeting characters the next marquee tick shows; goes on from one
    // showing to the next.
    int MarqueePos = 0;
    // The company price of the last item priced from the company list.
    orvan::Money LastCompanyPrice() const;
    // The holiday surcharge of the current row (after an exam was priced
    // today, a holiday): the greeting and its marquee start.
    void ApplyHolidayRate();
    void Timer2_Timer();

    // The save of the grid's rows under one new charge slip; RequestSaved
    // tells whether it went through.  Both reset at each opening.
    QString ChargeSlipNo;
    bool RequestSaved = false;
    void SaveRequest();
    // Prints the slip of the save just made, then closes the form.
    void PrintChargeSlip();
    void cmdSave_Click();
    void cmdSavePrint_Click();

    QGroupBox* fraPatient = nullptr;
    QLineEdit* txtLname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtBdate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtBloodType = nullptr;
    QGroupBox* fraHospital = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtHospNum = nullptr;
    orvan::ui::ValueBox* txtCompany = nullptr;   // the company whole, over its lines
    QLineEdit* txtDoctorID = nullptr;
    QPushButton* cmdDoctor = nullptr;
    // The doctor's name: typed after the code "0" (at most its column's
    // width), or a picked doctor's shown whole over its lines.
    orvan::ui::PickedNameBox* txtDoctor = nullptr;
    QGroupBox* fraExams = nullptr;
    orvan::requests::ChargeGridWidget* grdInput = nullptr;
    QLabel* lblHelp = nullptr;
    QLabel* lblTolvane = nullptr;
    QCheckBox* chkStat = nullptr;
    QCheckBox* chkHoliday = nullptr;
    QCheckBox* chkStatFee = nullptr;
    QLineEdit* txtGross = nullptr;
    QLabel* lblLegend = nullptr;
    QLabel* lblCS = nullptr;
    QLabel* lblPH = nullptr;
    // The holiday greeting, typed out a character at a time and shown whole.
    orvan::ui::ValueBox* lblHoliday = nullptr;
    QTimer* Timer2 = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* pctMarkup = nullptr;
    orvan::ui::FlexGrid* grdMarkup = nullptr;

    void cmdClose_Click();
    void cmdDoctor_Click();
    void txtDoctorID_Enter();

protected:
    void formLoad() override;
    // The form opens with the focus on the grid's first Dept. cell, where
    // the first key typed opens its editor.
    void formActivate() override;
    void formUnload() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetToDesign();
    void makeLookups();
    void fillHeader();
    void showHeader(const orvan::requests::ChargePatientHeader& h);
    std::unique_ptr<Ui::frmReceivableRequest> m_ui;
    std::unique_ptr<orvan::requests::RequestLookups> m_lookups;
    QString m_saveEmployee;
    QString m_idNumber;
    QString m_pType;
};
