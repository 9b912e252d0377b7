#pragma once
#include <QDialog>
#include <QPointer>

#include <QAbstractButton>
#include <exception>
#include <functional>

namespace orvan::ui {

// Sizes in the forms' designs are twips: 15 twips a pixel.
constexpr int tw(int twips) { return (twips + 7) / 15; }

// The base of every form.  It keeps the desktop form life cycle:
// formLoad() runs once, before the form is first shown; formActivate() each
// time it is shown; formQueryUnload() may refuse a close; formUnload() runs
// once when it closes.  formReactivate() runs each time the window becomes the
// active one again after it lost that (back from a child window or a message
// box), for forms that read their data afresh then.  Forms are shown through the UI service so that tests
// can drive them.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // What a showing of a window that did not open answers (setOpensWhole).
    static constexpr int NotOpened = -1;

    int showModal();            // through ui().showModal; NotOpened when the window did not open
    bool showModeless();        // through ui().showModeless; whether the window is open
    void load();                // runs formLoad() once (also done on first show)
    bool isFormLoaded() const { return m_loaded; }
    void unload() { close(); }

    // A window that shows what its opener's key holds (an admission, a visit,
    // a request, a result) opens whole or not at all.  It loads before it
    // shows, its load reading through readForOpening; a reading that fails
    // is told in one sentence and the window does not open: nothing of it is
    // shown, a modal showing returns NotOpened at once, a modeless one false,
    // and a window that goes with its close (Qt::WA_DeleteOnClose) goes.  The
    // next showing loads it afresh.  (A half-read window would show another
    // patient's rows, or none, as this one's, and price or save by them.)
    void setOpensWhole() { m_opensWhole = true; }
    // Whether the last load of the window kept it from opening.
    bool notOpened() const { return m_notOpened; }

    // A window that opens whole runs its load before it shows.
    void setVisible(bool visible) override;
    int exec() override;

    // Which Esc reaches a close.  A form without an Esc path ignores the key
    // (a half-typed entry must not vanish); FormItself closes only while no
    // control holds the focus (the key reaches the form, not a box);
    // Anywhere closes from any control (a cancel button, or a form that sees
    // every key first).
    enum class EscapeKey { Ignored, FormItself, Anywhere };
    void setEscapeKey(EscapeKey k) { m_escape = k; }
    EscapeKey escapeKey() const { return m_escape; }
    // The form's own close (or cancel) button: Esc and the window's close box
    // click it, so every way out writes the same notes and unloads alike.
    void setCloseButton(QAbstractButton* b) { m_closeButton = b; }
    QAbstractButton* closeButton() const { return m_closeButton; }
    // A command that closes the window, asks nothing and stores nothing,
    // whether or not Esc and the close box click it: an open edit is dropped
    // unchecked on its click.  A close button that may ask (unsaved rows) is
    // none: the edit ends as on any leave, so that a No keeps what was typed.
    void addCloseCommand(QAbstractButton* b) { m_closeCommands.append(b); }
    bool isCloseCommand(const QWidget* w) const;
    // Whether the window is closing by its own way out (Esc, the close box
    // clicking its close button) and that button is a close command.
    bool isClosing() const { return m_inCloseButton && isCloseCommand(m_closeButton); }

    // The commands that read the rows of the form's grid (Save, Print, Send)
    // end its open edit first, however they are pressed: a click takes the
    // focus from the editor, which ends the edit, but an access key clicks
    // its button with the focus left in the editor.  `end` writes the open
    // edit into its cell as leaving the cell does, with the same refusals,
    // the current cell staying where it is, and answers whether the edit
    // stands; a refused edit stops the command.  `editAgain` puts the focus
    // back on the refused cell with its editor open, after a refusal by any
    // command (its click, its access key, Enter or Space on it), so the keys
    // that follow reach the cell, not the command again.
    void setOpenEditEnd(std::function<bool()> end, std::function<void()> editAgain) {
        m_openEditEnd = std::move(end);
        m_editAgain = std::move(editAgain);
    }
    bool endOpenEdit();
    // Connects a command that reads the rows: it acts once the open edit
    // stands.  Close and Cancel are connected plainly: they write nothing.
    void connectRowCommand(QAbstractButton* command, std::function<void()> act);
    // Whether `w` is a command connected so: a grid whose edit ends as the
    // focus goes to one ends it as that command would (a click on it takes
    // the focus before the button sees the press).
    bool isRowCommand(const QWidget* w) const;
    // An edit refused as the focus left it for `toward`: a click on a row
    // command takes the focus before the button sees the press, so the
    // refusal comes first, and that click then does nothing more.
    // The focus is given back to the refused cell once the event that moved
    // it is over (a click's release may still be on its way to the command),
    // when it went to a row command or to any control by an access key (a
    // key two captions share focuses the first without pressing it): only
    // Tab and a click elsewhere leave it where it went.
    void noteEditRefused(QWidget* toward, Qt::FocusReason reason = Qt::OtherFocusReason);

    // Places a child at a design position given in twips.
    static void place(QWidget* w, int left, int top, int width, int height);
    void setTwipsSize(int width, int height);

protected:
    // The reading of the load of a window that opens whole: a failure is
    // told by `tell` (by default "The data could not be read: " and the
    // reason) and keeps the window from opening.  Answers whether the reading
    // stood; the load stops at a false.
    bool readForOpening(const std::function<void()>& read,
                        const std::function<void(const std::exception&)>& tell = {});
    // Keeps a window that opens whole from opening, with nothing said: its
    // load found nothing to show.
    void refuseOpening() { m_notOpened = true; }

    virtual void formLoad() {}
    virtual void formActivate() {}
    virtual void formReactivate() {}
    virtual bool formQueryUnload() { return true; }
    virtual void formUnload() {}

    // Runs the form's way out for Esc or the close box: its close button when
    // it has one, else a plain reject.
    virtual void closeByUser();

    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    // Loads a window that opens whole before its showing; false when it did
    // not open.
    bool opensWhole();

    bool m_loaded = false;
    bool m_opensWhole = false;
    bool m_notOpened = false;
    bool m_unloaded = false;
    bool m_inCloseButton = false;
    bool m_wasDeactivated = false;
    bool m_inReactivate = false;
    EscapeKey m_escape = EscapeKey::Ignored;
    QPointer<QAbstractButton> m_closeButton;
    std::function<bool()> m_openEditEnd;
    std::function<void()> m_editAgain;
    void editAgain();
    QPointer<QWidget> m_refusedToward;  // the widget a refused leave gave the focus to
    QPointer<QAbstractButton> m_refusedPress;  // the command whose press followed it
    QList<QPointer<QAbstractButton>> m_rowCommands;
    QList<QPointer<QAbstractButton>> m_closeCommands;
};

} // namespace orvan::ui
