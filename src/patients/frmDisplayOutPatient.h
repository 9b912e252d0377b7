#pragma once
#include "DisplayerRows.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmDisplayOutPatient; }

// "Displayer Window": a modal search over registered out-patients that writes
// the picked visit straight into the form that opened it.  Callers:
//
//     frmDisplayOutPatient w;
//     modMain::ShowOutPatientSearch(w, ...);   // optional: caption and layout
//     w.Mode = 1;
//     w.Neb = true;                            // or Proc, or neither (re-printing)
//     w.Target = this;                         // the form the pick is written into
//     w.setSearchText(typed);                  // loads the window, lists
//     w.showModal();
//     ... w.IdNum, modGlobals.gblnDisplayerPicked
//
// The write-back fills the fields the target's patient header has, and the
// ledger's Company/AccountNum by property name, so the window needs none of
// the target forms' own headers.
// Without a Target it writes into the open top-level form of the expected name.
class frmDisplayOutPatient : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmDisplayOutPatient(QWidget* parent = nullptr);
    ~frmDisplayOutPatient() override;

    int Mode = 0;            // 1 registered out-patients, 3 cash patients
    bool Proc = false;       // the patient ledger is the target
    bool Neb = false;        // the aerosol-therapy log is the target
    QString IdNum;           // the admission number picked in this showing
    QPointer<QWidget> Target;

    // Puts the caller's text into the search box (loading the window first),
    // which runs the first listing.
    void setSearchText(const QString& text);

    // Runs the listing with the box's text (Data_Displayer).
    void Data_Displayer();
    // Paints a row cyan or white.
    void HighLight_DisplayRow(int intRow, bool IsHighlight);
    // Selects the current row across all columns.
    void Highlight_SelectedRow();
    // Column widths and layout of the window's own listing.
    void FormatDisplayerGrid();

    QLabel* lblSTitle = nullptr;
    QLabel* lblTitle = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    QPushButton* cmdSearch = nullptr;
    QGroupBox* fraPatients = nullptr;
    orvan::ui::FlexGrid* grdDispWindow = nullptr;
    QCheckBox* chkAutoSearch = nullptr;
    QLabel* lblHelpTip = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The current row as the echo and the pick read it: the name echoed into
    // the search box and the number a pick hands back.
    struct Listed {
        QString name;
        QString idNum;
    };
    std::optional<Listed> currentListed() const;
    bool hasDataRow() const;
    void pick();
    void WriteToBox();
    void writeBack(const QString& idNum);
    QWidget* targetForm(const char* name) const;

    orvan::grid::RowModel<orvan::patients::ListedVisit> m_visits;
    orvan::grid::RowModel<orvan::patients::ListedCashPatient> m_cashPatients;

    bool m_hasData = false;
    int m_runs = 0;
    std::unique_ptr<Ui::frmDisplayOutPatient> m_ui;
};
