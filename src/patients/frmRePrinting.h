#pragma once
#include "ChargeSlipReprint.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"
#include "platform/widgets/ValueBox.h"

#include <memory>

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmRePrinting; }

// "Re-Printing of ChargeSlip": prints a saved charge slip again, marked as a
// copy.  The patient type is chosen once; the in-patient is found through the
// master patient search, the out-patient through the display window, whose
// pick lands in this form's controls.
class frmRePrinting : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmRePrinting(QWidget* parent = nullptr);
    ~frmRePrinting() override;

    // The out-patient search: true when the display window was shown.
    bool Search_RegisteredOPD();
    // Lists the charges of the text's patient (Enter in the entry box).
    void LoadChargeSlips(const QString& text);

    // Controls (objectName = the member's name; array elements "name_N").
    QComboBox* cboPatientType = nullptr;
    QList<QLineEdit*> txtRequestEntry;   // only (0)
    QList<orvan::ui::ValueBox*> lblRequestEntry;     // (0) to (6); (0), (4), (5), (6) are used
    QPushButton* cmdBrowse = nullptr;
    orvan::ui::FlexGrid* grdInput = nullptr;
    QPushButton* cmdRePrint = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void formLoad() override;

private:
    bool loadInPatient(const QString& text);
    void showListing(const QString& idNum, int widthColumns);
    void clearEntry();
    void rePrint();

    std::unique_ptr<Ui::frmRePrinting> m_ui;
    orvan::grid::RowModel<orvan::patients::ChargedLine> m_lines;
};
