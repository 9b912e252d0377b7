#pragma once
// "User Logs": the section's log-ins over a date range, of one user or of
// everyone, in a wide grid.
#include "ListedUsers.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"

#include <memory>

#include <QDate>
#include <optional>

#include "platform/database/Recordset.h"

class QLineEdit;
class QPushButton;
namespace orvan::db { class Recordset; }
namespace orvan::ui { class DateBox; class FlexGrid; }

namespace Ui { class frmOrvanUserLogs; }

class frmOrvanUserLogs : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmOrvanUserLogs(QWidget* parent = nullptr);
    ~frmOrvanUserLogs() override;

    void Ini_Grid();
    void LoadOrvanUserLogs();

    orvan::ui::DateBox* txtStartDate = nullptr;
    orvan::ui::DateBox* txtEndDate = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdDate = nullptr;   // "SEARCH"
    QPushButton* cmdNo = nullptr;     // "CANCEL"
    orvan::ui::FlexGrid* gridLog = nullptr;

    void cmdNo_Click();

protected:
    void formLoad() override;
    void formActivate() override;
    void formReactivate() override { formActivate(); }

private:
    // The logs of the typed range; nullopt (after a message) when a date is
    // not one.
    std::optional<orvan::db::Recordset> readLogs();
    void setWidths();
    std::unique_ptr<Ui::frmOrvanUserLogs> m_ui;
    orvan::grid::RowModel<orvan::core::SectionLoginRow> m_logins;
    void showLogins(const orvan::db::Recordset& rs);
};
