#include "patients/modMain_Discharge.h"

#include "core/frmPassCode.h"
#include "core/modGlobals.h"
#include "patients/frmClearPatient.h"
#include "patients/frmDischargeNotice.h"

namespace modMain {

void ShowDischargeNotices() {
    QString idNum;
    {
        frmDischargeNotice list;
        list.showModal();
        if (!list.Valid())
            return;
        idNum = list.IdNum();
    }
    frmClearPatient clearance;
    clearance.setIdNum(idNum);
    // The site signs each clearance: the code is asked before the clearance
    // opens, and only a signer gets it, recorded under the signer.
    if (modGlobals.gstrClientName == QLatin1String("KWE")) {
        frmPassCode code;
        code.showModal();
        const QString signer = modGlobals.gstrValidatedBy.trimmed();
        if (signer.isEmpty())
            return;
        clearance.setUserID(signer);
        clearance.setUserName(modGlobals.gstrValidatedByName);
    }
    clearance.showModal();
}

} // namespace modMain
