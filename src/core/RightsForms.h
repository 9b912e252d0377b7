#pragma once
// What the rights, signing and log-viewer forms share: the connection, the
// current user, the action trail, failure messages and grid filling.
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;
namespace orvan::db { class Connection; class Recordset; }
namespace orvan::ui { class FlexGrid; }

namespace orvan::core::rightsforms {

// The current-user component's connection (the program's one connection).
// Throws orvan::db::DbError when nobody is connected.
orvan::db::Connection& connection();
// The current-user component's employee code (the user who unlocked last).
QString currentEmployeeCode();

// An action-trail note for the user who started the program; a failure is
// said in a message, never silently lost.
void trail(const QString& note);

// "<what>: <reason>" in a critical message.
void failure(const QString& what, const std::exception& e);

// Runs a signing dialog's access-code check, the dialog `window` busy
// meanwhile (the check takes seconds): on success the signer
// (gstrValidatedBy, gstrValidatedByName) is `userId` and the name found;
// otherwise the signer is empty and the user is told why (`refusal` for a
// wrong code).  True when signed.
bool sign(QWidget* window, const QString& userId, const std::function<std::optional<QString>()>& check,
          const QString& refusal);

// A cell's text: a null is empty, a date-time reads "MM/dd/yyyy hh:mm:ss AP".
QString cellText(const QVariant& v);

// Fills the grid from a result the way a bound grid shows it: row 0 the field
// names, one row per record, the fields from column `firstColumn` on.
void bindGrid(orvan::ui::FlexGrid* grid, const orvan::db::Recordset& rs, int firstColumn);

// Masks the box's text with `ch`.
void maskWith(QLineEdit* box, QChar ch);

} // namespace orvan::core::rightsforms
