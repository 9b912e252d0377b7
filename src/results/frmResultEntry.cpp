/*
 * The patient list from which a result is opened or, in cancel mode, cancelled. Search turns the
 * Search By mode and text into one of the section's listing procedures, choosing the cancel or
 * result listing from the global cancel flag. It fills the grid with every returned column, with
 * the names in row 0. Process reads columns 7, 8 and 5 of the current row into a ListedRequest and
 * passes it to processRequest with the screen's dispatch calls. Enter in the text box searches,
 * Down moves to the grid, and Enter in the grid processes.
 */
#include "results/frmResultEntry.h"

#include "core/modGlobals.h"
#include "patients/UpperKeys.h"
#include "platform/database/Connection.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "results/ResultOpenerWidget.h"
#include "core/ActionTrail.h"
#include "ui_frmResultEntry.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>

namespace {

const QString kCaption = QStringLiteral("Message");

void sayReadFailure(const std::exception& e) {
    orvan::ui::showFailure(QStringLiteral("The data could not be read: "), e, orvan::ui::Icon::None, kCaption);
}

struct Statement {
    QString procedure;
    QVariantList args;
};

// The listing of a mode and Search By text; none for "Charge Slip" in result
// mode and for a text that is none of the four modes.
std::optional<Statement> statementFor(const QString& mode, const QString& text, bool cancel) {
    // Prefixes the section's schema to a procedure name.
    const auto p = [](const char* name) { return QStringLiteral("CLINICAL_AREA.") + QLatin1String(name); };
    if (mode == QLatin1String("Last Name")) {
        // A comma splits the text into two arguments: "LAST,FIRST" sends "LAST" and "FIRST", the
        // second untrimmed. Text with no comma goes whole to the last-name listing.
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma < 0)
            return Statement{p(cancel ? "sp_Orvangetcancelbylastname" : "sp_orvanGetResultsEntry"), {text}};
        return Statement{p(cancel ? "sp_Orvangetcancelbyfirstname" : "sp_Orvangetpatientbyfirstname"),
                         {text.left(comma), text.mid(comma + 1)}};
    }
    // Result mode has no charge-slip listing, so Search does nothing in that case.
    if (mode == QLatin1String("Charge Slip"))
        return cancel ? std::optional<Statement>(Statement{p("sp_OrvangetcancelbyChargeSlip"), {text}}) : std::nullopt;
    if (mode == QLatin1String("Admission No."))
        return Statement{p(cancel ? "sp_Orvangetcancelbyidnum" : "sp_Orvangetpatientbyidnum"), {text}};
    if (mode == QLatin1String("Hospital No."))
        return Statement{p(cancel ? "sp_Orvangetcancelbyhospnum" : "sp_Orvangetpatientbyhospnum"), {text}};
    return std::nullopt;
}

// A null shows as empty, and a date-time as month/day/year with a 12-hour clock. Any other value
// uses its own string form.
QString cellText(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return v.toString();
}

} // namespace

frmResultEntry::frmResultEntry(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmResultEntry>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    // Designer files take whole point sizes only.
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
    cboSearchBy = m_ui->cboSearchBy;
    txtTextSearch = m_ui->txtTextSearch;
    tlbbtnSearch = m_ui->tlbbtnSearch;
    mfgrdPatient = m_ui->mfgrdPatient;
    Label2 = m_ui->Label2;
    cmdRefresh = m_ui->cmdRefresh;
    cmdProcess = m_ui->cmdProcess;
    cmdClose = m_ui->cmdClose;
    // Until a search, the grid holds only its header row, with two columns.
    mfgrdPatient->setRows(1);
    mfgrdPatient->setCols(2);
    QFont bold(QStringLiteral("Verdana"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    for (QPushButton* b : {cmdRefresh, cmdProcess, cmdClose})
        b->setFont(bold);

    // Text typed into Search By is no search mode of its own.
    cboSearchBy->setInsertPolicy(QComboBox::NoInsert);
    orvan::patients::UpperKeys::install(txtTextSearch);
    txtTextSearch->installEventFilter(this);
    // The filters on the text box and the grid route their keys through eventFilter.
    mfgrdPatient->installEventFilter(this);
    connect(tlbbtnSearch, &QToolButton::clicked, this, &frmResultEntry::Search);
    connect(cmdRefresh, &QPushButton::clicked, this, [this] {
        orvan::core::trail(QStringLiteral("Click Refresh; "));
        Search();
    });
    connect(cmdProcess, &QPushButton::clicked, this, &frmResultEntry::Process);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        orvan::core::trail(QStringLiteral("Click Close; "));
        close();
    });
    connect(cboSearchBy, qOverload<int>(&QComboBox::activated), this, [this](int) {
        // After a mode is picked, the cursor goes back to the text box if it is shown.
        if (txtTextSearch->isVisible()) txtTextSearch->setFocus();
    });
    connect(mfgrdPatient, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { Process(); });
}

