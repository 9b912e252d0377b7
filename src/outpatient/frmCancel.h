#pragma once
// "Request Cancellation": one charged request of the section, cancelled with
// a reason and its charge reversed.  Opened modally by the result-entry list
// in cancel mode, which sets the three members.
#include "outpatient/RequestCancellation.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/ValueBox.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace Ui { class frmCancel; }

class frmCancel : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmCancel(QWidget* parent = nullptr);
    ~frmCancel() override;
    static frmCancel& Default();

    QString PatHospNum;
    QString PatIdNum;
    QString PatRequestNum;
    void setPatHospNum(const QString& v) { PatHospNum = v; }
    void setPatIdNum(const QString& v) { PatIdNum = v; }
    void setPatRequestNum(const QString& v) { PatRequestNum = v; }

    struct Given { QString hospNum, idNum, requestNum; };
    const Given& given() const { return m_given; }

    QLineEdit *txtLname = nullptr, *txtFname = nullptr, *txtMname = nullptr;
    QLineEdit *txtHospNum = nullptr, *txtIdNum = nullptr, *txtAdmDate = nullptr, *txtRoom = nullptr;
    QLineEdit *txtRequestNum = nullptr, *txtTransDate = nullptr;
    QLineEdit *txtCslip = nullptr, *txtQuantity = nullptr, *txtPrice = nullptr;
    // The item's name, wrapped over as many lines as the exam list's longest takes.
    orvan::ui::ValueBox* txtDesc = nullptr;
    QPlainTextEdit* txtReason = nullptr;
    QToolButton* cmdCM = nullptr;
    QPushButton* cmdRevoke = nullptr;
    QPushButton* cmdCancel = nullptr;

    // What the load derived, for the window's rules and the tests.
    QString mstrDepartment() const { return m_row.department(); }
    QString mstrLineKind() const { return m_row.lineKind(); }
    int mintChargedQty() const { return m_chargedQty; }
    orvan::Money mdblUnitAmount() const { return m_unit; }

    void cmdRevoke_Click();
    void cmdCM_Click();

    static const QColor kCreditMemoColor;

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void clearBoxes();
    void loadPatient();
    void loadRequest();
    // The key test (before the key) and the leave test (upper bound only).
    void checkQuantity(bool onLeave);
    // Puts the charged quantity back after a refusal.
    void restoreQuantity(const QString& message);
    // The Price box at "&Cancel": the credit of the quantity posted, as a
    // typed quantity shows it.
    void showCredit(double quantity);

    std::unique_ptr<Ui::frmCancel> m_ui;
    Given m_given;
    orvan::outpatient::CancelRequestRow m_row;
    int m_chargedQty = 0;
    orvan::Money m_unit;
};
