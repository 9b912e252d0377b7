#pragma once
#include "cash/frmCashWalkIn.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/ValueBox.h"

#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QFrame;

namespace Ui { class frmAssessment; }
namespace orvan::ui { class FlexGrid; class FlexEditorLayer; }
#include "cash/AssessmentGrid.h"
#include "cash/AssessmentSave.h"

// "Cash Assessment Entry": the section's exams, stock items and doctors'
// fees for a patient who pays cash.  The main window shows it modally with
// no member set; the cash in-patient picker writes its pick into the boxes.
class frmAssessment : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmAssessment(QWidget* parent = nullptr);
    ~frmAssessment() override;

    // The assessment that is open now (the newest one created), or nullptr.
    static frmAssessment* current();

    QLabel* Label1_1 = nullptr;
    std::array<QRadioButton*, 3> optType{};   // "&Walk-In", "&Out - Patient", "&In - Patient"
    QLineEdit* txtSname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtRoomClassID = nullptr;
    QLineEdit* txtRoomID = nullptr;
    QGroupBox* fraExams = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QPushButton* cmdDoctor = nullptr;
    // The doctor's name: typed after the code "0" (at most its column's
    // width), or a found doctor's shown whole over its lines.
    orvan::ui::PickedNameBox* txtDoctor = nullptr;
    orvan::ui::FlexGrid* grdTable = nullptr;
    QLineEdit* txtEntry = nullptr;
    QComboBox* cboEntry = nullptr;
    QLineEdit* txtGross = nullptr;
    QCheckBox* chkStat = nullptr;
    QCheckBox* chkHoliday = nullptr;
    QCheckBox* chkStatFee = nullptr;
    // The holiday greeting, typed out a character at a time and shown whole.
    orvan::ui::ValueBox* lblHoliday = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* pctMarkup = nullptr;
    orvan::ui::FlexGrid* grdMarkup = nullptr;
    QToolButton* ToolbarButton1 = nullptr;
    QTimer* Timer1 = nullptr;   // never enabled
    QTimer* Timer2 = nullptr;   // the holiday greeting, 250 ms
    QTimer* Timer3 = nullptr;   // the surcharges, 1000 ms
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    // The station of the in-patient's room, read by the exam pricing.
    QString RoomStationID;
    // The user the save is recorded under.
    QString SavedBy;
    // The socialized-pricing switch read at opening, for the item look-up.
    bool SocializedPricing = false;

    orvan::cash::AssessmentGrid& grid() { return *m_grid; }
    orvan::ui::FlexEditorLayer& editor() { return *m_editor; }
    // The look-ups the grid prices through (tests give fakes).
    void setLookups(orvan::cash::AssessmentLookups* lookups);

    bool FindCashPatient();
    bool FindRegularPatient();
    void FindInPatient();
    bool FindListedInPatient();
    bool FindOutPatient();
    void ClearEntry();
    void cmdSave_Click();
    void cmdPrint_Click();
    // Stores the entry; the number is handed back for the print.
    bool SaveAssessment(QString& number);
    void PrintAssessmentSlip(const QString& number);
    // The boxes and grid rows as the save reads them.
    orvan::cash::AssessmentEntry entry() const;
    void SetupGrid();
    // A patient picked in the cash patients' list (frmCashWalkIn): its
    // particulars, room and (for an admission) doctor into the boxes.
    void takeWalkInPick(const CashWalkInPick& pick);
    // The holiday rate on the grid's current row, and the holiday greeting.
    void ApplyHolidayRate();
    // The form's surcharge entry point after its look-up priced an exam: on a
    // holiday ApplyHolidayRate, otherwise the caption emptied.
    void examPriced();
    void chkStat_Click();
    void chkHoliday_Click();
    void chkStatFee_Click();
    void Get_Markup();
    void grdMarkup_Click(int row);
    void Timer2_Timer();
    void Timer3_Timer();
    orvan::cash::HolidayMarquee marquee;

protected:
    void formLoad() override;
    bool formQueryUnload() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Prompts;
    class WindowLookups;
    void txtSname_Enter();
    void txtDoctorID_Enter();
    void cmdDoctor_Click();
    void editorOpened(int row, int col);
    // The amount of a quantity left in its editor (AssessmentGrid::quantityLeft);
    // a refused quantity shows in the editor still open on it.  False: refused.
    bool settleQuantity();
    void followCursor(int row, int col);
    void takePatient(const QString& hosp, const QString& id, const QString& last, const QString& first,
                     const QString& middle);
    void enablePatientButtons(bool close);
    // The checks both buttons run before the save.
    bool checkButtons();
    // A refusal of the save's checks shown; a row's refusal puts the user
    // back on the cell it names with its editor open, so what is typed next
    // goes there, not to the command.
    void refuse(const orvan::cash::AssessmentRefusal& r);

    std::unique_ptr<Ui::frmAssessment> m_ui;
    std::unique_ptr<orvan::cash::AssessmentGrid> m_grid;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<WindowLookups> m_windowLookups;
    orvan::ui::FlexEditorLayer* m_editor = nullptr;
};
