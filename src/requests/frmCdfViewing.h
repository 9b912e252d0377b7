#pragma once
#include "core/modCDF.h"
#include "platform/widgets/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui { class frmCdfViewing; }

// "CDF": the five figures of a patient's fund against the hospital bill.
class frmCdfViewing : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmCdfViewing(QWidget* parent = nullptr);
    ~frmCdfViewing() override;

    // Set before showing (modCDF::LastCdf after ComputePatientCDF).
    orvan::Money HospBill, TotalCDF, PaidCDF, CDFBalance, NetHospBill;
    void setFigures(const modCDF::CdfFigures& f);

    QLineEdit* txtHospBill = nullptr;
    QLineEdit* txtTotalCDF = nullptr;
    QLineEdit* txtPaidCDF = nullptr;
    QLineEdit* txtCDFBalance = nullptr;
    QLineEdit* txtNetHospBill = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void formLoad() override;

private:
    std::unique_ptr<Ui::frmCdfViewing> m_ui;
};
