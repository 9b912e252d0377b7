#pragma once
#include "PatientStatements.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/RowModel.h"
#include "platform/widgets/ValueBox.h"

#include <QString>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace orvan::ui { class FlexGrid; }

namespace Ui { class frmSearch; }

// The code picker: a modal pick list over whatever its caller's statement
// lists, re-run as the user types.  Column 1 of the listing is the text
// searched by, column 2 the code handed back.
//
//     frmSearch pick;
//     pick.SearchCaption = "Revenue Codes";
//     pick.Query = "CLINICAL_AREA.spOrvan_SearchRevenue '0', ?";
//     pick.Criteria = typed;
//     pick.showModal();
//     if (pick.Valid()) code = pick.ResultCode();
//
// Every `?` of Query (and every "##" left from older templates) receives the
// search text as a bound value: typed text never becomes SQL.
class frmSearch : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);
    ~frmSearch() override;

    // Set before showing.
    QString SearchCaption;
    QString Query;
    QString Criteria;
    bool DisableSearch = false;

    // The answer; readable after the form has closed.
    bool Valid() const { return m_valid; }
    QString ResultCode() const { return m_resultCode; }

    // How many times the listing ran since the form loaded (tests).
    int listingRuns() const { return m_runs; }

    QLabel* lblSTitle = nullptr;
    QLabel* lblTitle = nullptr;
    // The hospital's name, whole over the lines it takes.
    orvan::ui::ValueBox* lblHospital = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    QGroupBox* fraList = nullptr;
    orvan::ui::FlexGrid* grdDispWindow = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QCheckBox* chkAutoSearch = nullptr;
    QLabel* lblHelpTip = nullptr;

protected:
    void formLoad() override;
    void formActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void runListing();
    int topDataRow() const;
    void select();
    void onSearchChanged();
    void onCellChanged(int row);

    bool m_valid = false;
    QString m_resultCode;
    bool m_typed = false;
    bool m_hasData = false;
    int m_runs = 0;
    std::unique_ptr<Ui::frmSearch> m_ui;
    orvan::grid::RowModel<orvan::patients::PickRow> m_rows;
    // The listed row a grid row shows; none for the heading.
    const orvan::patients::PickRow* listed(int gridRow) const;
};
