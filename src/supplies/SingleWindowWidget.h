#pragma once
// One request window of each kind at a time: the modeless showing (F3, F4)
// and the supplies menu's modal one share it.
#include <QPointer>
#include <QWidget>

namespace orvan::supplies {

template <class F>
F& singleWindow(QPointer<F>& single) {
    if (!single) {
        single = new F;
        single->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *single;
}

// A window already shown modeless is hidden and shown again modally, so it
// takes input above the modal menu; the call returns when it closes.
template <class F>
int showSingleModal(F& window) {
    if (window.isVisible())
        window.hide();
    return window.showModal();
}

} // namespace orvan::supplies
