#pragma once
// The two return request lists apart from any widget: what sets the
// medicines list apart from the supplies list, and what Post Return hands
// the return form for a chosen line.  The lines are read as the status
// lists read theirs (loadLines).
#include "supplies/RequestStatus.h"

#include <QString>
#include <utility>
#include <vector>

namespace orvan::supplies {

struct ReturnListKind {
    QString name;           // "frmPHPostReturn"
    QString caption;        // "Pharmacy Post Return "
    QString title;          // the band's label, "Pharmacy Request "
    LineSource source;      // the procedure, keys "K1", "K2", ... and the room column
    QString roomHeader;     // "Room"
    QString doctorHeader;   // "Doctor Name"
    bool csrMode;           // the return form's isCSRMode
    bool centred;
    QString openTrail;      // "Open Pharmacy Request Form; "
    QString unloadTrail;    // "Exit Pharmacy Request; "

    static const ReturnListKind& pharmacy();
    static const ReturnListKind& supplies();

    std::vector<StatusLine> load(orvan::db::Connection& c, const QString& search) const {
        return loadLines(c, source, search);
    }
};

// What Post Return writes on the return form for the line: the patient's
// admission number, trimmed, and the header boxes in the order they are
// written, each the line's value trimmed with one blank after it; box 5
// holds `creditMemo` as given (the drug component's number and a blank, or
// empty).  Boxes 1 (the station: the lines carry none) and 6 are left alone.
struct ReturnOpening {
    QString patientId;
    std::vector<std::pair<int, QString>> boxes;
};
ReturnOpening returnOpening(const StatusLine& line, const QString& creditMemo);

} // namespace orvan::supplies
