#pragma once
// "List of Interpretations": the section's canned interpretations; a pick
// replaces the text of the box its opener hands over.
#include "platform/widgets/Form.h"

#include <QPointer>
#include <memory>

class QLabel;
class QPushButton;
class QTextEdit;
namespace orvan::ui { class FlexGrid; }
namespace Ui { class frmListInterpretations; }

class frmListInterpretations : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmListInterpretations(QWidget* parent = nullptr);
    ~frmListInterpretations() override;

    // Shows the picker modally; a pick replaces the text of `box`.
    static void pickInto(QTextEdit* box);

    orvan::ui::FlexGrid* mshflxgrdInterpretation = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblHint = nullptr;

    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void formLoad() override;

private:
    std::unique_ptr<Ui::frmListInterpretations> m_ui;
    QPointer<QTextEdit> m_box;
};
