/*
 * Keeps one process-wide table of stored procedures, keyed by lower-cased name and guarded by a
 * mutex, and checks a call's arguments against a procedure's parameters. Registering a name
 * already present replaces the earlier procedure and records the name, so verify can refuse it;
 * every registration also empties the cache of lookups by spelling. checkedArgs picks the
 * parameter list that fits the argument count, checks each argument, and returns the arguments
 * with trailing defaults added.
 */
#include "ProcedureRegistry.h"

#include <QHash>
#include <QMutex>

namespace orvan::db {

namespace {
struct Registry {
    QMutex mutex;
    QHash<QString, Procedure> procs;   // lower-case name
    // The name, as spelled, of each registration that replaced one already held under the same
    // key.
    QStringList duplicates;
    // The procedure each name was asked by, as the caller spelled it: a
    // save calls a few procedures over and over.  Emptied by every add.
    QHash<QString, const Procedure*> asked;
};
Registry& registry() {
    static Registry r;
    return r;
}

// Any type not listed here is called a number.
QString typeName(QMetaType::Type t) {
    switch (t) {
    case QMetaType::QString: return QStringLiteral("text");
    case QMetaType::QDate: return QStringLiteral("a date");
    case QMetaType::QDateTime: return QStringLiteral("a date and time");
    case QMetaType::Bool: return QStringLiteral("a yes/no value");
    default: return QStringLiteral("a number");
    }
}

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Whether a value converts to the declared type, as the server would convert it.
bool converts(const QVariant& v, QMetaType::Type t) {
    // Null values, and text, yes/no or undeclared parameters, take anything.
    if (v.isNull() || t == QMetaType::QString || t == QMetaType::Bool || t == QMetaType::UnknownType)
        return true;
    const bool text = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
    const QString s = text ? v.toString().trimmed() : QString();
    if (t == QMetaType::QDate || t == QMetaType::QDateTime) {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return true;
        if (!text)
            return false;
        // Blank text passes as a date, as does any text that Recordset::toDateTime reads.
        if (s.isEmpty() || Recordset::toDateTime(v).isValid())
            return true;
        // The date texts the program's callers write.
        const QString day = s.section(QLatin1Char(' '), 0, 0);
        // Only the part before the first space is tried, so a time after the date is not checked.
        for (const char* f : {"MM/dd/yyyy", "M/d/yyyy", "yyyy/MM/dd", "yyyy-MM-dd"})
            if (QDate::fromString(day, QLatin1String(f)).isValid())
                return true;
        return false;
    }
    // Numbers.
    if (isNumber(v) || v.metaType().name() == QByteArrayLiteral("orvan::Money"))
        return true;
    if (!text)
        return false;
    // Blank text counts as a number; otherwise the trimmed text must read as a double, so "12abc"
    // fails.
    bool ok = s.isEmpty();
    if (!ok)
        s.toDouble(&ok);
    return ok;
}
} // namespace

QVariantList Procedure::checkedArgs(const QVariantList& args) const {
    // The shape of the call's count is looked for first without a list of
    // the shapes: most calls match their procedure's one.
    const QVector<ProcParam>* shape = params.size() == args.size() ? &params : nullptr;
    // An exact-count shape among otherShapes wins over params, the last such one when several
    // match.
    for (const auto& s : otherShapes)
        if (s.size() == args.size())
            shape = &s;
    QVector<const QVector<ProcParam>*> shapes;
    if (!shape) {
        shapes << &params;
        for (const auto& s : otherShapes)
            shapes << &s;
        // The shortest shape whose left-out trailing parameters all have defaults.
        for (const auto* s : shapes) {
            // Skips shapes shorter than the call and any not shorter than the one already picked.
            // E.g. params of 3 with a default last, called with 2 arguments: params is picked and
            // the default is appended below.
            if (s->size() < args.size() || (shape && shape->size() <= s->size()))
                continue;
            bool defaults = true;
            for (int i = int(args.size()); i < s->size(); ++i)
                defaults = defaults && (*s)[i].defaultValue.has_value();
            if (defaults)
                shape = s;
        }
    }
    if (!shape) {
        const QVector<ProcParam>* longer = nullptr;
        // The shortest longer shape names the first missing parameter: with shapes of 4 and 3 and
        // 2 arguments, that is the third of the 3-long shape. With no longer shape, the call has
        // too many arguments.
        for (const auto* s : shapes)
            if (s->size() > args.size() && (!longer || s->size() < longer->size()))
                longer = s;
        if (!longer)
            throw DbError(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(name));
        throw DbError(QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.")
                          .arg(name, (*longer)[args.size()].name));
    }
    QVariantList out = args;
    for (int i = 0; i < shape->size(); ++i) {
        const ProcParam& p = (*shape)[i];
        if (i >= out.size()) {
            out << *p.defaultValue;
            continue;
        }
        const QVariant& v = args[i];
        if (!converts(v, p.type))
            throw DbError(QStringLiteral("%1: parameter %2 (%3) takes %4; \"%5\" cannot be converted.")
                              .arg(name).arg(i + 1).arg(p.name, typeName(p.type), v.toString().left(40)));
        // Width counts the text's UTF-16 units: with width 10, a 12-character value throws.
        if (p.width > 0 && p.type == QMetaType::QString && !v.isNull()) {
            const qsizetype n = v.toString().size();
            if (n > p.width)
                throw DbError(QStringLiteral("%1: String or binary data would be truncated (parameter %2 takes %3 characters, %4 given).")
                                  .arg(name).arg(i + 1).arg(p.width).arg(n));
        }
    }
    return out;
}

bool ProcedureRegistry::add(Procedure p) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const QString key = p.name.toLower();
    // The later procedure replaces the earlier one; only the name is kept as a duplicate.
    if (r.procs.contains(key))
        r.duplicates << p.name;
    r.procs.insert(key, std::move(p));
    // Cached pointers point into procs, so they are dropped whenever procs changes.
    r.asked.clear();
    return true;
}

const Procedure* ProcedureRegistry::find(const QString& name) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // The cache is keyed by the exact spelling, before trimming and lower-casing, so " Foo" and
    // "foo" are cached apart; names not found are never cached.
    if (const auto known = r.asked.constFind(name); known != r.asked.cend())
        return *known;
    auto it = r.procs.constFind(name.trimmed().toLower());
    const Procedure* found = it == r.procs.constEnd() ? nullptr : &*it;
    if (found)
        r.asked.insert(name, found);
    return found;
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

QStringList ProcedureRegistry::duplicates() {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.duplicates;
}

void ProcedureRegistry::verify() {
    // Only the first duplicate is named.
    const QStringList twins = duplicates();
    if (!twins.isEmpty())
        throw DbError(QStringLiteral("The stored procedure %1 is registered twice.").arg(twins.first()));
}

QVariant arg(const QVariantList& args, int i) {
    // A missing argument gives an invalid QVariant, so a left-out trailing argument reads as null.
    return i < args.size() ? args[i] : QVariant();
}

QString textArg(const QVariantList& args, int i, const QString& procName, int width) {
    const QVariant v = arg(args, i);
    // Null stays a null QString; a width of zero or less means no limit.
    const QString s = v.isNull() ? QString() : v.toString();
    if (width > 0 && s.size() > width)
        throw DbError(QStringLiteral("%1: String or binary data would be truncated (parameter %2 takes %3 characters, %4 given).")
                          .arg(procName).arg(i + 1).arg(width).arg(s.size()));
    return s;
}

} // namespace orvan::db
