/*
 * Lays a form out with its caption, its design size, a wrapping note of its purpose and a Close
 * button that closes it, and returns that button.
 */
#include "platform/widgets/FormStandIn.h"

#include <QLabel>
#include <QPushButton>

namespace orvan::ui {

QPushButton* layoutStandIn(Form* form, const QString& caption, int widthTwips, int heightTwips,
                           const QString& purpose) {
    form->setWindowTitle(caption);
    form->setTwipsSize(widthTwips, heightTwips);
    auto* note = new QLabel(purpose, form);
    note->setObjectName(QStringLiteral("lblPurpose"));
    note->setWordWrap(true);
    orvan::ui::Form::place(note, 240, 240, widthTwips - 480, 900);
    auto* close = new QPushButton(QStringLiteral("&Close"), form);
    close->setObjectName(QStringLiteral("cmdStandInClose"));
    // The button's right edge lands 240 twips in (1560 minus its 1320 width) and its bottom edge
    // 300 up (720 minus 420).
    orvan::ui::Form::place(close, widthTwips - 1560, heightTwips - 720, 1320, 420);
    QObject::connect(close, &QPushButton::clicked, form, &QWidget::close);
    return close;
}

} // namespace orvan::ui
