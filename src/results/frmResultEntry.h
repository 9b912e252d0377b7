#pragma once
// "List of Patients ": the charged requests that await a result or, in
// cancel mode (gblnCancelMode), the requests that may be cancelled; Process
// opens the result form of the request's site and form type, or the request
// cancellation.
#include "platform/widgets/Form.h"

#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmResultEntry; }

class frmResultEntry : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmResultEntry(QWidget* parent = nullptr);
    ~frmResultEntry() override;

    // Fills Search By with its four modes and selects the first; the list of
    // requests is left as it is.
    void LoadPatients();
    void Search();
    void Process();

    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtTextSearch = nullptr;
    QToolButton* tlbbtnSearch = nullptr;
    orvan::ui::FlexGrid* mfgrdPatient = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::unique_ptr<Ui::frmResultEntry> m_ui;
};
