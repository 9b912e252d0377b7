#pragma once
#include "platform/Money.h"
#include "platform/widgets/Form.h"
#include "patients/PatientListing.h"

#include <memory>

#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmListPatient; }

// "List of Patients": the list of admitted patients (or the section's walk-in
// cash patients) through which in-patient request entry begins.
//
// Openers create it, prepare it and show it modally:
//
//     frmListPatient list;
//     list.cboPatientType->setCurrentIndex(0);     // "In-Patient"
//     list.cboPatientType->setEnabled(false);
//     list.cmdAddCashPatient->hide();
//     list.lblCashPatient[0]->clear();
//     list.lblCashPatient[1]->clear();
//     list.showModal();
//
// The combo boxes are filled in the constructor, so an opener can choose an
// entry before the form loads.  The request form reaches the open list through
// current() when it closes.
class frmListPatient : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmListPatient(QWidget* parent = nullptr);
    ~frmListPatient() override;

    // The list that is open now (the newest one created), or nullptr.
    static frmListPatient* current();

    // Members (the callers set none of them today; the receipt number and
    // amount are handed on to the cash forms this list opens).
    bool CashLink = false;
    bool CashInPatient = false;
    QString CashOrNum;
    orvan::Money CashPrice;
    QString PatHospNum;
    QString PatIdNum;
    QString PatCashPatientName;
    QString PatLastName;

    // Controls.
    QComboBox* cboPatientType = nullptr;
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtTextSearch = nullptr;
    QToolButton* tlbbtnSearch = nullptr;
    orvan::ui::FlexGrid* mfgrdPatient = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdAddCashPatient = nullptr;
    QPushButton* cmdInPatientCash = nullptr;
    QPushButton* cmdCashLink = nullptr;
    std::array<QLabel*, 2> lblCashPatient{};

    // The commands, as the buttons, keys and double-click run them.
    void Search();
    void OpenRequestForSelected();   // Process
    void cmdAddCashPatient_Click();
    void cmdCashLink_Click();
    void cmdInPatientCash_Click();
    void cmdClose_Click();

    // The colours of the list.
    static QColor cashBasisColor();    // a row whose account is "Not Okey"
    static QColor searchedCellColor(); // the current cell after Enter in the search box

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setHeading();
    void paintRows();
    void processInPatient(int row);
    void processWalkIn(int row);
    // The listed row a grid row shows; none before the first search or on a
    // fixed row.
    const orvan::patients::ListedPatient* listed(int gridRow) const;
    void focusSearch();
    std::unique_ptr<Ui::frmListPatient> m_ui;
    orvan::grid::RowModel<orvan::patients::ListedPatient> m_rows;
};
