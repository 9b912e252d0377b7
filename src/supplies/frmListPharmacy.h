#pragma once
#include "platform/widgets/Form.h"

#include <QString>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace Ui { class frmListPharmacy; }
namespace orvan::ui { class FlexGrid; }

// "List of Patients": the older entry to pharmacy requests; its Process
// opens frmSendPharmacy for the chosen in-patient.  No command opens it.
class frmListPharmacy : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmListPharmacy(QWidget* parent = nullptr);
    ~frmListPharmacy() override;

    QString PatHospNum;   // stored, never read
    QString PatIdNum;     // stored, never read

    QComboBox* cboPatientType = nullptr;
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtTextSearch = nullptr;
    QToolButton* tlbbtnSearch = nullptr;
    orvan::ui::FlexGrid* mfgrdPatient = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;

    void Search();
    void Process();

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The search text takes the focus when it is visible.
    void focusSearchText();
    std::unique_ptr<Ui::frmListPharmacy> m_ui;
};
