#pragma once
// What the request and bill rows of a charge read of the patient's
// admission or visit (sp_orvanaddrequest, sp_orvanaddbill): each read once
// a transaction (Connection::keptScalar), so a save may read them before it
// draws its numbers and holds the counters' turns the shorter.
#include "platform/database/Connection.h"

#include <QString>
#include <QVariant>

namespace orvan::db::charges {

// The room of an in-patient's admission (null when there is none).
QVariant admissionRoom(Connection& c, const QString& idNum);
// The hospital number of the admission or visit (null when there is none).
QVariant patientHospNum(Connection& c, const QString& idNum);

} // namespace orvan::db::charges
