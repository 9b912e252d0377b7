#pragma once
// The window of the section's two request entries (medicines for the
// pharmacy, supplies for the central supply room): the patient pickers, the
// floating editor over the grid, the buttons and the keys.  The rules are
// RequestEntry's; frmPHEntry and frmCSEntry give their layout and their row
// of RequestWindow.
#include "platform/widgets/Form.h"
#include "platform/widgets/PickedNameBox.h"
#include "supplies/RequestEntry.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace orvan::ui { class FlexGrid; class FlexEditorLayer; }

namespace orvan::supplies {

class RequestEntryWidget : public orvan::ui::Form {
    Q_OBJECT
public:
    ~RequestEntryWidget() override;

    std::array<QRadioButton*, 3> optType{};   // 1 "&OPD Patients", 2 "&Confined Patients"
    orvan::ui::PickedNameBox* txtPname = nullptr;   // the search typed, then the picked patient whole
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAgeSex = nullptr;
    QLineEdit* txtRoomNo = nullptr;
    QGroupBox* fmeItemList = nullptr;
    orvan::ui::FlexGrid* mshflexEntry = nullptr;
    QLineEdit* txtEntry = nullptr;
    std::array<QPushButton*, 3> cmdMedOption{};   // "&Save", "&Cancel", "&Delete"
    QLabel* lblMessage = nullptr;

    RequestEntry& entry() { return *m_entry; }
    orvan::ui::FlexEditorLayer& editor() { return *m_editor; }

    // The procedures of the window, over the rules.
    bool PickOPDPatient(const QString& text);
    bool PickConfinedPatient(const QString& text);
    void DeleteRow(int row);
    void cmdMedOption_Click(int index);

protected:
    RequestEntryWidget(const RequestWindow& window, QWidget* parent);
    // Called by the form after its layout is set up: finds the controls.
    void bindControls();

    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    class Prompts;
    void txtPname_Enter();
    void followCursor(int row, int col);
    void note(const QString& text);
    void setPatientControls(bool on);
    bool endOpenEntry();

    const RequestWindow& m_window;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<RequestEntry> m_entry;
    orvan::ui::FlexEditorLayer* m_editor = nullptr;
    // The text the editor held when it shut on a cell, until that cell is
    // left: what the user typed there without Enter.
    struct Typed {
        int row;
        int col;
        QString text;
    };
    std::optional<Typed> m_typed;
};

} // namespace orvan::supplies
