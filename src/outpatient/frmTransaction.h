#pragma once
#include "outpatient/TransactionList.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"

#include <QPixmap>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;
namespace Ui { class frmTransaction; }
namespace orvan::ui { class FlexGrid; }

// The site's request transactions: paid cash assessments and charged
// out-patient requests of the patients searched for; prints the request
// form of the chosen one and marks it printed.
class frmTransaction : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmTransaction(QWidget* parent = nullptr);
    ~frmTransaction() override;

    QLineEdit* txtTextSearch = nullptr;
    QToolButton* tlbbtnSearch = nullptr;
    QToolButton* ToolbarButton2 = nullptr;
    orvan::ui::FlexGrid* grdList = nullptr;
    QLabel* Label2 = nullptr;

    void ShowList();
    // Print Request Form: the click on Label2, a double-click or any key in
    // the list.
    void printRequestForm();
    bool emptySearch() const { return m_emptySearch; }

    static const QColor kCashColor;
    static const QColor kOutColor;
    static const QColor kLinkColor;
    static const QColor kPressedColor;
    // The status pictures: 1 unprocessed, 2 processed.
    static QPixmap statusPicture(int index);

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QVariant look(const orvan::outpatient::TransactionRow& r, int col, int role) const;

    std::unique_ptr<Ui::frmTransaction> m_ui;
    orvan::grid::RowModel<orvan::outpatient::TransactionRow> m_rows;
    bool m_emptySearch = false;
};
