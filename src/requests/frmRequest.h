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
// opener only brings it forward (opensShared).  What it shares with the
// out-patient form (controls, save, print, doctor pick, precautions) is
// frmRequestBase.
#include "requests/frmRequestBase.h"

#include <memory>

namespace Ui { class frmRequest; }
namespace orvan::requests { class RequestLookups; }

class frmRequest : public frmRequestBase {
    Q_OBJECT
public:
    explicit frmRequest(QWidget* parent = nullptr);
    ~frmRequest() override;

    static frmRequest& Default();
    static bool hasDefault();
    // True when the shared instance is open: the opener brings it forward
    // and writes none of its members.
    static bool opensShared();

    // --- what the callers set (with the base's) -----------------------------------
    QString PatientType;            // "I", "O" or "W"
    QString PatIdNum;

    QLineEdit* txtOrNum;            // the receipt box under its older name (txtOrNo)

    // --- the form's state ------------------------------------------------------------
    orvan::requests::RequestLookups& lookups() { return *m_lookups; }
    QString mstrDoctorCode;
    QString mstrRoomClassID;
    QString mstrFormType;
    orvan::Money mdblMarkupPercent;

    void chkHoliday_Click();
    void chkStat_Click();
    void chkStatFee_Click();
    void Get_Markup();
    void grdMarkup_Click(int row);
    void Timer1_Timer();

protected:
    void formLoad() override;
    orvan::requests::RequestFormKind formKind() const override { return orvan::requests::inPatientRequestForm(); }
    orvan::requests::RequestSaveKind saveKind() const override;
    void fillSaveInput(orvan::requests::RequestSaveInput& in) const override;
    bool savesThisPatient() const override;
    QString exitTrail() const override;
    void formClosed() override;
    void saveAttempted() override;

private:
    void resetState();
    void readHeader();
    void nursePrefill() override;

    std::unique_ptr<Ui::frmRequest> m_ui;
    std::unique_ptr<orvan::requests::RequestLookups> m_lookups;
};
