#pragma once
#include "platform/widgets/Form.h"
#include "receivables/BilledPatientSearch.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui { class frmReceivableSearch; }
namespace orvan::ui { class FlexGrid; }

// The way into late charges: the user finds a patient whose bill has been
// produced and selects it; an account that still takes late charges opens
// the late-charge form over this list, which stays as it was for the next
// patient.  The main menu shows it modally with no member set:
//
//     frmReceivableSearch f;
//     f.showModal();
//
// A caller may set the titles and the first search text before showing it.
class frmReceivableSearch : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmReceivableSearch(QWidget* parent = nullptr);
    ~frmReceivableSearch() override;

    // Inputs, empty by default.
    QString ListCaption;      // the window's caption and the heading (with four spaces)
    QString CurrentCaption;   // the caption of chkCurrent; empty hides it
    QString PatientRecord;    // the first text of the search box

    std::array<QLabel*, 2> lblLabel{};
    QLineEdit* txtSearch = nullptr;
    QComboBox* cmbSearch = nullptr;     // shown, never consulted
    QCheckBox* chkCurrent = nullptr;    // shown, never consulted
    orvan::ui::FlexGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    // The listed patients, in the list's order (list row r is rows()[r - 1]).
    const std::vector<orvan::receivables::BilledPatientRow>& rows() const { return m_rows; }

    void SearchPatientList();
    void SelectPatient(int row);
    // True when the account no longer takes late charges (or cannot be
    // read: no patient has the number, or the statement failed).
    bool IsLateChargeClosed(const QString& number);
    void FormatPatientGrid();
    // Lists rows as the search does after its query (Select becomes
    // available when there is one).
    void ShowPatientRows(std::vector<orvan::receivables::BilledPatientRow> rows);

protected:
    void formLoad() override;
    void formActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The account's answer; nothing after a failure, which it has shown.
    std::optional<orvan::receivables::LateChargeAccount> gate(const QString& number);
    std::unique_ptr<Ui::frmReceivableSearch> m_ui;
    std::vector<orvan::receivables::BilledPatientRow> m_rows;
};
