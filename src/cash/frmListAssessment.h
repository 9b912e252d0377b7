#pragma once
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"
#include "cash/AssessmentList.h"

#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;
namespace Ui { class frmListAssessment; }
namespace orvan::ui { class DateBox; class FlexGrid; }

// "List of Assessment Entries": the cash assessments of a period, their
// re-print and the revoke of one still open.  The main menu shows it
// modally with nothing set.
class frmListAssessment : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmListAssessment(QWidget* parent = nullptr);
    ~frmListAssessment() override;

    QLineEdit* txtAssesNo = nullptr;
    QPushButton* cmdSearch = nullptr;
    orvan::ui::DateBox* dtSDate = nullptr;
    orvan::ui::DateBox* dtEDate = nullptr;
    orvan::ui::FlexGrid* mfgrdPatient = nullptr;
    QToolButton* cmdPrint = nullptr;
    QToolButton* cmdRevoke = nullptr;
    QToolButton* cmdCancel = nullptr;

    void SearchAssessments();
    void SearchAssessmentsByName();
    void cmdRevoke_Click();
    void cmdPrint_Click();
    void mfgrdPatient_DblClick();
    const orvan::grid::RowModel<orvan::cash::AssessmentListing>& rows() const { return m_rows; }

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The chosen assessment, or nullptr before a search or after an empty one.
    const orvan::cash::AssessmentListing* chosen() const;
    void showFound(std::vector<orvan::cash::AssessmentListing> found, const QString& none);
    QString employee() const;

    std::unique_ptr<Ui::frmListAssessment> m_ui;
    orvan::grid::RowModel<orvan::cash::AssessmentListing> m_rows;
};
