#pragma once
// "User Logs Viewer": the log-ins of the program's users, searched by user
// id, with the action trail of the clicked log-in and a printout.
#include "ListedUsers.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"
#include "platform/widgets/ValueBox.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace orvan::db { class Recordset; }
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmUserLogs; }

class frmUserLogs : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmUserLogs(QWidget* parent = nullptr);
    ~frmUserLogs() override;

    void Ini_Grid();
    void Search_Log();
    void Clear_Fields();

    // Search strip.
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdDate = nullptr;      // "SEARCH DATE": no action
    QPushButton* cmdNo = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtStartDate = nullptr;
    QLineEdit* txtEndDate = nullptr;
    orvan::ui::FlexGrid* gridLog = nullptr;
    // Detail panel.
    QLineEdit* txtUserID = nullptr;
    orvan::ui::ValueBox* txtName = nullptr;   // the user's name, whole over its lines
    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtLogout = nullptr;
    QPlainTextEdit* txtActivities = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    // Print frame.
    QGroupBox* frPrint = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optUser = nullptr;
    QRadioButton* optSelect = nullptr;
    QPushButton* cmdPrint1 = nullptr;
    QPushButton* cmdCancel = nullptr;

    void gridLog_Click();
    void cmdNo_Click();
    void cmdPrint_Click();
    void cmdPrint1_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

protected:
    void formLoad() override;
    void formActivate() override;
    void formReactivate() override { formActivate(); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void bindLogs(const orvan::db::Recordset& rs);
    // A key typed into the search box: the key code that reaches the box
    // (a lower-case letter becomes its capital), 0 when it is dropped.
    int searchKeyPress(int keyAscii);
    void ShowLogDetails();
    void printLogs(const QString& mode, const QString& key);
    std::unique_ptr<Ui::frmUserLogs> m_ui;
    orvan::grid::RowModel<orvan::core::LoginRow> m_logins;
    // The log-in a grid row shows; none for the heading.
    const orvan::core::LoginRow* login(int gridRow) const;
};
