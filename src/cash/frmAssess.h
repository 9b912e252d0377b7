#pragma once
#include "cash/OlderAssessGrid.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"

#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
namespace Ui { class frmAssess; }
namespace orvan::ui { class FlexGrid; class FlexEditorLayer; class PickedNameBox; }

// "Assessment", the older assessment grid: up to eight other-revenue items
// priced at their rate A, with their amounts and the total.  It saves and
// prints nothing, and nothing opens it.
class frmAssess : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmAssess(QWidget* parent = nullptr);
    ~frmAssess() override;

    // The patient's name: typed, at most 30 characters; a name given it shows whole.
    orvan::ui::PickedNameBox* txtSname = nullptr;
    orvan::ui::FlexGrid* grdTable = nullptr;
    QLineEdit* txtEntry = nullptr;     // the cyan editor over the current cell
    QLineEdit* txtGross = nullptr;
    QPushButton* cmdSave = nullptr;    // no action
    QPushButton* cmdPrint = nullptr;   // no action
    QPushButton* cmdClose = nullptr;   // no action

    void SetupGrid();
    void LookupRowCode(const QString& code);
    bool PickExam(QString& code);
    bool IsDuplicateRow(int row, const QString& code);
    bool MoveToNextCell();
    void ComputeAssessmentRow();
    void ComputeAssessmentTotal();
    bool LookupOtherRevenue(const QString& code);
    const orvan::grid::RowModel<orvan::cash::AssessLine>& rows() const { return m_rows; }
    orvan::ui::FlexEditorLayer& editor() { return *m_editor; }

    // The other-revenue search PickExam runs (the code-search component's list
    // 21 unless a test puts its own).
    std::function<bool(QString& code)> otherRevenueSearch;

protected:
    void formLoad() override;

private:
    void enterKey(int row);
    void editorOpened(int row, int col);
    void closeEditor();
    void reopenEditor();
    void setCell(int row, int col, const QString& text);

    std::unique_ptr<Ui::frmAssess> m_ui;
    orvan::grid::RowModel<orvan::cash::AssessLine> m_rows;
    orvan::ui::FlexEditorLayer* m_editor = nullptr;
    bool m_found = false;   // LookupOtherRevenue's mark, read by nothing
    bool m_jumping = false;
};
