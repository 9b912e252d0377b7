/*
 * Declares a form with a user-id box, start and end date boxes, a search button and a tree list,
 * with handlers for the button, for loading the trail rows and for clicks on a list column.
 * m_sortOrder starts ascending, and m_ui owns the generated interface.
 */
#pragma once
// "User Audit Trails": one user's audit rows over a date range.
#include "platform/widgets/Form.h"

#include <memory>

namespace orvan::ui { class DateBox; }
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace Ui { class frmTrails; }

class frmTrails : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmTrails(QWidget* parent = nullptr);
    ~frmTrails() override;

    QLineEdit* txtUserID = nullptr;
    QLabel* lblDates = nullptr;
    orvan::ui::DateBox* dptStart = nullptr;
    orvan::ui::DateBox* dptEnd = nullptr;
    QPushButton* cmdPrint = nullptr;     // "&Search Logs"
    QGroupBox* fraDetails = nullptr;
    QTreeWidget* ListView1 = nullptr;

    void cmdPrint_Click();
    void LoadTrails();
    void ListView1_ColumnClick(int column);

protected:
    void formLoad() override;

private:
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::unique_ptr<Ui::frmTrails> m_ui;
};
