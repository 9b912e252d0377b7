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

namespace orvan::db { class Recordset; }
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmCashWalkIn; }

// What the picker hands back: the patient picked, the room found for it (the
// site's room class is also left in gstrRoomClassID) and whether it is an
// admission (whose doctor goes with it).
struct CashWalkInPick {
    orvan::patients::CashPickPatient patient;
    QString roomClassId;
    QString roomId;
    bool admission = false;
};

// "PATIENT'S LIST ": the cash assessment's picker of admitted patients and
// out-patients who pay cash.  The assessment hands over the typed last name in
// gstrCashPatientName and shows the list modally; a pick of a patient on cash
// basis is handed back by patientPicked, which the assessment applies to its
// own boxes, and closes the list.
class frmCashWalkIn : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmCashWalkIn(QWidget* parent = nullptr);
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

signals:
    void patientPicked(const CashWalkInPick& pick);

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpGrid();
    // The listed patient a grid row shows; none for the heading or a blank row.
    const orvan::patients::CashPickPatient* listed(int gridRow) const;

    QString m_idNum;    // the picked identification number
    QString m_roomId;   // the room of the pick, empty until found
    std::unique_ptr<Ui::frmCashWalkIn> m_ui;
    orvan::grid::RowModel<orvan::patients::CashPickPatient> m_rows;
};
