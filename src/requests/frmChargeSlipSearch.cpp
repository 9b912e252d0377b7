/*
 * A search dialog over the section's transactions. The box gets the UpperKeys filter; Enter in it
 * runs LoadList and Down moves focus to the grid. LoadList asks ChargeSlipCounter::search for "ZQ"
 * transactions matching the text, binds the rows into the FlexGrid and colours each row by whether
 * column 8 starts with "OR". A database error or an empty result ends in a message and leaves the
 * grid as it was.
 */
#include "requests/frmChargeSlipSearch.h"

#include "core/modGlobals.h"
#include "patients/PatientStatements.h"
#include "patients/UpperKeys.h"
#include "platform/database/Connection.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "requests/ChargeSlipCounter.h"
#include "ui_frmChargeSlipSearch.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

frmChargeSlipSearch::frmChargeSlipSearch(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmChargeSlipSearch>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    Label1 = m_ui->Label1;
    txtTextSearch = m_ui->txtTextSearch;
    grdList = m_ui->grdList;
    Label2 = m_ui->Label2;
    // Until a search binds rows, the grid shows one fixed header row and fixed column over one
    // empty data row of ten columns.
    grdList->setRows(2);
    grdList->setCols(10);
    grdList->setFixedRows(1);
    grdList->setFixedCols(1);

    orvan::patients::UpperKeys::install(txtTextSearch);
    txtTextSearch->installEventFilter(this);
}

frmChargeSlipSearch::~frmChargeSlipSearch() = default;

void frmChargeSlipSearch::formLoad() {}

void frmChargeSlipSearch::formActivate() {
    txtTextSearch->setFocus();
}

void frmChargeSlipSearch::LoadList() {
    // With no shared connection nothing happens, and no message is shown.
    if (!modGlobals.gcnClinical)
        return;
    orvan::db::Recordset rs;
    try {
        rs = orvan::requests::ChargeSlipCounter(*modGlobals.gcnClinical).search(QStringLiteral("ZQ"), txtTextSearch->text());
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(QStringLiteral("The data could not be read: "), e, orvan::ui::Icon::Critical,
                               QStringLiteral("Warning"));
        return;
    }
    if (rs.isEmpty()) {
        orvan::ui::msg(QStringLiteral("No Patient Found."), orvan::ui::Buttons::Ok, orvan::ui::Icon::Information,
                       QStringLiteral("Message"));
        return;
    }
    orvan::patients::bindGrid(*grdList, rs, 1);
    // Only columns 0 to 7 get widths; columns 1 and 7 at width 1 are kept nearly hidden, and
    // columns 8 and 9 keep the width they had.
    const int widths[] = {250, 1, 1000, 1000, 2500, 800, 2500, 1};
    for (int c = 0; c < 8; ++c)
        grdList->setColWidth(c, widths[c]);
    // Receipt-paid rows in pink; the others blue, written in the window's
    // background colour.
    const QColor pink(255, 192, 192), blue(128, 128, 255);
    const QColor light = palette().color(QPalette::Base);
    // Colouring starts past the fixed row and from column 1, past the fixed column. A non-receipt
    // row gets the base colour as its text on blue.
    for (int r = grdList->FixedRows(); r < grdList->Rows(); ++r) {
        const bool receipt = grdList->TextMatrix(r, 8).startsWith(QLatin1String("OR"));
        for (int c = 1; c < grdList->Cols(); ++c) {
            grdList->setCellBackColor(r, c, receipt ? pink : blue);
            if (!receipt)
                grdList->setCellForeColor(r, c, light);
        }
    }
}

bool frmChargeSlipSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTextSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down) {
            grdList->setFocus();
            // Returning true consumes the key, so the box does not handle it too.
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The box is repainted at once, before the query runs.
            txtTextSearch->repaint();
            LoadList();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
