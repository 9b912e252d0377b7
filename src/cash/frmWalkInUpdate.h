/*
 * Declares the walk-in update form: the designer's widgets, exposed as public pointers set in the
 * constructor; the search, edit, save and address handlers that drive them; and the row model
 * behind the list grid. Beyond its widgets, the form keeps only the listed rows and the Enter
 * order of the detail boxes.
 */
#pragma once
#include "cash/WalkInUpdate.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"
#include "platform/widgets/ValueBox.h"

#include <QString>
#include <memory>

class QComboBox;
namespace orvan::ui { class DateBox; }
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace Ui { class frmWalkInUpdate; }
namespace orvan::ui { class FlexGrid; }

// "Update Walk-In File": finds a registered walk-in by last name and rewrites
// the person's particulars.  Nothing opens it.
class frmWalkInUpdate : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmWalkInUpdate(QWidget* parent = nullptr);
    ~frmWalkInUpdate() override;

    QTabWidget* tabWalkIn = nullptr;
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtSearch = nullptr;
    orvan::ui::FlexGrid* grdList = nullptr;
    QPushButton* cmdEdit = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    orvan::ui::DateBox* dtpBirthDate = nullptr;   // may be left blank
    QLineEdit* txtAge = nullptr;
    QComboBox* cboSex = nullptr;
    QComboBox* cboCivilStatus = nullptr;
    QLineEdit* txtHouse = nullptr;
    QLineEdit* txtBarangay = nullptr;
    QLineEdit* txtAddressCode = nullptr;
    QToolButton* cmdAddress = nullptr;
    // The town picked with its province, whole over its lines.
    orvan::ui::ValueBox* txtTown = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    // Runs the search with the current search-by choice and text, and refills rows().
    void Search();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdAddress_Click();
    void addressFromCode();
    void birthDateLeft();
    // True while the picker holds no date; Save then sends no birth date.
    bool birthDateEmpty() const;
    void setBirthDate(const QDate& d);   // an invalid date empties the picker
    const orvan::grid::RowModel<orvan::cash::WalkInListRow>& rows() const { return m_rows; }

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadWalkIn(const QString& hospNum);
    void ClearFields();
    void showTown(const QString& code, const QString& town, const QString& province);

    std::unique_ptr<Ui::frmWalkInUpdate> m_ui;
    // The listed walk-ins; grdList shows them, and cmdEdit_Click indexes them by the grid's
    // current data row.
    orvan::grid::RowModel<orvan::cash::WalkInListRow> m_rows;
    // The detail boxes Enter steps through, set in the constructor.
    QList<QWidget*> m_enterOrder;
};
