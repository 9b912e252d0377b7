#pragma once
// The pick list the suite's code-search and drug components show when a
// typed text names no single record: the matching records (code,
// description, a detail), re-listed as the user types; Enter, a double-click
// or OK chooses the current row, Esc or Cancel closes without a choice.
#include "platform/suite/PickRow.h"

#include <QDialog>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
namespace orvan::ui { class FlexGrid; }

namespace orvan::suite {

class PickList : public QDialog {
    Q_OBJECT
public:
    using Lister = std::function<QVector<PickRow>(const QString& text)>;

    // `name` is the window's object name (how tests find it).
    PickList(const QString& name, const QString& caption, const QStringList& headings, Lister lister,
             const QString& text, QWidget* parent = nullptr);

    // Shows the list modally through the UI service; the chosen code, or
    // nothing when the user closed it without a choice.
    std::optional<QString> pick();

    // The listed rows and the choice (also for tests answering the list).
    const QVector<PickRow>& rows() const { return m_rows; }
    void search(const QString& text);   // lists again, as typing does
    void choose(int index);             // chooses a listed row and closes
    bool chosen() const { return m_chosen >= 0; }
    // The chosen row's place among the listed rows; -1 for none.
    int chosenIndex() const { return m_chosen; }

    QLineEdit* txtSearch = nullptr;
    orvan::ui::FlexGrid* grdList = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    Lister m_lister;
    QVector<PickRow> m_rows;
    int m_chosen = -1;
};

} // namespace orvan::suite
