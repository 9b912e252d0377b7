#pragma once
// The window of the two request status lists: the lines with their status
// pictures, the search, Revoke and the hidden Print by Patient.  The rules
// are RequestStatus's; frmPHStatus and frmCSRStatus give their layout and
// their row of StatusListKind.
#include "platform/widgets/Form.h"
#include "supplies/RequestStatus.h"

#include <QHash>
#include <QPixmap>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orvan::supplies {

class RequestStatusWidget : public orvan::ui::Form {
    Q_OBJECT
public:
    ~RequestStatusWidget() override;

    QLabel* lblTitle = nullptr;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* lvwListAssessment = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnClose = nullptr;
    QHash<QString, QPixmap> ImageList1;   // "paid", "pending", "revoke", "lt"

    grid::RowModel<StatusLine>& lines() { return m_lines; }
    // The line chosen in the list, or -1.
    int chosen() const;
    void choose(int line);

    void LoadRequests(const QString& search);
    void btnCancel_Click();
    void btnPrint_Click();

protected:
    RequestStatusWidget(const StatusListKind& kind, QWidget* parent);
    void bindControls();
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void failed(const std::exception& e);
    const StatusListKind& m_kind;
    grid::RowModel<StatusLine> m_lines;
};

} // namespace orvan::supplies
