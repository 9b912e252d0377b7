#pragma once
#include "platform/widgets/Form.h"

#include <memory>

#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace Ui { class frmDischargeNotice; }

// The nurses' discharge notices, each marked cleared or not yet cleared by
// the section.  While the list is open the main window's discharge poll and
// its announcements are off.  The opener reads Valid and IdNum after the
// list has closed.
class frmDischargeNotice : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmDischargeNotice(QWidget* parent = nullptr);
    ~frmDischargeNotice() override;

    // The chosen notice's admission number; empty after "&Close".
    const QString& IdNum() const { return m_idNum; }
    // True only when a notice was chosen and its patient has nothing pending.
    bool Valid() const { return m_valid; }

    // Controls (objectName = the member's name).
    QLabel* lblHeading = nullptr;
    QTreeWidget* lvwRequest = nullptr;
    QLabel* lblLegend = nullptr;
    QLabel* picCheck = nullptr;
    QLabel* lblCleared = nullptr;
    QLabel* picUncheck = nullptr;
    QLabel* lblNotCleared = nullptr;
    QLabel* picClear = nullptr;     // hidden
    QLabel* picOpen = nullptr;      // hidden
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    // The form's image list: "clear", "open", "Check", "Uncheck".
    static QPixmap listImage(const QString& key);

    void cmdSelect_Click();
    void cmdClose_Click();
    // True when the section still has a request of the chosen admission.
    bool HasPendingRequests();

protected:
    void formLoad() override;
    void formUnload() override;

private:
    void silenceAnnouncements();
    void fillList();

    QString m_idNum;
    bool m_valid = false;
    std::unique_ptr<Ui::frmDischargeNotice> m_ui;
};
