#pragma once
// "List of Patients" of the result inquiry: finds a patient by last name or
// hospital number and opens the patient's list of results.
#include "platform/widgets/Form.h"

#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmResultInquiry; }

class frmResultInquiry : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmResultInquiry(QWidget* parent = nullptr);
    ~frmResultInquiry() override;

    void Search();
    void SearchCash();
    void Process();
    bool cashFlag() const { return m_cash; }

    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtTextSearch = nullptr;
    QToolButton* tlbbtnSearch = nullptr;
    orvan::ui::FlexGrid* mfgrdPatient = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdCashPatient = nullptr;

protected:
    void formLoad() override;
    void formActivate() override;
    void formReactivate() override { formActivate(); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void search(const QString& procedure, bool cash);
    bool m_cash = false;
    std::unique_ptr<Ui::frmResultInquiry> m_ui;
};
