#pragma once
// "Form1" of site OSVEN: the grid result form.  Fifteen values typed into the
// value column of a three-column grid through its floating editor, the case
// number, the interpretation on the second page; Save/Print, Save, Print Only
// (the status-only save) and Cancel.  frmResult_OSVEN_1 is the same form
// with a layout of its own.
#include "platform/widgets/RowModel.h"
#include "results/ResultEntryFormWidget.h"
#include "results/sites/GridResult.h"

#include <functional>

class QDialog;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orvan::ui { class FlexEditing; class FlexEditorLayer; class FlexGrid; }

namespace orvan::results::sites {

// One row of the grid: the parameter, the value as typed, the range.
struct GridValueRow {
    QString parameter, value, range;
};

// The grid's rules as settings of its editor: each change written whole into
// the cell; only the value column (1) takes the editor; Enter moves to the
// next row of that column, row 15 to row 1; Up, Down, Esc, Home and End off.
void applyGridEditorRules(orvan::ui::FlexEditing& editing);

class GridResultForm : public ResultEntryForm {
    Q_OBJECT
public:
    QLineEdit *txtResultDate = nullptr, *txtCaseNum = nullptr, *txtDiagnosis = nullptr;
    orvan::ui::FlexGrid* grdResult = nullptr;
    QLineEdit* txtEntryABG = nullptr;   // the grid's floating editor
    QTabWidget* sstbResultEntry = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdSave = nullptr, *cmdCancel = nullptr, *cmdPrintOnly = nullptr;

    // The fifteen rows the save reads.
    const std::vector<GridValueRow>& gridRows() const { return m_rows.rows(); }

    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdPrintOnly_Click();

protected:
    GridResultForm(const std::function<void(QDialog*)>& setupUi, QWidget* parent);

    QPushButton* printOnlyButton() override { return cmdPrintOnly; }
    void clearFormValues() override;
    void loadStoredValues(ResultStore& store, const QString& requestNum) override;
    void showResultDate(const QDateTime& d) override;
    std::optional<QDateTime> typedResultDate() const override;
    QWidget* resultDateBox() const override;
    QString headerInterpretation() const override;
    EntryCall entryCall() const override;
    void formActivate() override;
    // Back from a message box the focus stays where the step put it.
    void formReactivate() override;

private:
    bool orvanologistGiven();

    orvan::grid::RowModel<GridValueRow> m_rows;
    orvan::ui::FlexEditorLayer* m_editor = nullptr;
};

} // namespace orvan::results::sites
