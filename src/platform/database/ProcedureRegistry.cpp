#include "ProcedureRegistry.h"

#include <QHash>
#include <QMutex>

namespace orvan::db {

namespace {
struct Registry {
    QMutex mutex;
    QHash<QString, Procedure> procs;   // lower-case name
};
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

bool ProcedureRegistry::add(Procedure p) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const QString key = p.name.toLower();
    r.procs.insert(key, std::move(p));
    return true;
}

const Procedure* ProcedureRegistry::find(const QString& name) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    auto it = r.procs.constFind(name.trimmed().toLower());
    return it == r.procs.constEnd() ? nullptr : &*it;
}

QStringList ProcedureRegistry::names() {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList out;
    for (const Procedure& p : std::as_const(r.procs))
        out << p.name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

QVariant arg(const QVariantList& args, int i) {
    return i < args.size() ? args[i] : QVariant();
}

QString textArg(const QVariantList& args, int i, const QString& procName, int width) {
    const QVariant v = arg(args, i);
    const QString s = v.isNull() ? QString() : v.toString();
    if (width > 0 && s.size() > width)
        throw DbError(QStringLiteral("%1: String or binary data would be truncated (parameter %2 takes %3 characters, %4 given).")
                          .arg(procName).arg(i + 1).arg(width).arg(s.size()));
    return s;
}

} // namespace orvan::db
