#pragma once
#include "platform/widgets/Form.h"

#include <QString>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class clsCheckAccess;
namespace Ui { class frmPharmacyRequest; }

// The small menu of one request kind (gstrRequestKind "PH" medicines, any
// other supplies): request entry and the posting of returned items, each
// gated by the user's rights at load and again at the click.
class frmPharmacyRequest : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmPharmacyRequest(QWidget* parent = nullptr);
    ~frmPharmacyRequest() override;

    // Stored only: no caller sets them and nothing reads them.
    QString HospNum, IdNum, SetRevenue;

    QLabel* lblPharmacy = nullptr;
    std::array<QPushButton*, 3> cmdRequest{};   // "Request Entry", "Post Returned ...", "Close"

    void cmdRequest_Click(int index);
    // The admission's room class ("A" without a row); nothing calls it.
    QString GetPatientRoomClass(const QString& admissionNumber);

protected:
    void formLoad() override;

private:
    void LoadRights(const QString& employeeCode);
    QString employeeCode() const;
    clsCheckAccess& access();

    std::unique_ptr<Ui::frmPharmacyRequest> m_ui;
    std::unique_ptr<clsCheckAccess> m_access;
};
