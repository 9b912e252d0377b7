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
// shown an opener only brings it forward (opensShared).  What it shares with
// the in-patient form (controls, save, print, doctor pick, precautions) is
// frmRequestBase.
#include "outpatient/OutPatientSurcharges.h"
#include "requests/frmRequestBase.h"

#include <memory>

namespace Ui { class frmOutRequest; }
namespace orvan::outpatient { class OutPatientLookups; class OutPatientPricing; }

class frmOutRequest : public frmRequestBase {
    Q_OBJECT
public:
    explicit frmOutRequest(QWidget* parent = nullptr);
    ~frmOutRequest() override;

    static frmOutRequest& Default();
    static bool hasDefault();
    // True when the shared instance is shown: the opener brings it forward
    // and writes none of its members.
    static bool opensShared();

    // --- what the callers set (with the base's) -----------------------------------
    QString IdNumber;
    bool ShowListPatient = false;   // kept, read by nothing

    QLabel* lblAmount_1;

    // --- the form's state ------------------------------------------------------------
    QString mstrDoctorID;
    QString mstrIsHmo;
    bool mblnChanged() const { return m_grid.mblnGridChanged; }

    void chkStatFee_Click();
    void grdMarkup_Click(int row);
    void Timer1_Timer();

protected:
    void formLoad() override;
    void formActivate() override;
    orvan::requests::RequestFormKind formKind() const override { return orvan::requests::outPatientRequestForm(); }
    orvan::requests::RequestSaveKind saveKind() const override;
    void fillSaveInput(orvan::requests::RequestSaveInput& in) const override;
    QString exitTrail() const override;
    void formClosed() override;
    void savedAndClosed() override;

private:
    void resetState();
    void cashHeader();
    void outPatientHeader();
    void nursePrefill() override;

    std::unique_ptr<Ui::frmOutRequest> m_ui;
    orvan::outpatient::OutPatientSurcharges m_surcharges;
    std::unique_ptr<orvan::outpatient::OutPatientLookups> m_lookups;
    std::unique_ptr<orvan::outpatient::OutPatientPricing> m_pricing;
};
