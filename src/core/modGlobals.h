#pragma once
// Every module-level variable of the program lives here and starts empty
// (empty text, false, 0, no object).  Tests reset it with resetGlobals().
// Each area keeps its variables in its own section below.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/Money.h"

namespace orvan::db { class Connection; }
namespace orvan::suite { class DrugPickList; class AdmissionObject; class PatientMasterObject; }
namespace Halvex_User { class clsCurrentUser; }
namespace Brisko { class KeyPress; }
namespace Wenlo { class clsPatient; }
namespace Dravik { class clsPatientSearch; }
namespace Fennix { class clsCodeSearch; }
namespace Hollan { class clsRadioSearch; }
namespace Tavorn { class clsDrug; }
namespace Mirsek { class clsChargeSlip; }
namespace Ostrel { class clsIssuedMedicines; }
namespace Pelvar { class Patient; }
class clsCashPatientSearch;
class clsGlobal;
class clsRevenueCode;
class clsLoadExam;
class FileSystemObject;

// An object variable that makes its object at its first use, as the shared
// instances of the trails are.  Include the class's header where you call it.
template <class T>
class AutoNew {
public:
    T* operator->() { return &get(); }
    T& get() {
        if (!m_p)
            m_p = std::make_shared<T>();
        return *m_p;
    }
    bool exists() const { return bool(m_p); }
    void reset() { m_p.reset(); }
private:
    std::shared_ptr<T> m_p;
};

namespace orvan::reports { class Report; }

struct ModGlobals {
    // --- department constants, start-up and user --------------------------
    QString gstrRevenueID;
    QString gstrDeptID;
    QString gstrLogInDate;
    QString gstrLogInRemark;
    QString gstrEmployeeCode;
    orvan::db::Connection* gcnUserLog = nullptr;
    orvan::db::Connection* gcnClinical = nullptr;
    QDateTime gdtLogInDate;                                    // the same moment as gstrLogInDate
    std::shared_ptr<Halvex_User::clsCurrentUser> gobjCurrentUser;
    std::shared_ptr<FileSystemObject> gobjFSO;
    AutoNew<clsCashPatientSearch> gclsCashPatientSearch;        // action trail
    AutoNew<clsGlobal> gclsGlobal;                              // audit trail
    AutoNew<clsGlobal> gclsGlobalReturn;                        // read for NoDirectReturnSupplies
    // For the code "8": gstrRevenueID and gstrDeptID := "ZQ"; other codes change nothing.
    void SetDepartmentConstants(const QString& departmentCode);
    // The program's one connection; throws orvan::db::DbError ("There is no
    // database connection.") before start-up has opened it.
    orvan::db::Connection& connection() const;
    // The employee who unlocked last: the current-user component's code, or
    // the start-up login's when the component is not there.
    QString employeeCode() const;

    // --- site settings ------------------------------------------------------
    // PATIENT_DATA.tbHospitalInfo
    QString gstrCompany;
    QString gstrAddress1;
    QString gstrClientName;
    bool gblnIsAllowWalkInEntry = false;
    QString gstrServerDate;        // the server's clock at log-in, as text
    QDateTime gdtServerDate;       // the same moment as a date-time
    bool gblnByGeneric = false;    // read by the main window's load
    // CLINICAL_AREA.tbHospitalInfo
    bool gblnIsMarkup = false;
    bool gblnIsTolvane = false;
    bool gblnIsAllowValidate = false;
    bool gblnIsAllowBonzi = false;
    bool gblnIsAllowMarkup = false;
    orvan::Money gdblHolidayRate;
    bool gblnIsInterNationalRate = false;
    bool gblnIsAllowChargeCashBasis = false;
    bool gblnIsAllowERRate = false;
    bool gblnIsAllowICURate = false;
    bool gblnIsAllowHMORate = false;
    bool gblnAllowZeroOnHand = false;
    bool gblnIsAllowAssessmentRateG = false;
    bool gblnAllowHMOSocializedPricing = false;
    bool gblnIsAllowHMOPriceToAllPatients = false;
    bool gblnIsCommunicationButtonEnable = false;
    bool gblnActivatePNF = false;
    bool gblnIsForBIR = false;
    bool gblnAllowHospitalASocializedPricing = false;
    bool gblnAllowUnrestrictedValidation = false;
    // Re-reads AllowHMOSocializedPricing into its variable when the section's
    // record has a row (on gcnClinical).
    void LoadHMOSocializedPricing();
    // The inventory switch "89" (socialized pricing); False without a row.
    bool GetSocializedPricingSwitch();

