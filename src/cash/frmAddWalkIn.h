#pragma once
#include "core/modGlobals.h"
#include "platform/widgets/Form.h"

#include <QString>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
namespace orvan::ui { class DateBox; class PickedNameBox; }
class QPushButton;
class QRadioButton;
namespace Ui { class frmAddWalkIn; }

// "Walk-In Patients": registers a walk-in patient under a new walk-in number.
// Openers may set PatOrNum and PatAmount, show it modally and read NewEntry
// afterwards.  NewEntry, PatOrNum, PatAmount and the unsaved-changes flag
// keep their values from one opening to the next (they live in modGlobals);
// the boxes and options start afresh at each opening.
class frmAddWalkIn : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmAddWalkIn(QWidget* parent = nullptr);
    ~frmAddWalkIn() override;

    bool& NewEntry = modGlobals.gWalkInWindow.NewEntry;         // True after a save, False after Exit w/o Saving
    QString& PatOrNum = modGlobals.gWalkInWindow.PatOrNum;      // stored only
    orvan::Money& PatAmount = modGlobals.gWalkInWindow.PatAmount;   // stored only
    bool unsavedChanges() const { return modGlobals.gWalkInWindow.unsaved; }

    QLabel* lblTitle = nullptr;
    QGroupBox* fraName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    std::array<QRadioButton*, 2> optSex{};       // "Male", "Female"
    orvan::ui::DateBox* mskBdate = nullptr;
    QLineEdit* txtAge = nullptr;
    std::array<QRadioButton*, 6> optCivil{};     // "Child" .. "Divorced": the code is the index
    QLineEdit* txtHouse = nullptr;
    QLineEdit* txtBarangay = nullptr;
    QLineEdit* txtZipCode = nullptr;             // the address code
    QPushButton* cmdTown = nullptr;              // "..."
    orvan::ui::PickedNameBox* txtTown = nullptr;   // typed, then the town picked shown whole
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdExit_Click();
    void cmdTown_Click();

signals:
    // A walk-in was registered under this last name; the patient picker that
    // opened the window puts it into its search box.
    void registered(const QString& lastName);

protected:
    void formLoad() override;
    void formActivate() override;
    bool formQueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The focus goes to the field after `from` in the window's tab order.
    void moveOn(QWidget* from);
    void onFocusChanged(QWidget* old, QWidget* now);
    void boxChanged(const QString& text);
    void fillAddress();
    void showTown(const QString& town, const QString& province);
    void addressFromCode();
    bool birthDateStands();
    void ageFromPicker();
    void activateAgain();
    bool isOption(QObject* w) const;

    std::unique_ptr<Ui::frmAddWalkIn> m_ui;
    QList<QWidget*> m_tabOrder;
    bool m_inLookup = false;
};
