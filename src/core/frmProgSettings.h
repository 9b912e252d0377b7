/*
 * Declares the rights-item settings form: a search box and grid, a properties panel for code,
 * description and status, and Add, Edit, Save and Close buttons, all handled in
 * frmProgSettings.cpp.
 */
#pragma once
// "Access Settings": upkeep of the catalogue of rights items.
#include "ListedUsers.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmProgSettings; }

class frmProgSettings : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmProgSettings(QWidget* parent = nullptr);
    ~frmProgSettings() override;

    QLabel* lblHeading = nullptr;
    QLineEdit* txtSearchText = nullptr;
    QPushButton* cmdSearch = nullptr;
    orvan::ui::FlexGrid* grdAccess = nullptr;
    // Enabled only between Add or Edit and a save.
    QGroupBox* fmeProperties = nullptr;
    // Holds "(NEW)" for an unsaved item or the numeric code of a listed one; Save branches on
    // which it is.
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtDescription = nullptr;
    QCheckBox* chkStatus = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdSearch_Click();
    void grdAccess_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void formLoad() override;
    void formUnload() override;

private:
    std::unique_ptr<Ui::frmProgSettings> m_ui;
    // Rows behind grdAccess: replaced by each search that finds rows, and read by data-row index
    // on a click.
    orvan::grid::RowModel<orvan::core::AccessItem> m_items;
};
