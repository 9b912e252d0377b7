#pragma once
#include "platform/widgets/Form.h"
#include "platform/widgets/ValueBox.h"
#include "supplies/ReturnEntry.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
namespace orvan::ui { class FlexGrid; class FlexEditorLayer; }
namespace Ui { class frmReturn; }

// "Post Returned Medicines" / "Post Returned Supplies": the items issued to
// one admission, picked row by row from the issued lists, with the
// quantities to give back.  Openers set PatientID, ReturnOrAdjustment and
// isCSRMode (which loads nothing), then write the header boxes through
// setPatInfo (the first one loads the form with the members set), then show
// it modally.
class frmReturn : public orvan::ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString PatientID READ patientId WRITE setPatientId)
    Q_PROPERTY(int ReturnOrAdjustment READ returnOrAdjustment WRITE setReturnOrAdjustment)
    Q_PROPERTY(bool isCSRMode READ csrMode WRITE setIsCSRMode)
public:
    explicit frmReturn(QWidget* parent = nullptr);
    ~frmReturn() override;

    // --- members -------------------------------------------------------------------
    QString PatientID;
    qint16 ReturnOrAdjustment = 0;
    bool isCSRMode = false;
    QString patientId() const { return PatientID; }
    void setPatientId(const QString& t) { PatientID = t; }
    int returnOrAdjustment() const { return ReturnOrAdjustment; }
    void setReturnOrAdjustment(int v) { ReturnOrAdjustment = qint16(v); }
    bool csrMode() const { return isCSRMode; }
    void setIsCSRMode(bool on) { isCSRMode = on; }

    // A header box written by the opener or the form: loads the form first,
    // then raises the box's Change.
    void setPatInfo(int index, const QString& text);

    // --- controls ------------------------------------------------------------------
    std::array<orvan::ui::ValueBox*, 10> lblPatInfo{};
    orvan::ui::FlexGrid* flexMSEntry = nullptr;
    orvan::ui::FlexGrid* mshflexReturnDrugs = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPushButton* cmdEntry = nullptr;
    QWidget* UpDown = nullptr;
    QAbstractButton* UpDownUp = nullptr;     // the up-down's two halves
    QAbstractButton* UpDownDown = nullptr;
    QPushButton* cmdPrintSave = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClearRow = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdPosted = nullptr;
    QPushButton* cmdRevoke = nullptr;

    // The editor waits, shut, for the grid's first focus after a load.
    bool FirstFocus = true;

    orvan::supplies::ReturnEntry& entry() { return m_entry; }
    // The grid's floating editor: txtEntry, with cmdEntry beside it on Code
    // and UpDown on Qty. Returned.
    orvan::ui::FlexEditorLayer& editor() { return *m_editor; }

    // --- events -------------------------------------------------------------------
    void flexMSEntry_Click();
    void flexMSEntry_EnterCell();
    void flexMSEntry_GotFocus();
    void flexMSEntry_Scroll();
    void txtEntry_DblClick();
    void cmdEntry_Click();
    void UpDown_UpClick();
    void UpDown_DownClick();
    void cmdClearRow_Click();
    void cmdClose_Click();
    void cmdPosted_Click();
    void cmdRevoke_Click();
    void lblPatInfo_Change(int index);
    void cmdPrintSave_Click();
    void cmdSave_Click();

    // How many parameters the request procedure declares (GetProcParamCount
    // by default; a test may count otherwise).
    std::function<int()> requestParamCount;

    // The form's load, run again in place by a send.
    void Form_Load();
    void BuildSaveSet();
    void ClearEntryGrid();

protected:
    void formLoad() override;
    bool formQueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setUpEditor();
    void shutEditor();
    void gridTakesFocus();
    bool writeTyped(int row, int col, const QString& text);
    bool endOpenEntry();
    void commit();
    // The look-up of the Code box's text; `moveOn`: an accepted item moves on
    // to Qty. Returned, as Enter does.  Answers whether the item was taken.
    bool lookUp(bool moveOn = true);
    void escape(QWidget* from);
    void enableSend(bool on);
    void setTotal();
    void showError(const std::exception& e);
    int pageRows() const;

    std::unique_ptr<Ui::frmReturn> m_ui;
    orvan::supplies::ReturnEntry m_entry;
    orvan::ui::FlexEditorLayer* m_editor = nullptr;
    bool m_loading = false;
    bool accountClosed();
    bool m_stoppedAtRowCheck = false;   // a Send stopped at its row check
    bool m_entering = false;   // a cell was just entered or a key moves (until the events are handled)
    int m_gotFocus = 0;        // the grid's focus handler runs, counted
};
