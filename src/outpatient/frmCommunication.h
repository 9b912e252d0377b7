#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QPushButton;
namespace orvan::ui { class FlexGrid; }

// The nurse requests waiting for the section.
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
    QPushButton* cmdRevoke = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdRecognize = nullptr;

    // Lists the waiting requests again.
    void LoadCommunicationList();

protected:
    void formLoad() override;
    void formUnload() override;
    void formActivate() override;
};
