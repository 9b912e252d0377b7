#pragma once
#include "platform/widgets/Form.h"
#include "platform/widgets/ValueBox.h"

#include <memory>

#include "patients/DischargeClearance.h"

#include <QList>
#include <QString>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui { class frmClearPatient; }

// Shows one discharge notice with the patient's admission and records the
// section's clearance of the patient, with a remark.
class frmClearPatient : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmClearPatient(QWidget* parent = nullptr);
    ~frmClearPatient() override;

    // The admission to show; set by the opener before the dialog is shown.
    const QString& IdNum() const { return m_idNum; }
    void setIdNum(const QString& idNum) { m_idNum = idNum; }

    // The employee the clearance is recorded under: the signer handed over by
    // the access-code step where the site asks for one, otherwise the current
    // user's employee code at the moment it is read.
    QString UserID() const;
    void setUserID(const QString& id) { m_signer = id; }
    // The name shown beside UserID on a notice not yet cleared.
    QString UserName() const;
    void setUserName(const QString& name) { m_signerName = name; }

    // Controls (objectName = the member's name).
    QLabel* lblHeading = nullptr;
    QList<QGroupBox*> fraGroups;   // "Patient's Name", "Hospital Information", "Notice Information", "Clearing Information"
    QLineEdit* txtSname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNo = nullptr;
    QLineEdit* txtAdmNo = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoomNo = nullptr;
    QLabel* txtDoctor = nullptr;   // the doctor's joined name, over as many lines as it takes
    QLineEdit* txtNoticeDate = nullptr;
    QLineEdit* txtOrderDate = nullptr;
    // The nurse, the notice's remarks and the clearing user, each whole over
    // its lines.
    orvan::ui::ValueBox* txtDischargeNurse = nullptr;
    orvan::ui::ValueBox* txtRemarks = nullptr;
    orvan::ui::ValueBox* txtClearedBy = nullptr;
    QLineEdit* txtClearDate = nullptr;
    QPlainTextEdit* txtClearRemarks = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;

    void cmdSave_Click();
    void cmdIgnore_Click();

protected:
    void formLoad() override;
    void formUnload() override;

private:
    void fill(const orvan::patients::DischargeNotice& n);
    void trail(const QString& note);

    QString m_idNum;
    QString m_signer;
    QString m_signerName;
    std::optional<orvan::patients::DischargeNotice> m_notice;
    std::unique_ptr<Ui::frmClearPatient> m_ui;
};
