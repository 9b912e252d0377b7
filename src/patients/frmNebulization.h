#pragma once
#include "NebulizationLog.h"
#include "platform/widgets/DateTimePickerWidget.h"
#include "platform/widgets/Form.h"

#include <memory>
#include "platform/widgets/RowModel.h"

#include <QString>

class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;
namespace orvan::ui { class DateBox; class FlexGrid; }

namespace Ui { class frmNebulization; }

// The aerosol-therapy log of one admission or out-patient visit.
class frmNebulization : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmNebulization(QWidget* parent = nullptr);
    ~frmNebulization() override;

    void Grid_Initialize();
    bool Search_RegisteredOPD();

    // Controls (objectName = the member's name).
    QComboBox* cboPatientType = nullptr;
    QLineEdit* txtRequestEntry = nullptr;
    QLabel* txtHospNum = nullptr;
    QLabel* txtLName = nullptr;
    QLabel* txtFName = nullptr;
    QLabel* txtMName = nullptr;
    QLineEdit* txtOrvanTherapist1 = nullptr;
    QLineEdit* txtOrvanTherapist2 = nullptr;
    QLineEdit* txtOrvanTherapist3 = nullptr;
    orvan::ui::FlexGrid* grdNeb = nullptr;
    QFrame* pctEntry = nullptr;
    orvan::ui::DateTimePicker* dtpOrderDate = nullptr;
    orvan::ui::DateBox* dtpDateGiven = nullptr;
    QTimeEdit* dtpTimeGiven = nullptr;
    QPlainTextEdit* txtMedicine = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QToolButton* Image3 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // The patient whose log is shown (empty until one is found).
    QString currentNumber() const { return m_currentNumber; }
    // The entry being added or edited; a new entry's is provisional.
    int counter() const { return m_counter; }
    // The entries the grid shows (one blank line when there are none).
    const orvan::grid::RowModel<orvan::patients::NebulizationEntry>& entries() const { return m_entries; }

protected:
    void formLoad() override;

private:
    void findPatient();
    void showPatient(const QString& idNum, const QString& hospNum);
    void add();
    void edit();
    void editCurrentRow();
    void save();
    void closeEntry();
    void print();
    bool refuseWithoutName();
    void setDefaultHeader();

    QString m_currentNumber;
    qint16 m_counter = 0;
    bool m_newEntry = false;
    QString m_pickedIdNum;
    orvan::grid::RowModel<orvan::patients::NebulizationEntry> m_entries;
    std::unique_ptr<Ui::frmNebulization> m_ui;
};
