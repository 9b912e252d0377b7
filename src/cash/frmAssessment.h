#pragma once
#include "platform/widgets/Form.h"

#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The cash assessment entry.  The main window shows it modally with no
// member set; the cash-patient picker writes the chosen patient into its
// boxes through current().
class frmAssessment : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmAssessment(QWidget* parent = nullptr);
    ~frmAssessment() override;

    // The assessment that is open now (the newest one created), or nullptr.
    static frmAssessment* current();

    // Patient boxes, written by the cash-patient picker.
    QLineEdit* txtSname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtRoomClassID = nullptr;
    QLineEdit* txtRoomID = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QLineEdit* txtDoctor = nullptr;
    // Patient kind: 0 out-patient, 1 walk-in, 2 "&In - Patient".
    std::array<QRadioButton*, 3> optType{};
    QComboBox* cboPriority = nullptr;      // "ROUTINE", "STAT"
    QLabel* lblHoliday = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtSname_Enter();
};
