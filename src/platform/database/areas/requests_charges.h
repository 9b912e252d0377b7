#pragma once
// What the request and bill rows of a charge read of the patient's
// admission or visit and of the item's master (sp_orvanaddrequest,
// sp_orvanaddbill): each read once a transaction (Connection::keptScalar),
// so a save may read them before it draws its numbers and holds the
// counters' turns the shorter.
#include "platform/database/Connection.h"

#include <QString>
#include <QVariant>
#include <utility>

namespace orvan::db::charges {

// The next charge slip's counter and the next request number, drawn together
// (Connection::drawCounters, the slip's first as every save draws them).
std::pair<qint64, qint64> drawSlipAndRequest(Connection& c);

// The room of an in-patient's admission (null when there is none).
QVariant admissionRoom(Connection& c, const QString& idNum);
// The hospital number of the admission or visit (null when there is none).
QVariant patientHospNum(Connection& c, const QString& idNum);
// A bill line's description: the name of the item in the master of its
// department (exams, other revenues, doctors for "MD", then the inventory);
// null when none has it.
QVariant itemDescription(Connection& c, const QString& itemId, const QString& departmentId);

} // namespace orvan::db::charges
