#pragma once
#include "platform/widgets/Form.h"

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
namespace orvan::requests { struct ChargePatientHeader; }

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

    // State the opening sets and the grid, pricing and save read.
    QString DoctorCode;
    QString PatientRoomClass;
    bool SocializedPricingOn = false;
    bool CodeRefused = false;
    bool TotalOnHold = false;

    // The affiliated institution's admission type, as this form knows it.
    static const QString kTolvaneAdmissionType;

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
    QLineEdit* txtCompany = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QGroupBox* fraExams = nullptr;
    orvan::ui::FlexGrid* grdInput = nullptr;
    QLabel* lblHelp = nullptr;
    QLabel* lblTolvane = nullptr;
    QCheckBox* chkStat = nullptr;
    QCheckBox* chkHoliday = nullptr;
    QCheckBox* chkStatFee = nullptr;
    QLineEdit* txtGross = nullptr;
    QLabel* lblLegend = nullptr;
    QLabel* lblCS = nullptr;
    QLabel* lblPH = nullptr;
    QLabel* lblHoliday = nullptr;
    QTimer* Timer2 = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* pctMarkup = nullptr;
    orvan::ui::FlexGrid* grdMarkup = nullptr;

    void cmdClose_Click();

protected:
    void formLoad() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void resetToDesign();
    void fillHeader();
    void showHeader(const orvan::requests::ChargePatientHeader& h);
    std::unique_ptr<Ui::frmReceivableRequest> m_ui;
    QString m_idNumber;
    QString m_pType;
};
