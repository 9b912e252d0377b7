#pragma once
// The report date dialog.  It answers through modGlobals.gstrDateFrom and
// gstrDateTo: the two dates as "MM/dd/yyyy", or gstrDateFrom "CANCEL".
#include "platform/widgets/Form.h"

#include <memory>

#include <array>

namespace orvan::ui { class DateBox; }
class QLabel;
class QPushButton;

namespace Ui { class frmDateEntry; }

class frmDateEntry : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmDateEntry(QWidget* parent = nullptr);
    ~frmDateEntry() override;

    QLabel* lblBanner = nullptr;
    QLabel* lblStart = nullptr;
    QLabel* lblEnd = nullptr;
    orvan::ui::DateBox* dtStart = nullptr;
    orvan::ui::DateBox* dtEnd = nullptr;
    std::array<QPushButton*, 2> cmdDate{};   // 0 accept, 1 cancel

    void cmdDate_Click(int index);

    // The date texts the dialog writes.
    static QString dateText(const QDate& d);

protected:
    void formLoad() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<Ui::frmDateEntry> m_ui;
};