frmResultEntry::~frmResultEntry() = default;

void frmResultEntry::LoadPatients() {
    cboSearchBy->clear();
    cboSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Charge Slip"), QStringLiteral("Admission No."),
                           QStringLiteral("Hospital No.")});
    cboSearchBy->setCurrentIndex(0);
}

void frmResultEntry::formLoad() {
    move(0, 0);
    orvan::core::trail(QStringLiteral("Open Process Entry (List of Patient) Form; "));
    LoadPatients();
    // A name typed at once is the search's.
    txtTextSearch->setFocus();
}

void frmResultEntry::formUnload() {
    orvan::core::trail(QStringLiteral("Exit Process Entry (List of Patient) Form; "));
}

void frmResultEntry::Search() {
    const std::optional<Statement> st = statementFor(cboSearchBy->currentText(), txtTextSearch->text(), modGlobals.gblnCancelMode);
    // With no listing for the mode, or no connection, nothing happens and no message is shown.
    if (!st || !modGlobals.gcnClinical) return;
    orvan::db::Recordset rs;
    try {
        rs = modGlobals.gcnClinical->callProcedure(st->procedure, st->args);
    } catch (const std::exception& e) {
        sayReadFailure(e);
        return;
    }
    // An empty listing clears the typed text so the next search starts afresh.
    if (rs.isEmpty()) {
        orvan::ui::msg(QStringLiteral("No Patient Found."), orvan::ui::Buttons::Ok, orvan::ui::Icon::None, kCaption);
        txtTextSearch->clear();
        if (txtTextSearch->isVisible()) txtTextSearch->setFocus();
        return;
    }
    // The grid is rebuilt from the recordset: one column per field, the names in row 0 and data in
    // rows 1 onward. Three records, for example, give four rows.
    mfgrdPatient->setRows(1);
    mfgrdPatient->setCols(rs.fieldCount());
    for (int c = 0; c < rs.fieldCount(); ++c) mfgrdPatient->setTextMatrix(0, c, rs.fieldName(c));
    mfgrdPatient->setRows(rs.recordCount() + 1);
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < rs.fieldCount(); ++c) mfgrdPatient->setTextMatrix(r + 1, c, cellText(rs.at(r, c)));
    // The first data row becomes current and Process is enabled, ready for Enter or the button.
    mfgrdPatient->setRow(1);
    mfgrdPatient->setCol(0);
    cmdProcess->setEnabled(true);
    // Only the first eight columns get set widths; any further column keeps its default width.
    const int widths[] = {3600, 3800, 2400, 1500, 1200, 1200, 1200, 1200};
    for (int c = 0; c < 8 && c < rs.fieldCount(); ++c) mfgrdPatient->setColWidth(c, widths[c]);
}

void frmResultEntry::Process() {
    const int row = mfgrdPatient->Row();
    // Needs at least one data row and a current row that is not the header row.
    if (mfgrdPatient->Rows() < 2 || row < 1 || !modGlobals.gcnClinical) return;
    // Columns 7, 8 and 5 are read by position, so they depend on the listing's column order.
    const orvan::results::ListedRequest listed{mfgrdPatient->TextMatrix(row, 7), mfgrdPatient->TextMatrix(row, 8),
                                               mfgrdPatient->TextMatrix(row, 5)};
    try {
        orvan::results::processRequest(*modGlobals.gcnClinical, modGlobals.gstrClientName, modGlobals.gblnCancelMode, listed,
                                       orvan::results::screenDispatchCalls());
    } catch (const std::exception& e) {
        sayReadFailure(e);
    }
}

bool frmResultEntry::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtTextSearch && enter) {
            Search();
            return true;
        }
        if (watched == txtTextSearch && key == Qt::Key_Down) {
            if (mfgrdPatient->isVisible()) mfgrdPatient->setFocus();
            return true;
        }
        if (watched == mfgrdPatient && enter) {
            Process();
            return true;
        }
    }
    // Keys that are not handled above, and all other events, go to Form's own filter.
    return orvan::ui::Form::eventFilter(watched, e);
}
