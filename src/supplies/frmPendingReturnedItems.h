#pragma once
#include "platform/widgets/Form.h"
#include "platform/widgets/ValueBox.h"
#include "platform/widgets/RowModel.h"
#include "supplies/PendingReturns.h"

#include <QString>
#include <memory>

class QLabel;
class QPushButton;
namespace orvan::ui { class FlexGrid; }
namespace Ui { class frmPendingReturnedItems; }

// "Pending Requests for Returned Items": the return requests of one
// admission with their status, and the revoke of one still pending.  The
// return entry sets the eight members, then shows it modally.
class frmPendingReturnedItems : public orvan::ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ idNum WRITE setIdNum)
    Q_PROPERTY(QString HospNo MEMBER HospNo)
    Q_PROPERTY(QString Room MEMBER Room)
    Q_PROPERTY(QString Station MEMBER Station)
    Q_PROPERTY(QString PName MEMBER PName)
    Q_PROPERTY(QString Doctor MEMBER Doctor)
    Q_PROPERTY(QString Age MEMBER Age)
    Q_PROPERTY(QString Sex MEMBER Sex)
public:
    explicit frmPendingReturnedItems(QWidget* parent = nullptr);
    ~frmPendingReturnedItems() override;

    // Every space is removed from the admission number.
    void setIdNum(const QString& text);
    QString idNum() const { return m_idNum; }
    QString HospNo, Room, Station, PName, Doctor, Age, Sex;

    orvan::ui::ValueBox* lblIdNum = nullptr;
    orvan::ui::ValueBox* lblHospNo = nullptr;
    orvan::ui::ValueBox* lblRoom = nullptr;
    orvan::ui::ValueBox* lblStation = nullptr;
    orvan::ui::ValueBox* lblPName = nullptr;
    orvan::ui::ValueBox* lblDoctor = nullptr;
    orvan::ui::ValueBox* lblAge = nullptr;
    orvan::ui::ValueBox* lblSex = nullptr;
    orvan::ui::FlexGrid* grdPending = nullptr;
    QPushButton* cmdRevoke = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdClose = nullptr;

    void SetupGrid();
    void LoadPendingList();
    // The admission's return requests into the list; a failed read thrown.
    void readPendingList();
    void MarkNonPendingRows();
    void cmdRevoke_Click();

protected:
    void formLoad() override;

private:
    std::unique_ptr<Ui::frmPendingReturnedItems> m_ui;
    orvan::grid::RowModel<orvan::supplies::PendingRow> m_rows;
    QString m_idNum;
};
