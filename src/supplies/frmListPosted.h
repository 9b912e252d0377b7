#pragma once
#include "platform/widgets/Form.h"
#include "platform/widgets/ValueBox.h"
#include "platform/widgets/RowModel.h"
#include "supplies/PostedItems.h"

#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
namespace orvan::ui { class FlexGrid; }
namespace Ui { class frmListPosted; }

// "List of Posted Medicines" / "List of Posted Supplies": what was issued,
// returned and adjusted for one admission, with the totals.  The return
// entry sets isCSRMode and IdNum, then shows it modally.
class frmListPosted : public orvan::ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool isCSRMode READ csrMode WRITE setIsCSRMode)
    Q_PROPERTY(QString IdNum READ idNum WRITE setIdNum)
public:
    explicit frmListPosted(QWidget* parent = nullptr);
    ~frmListPosted() override;

    void setIsCSRMode(bool on) { isCSRMode = on; }
    void setIdNum(const QString& text) { IdNum = text; }
    bool csrMode() const { return isCSRMode; }
    QString idNum() const { return IdNum; }
    bool isCSRMode = false;
    QString IdNum;

    orvan::ui::ValueBox* lblAdmission = nullptr;
    orvan::ui::ValueBox* lblHospital = nullptr;
    orvan::ui::ValueBox* lblName = nullptr;
    orvan::ui::ValueBox* lblDoctor = nullptr;
    orvan::ui::ValueBox* lblRoom = nullptr;
    orvan::ui::ValueBox* lblStation = nullptr;
    orvan::ui::ValueBox* lblAge = nullptr;
    orvan::ui::ValueBox* lblSex = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdFind = nullptr;
    QGroupBox* fraList = nullptr;
    orvan::ui::FlexGrid* flexMSHList = nullptr;
    QLabel* lblTotalPosted = nullptr;
    QLabel* lblTotalReturn = nullptr;
    QLabel* lblAdjusted = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblDiscount = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cdmPrintPosted = nullptr;
    QPushButton* cmdDrugProfile = nullptr;
    QPushButton* cmdClose = nullptr;

    void SetupGrid();
    // The posted items of the number in txtFind; a failed read thrown.
    void Find();
    void ComputeTotals();
    void flexMSHList_Click();
    void cmdPrint_Click();
    // Prints the credit memo's slip again (mode 1), or its adjustment slip;
    // a database or report failure is thrown to the caller.
    void GetChargeRecords(const QString& idNum, const QString& creditMemo, int mode);
    // The hidden commands: the totals and the patient's drug profile.
    void cdmPrintPosted_Click();
    void cmdDrugProfile_Click();

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void highlight(int row, int col, bool on);

    std::unique_ptr<Ui::frmListPosted> m_ui;
    orvan::grid::RowModel<orvan::supplies::PostedRow> m_rows;
};
