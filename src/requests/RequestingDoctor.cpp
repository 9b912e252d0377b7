/*
 * Keeps the first 100 characters of the shown name; a shorter name stays whole.
 */
#include "requests/RequestingDoctor.h"

namespace orvan::requests {

QString keptDoctorName(const QString& shown) { return shown.left(kDoctorNameWidth); }

} // namespace orvan::requests
