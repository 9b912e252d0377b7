#pragma once
// "User Rights": an administrator picks an employee of the section and ticks
// the rights items granted to him.  F12 leads on to the catalogue upkeep.
#include "ListedUsers.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"
#include "platform/widgets/ValueBox.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmUserRights; }

class frmUserRights : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmUserRights(QWidget* parent = nullptr);
    ~frmUserRights() override;

    QLabel* lblHeading = nullptr;
    QGroupBox* fmeSearch = nullptr;      // "1. Search User"
    QLineEdit* txtEmployeeID = nullptr;
    orvan::ui::ValueBox* txtEmployee = nullptr;   // the employee picked, whole over its lines
    QPushButton* cmdSearch = nullptr;
    QGroupBox* fmeUsers = nullptr;
    orvan::ui::FlexGrid* grdUsers = nullptr;
    QGroupBox* fmeRights = nullptr;      // "2. Select User Rights"
    QListWidget* lstRights = nullptr;    // one tick box per catalogue item; the item's id beside it
    QCheckBox* chkSelectAll = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdSearch_Click();
    void grdUsers_DblClick();
    void chkSelectAll_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    // F12: the catalogue upkeep, then back to the main window.
    void OpenProgramSettings();

    // The item ids of the ticked lines, in list order.
    QStringList tickedItems() const;

protected:
    void formLoad() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void listCatalogue();
    void loadSavedGrant();
    void tickAll(bool on);
    std::unique_ptr<Ui::frmUserRights> m_ui;
    orvan::grid::RowModel<orvan::core::SectionUser> m_users{orvan::core::sectionUserColumns()};
};
