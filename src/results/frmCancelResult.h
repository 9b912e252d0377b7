#pragma once
// The cancellation of a stored result: the user types the request's number,
// sees whose result it is, gives a reason and confirms; the result is logged,
// deleted and its request set back to charged.
#include "platform/widgets/Form.h"
#include "platform/widgets/ValueBox.h"
#include "results/ResultCancellation.h"

#include <QLabel>
#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui { class frmCancelResult; }

class frmCancelResult : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmCancelResult(QWidget* parent = nullptr);
    ~frmCancelResult() override;

    QLineEdit *txtTransNum, *txtHospnum, *txtRefNum, *txtReason;
    // The joined names and the exam's name, each wrapped over as many lines
    // as the longest the masters and the exam list keep take.
    QLabel* txtPatientName;
    orvan::ui::ValueBox* txtExamName;
    QPushButton *cmdRetrieve, *btnSave;

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Retrieve();
    void CancelResult();
    // Empties the details, the reason and the kept values and locks the reason.
    void clearDetails();
    void lockReason(bool locked);

    std::unique_ptr<Ui::frmCancelResult> m_ui;
    orvan::results::CancelDetails m_kept;
    QString mstrCancelledBy;
};
