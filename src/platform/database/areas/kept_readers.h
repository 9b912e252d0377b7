#pragma once
// What other programs put on a suite table (views, and on SQLite triggers
// and indexes) kept through a change of its columns, or refused before the
// upgrade begins with a sentence for the administrator.  Used by the steps
// that widen or move columns (the results' free texts, the assessment's
// patient name).
#include "platform/database/Connection.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVector>

namespace orvan::db {

// The table a step changes: its database as the program names it, its name,
// and how a sentence calls it ("the results table").
struct ReadTable {
    QString database;
    QString name;
    QString called;
};

// A view that reads the table, directly or through another view: its name
// as the statement takes it, the statement that makes it again and, on
// PostgreSQL, the statements that give it back what it had beside its text:
// its indexes, owner, rights and comments.
struct KeptView {
    QString name;     // qualified and quoted
    QString drop;     // "VIEW" or "MATERIALIZED VIEW"
    QString create;
    QStringList after;
};

// PostgreSQL: refuses, before the upgrade changes anything, a view over the
// columns it could not give back as it was: one another log-in owns, and one
// that something else uses (a function of its row type, a trigger or a rule
// on it, its statistics).  A change that takes the columns away keeps no view
// over them: `gone` then says what becomes of them, and every such view is
// refused.
void refuseViewsNotKept(Connection& c, const ReadTable& t, const QStringList& columns, const QString& gone = {});
// PostgreSQL: refuses a trigger or a row-security policy bound to the
// columns (its column list, condition or expressions name them; on this
// table or on another that reads it), which a change of their type cannot
// keep; `change` says what the step does to them.
void refuseTriggersAndPolicies(Connection& c, const ReadTable& t, const QStringList& columns, const QString& change);
// SQLite: refuses a view, trigger or index that would stop the drop of
// `column`, found by the drop tried in a transaction that is undone.
void refuseSqliteReaders(Connection& c, const ReadTable& t, const QString& column, const QStringList& dropsFirst,
                         const QString& gone);
// The views that read the named columns, in an order they can be made in.
QVector<KeptView> viewsReading(Connection& c, const ReadTable& t, const QStringList& columns);
// Declares each named VARCHAR column with its new width, every row kept.
// PostgreSQL widens in place; SQLite, which cannot change a declared type,
// copies the table into one declared wider and puts its indexes, triggers
// and AUTOINCREMENT counter back.  The views that read the columns are
// dropped for the change and made again after it with all they had.
void widenColumns(Connection& c, const ReadTable& t, const QList<QPair<QString, int>>& widths);

} // namespace orvan::db
