#pragma once
// The body the access-code dialogs share (the access code before a discharge
// clearance, the signing of a save, the password before a deletion): a
// user-id box and a masked code box, Enter moving from the first to the
// second and submitting from the second, Esc in either leaving the dialog.
// Each dialog promotes a plain container to it in its .ui and keeps its own
// labels and boxes inside (their names, captions and places are the
// dialog's); a box takes part by its "accessField" property ("userId",
// "accessCode").  What a submit checks, and what leaving means, stay the
// dialog's.
#include <QChar>
#include <QWidget>

class QLineEdit;

namespace orvan::core {

class AccessCodeBody : public QWidget {
    Q_OBJECT
public:
    explicit AccessCodeBody(QWidget* parent = nullptr);

    // Called once after the dialog's setupUi: finds the two boxes, masks the
    // code with `mask` and takes their keys.
    void setUp(QChar mask);

    QLineEdit* userId() const { return m_userId; }
    QLineEdit* accessCode() const { return m_code; }

signals:
    void submitted();   // Enter in the code box
    void cancelled();   // Esc in either box

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_userId = nullptr;
    QLineEdit* m_code = nullptr;
};

} // namespace orvan::core
