#pragma once
#include <QObject>

class QWidget;

namespace orvan::patients {

// Turns every letter typed into a text box into its capital before the box
// sees it, so the box's text changes once per key with the upper-case letter
// (as the suite's key-press helper does for its forms).
class UpperKeys : public QObject {
    Q_OBJECT
public:
    static void install(QWidget* box);
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
private:
    using QObject::QObject;
};

} // namespace orvan::patients
