#pragma once
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"
#include "supplies/PharmacySend.h"

#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;
namespace Ui { class frmSendPharmacy; }
namespace orvan::ui { class EditGrid; class PickedNameBox; }

// "Send Request to Pharmacy": one patient's medicines sent to the pharmacy,
// each as a communication-file row and a log-book row.  Only the older
// patient list opens it, after setting PatientType and PatIdNum.
class frmSendPharmacy : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmSendPharmacy(QWidget* parent = nullptr);
    ~frmSendPharmacy() override;

    QString PatientType;   // "I", "O" or "W"
    QString PatIdNum;

    QLineEdit *txtLname = nullptr, *txtFname = nullptr, *txtMname = nullptr, *txtBdate = nullptr, *txtAge = nullptr,
              *txtSex = nullptr, *txtHeight = nullptr, *txtWeight = nullptr, *txtHospNum = nullptr, *txtIdNum = nullptr,
              *txtAdmDate = nullptr, *txtRoom = nullptr, *txtOrNo = nullptr, *txtAmount = nullptr;
    // The doctor search: typed, then the doctor found shown whole.
    orvan::ui::PickedNameBox* txtDoctor = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    orvan::ui::EditGrid* grdInput = nullptr;

    orvan::grid::RowModel<orvan::supplies::SendRow>& rows() { return m_rows; }
    QString doctorCode() const { return m_doctorCode; }
    bool lookupFailed() const { return m_lookupFailed; }

    void LookupDrug(const QString& text);
    void cmdDoctor_Click();
    void cmdSave_Click();

protected:
    void formLoad() override;
    void formActivate() override;
    bool formQueryUnload() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Initialize_TableInput();
    void loadHeader();
    bool searchDoctor(const QString& text);
    void grdInput_KeyEvent(int key);

    std::unique_ptr<Ui::frmSendPharmacy> m_ui;
    orvan::grid::RowModel<orvan::supplies::SendRow> m_rows;
    QString m_doctorCode;
    bool m_lookupFailed = false;
    bool m_unsaved = false;
    bool m_filling = false;
    bool m_passingKey = false;   // a key the doctor search let through to its box
};
