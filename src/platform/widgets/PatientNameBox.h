#pragma once
// The request entries' patient box: the user types a name or a number into
// it to search (at most the search's length, as a line box takes), presses
// Enter, and the patient picked is then shown in the same box whole,
// wrapped over its lines, where it cannot be typed over by accident.  A key
// that types in the box after a pick (a letter, a paste, Backspace) begins a
// new search in the emptied box.
#include <QTextEdit>

namespace orvan::ui {

class PatientNameBox : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
public:
    explicit PatientNameBox(QWidget* parent = nullptr);

    // What the box holds: the search typed, or the name picked.
    QString text() const;
    // A search's text, as though typed (the box takes typing again).
    void setText(const QString& text);
    // The picked patient's name, shown whole and read-only.
    void showPicked(const QString& name);
    bool showsPicked() const { return m_picked; }

    // The most characters the box holds: the search's length while the user
    // types, the picked name's once one is shown.
    int maxLength() const;
    // The search's length.
    void setMaxLength(int length);

signals:
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void startSearch();
    bool fits(qsizetype adding) const;

    int m_searchLength = 32767;
    bool m_picked = false;
};

} // namespace orvan::ui
