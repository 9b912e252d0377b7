#pragma once
#include "platform/Money.h"
#include "platform/widgets/Form.h"

#include <QString>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace Ui { class frmPatients; }
namespace orvan::ui { class DateBox; class PickedNameBox; }

// "Walk-In Patients", the older registration: registers a walk-in under a
// new walk-in number (as the walk-in registration draws it) and hands the
// patient to the out-patient request entry in cash mode.  Nothing opens it.
class frmPatients : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmPatients(QWidget* parent = nullptr);
    ~frmPatients() override;

    QString PatOrNum;             // handed to the out-patient entry
    orvan::Money PatAmount;       // likewise
    bool unsavedChanges() const { return m_unsaved; }
    QString savedNumber() const { return m_number; }
    QString addressCode() const { return m_addressCode; }
    QString civilStatusCode() const { return m_civilCode; }

    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    orvan::ui::DateBox* mskBirthDate = nullptr;   // "##/##/####", prompt "_"
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtHouse = nullptr;
    QLineEdit* txtBarangay = nullptr;
    orvan::ui::PickedNameBox* txtTown = nullptr;   // the town search, then the town picked shown whole
    QPushButton* cmdTown = nullptr;
    QLineEdit* txtCivilStatus = nullptr;
    QPushButton* cmdCivilStatus = nullptr;
    QComboBox* cboSex = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdExit_Click();
    void townLookup();
    void civilStatusLookup();
    void birthDateLeft();

protected:
    void formLoad() override;
    bool formQueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void boxChanged(const QString& text);

    std::unique_ptr<Ui::frmPatients> m_ui;
    QList<QWidget*> m_fields;
    QString m_number, m_addressCode, m_civilCode;
    bool m_unsaved = false;
    bool m_inLookup = false;
};
