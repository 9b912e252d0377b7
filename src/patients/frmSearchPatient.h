#pragma once
#include "KidneyPatientSearch.h"
#include "platform/widgets/Form.h"

#include <memory>
#include "platform/widgets/RowModel.h"

#include <QList>
#include <QPixmap>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmSearchPatient; }

// A full-screen search of the admitted patients and out-patient visits of the
// kidney-patient listing.  Clicking a row confirms the patient and the visit
// and leaves the visit's room class in modGlobals.gstrRoomClassID.
class frmSearchPatient : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmSearchPatient(QWidget* parent = nullptr);
    ~frmSearchPatient() override;

    // Controls (objectName = the member's name; array elements "name_N").
    QFrame* fraHeader = nullptr;
    QLabel* imgHeader = nullptr;
    QLabel* lblHeader = nullptr;
    QGroupBox* fraPatientType = nullptr;
    QList<QRadioButton*> optPatientType;   // 0 "In Patient", 1 "Out Patient"
    QGroupBox* fraSearch = nullptr;
    QList<QLabel*> lblSearch;              // captions of the three boxes
    QList<QLineEdit*> txtSearch;           // 0 last name, 1 hospital no., 2 admission no.
    QPushButton* cmdSearch = nullptr;
    QGroupBox* fraClinical = nullptr;      // "Clinical Procedures"
    QFrame* fraLinks = nullptr;            // holds Label7, disabled until a row is clicked
    QList<QLabel*> Label7;
    QLabel* imgPointer = nullptr;
    QList<QLabel*> lblProcedures;
    orvan::ui::FlexGrid* MSHFlexList = nullptr;
    QTimer* tmrAnimate = nullptr;
    QList<QPixmap> ImageList1;             // the header animation's two pictures

    void SearchPatients();
    void cmdSearch_Click();
    void optPatientType_Click(int index);
    void MSHFlexList_Click(int row);
    void MSHFlexList_DblClick(int row);

    // The width of the "Hospital #" column for a grid `gridTwips` wide, at
    // least what its heading needs; the other columns are laid out from it.
    static int keyColumnTwips(int gridTwips);
    static const QString& gridFormat();

protected:
    void formLoad() override;
    void formActivate() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layoutPanels();
    void layoutColumns();
    void txtSearch_GotFocus(int index);
    void confirmRow(int row);
    void hoverLink(int index);
    void hoverLinkFrame();
    void hoverProcedure(int index);
    void animate();

    int m_markedRow = -1;
    orvan::grid::RowModel<orvan::patients::KidneyPatientRow> m_rows;
    int m_frame = 0;
    bool m_shownOnce = false;
    std::unique_ptr<Ui::frmSearchPatient> m_ui;
};
