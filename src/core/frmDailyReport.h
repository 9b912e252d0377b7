#pragma once
// "Daily Transaction Report": the options of the transaction report (dates,
// patient group, one exam).  The answers go to the module variables
// gstrDateFrom ("CANCEL" when cancelled), gstrDateTo, gstrReportOption,
// gstrReportExamCode and gstrReportPerExam.
#include "platform/widgets/Form.h"

#include <memory>

#include <QList>

class QCheckBox;
class QComboBox;
namespace orvan::ui { class DateBox; }
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui { class frmDailyReport; }

class frmDailyReport : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmDailyReport(QWidget* parent = nullptr);
    ~frmDailyReport() override;

    // Fills the exam list from the section's exams and supplies.
    void Show_OrvanExam();

    QLabel* Label1 = nullptr;
    orvan::ui::DateBox* dtpReportDate = nullptr;
    orvan::ui::DateBox* dtpEndDate = nullptr;
    QCheckBox* chkOption = nullptr;
    QGroupBox* fraProcedure = nullptr;
    QComboBox* cboProcedure = nullptr;
    QLineEdit* txtCode = nullptr;           // outside the visible area
    QList<QPushButton*> cmdOptions;         // 0 in, 1 out, 2 cash, 3 all, 4 exit

    void chkOption_Click();
    void cboProcedure_Click();
    void cmdOptions_Click(int index);

protected:
    void formLoad() override;
    bool formQueryUnload() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_answered = false;
    std::unique_ptr<Ui::frmDailyReport> m_ui;
};
