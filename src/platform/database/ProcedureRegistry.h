#pragma once
#include "Connection.h"

#include <QMetaType>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace orvan::db {

// One declared parameter of a stored procedure.  `type` is what the value
// must convert to (QString, a number, QDate, QDateTime); `width` is the
// declared length of a text parameter (0: unlimited); `defaultValue`, when
// set, is passed for a trailing parameter the caller leaves out.
struct ProcParam {
    QString name;
    QMetaType::Type type = QMetaType::QString;
    int width = 0;
    std::optional<QVariant> defaultValue = std::nullopt;
};

using ProcedureFn = std::function<Recordset(Connection&, const QVariantList& args)>;

struct Procedure {
    QString name;                 // "CLINICAL_AREA.sp_orvanaddrequest"
    QVector<ProcParam> params;    // declared parameters, in order
    ProcedureFn fn;
    // Further shapes its callers send, each told apart by its count of values
    // (sp_orvanaddbill takes 15 values or 12).  A call matching no shape is
    // refused.
    QVector<QVector<ProcParam>> otherShapes = {};

    // The call's values checked against the shape of their count (count,
    // type, width), with the defaults of left-out trailing parameters added.
    // Throws DbError before anything runs.
    QVariantList checkedArgs(const QVariantList& args) const;
};

// The suite's stored procedures, as C++ functions registered by their
// qualified name.  Files under areas/ register theirs at start-up:
//
//   static const bool reg = ProcedureRegistry::add({"CLINICAL_AREA.spX",
//       {{"@HospNum", QMetaType::QString, 20}, {"@Amount", QMetaType::Double},
//        {"@Remarks", QMetaType::QString, 200, QVariant()}},   // may be left out
//       [](Connection& c, const QVariantList& a) { ...; return Recordset{}; }});
//
// Connection::callProcedure checks every call against the declaration before
// the function runs, so a body may rely on the count, types and widths.
class ProcedureRegistry {
public:
    static bool add(Procedure p);
    static const Procedure* find(const QString& name);   // case-insensitive
    static QStringList names();
    // Names registered more than once: a program fault, refused at start
    // (the programs and the test runner call verify() before anything runs).
    static QStringList duplicates();
    static void verify();   // throws DbError naming the first twin
};

// Helpers for procedure bodies.
// The argument at `i`, or a null when the caller passed fewer.
QVariant arg(const QVariantList& args, int i);
// Text argument, refused when longer than `width` (0: any length).
QString textArg(const QVariantList& args, int i, const QString& procName, int width = 0);

} // namespace orvan::db
