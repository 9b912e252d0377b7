#pragma once
// The suite's issued-medicines component: what was issued to an admission,
// slip by slip, and a pick window over it.  Its statements run on the
// program's one connection (ShareConnection), inside whatever transaction the
// caller has open.
#include <QString>
#include <vector>

namespace orvan::db { class Connection; }

namespace Ostrel {

// One item issued under one charge slip.
struct IssuedLine {
    QString chargeSlip;
    QString itemCode;
    QString name;          // drug name and description
    double issued = 0;     // the slip's issue movements, cancellations netted
    double held = 0;       // issued less the return requests not revoked
};

class clsIssuedMedicines {
public:
    clsIssuedMedicines();
    virtual ~clsIssuedMedicines();

    // Answers whether the connection text opens the databases; the
    // component itself works on the connection it is given to share.
    virtual bool InitConnection(const QString& connectionString);
    void ShareConnection(orvan::db::Connection* c) { m_cn = c; }
    orvan::db::Connection* connection() const { return m_cn; }

    // --- issued items ------------------------------------------------------------
    // True: medicines (location "20") for ListIssuedbyDrugs; False: supplies ("21").
    bool DrugsORCSR = false;
    // After a pick: the chosen line's charge slip, and what the admission
    // still holds of the item under it.
    QString ChargeSlip;
    double IssuedQuantity = 0;

    // The items issued under one charge slip, in a pick window titled with
    // the patient's name; the chosen item code, or empty text when the
    // window closed without a pick.
    virtual QString ShowList(const QString& admissionNumber, const QString& chargeSlip, const QString& patientName);
    // Every item issued to the admission at DrugsORCSR's location, in a pick
    // window under the title; as ShowList.
    virtual QString ListIssuedbyDrugs(const QString& admissionNumber, const QString& title);

    // The lines behind the windows, with no window.
    std::vector<IssuedLine> linesOfSlip(const QString& admissionNumber, const QString& chargeSlip);
    std::vector<IssuedLine> linesAtLocation(const QString& admissionNumber, const QString& location);
    // What the admission still holds of the item under the slip: the slip's
    // issue movements less its return requests that were not revoked.
    // Returns count only through their requests, never through stock-card
    // movements, so a return that also moves stock counts once.
    double heldQuantity(const QString& admissionNumber, const QString& chargeSlip, const QString& itemCode);

private:
    std::vector<IssuedLine> lines(const QString& admissionNumber, const QString& filterColumn, const QString& filter);
    // The pick window (clsIssuedMedicines_pick.cpp); -1 when closed without a pick.
    int pick(const QString& caption, const std::vector<IssuedLine>& lines);
    QString choose(const std::vector<IssuedLine>& lines, int index);

    orvan::db::Connection* m_cn = nullptr;
};

} // namespace Ostrel
