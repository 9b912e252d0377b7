#include "outpatient/frmTransaction.h"
#include "ui_frmTransaction.h"

#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "outpatient/NotifyItWidget.h"
#include "platform/database/Connection.h"
#include "platform/suite/Brisko.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace ui = orvan::ui;
using orvan::outpatient::TransactionList;
using orvan::outpatient::TransactionRow;

const QColor frmTransaction::kCashColor(255, 192, 192);
const QColor frmTransaction::kOutColor(128, 128, 255);
const QColor frmTransaction::kLinkColor(0, 0, 128);
const QColor frmTransaction::kPressedColor(128, 0, 128);

namespace {
void setLabelColour(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}
QColor labelColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
} // namespace

QPixmap frmTransaction::statusPicture(int index) {
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 2) {   // processed: a green tick in a circle
        p.setBrush(QColor(40, 160, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 12, 12);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(4, 7, 6, 10);
        p.drawLine(6, 10, 10, 4);
    } else {            // unprocessed: an empty grey circle
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(120, 120, 120), 1.5));
        p.drawEllipse(2, 2, 10, 10);
    }
    return pm;
}

frmTransaction::frmTransaction(QWidget* parent) : ui::Form(parent), m_ui(std::make_unique<Ui::frmTransaction>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmTransaction"));
    // No caption and no control box: only ToolbarButton2 closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString());
    setFixedSize(size());
    txtTextSearch = m_ui->txtTextSearch;
    tlbbtnSearch = m_ui->tlbbtnSearch;
    ToolbarButton2 = m_ui->ToolbarButton2;
    grdList = m_ui->grdList;
    Label2 = m_ui->Label2;
    tlbbtnSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ToolbarButton2->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    for (auto [swatch, colour] : {std::pair{m_ui->shpCash, kCashColor}, std::pair{m_ui->shpOut, QColor(192, 192, 255)}}) {
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, colour);
        swatch->setPalette(p);
    }
    m_ui->imgUnprocessed->setPixmap(statusPicture(1));
    m_ui->imgProcessed->setPixmap(statusPicture(2));
    setLabelColour(Label2, kLinkColor);
    Label2->setMouseTracking(true);

    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setRowModel(&m_rows);
    m_rows.setLook([this](const TransactionRow& r, int col, int role) { return look(r, col, role); });

    txtTextSearch->installEventFilter(this);
    grdList->installEventFilter(this);
    Label2->installEventFilter(this);
    connect(tlbbtnSearch, &QToolButton::clicked, this, [this] { ShowList(); });
    connect(ToolbarButton2, &QToolButton::clicked, this, [this] { close(); });
    connect(grdList, &ui::FlexGrid::cellDoubleClicked, this, [this] { printRequestForm(); });
}

// The grid outlives the rows it shows (children go after members): it lets
// go of them first.
frmTransaction::~frmTransaction() { grdList->setRowModel(nullptr); }

void frmTransaction::formLoad() { ShowList(); }

QVariant frmTransaction::look(const TransactionRow& r, int col, int role) const {
    if (col == 0) {
        if (role == Qt::DecorationRole) return statusPicture(r.processed() ? 2 : 1);
        return {};
    }
    if (role == Qt::BackgroundRole) return r.officialReceipt() ? kCashColor : kOutColor;
    if (role == Qt::ForegroundRole && !r.officialReceipt()) return palette().color(QPalette::Window);
    return {};
}

void frmTransaction::ShowList() {
    if (!modGlobals.gcnClinical) return;
    orvan::outpatient::TransactionSearch found;
    try {
        found = TransactionList(*modGlobals.gcnClinical).search(QStringLiteral("ZQ"), txtTextSearch->text());
    } catch (const std::exception& e) {
        orvan::outpatient::notifyIt(e);
        return;
    }
    if (found.rows.empty()) {
        m_emptySearch = true;
        ui::msg(QStringLiteral("No Patient Found."), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Message"));
        return;
    }
    m_emptySearch = false;
    m_rows.setFields(orvan::outpatient::transactionFields(found.headings));
    m_rows.setRows(std::move(found.rows));
    grdList->setRowModel(&m_rows);
}

void frmTransaction::printRequestForm() {
    const int r = grdList->currentDataRow();
    const bool listed = r >= 0 && r < m_rows.size();
    const QString hospNum = listed ? m_rows.row(r).hospNum() : QString();
    const QString transNum = listed ? m_rows.row(r).transNum() : QString();
    if (hospNum.isEmpty()) {
        ui::msg(QStringLiteral("No Patient Found."), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Message Alert"));
        return;
    }
    if (m_emptySearch) {
        ui::msg(QStringLiteral("Can't Print Request Form. Please Select Patient."), ui::Buttons::Ok, ui::Icon::Information,
                QStringLiteral("Message"));
        return;
    }
    const QString userName = modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->employeename() : QString();
    try {
        modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\RequestForm.rpt")), QStringLiteral("Clinical_Area"),
                            {QStringLiteral("ZQ"), hospNum, transNum, userName});
        modMain::ShowReport(false, QStringLiteral("Request Form"), false);
        // Shown is taken as printed, whatever the user did in the viewer.
        TransactionList(*modGlobals.gcnClinical).markPrinted(hospNum, transNum);
    } catch (const std::exception& e) {
        orvan::outpatient::notifyIt(e);
    }
}

bool frmTransaction::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtTextSearch && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Down) {
            grdList->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            txtTextSearch->repaint();
            ShowList();
            return true;
        }
        if (k->text().size() == 1 && modGlobals.gobjKeyPress) {
            const QChar typed = k->text().at(0);
            const short up = modGlobals.gobjKeyPress->AllUppers(short(typed.unicode()));
            if (up != typed.unicode()) {
                QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), QString(QChar(up)));
                QApplication::sendEvent(watched, &upper);
                return true;
            }
        }
    } else if (watched == grdList && e->type() == QEvent::KeyPress) {
        // Any typed key prints, Esc and Backspace included; moving keys move.
        if (!static_cast<QKeyEvent*>(e)->text().isEmpty()) {
            printRequestForm();
            return true;
        }
    } else if (watched == Label2) {
        if (e->type() == QEvent::MouseButtonPress) {
            setLabelColour(Label2, kPressedColor);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            printRequestForm();
        } else if (e->type() == QEvent::MouseMove) {
            setLabelColour(Label2, labelColour(Label2) == kLinkColor ? kPressedColor : kLinkColor);
        }
    }
    return ui::Form::eventFilter(watched, e);
}
