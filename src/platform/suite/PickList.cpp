/*
 * A modal pick list: a search box above a three-column grid, with OK and Cancel below. The
 * constructor lists the rows for the starting text through the lister, and each edit of the box
 * calls search, which replaces the rows and refills the grid through fill. OK, a double-click and
 * Enter in the box all go through choose, which turns a grid row into an index among the listed
 * rows, records it and accepts. pick resets the choice, shows the dialog and returns the chosen
 * row's code.
 */
#include "platform/suite/PickList.h"

#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvan::suite {

PickList::PickList(const QString& name, const QString& caption, const QStringList& headings, Lister lister,
                   const QString& text, QWidget* parent)
    : QDialog(parent), m_lister(std::move(lister)) {
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    resize(560, 420);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    grdList = new orvan::ui::FlexGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setCols(3);
    grdList->setRows(1);
    grdList->setFixedRows(1);
    // A heading that is not given is left empty, since QStringList::value gives an empty string
    // past the end.
    for (int c = 0; c < 3; ++c)
        grdList->setTextMatrix(0, c, headings.value(c));
    grdList->setColWidth(0, 1500);
    grdList->setColWidth(1, 4500);
    grdList->setColWidth(2, 1800);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtSearch);
    layout->addWidget(grdList);
    layout->addLayout(buttons);

    // The index into m_rows is the grid's current row less its fixed heading row; the heading row,
    // or no current row, gives an index that choose rejects.
    connect(cmdOK, &QPushButton::clicked, this, [this] { choose(grdList->Row() - grdList->FixedRows()); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdList, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int row, int) { choose(row - grdList->FixedRows()); });
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& t) { search(t); });
    txtSearch->installEventFilter(this);
    // setText does not emit textEdited, so the starting text is listed by the explicit search that
    // follows.
    txtSearch->setText(text);
    search(text);
}

std::optional<QString> PickList::pick() {
    m_chosen = -1;
    orvan::ui::ui().showModal(this);
    // Esc or Cancel leave m_chosen at the -1 set above, so no code is returned.
    if (m_chosen < 0 || m_chosen >= m_rows.size())
        return std::nullopt;
    return m_rows[m_chosen].code;
}

void PickList::search(const QString& text) {
    // With no lister the list is simply empty.
    m_rows = m_lister ? m_lister(text) : QVector<PickRow>{};
    fill();
}

void PickList::fill() {
    grdList->clearData();
    for (const PickRow& r : m_rows)
        grdList->AddItem(r.code + QLatin1Char('\t') + r.description + QLatin1Char('\t') + r.detail);
    // The first data row becomes current so that Enter or OK choose it, and an empty list disables
    // OK.
    if (!m_rows.isEmpty())
        grdList->setCurrentCell(grdList->FixedRows(), 0);
    cmdOK->setEnabled(!m_rows.isEmpty());
}

void PickList::choose(int index) {
    if (index < 0 || index >= m_rows.size())
        return;
    m_chosen = index;
    accept();
}

bool PickList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            choose(grdList->Row() - grdList->FixedRows());
            return true;
        }
        // Down moves focus to the grid only when there is a row to move among; other keys reach
        // the box unchanged.
        if (k->key() == Qt::Key_Down && !m_rows.isEmpty()) {
            grdList->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvan::suite
