#pragma once
#include "Connection.h"

#include <QMetaType>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace orvan::db {

// One declared parameter of a stored procedure.  `width` is the declared
// length of a text parameter (0: unlimited); a procedure refuses longer text
// with a DbError rather than cutting it.
struct ProcParam {
    QString name;
    QMetaType::Type type = QMetaType::QString;
    int width = 0;
};

using ProcedureFn = std::function<Recordset(Connection&, const QVariantList& args)>;

struct Procedure {
    QString name;                 // "CLINICAL_AREA.sp_orvanaddrequest"
    QVector<ProcParam> params;    // declared parameters, in order
    ProcedureFn fn;
};

// The suite's stored procedures, as C++ functions registered by their
// qualified name.  Files under areas/ register theirs at start-up:
//
//   static const bool reg = ProcedureRegistry::add({"CLINICAL_AREA.spX",
//       {{"@HospNum"}, {"@Amount", QMetaType::Double}},
//       [](Connection& c, const QVariantList& a) { ...; return Recordset{}; }});
class ProcedureRegistry {
public:
    static bool add(Procedure p);
    static const Procedure* find(const QString& name);   // case-insensitive
    static QStringList names();
};

// Helpers for procedure bodies.
// The argument at `i`, or a null when the caller passed fewer.
QVariant arg(const QVariantList& args, int i);
// Text argument, refused when longer than `width` (0: any length).
QString textArg(const QVariantList& args, int i, const QString& procName, int width = 0);

} // namespace orvan::db
