#pragma once
#include "patients/CashPatientPick.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"

#include <memory>

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class frmAssessment;

namespace orvan::db { class Recordset; }
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmCashWalkIn; }

// "PATIENT'S LIST ": the cash assessment's picker of admitted patients and
// out-patients who pay cash.  The assessment hands over the typed last name in
// gstrCashPatientName and shows the list modally; a pick of a patient on cash
// basis is written into the assessment's boxes and closes the list.
class frmCashWalkIn : public orvan::ui::Form {
    Q_OBJECT
public:
    // `assessment` receives the pick; without one the open assessment does.
    explicit frmCashWalkIn(frmAssessment* assessment = nullptr, QWidget* parent = nullptr);
    ~frmCashWalkIn() override;

    QLineEdit* txtCash = nullptr;
    QToolButton* cmdSearch = nullptr;
    orvan::ui::FlexGrid* MSHflexCash = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdRegister = nullptr;

    // The patients whose last name begins with the (trimmed) name.
    orvan::db::Recordset PatientList(const QString& name);

    void Search();
    void Pick();

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpGrid();
    frmAssessment* target() const;
    // The listed patient a grid row shows; none for the heading or a blank row.
    const orvan::patients::CashPickPatient* listed(int gridRow) const;

    frmAssessment* m_assessment = nullptr;
    QString m_idNum;    // the picked identification number
    QString m_roomId;   // the room of the pick, empty until found
    std::unique_ptr<Ui::frmCashWalkIn> m_ui;
    orvan::grid::RowModel<orvan::patients::CashPickPatient> m_rows;
};
