/*
 * Finds patients by last name or hospital number, through either the regular or the cash-patient
 * procedure, and lists them in a two-column grid. The search sets m_cash to the procedure it used,
 * but only after rows are filled, so the flag always describes the rows on screen. Process checks
 * that the chosen patient has results and then opens frmResultInq modally with the hospital number
 * and the cash flag as "Y" or "N". Enter in the search box runs the regular search, and Enter in
 * the grid runs Process.
 */
#include "results/frmResultInquiry.h"

#include "core/modGlobals.h"
#include "patients/UpperKeys.h"
#include "platform/database/Connection.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "results/frmResultInq.h"
#include "ui_frmResultInquiry.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// The padding after each part widens the header text; split on '|' it gives the two column titles.
const QString kHeading = QStringLiteral("Hosp. No.        |Patient Name                                            ");

void say(const QString& text) {
    orvan::ui::msg(text, orvan::ui::Buttons::Ok, orvan::ui::Icon::None, QStringLiteral("Message"));
}
} // namespace

frmResultInquiry::frmResultInquiry(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmResultInquiry>()) {
    m_ui->setupUi(this);
    cboSearchBy = m_ui->cboSearchBy;
    txtTextSearch = m_ui->txtTextSearch;
    tlbbtnSearch = m_ui->tlbbtnSearch;
    mfgrdPatient = m_ui->mfgrdPatient;
    cmdCashPatient = m_ui->cmdCashPatient;
    cmdProcess = m_ui->cmdProcess;
    cmdClose = m_ui->cmdClose;

    orvan::patients::UpperKeys::install(txtTextSearch);
    txtTextSearch->installEventFilter(this);
    mfgrdPatient->installEventFilter(this);
    connect(tlbbtnSearch, &QToolButton::clicked, this, &frmResultInquiry::Search);
    connect(cmdCashPatient, &QPushButton::clicked, this, &frmResultInquiry::SearchCash);
    connect(cmdProcess, &QPushButton::clicked, this, &frmResultInquiry::Process);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(mfgrdPatient, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { Process(); });
    connect(mfgrdPatient, &orvan::ui::FlexGrid::currentCellChanged, this, [this](int row, int, int, int) {
        // Only a data row enables Process; choosing the header row leaves the button as it was.
        if (row >= 1) cmdProcess->setEnabled(true);
    });
    // Emptying the box, also done after a search that found nobody, disables Process.
    connect(txtTextSearch, &QLineEdit::textChanged, this, [this](const QString& t) { cmdProcess->setEnabled(!t.isEmpty()); });
    connect(cboSearchBy, qOverload<int>(&QComboBox::activated), this, [this](int) { txtTextSearch->setFocus(); });
}

frmResultInquiry::~frmResultInquiry() = default;

void frmResultInquiry::formLoad() {
    move(0, 0);
    // Each load starts in regular (non-cash) mode with only a header row and Process disabled.
    m_cash = false;
    cboSearchBy->clear();
    cboSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Hosp. No.")});
    cboSearchBy->setCurrentIndex(0);
    mfgrdPatient->setRows(1);
    mfgrdPatient->setCols(2);
    const QStringList heads = kHeading.split(QLatin1Char('|'));
    mfgrdPatient->setTextMatrix(0, 0, heads[0]);
    mfgrdPatient->setTextMatrix(0, 1, heads[1]);
    mfgrdPatient->setColWidth(0, 1500);
    mfgrdPatient->setColWidth(1, 5100);
    cmdProcess->setEnabled(false);
}

void frmResultInquiry::formActivate() { txtTextSearch->setFocus(); }

// Both buttons share search; only the procedure and the cash flag differ.
void frmResultInquiry::Search() { search(QStringLiteral("CLINICAL_AREA.sp_orvangetpatient"), false); }
void frmResultInquiry::SearchCash() { search(QStringLiteral("CLINICAL_AREA.sp_orvancashgetpatient"), true); }

void frmResultInquiry::search(const QString& procedure, bool cash) {
    const QString mode = cboSearchBy->currentText();
    const QString text = txtTextSearch->text();
    QVariantList args;
    // "LAST,FIRST" is split at the first comma into {"L", "LAST", "FIRST", ""}; "A,B,C" gives "A"
    // and "B,C"; with no comma, the whole text is the last name.
    if (mode == QLatin1String("Last Name")) {
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        args = comma < 0 ? QVariantList{QStringLiteral("L"), text, QString(), QString()}
                         : QVariantList{QStringLiteral("L"), text.left(comma), text.mid(comma + 1), QString()};
    } else if (mode == QLatin1String("Hosp. No.")) {
        // The hospital number goes in the fourth argument, and both name slots are empty.
        args = {QStringLiteral("H"), QString(), QString(), text};
    } else {
        // Any other combo text returns before any database call.
        return;   // no mode of the window: nothing is sent
    }
    if (!modGlobals.gcnClinical) return;
    orvan::db::Recordset rs;
    try {
        rs = modGlobals.gcnClinical->callProcedure(procedure, args);
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(QStringLiteral("The data could not be read: "), e, orvan::ui::Icon::None,
                               QStringLiteral("Message"));
        return;
    }
    // The grid keeps its earlier rows and m_cash its earlier value, so the two still match.
    if (rs.isEmpty()) {
        say(QStringLiteral("No patient data."));
        txtTextSearch->clear();
        txtTextSearch->setFocus();
        return;
    }
    // Rows that remain from an earlier, longer search are removed by the row count; only the first
    // two fields of each record are shown.
    mfgrdPatient->setRows(rs.recordCount() + 1);
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < 2 && c < rs.fieldCount(); ++c)
            mfgrdPatient->setTextMatrix(r + 1, c, rs.at(r, c).toString());
    mfgrdPatient->setColWidth(0, 1500);
    mfgrdPatient->setColWidth(1, 5100);
    mfgrdPatient->setRow(1);
    mfgrdPatient->setCol(0);
    // Set last, after the grid holds the rows this procedure returned.
    m_cash = cash;
}

void frmResultInquiry::Process() {
    const int row = mfgrdPatient->Row();
    // Needs at least one data row, a chosen data row and a connection; otherwise it does nothing.
    if (mfgrdPatient->Rows() < 2 || row < 1 || !modGlobals.gcnClinical) return;
    mfgrdPatient->setCol(0);
    const QString hospNum = mfgrdPatient->TextMatrix(row, 0);
    const QString cash = m_cash ? QStringLiteral("Y") : QStringLiteral("N");
    try {
        // The same procedure and arguments frmResultInq::formLoad uses, run first so that an empty
        // list opens only a message.
        if (modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetpatresult"), {cash, hospNum}).isEmpty()) {
            say(QStringLiteral("No results found."));
            return;
        }
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(QStringLiteral("The data could not be read: "), e, orvan::ui::Icon::None,
                               QStringLiteral("Message"));
        return;
    }
    // A local object, so the list window is destroyed when Process returns.
    frmResultInq list;
    list.PatHospNum = hospNum;
    list.CashPatient = cash;
    list.showModal();
}

bool frmResultInquiry::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtTextSearch && enter) {
            Search();
            // Returning true consumes Enter, so it does nothing more in the box or the grid.
            return true;
        }
        if (watched == mfgrdPatient && enter) {
            Process();
            return true;
        }
    }
    return orvan::ui::Form::eventFilter(watched, e);
}
