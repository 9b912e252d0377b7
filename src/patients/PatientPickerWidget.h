#pragma once
#include "PatientListing.h"
#include "PatientStatements.h"
#include "platform/widgets/RowModel.h"
#include "platform/widgets/Form.h"

#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace orvan::ui { class FlexGrid; }
namespace Ui { class PatientPicker; }

namespace orvan::patients {

// What the two patient pickers (registered out-patients, and regular or cash
// patients) share: a search row (by last name or admission number), a listing
// bound to a grid whose column 1 holds the code handed back, and Select/Close.
// The pickers leave only through Select or Close.
class PatientPicker : public ui::Form {
    Q_OBJECT
public:
    explicit PatientPicker(QWidget* parent = nullptr);
    ~PatientPicker() override;

    // The answer; readable after the form has closed, reset at each load.
    bool Valid() const { return m_valid; }
    QString ResultCode() const { return m_resultCode; }

    // Runs the listing with the box's text (SearchPatientList).
    void SearchPatientList();

    QLabel* lblTitle = nullptr;
    QLabel* lblSearch = nullptr;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QGroupBox* fraPatientList = nullptr;
    ui::FlexGrid* grdTable = nullptr;
    QCheckBox* chkCurrent = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    // The listing for a current flag, a search type ("0" last name, "1"
    // admission number) and the trimmed search text.
    virtual Statement listing(const QString& current, const QString& type, const QString& criteria) const = 0;
    // The current flag the check box stands for.
    virtual QString currentFlag() const = 0;
    // Lays the grid out (FormatPatientGrid).
    virtual void formatPatientGrid();
    virtual bool downMovesOnlyWhenVisible() const { return false; }

    // Clears the answer, fills the search list and puts `initialText` in the box.
    void prepare(const QString& initialText);
    void formActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

    void select();
    void closePicker();

private:
    bool m_valid = false;
    QString m_resultCode;
    std::unique_ptr<::Ui::PatientPicker> m_ui;
    grid::RowModel<PickedPatientRow> m_rows;
};

} // namespace orvan::patients
