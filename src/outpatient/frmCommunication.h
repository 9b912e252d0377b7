#pragma once
#include "outpatient/NurseInbox.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"

#include <QString>
#include <memory>

class QLabel;
class QPushButton;
namespace Ui { class frmCommunication; }
namespace orvan::ui { class FlexGrid; }

// "Communication File": the nurse requests waiting for the section.  Process
// opens the request form of the current row's patient prefilled with the
// nurse's request; Print and Recognize print the ward request form; Revoke
// takes the request off the file.
class frmCommunication : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmCommunication(QWidget* parent = nullptr);
    ~frmCommunication() override;

    // The one window of its kind: a second opening brings it forward.  It is
    // dropped when it closes.
    static frmCommunication& Default();
    static bool hasDefault();

    orvan::ui::FlexGrid* mfgrdPatient = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdRevoke = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdRecognize = nullptr;
    QLabel* shpPrinted = nullptr;

    // Lists the waiting requests again; an empty list closes the window.
    void LoadCommunicationList();

    void cmdChoose_Click();
    void cmdPrint_Click();
    void cmdRecognize_Click();
    void cmdRevoke_Click();

    const orvan::grid::RowModel<orvan::outpatient::InboxRow>& list() const { return m_rows; }

    static const QColor kPrintedColor;
    static const QColor kHighlightColor;

protected:
    void formLoad() override;
    void formUnload() override;
    void formActivate() override;
    // Back from another window (a request charged beside it, a report): the
    // list is read again, as at each showing.
    void formReactivate() override { formActivate(); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void activate();
    // The current row's cell as the grid shows it; empty without a row.
    QString cell(int col) const;
    bool hasCurrentRow() const;
    void printRequest(bool recognize);
    QVariant look(const orvan::outpatient::InboxRow& r, int col, int role) const;

    std::unique_ptr<Ui::frmCommunication> m_ui;
    orvan::grid::RowModel<orvan::outpatient::InboxRow> m_rows;
    bool m_showing = false;
};
