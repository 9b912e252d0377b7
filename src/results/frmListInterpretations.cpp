/*
 * A modal picker that lists the section's canned interpretations from sp_orvanlistinterpretation
 * in a grid. OK or a double-click looks up the full text for the selected row's key through
 * sp_orvansearchinterpretation. That text is written into the box handed to pickInto. The box is
 * held through a QPointer, so a box that is deleted meanwhile is skipped.
 */
#include "results/frmListInterpretations.h"
#include "ui_frmListInterpretations.h"

#include "core/RightsForms.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"

#include <QPushButton>
#include <QTextEdit>

frmListInterpretations::frmListInterpretations(QWidget* parent)
    : Form(parent), m_ui(std::make_unique<Ui::frmListInterpretations>()) {
    m_ui->setupUi(this);
    mshflxgrdInterpretation = m_ui->mshflxgrdInterpretation;
    cmdOk = m_ui->cmdOk;
    cmdCancel = m_ui->cmdCancel;
    lblHint = m_ui->lblHint;
    connect(cmdOk, &QPushButton::clicked, this, &frmListInterpretations::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmListInterpretations::cmdCancel_Click);
    connect(mshflxgrdInterpretation, &orvan::ui::FlexGrid::cellDoubleClicked, this,
            [this](int, int) { cmdOk_Click(); });
}

frmListInterpretations::~frmListInterpretations() = default;

void frmListInterpretations::pickInto(QTextEdit* box) {
    // The picker is a local object, so it is destroyed when pickInto returns.
    frmListInterpretations f;
    f.m_box = box;
    f.showModal();
}

void frmListInterpretations::formLoad() {
    try {
        const orvan::db::Recordset rs =
            modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanlistinterpretation"), {});
        // An empty listing leaves the grid as designed and shows no message.
        if (rs.isEmpty()) return;
        orvan::core::rightsforms::bindGrid(mshflxgrdInterpretation, rs, 0);
        mshflxgrdInterpretation->setColWidth(0, 1500);
        mshflxgrdInterpretation->setColWidth(1, 5000);
        // Row 0 holds the headers, so this selects the first data row, the one cmdOk_Click treats
        // as row 1.
        mshflxgrdInterpretation->setCurrentCell(1, 0);
    } catch (const std::exception& e) {
        orvan::ui::showFailure(QStringLiteral("The data could not be read: "), e, orvan::ui::Icon::Critical,
                               QStringLiteral("Message"));
    }
}

void frmListInterpretations::cmdOk_Click() {
    const int row = mshflxgrdInterpretation->Row();
    // A current row below 1 sends an empty key to the search.
    const QString key = row >= 1 ? mshflxgrdInterpretation->TextMatrix(row, 0).trimmed() : QString();
    try {
        const orvan::db::Recordset rs =
            modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchinterpretation"), {key});
        // Only a found interpretation replaces the box's text. A read failure keeps the picker
        // open; otherwise it closes, even when nothing was found.
        if (!rs.isEmpty() && m_box) m_box->setPlainText(rs.text(0, QStringLiteral("Interpretation")));
    } catch (const std::exception& e) {
        orvan::ui::showFailure(QStringLiteral("The data could not be read: "), e, orvan::ui::Icon::Critical,
                               QStringLiteral("Message"));
        return;
    }
    close();
}

void frmListInterpretations::cmdCancel_Click() { close(); }
