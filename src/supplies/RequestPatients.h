#pragma once
// The account tests of the request entries' two patient pickers, after the
// suite's picker found the patient, and the attending doctor each request
// carries.  Plain look-ups on the caller's connection; they show nothing.
#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::supplies {

class RequestPatients {
public:
    explicit RequestPatients(orvan::db::Connection& c) : m_c(c) {}

    // An out-patient's visit under cash basis (a Null flag counts as set):
    // the refusal's text, or nothing.
    std::optional<QString> outPatientRefusal(const QString& IdNum) const;
    // A confined patient's refusal: cash basis, then (when `closedAccount`)
    // a closed account (okeyvek 0).  okeyvek 1, the section may charge the
    // account, passes, as do a Null and any other value.
    std::optional<QString> confinedRefusal(const QString& IdNum, bool closedAccount) const;
    // True when the visit exists and its trimmed status is not "R" (revoked);
    // a Null status reads as empty.
    bool registrationActive(const QString& IdNum) const;
    // The attending doctor of the visit or of the admission, "" when none.
    QString outPatientDoctor(const QString& IdNum) const;
    QString admissionDoctor(const QString& IdNum) const;

    static QString revokedRegistrationText() { return QStringLiteral("Patient's Registration is Revoked."); }

private:
    orvan::db::Connection& m_c;
};

} // namespace orvan::supplies
