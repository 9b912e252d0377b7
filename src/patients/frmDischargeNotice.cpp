/*
 * Lists every discharge notice with a cleared or not-cleared mark and lets the user choose one to
 * clear. formLoad tells the main window through formEvents that the list is open, centres the
 * window and fills the list from DischargeClearance; formUnload sends the matching closed event.
 * cmdSelect_Click takes the chosen row's admission number, asks whether the section still has
 * pending requests for it, and sets m_valid true only when none are found. The opener reads IdNum
 * and Valid after the list closes. listImage draws the small box icons used by the rows and the
 * legend.
 */
#include "frmDischargeNotice.h"

#include "core/modGlobals.h"
#include "patients/DischargeClearance.h"
#include "patients/GeneralDate.h"
#include "platform/agent/AgentControl.h"
#include "platform/database/DbError.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormRegistry.h"
#include "ui_frmDischargeNotice.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

using orvan::ui::Form;

namespace {

// The list's columns: header and width in twips (0: the list's default).
struct Column {
    const char* header;
    int twips;
};
// A width of 0 takes kDefaultColumnTwips; 1440 twips is one inch.
constexpr Column kColumns[] = {
    {"Patient", 3000}, {"Room", 0}, {"Adm. #", 0}, {"Discharge Nurse", 1575}, {"Notice Time", 2100}};
constexpr int kDefaultColumnTwips = 1440;
// This is the index of "Adm. #" in kColumns and must move with that entry.
constexpr int kAdmColumn = 2;

// Sets the wait cursor for one scope; the destructor restores it on every exit, including a thrown
// error.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Draws a 16 by 16 box, ticked for "Check" and "clear". Any other key, such as "open" or
// "Uncheck", gives the empty box.
QPixmap frmDischargeNotice::listImage(const QString& key) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool done = key == QLatin1String("Check") || key == QLatin1String("clear");
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    // The half-pixel offset puts the 1-pixel pen on pixel centres, so the frame stays sharp.
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (done) {
        p.setPen(QPen(QColor(0, 140, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{4, 8}, {7, 11}, {13, 3}};
        p.drawPolyline(tick, 3);
    }
    return pm;
}

frmDischargeNotice::frmDischargeNotice(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmDischargeNotice>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    lblHeading = m_ui->lblHeading;
    lvwRequest = m_ui->lvwRequest;
    lblLegend = m_ui->lblLegend;
    picCheck = m_ui->picCheck;
    lblCleared = m_ui->lblCleared;
    picUncheck = m_ui->picUncheck;
    lblNotCleared = m_ui->lblNotCleared;
    picClear = m_ui->picClear;
    picOpen = m_ui->picOpen;
    cmdSelect = m_ui->cmdSelect;
    cmdClose = m_ui->cmdClose;
    // Without stretching, the last column keeps the width fillList sets.
    lvwRequest->header()->setStretchLastSection(false);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // "&Close" is the cancel button.
    setCloseButton(cmdClose);
    setEscapeKey(EscapeKey::Anywhere);
}

frmDischargeNotice::~frmDischargeNotice() = default;

// The main window stops the discharge announcement and its polls while the
// notice is open, and polls again when it closes.
void frmDischargeNotice::silenceAnnouncements() {
    emit orvan::ui::formEvents().dischargeNoticeOpened();
}

void frmDischargeNotice::formLoad() {
    // The main window is told before the list is read, so its polls stop while the list is open.
    silenceAnnouncements();
    // A reused form must not report the previous showing's choice.
    m_idNum.clear();
    m_valid = false;
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    fillList();
    picClear->setPixmap(listImage(QStringLiteral("clear")));
    picOpen->setPixmap(listImage(QStringLiteral("open")));
    picCheck->setPixmap(listImage(QStringLiteral("Check")));
    picUncheck->setPixmap(listImage(QStringLiteral("Uncheck")));
}

void frmDischargeNotice::fillList() {
    // The wait cursor lasts until fillList returns, including the failure message.
    WaitCursor wait;
    // Each fill clears the tree and sets the headers and widths again.
    lvwRequest->clear();
    lvwRequest->setColumnCount(int(std::size(kColumns)));
    QStringList headers;
    for (const Column& c : kColumns)
        headers << QString::fromLatin1(c.header);
    lvwRequest->setHeaderLabels(headers);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        lvwRequest->setColumnWidth(i, orvan::ui::tw(kColumns[i].twips ? kColumns[i].twips : kDefaultColumnTwips));

    QVector<orvan::patients::DischargeNoticeLine> lines;
    try {
        lines = orvan::patients::DischargeClearance(*modGlobals.gcnClinical).notices();
    } catch (const orvan::db::DbError& e) {
        // On a read failure the list keeps its headers with no rows.
        orvan::ui::showFailure(QStringLiteral("The discharge notices could not be read: "), e);
        return;
    }
    const QIcon check(listImage(QStringLiteral("Check")));
    const QIcon uncheck(listImage(QStringLiteral("Uncheck")));
    for (const auto& l : lines) {
        auto* item = new QTreeWidgetItem(lvwRequest, {l.patientName, l.roomId, l.idNum, l.dischargeNurse,
                                                      orvan::patients::generalDateText(l.noticeDate)});
        item->setIcon(0, l.cleared ? check : uncheck);
        // The row's key is the same name listImage takes, so the cleared state can be read back
        // from the item.
        item->setData(0, Qt::UserRole, l.cleared ? QStringLiteral("Check") : QStringLiteral("Uncheck"));
    }
    orvan::ui::fitTreeColumns(*lvwRequest);
}

bool frmDischargeNotice::HasPendingRequests() {
    // This depends on m_idNum, so it must be set before the call.
    return orvan::patients::DischargeClearance(*modGlobals.gcnClinical)
        .hasPendingRequests(m_idNum, modGlobals.gstrRevenueID);
}

void frmDischargeNotice::cmdSelect_Click() {
    const QList<QTreeWidgetItem*> selected = lvwRequest->selectedItems();
    if (selected.isEmpty())
        return;
    // The admission number is read from the "Adm. #" column's text.
    m_idNum = selected.first()->text(kAdmColumn);
    bool pending = false;
    try {
        // The cursor object sits inside the try block, so the cursor is restored before the
        // failure message shows.
        WaitCursor wait;
        pending = HasPendingRequests();
    } catch (const orvan::db::DbError& e) {
        // Unknown is not "nothing pending": the list stays open without a choice.
        m_valid = false;
        orvan::ui::showFailure(QStringLiteral("The pending requests could not be checked: "), e);
        return;
    }
    // With requests pending, the list closes with Valid false but IdNum still set, so the opener
    // must check Valid.
    if (pending) {
        orvan::ui::msg(QStringLiteral("The patient still have pending requests. ") +
                           QStringLiteral("Please process the requests before clearing the patient for discharge."),
                       orvan::ui::Buttons::Ok, orvan::ui::Icon::Information);
        m_valid = false;
        unload();
        return;
    }
    m_valid = true;
    unload();
}

// Close clears both values, so the opener sees no choice.
void frmDischargeNotice::cmdClose_Click() {
    m_idNum.clear();
    m_valid = false;
    unload();
}

void frmDischargeNotice::formUnload() {
    // The main window resumes polling on this event.
    emit orvan::ui::formEvents().dischargeNoticeClosed();
}
