#pragma once
// Printing a credit memo again: its posted lines rebuilt as this
// workstation's print lines, and the slip's values.  No widget: the form
// shows the slip the answer names.
#include "platform/Money.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace orvan::db { class Connection; }
namespace Tavorn { class clsDrug; }
namespace Pelvar { class Patient; }

namespace orvan::supplies {

// A slip to show: the template's relative name, the viewer's caption and the
// values in the template's order.
struct SlipToPrint {
    QString file;
    QString caption;
    QVariantList values;
};

struct ReprintRequest {
    QString admission;       // the admission number in use
    QString creditMemo;      // the return row's reference
    int mode = 1;            // 1 the credit-memo slip, anything else the adjustment slip
    bool csrMode = false;    // the stock location the items are found at: "21" supplies, "20" medicines
    QString employeeCode;    // the user now logged in
    QString company, address;
};

class CreditMemoReprint {
public:
    CreditMemoReprint(db::Connection& c, Tavorn::clsDrug& drug, Pelvar::Patient& patient)
        : m_c(c), m_drug(drug), m_patient(patient) {}

    // The slip's description of the item the drug component last found:
    // "generic description (drug name)", or "drug name description" without
    // a generic name; " (classification)" after either for code "I".
    static QString describe(const Tavorn::clsDrug& d);

    // The bill adjustment's remarks of the credit memo, "" without one.
    QString remarks(const QString& creditMemo) const;

    // Rebuilds the memo's print lines of this user and workstation (the
    // erase and the appends in one transaction) and answers the slip to
    // show; nothing for a memo without lines or an admission the patient
    // component does not know (the rebuilt lines then stay).  A database
    // error is thrown to the caller.
    std::optional<SlipToPrint> GetChargeRecords(const ReprintRequest& r);

private:
    db::Connection& m_c;
    Tavorn::clsDrug& m_drug;
    Pelvar::Patient& m_patient;
};

} // namespace orvan::supplies
