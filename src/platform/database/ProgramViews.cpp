/*
 * Keeps the registered program views in one function-local list, filled by add in call order and
 * searched by find for the first whose name matches in any case.
 */
#include "platform/database/ProgramViews.h"

#include <QVector>

namespace orvan::db {

namespace {
QVector<ProgramView>& views() {
    static QVector<ProgramView> v;
    return v;
}
} // namespace

bool ProgramViews::add(ProgramView view) {
    views().push_back(std::move(view));
    return true;
}

// The pointer points into the list, so a later add may move the view it points to.
const ProgramView* ProgramViews::find(const QString& name) {
    for (const ProgramView& v : views())
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
}

} // namespace orvan::db
