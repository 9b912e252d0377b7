#pragma once
// A box that takes a typed name and shows a picked one whole: the user types
// a name (a search, or a name the save stores) into it, at most the typed
// length (as a line box takes), and a name picked from a master (the request
// entries' patient, the request forms' doctor, the result forms' doctor and
// Orvanologist) is then shown in the same box whole, wrapped over its lines
// and scrolled past them when it has more, where it cannot be typed over by
// accident.
// A key that types in the box after a pick (a letter, a paste, Backspace, a
// cut of a selection) begins a new typed name in the emptied box; a cut with
// nothing selected, or a paste refused as too long, leaves the picked name
// shown as it was.
#include <QTextEdit>

namespace orvan::ui {

class PickedNameBox : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
public:
    explicit PickedNameBox(QWidget* parent = nullptr);

    // What the box holds: the name typed, or the name picked.
    QString text() const;
    // A typed name, as though typed (the box takes typing again).
    void setText(const QString& text);
    // The picked name, shown whole and read-only.
    void showPicked(const QString& name);
    bool showsPicked() const { return m_picked; }

    // The most characters the box holds: the typed length while the user
    // types, the picked name's once one is shown.
    int maxLength() const;
    // The typed length.
    void setMaxLength(int length);
    int typedLength() const { return m_searchLength; }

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
    void refuseLongPaste();

    int m_searchLength = 32767;
    bool m_picked = false;
};

} // namespace orvan::ui
