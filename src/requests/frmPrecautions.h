#pragma once
#include "platform/widgets/Form.h"

#include <QString>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Ui { class frmPrecautions; }

// "Precautions Entry": shows the precautions note of one admission or visit
// and lets a validated user change it.
class frmPrecautions : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmPrecautions(QWidget* parent = nullptr);
    ~frmPrecautions() override;

    QString IdNum;   // set by the caller before showing

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* txtPrecautions = nullptr;
    QPushButton* cmdBtn[2] = {nullptr, nullptr};   // 0 "Close", 1 "Edit" / "Save"

    // The note of the visit; "" without one, or after a failed read (which
    // the user is told of).
    static QString GetPrecaution(const QString& IdNum);
    // The same, a failed read thrown to the caller.
    static QString ReadPrecaution(const QString& IdNum);

protected:
    void formLoad() override;

private:
    void cmdBtn_Click(int index);
    std::unique_ptr<Ui::frmPrecautions> m_ui;
};
