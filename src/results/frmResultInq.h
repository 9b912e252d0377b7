#pragma once
// "List of Results": one patient's resulted exams; View opens the stored
// result in the site's result form.
#include "platform/widgets/Form.h"

#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmResultInq; }

class frmResultInq : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmResultInq(QWidget* parent = nullptr);
    ~frmResultInq() override;

    QString PatHospNum;
    QString CashPatient;   // "Y" or "N"
    QString Requestnum;    // the exam last chosen in this opening

    // The window open for now, or nullptr.
    static frmResultInq* openWindow();
    // Redraws the window when it is open; never opens or reloads it.
    static void Repaint();

    void View();
    void SelectExam();

    QLineEdit* txtLname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtSex = nullptr;
    QToolButton* tlbView = nullptr;
    QToolButton* tlbNextPatient = nullptr;
    orvan::ui::FlexGrid* ssdbgrdExams = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdExit = nullptr;

    int repaints() const { return m_repaints; }

protected:
    void formLoad() override;
    void formUnload() override;
    void paintEvent(QPaintEvent* e) override;

private:
    int m_repaints = 0;
    std::unique_ptr<Ui::frmResultInq> m_ui;
};
