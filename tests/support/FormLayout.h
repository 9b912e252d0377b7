#pragma once
// Checks a form's controls against a table of where they sit: each control's
// object name, position and size in pixels (the design's twips at 15 a
// pixel), as the form builds them before it is first shown.
#include <gtest/gtest.h>

#include <QHash>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <initializer_list>
#include <memory>

namespace orvan::test {

// A width and height of -1 stand for a control its caption sizes: its size is
// its size hint, whatever the fonts installed make of the caption.
struct ControlPlace {
    const char* name;
    int x, y, width, height;
};

template <class F>
void expectLayout(QSize size, std::initializer_list<ControlPlace> places) {
    auto form = std::make_unique<F>();
    EXPECT_EQ(form->size(), size) << "the form itself";
    QHash<QString, QWidget*> byName;
    for (QWidget* w : form->template findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !byName.contains(w->objectName()))
            byName.insert(w->objectName(), w);
    for (const ControlPlace& p : places) {
        QWidget* w = byName.value(QString::fromLatin1(p.name));
        if (!w) {
            ADD_FAILURE() << "no control named " << p.name;
            continue;
        }
        const QSize expected = p.width < 0 ? w->sizeHint() : QSize(p.width, p.height);
        EXPECT_EQ(w->geometry(), QRect(QPoint(p.x, p.y), expected)) << p.name;
    }
}

} // namespace orvan::test
