#pragma once
// The window of the two return request lists: the section's requests of
// one kind with their status pictures, the search, and Post Return, which
// opens the return entry for the chosen line's patient.  The rules are
// ReturnRequestList's; frmPHPostReturn and frmCSRPostReturn give their
// layout and their row of ReturnListKind.
#include "platform/widgets/Form.h"
#include "supplies/ReturnRequestList.h"

#include <QHash>
#include <QPixmap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orvan::supplies {

class ReturnRequestListWidget : public orvan::ui::Form {
    Q_OBJECT
public:
    ~ReturnRequestListWidget() override;

    QLabel* Label2 = nullptr;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* lvwListAssessment = nullptr;
    QPushButton* btnPostReturn = nullptr;
    QPushButton* btnClose = nullptr;
    QHash<QString, QPixmap> ImageList1;   // "paid", "pending", "revoke"

    grid::RowModel<StatusLine>& lines() { return m_lines; }
    // The line chosen in the list, or -1.
    int chosen() const;
    void choose(int line);

    void LoadRequests(const QString& search);
    // Opens the return entry for the chosen line's patient and reads the
    // list again when it closes (the button, a click on the list, Enter in
    // the list).
    void PostReturn();

protected:
    ReturnRequestListWidget(const ReturnListKind& kind, QWidget* parent);
    void bindControls();
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ReturnListKind& m_kind;
    grid::RowModel<StatusLine> m_lines;
};

} // namespace orvan::supplies