    // --- suite components ---------------------------------------------------
    std::shared_ptr<Brisko::KeyPress> gobjKeyPress;
    std::shared_ptr<Wenlo::clsPatient> gobjPatient;
    std::shared_ptr<Dravik::clsPatientSearch> gobjPatientSearch;
    std::shared_ptr<Fennix::clsCodeSearch> gobjCodeSearch;
    std::shared_ptr<Hollan::clsRadioSearch> gobjDeptSearch;
    orvan::suite::AdmissionObject* gobjAdmission = nullptr;           // gobjPatient's clsAdmission
    orvan::suite::PatientMasterObject* gobjPatientMaster = nullptr;   // gobjPatient's clsPatientMaster
    std::shared_ptr<Tavorn::clsDrug> gobjDrug;
    std::shared_ptr<Mirsek::clsChargeSlip> gobjChargeSlipList;
    std::shared_ptr<Ostrel::clsIssuedMedicines> gobjIssuedMedicines;
    std::shared_ptr<Pelvar::Patient> gobjPatientInfo;
    std::shared_ptr<orvan::suite::DrugPickList> gobjListDrugsMain;    // Sarnet::clsListDrugs
    std::shared_ptr<orvan::suite::DrugPickList> gobjListDrugs;        // the main window's pick list

    // --- reports and date dialogs ---------------------------------------------
    std::shared_ptr<orvan::reports::Report> gobjReport;   // the one report between OpenReport and the viewer's close
    QString gstrDateFrom;          // start date of the last date dialog ("MM/dd/yyyy"), or "CANCEL"
    QString gstrDateTo;            // end date of the last date dialog
    QString gstrReportOption;      // patient group of the options dialog: "0" in, "1" out, "2" cash, "3" all
    QString gstrReportExamCode;    // exam code picked in the options dialog (ItemID and one blank)
    QString gstrReportPerExam;     // "OK" when the options dialog reports one exam, else "NO"

    // --- rights, access codes and validation ----------------------------------
    QString gstrValidatedBy;       // employee code of the last signer; empty: nobody signed
    QString gstrValidatedByName;   // "Last, First Middle" of that signer

    // --- shared look-ups and counters ------------------------------------------
    double gdblOnHand = 0;              // stock on hand of the item last looked up (0 without a stock row)
    QString gstrAccountNum;             // company account of the patient last looked up
    orvan::Money gdblAccountMarkup;     // that company's mark-up, in percent
    AutoNew<clsRevenueCode> gclsRevenueCode;   // the request forms' department look-up (requests/clsRevenueCode.h)
    AutoNew<clsLoadExam> gclsLoadExam;         // the request forms' exam record (requests/clsLoadExam.h)
    QString gstrChargeSlipFormat;       // the charge-slip number the database formatted last
    QDateTime gdtServerDateTime;        // the server's clock as last read
    QString gstrCSRRevenueID;           // stock department of central supply
    QString gstrPHRevenueID;            // stock department of the pharmacy
    bool gblnIsHolidayToday = false;    // the server's today is a holiday
    QString gstrHolidayGreeting;        // that holiday's greeting; empty on other days
    QDate gdtHolidayCheckedOn;          // the server day the two above were read for

    // --- main window and polls --------------------------------------------------
    bool gblnCancelMode = false;   // the result-entry list serves request cancellation
    QString gstrRequestKind;       // "PH" or "CSR": which supplies menu the main window opens

    // --- patients ------------------------------------------------------------------
    QString gstrCashPatientName;   // name the cash assessment hands to its in-patient picker
    QString gstrPatientName;       // the name that picker last searched for
    QString gstrRoomClassID;       // room class of the patient picked there; read by the assessment's pricing
    bool gblnDisplayerPicked = false;   // the display window's last showing ended with a pick
    bool gblnDisplayerReady = false;    // typing in the display window's search box may re-run its listing

    // --- cash patients ---------------------------------------------------------------
    // The walk-in registration window's members and its unsaved-changes flag:
    // they keep their values from one opening to the next, as the window
    // object of the program run does (frmAddWalkIn refers to them).
    struct WalkInWindow {
        bool NewEntry = false;
        QString PatOrNum;
        orvan::Money PatAmount;
        bool unsaved = false;
    };
    WalkInWindow gWalkInWindow;
};

inline ModGlobals modGlobals;

inline void resetGlobals() { modGlobals = ModGlobals{}; }
