/*
 * Holds the two fixed ReturnListKind rows and builds what Post Return hands the return form. Each
 * kind is a function-local static built on its first call and returned by reference, so a widget's
 * m_kind reference stays valid for the rest of the program. returnOpening turns one StatusLine
 * into the admission number and the header boxes.
 */
#include "supplies/ReturnRequestList.h"

namespace orvan::supplies {

// Medicines: rooms come from RoomNumber, the window is not moved at load, and the return form does
// not run in CSR mode.
const ReturnListKind& ReturnListKind::pharmacy() {
    static const ReturnListKind k{.name = QStringLiteral("frmPHPostReturn"),
                                  .caption = QStringLiteral("Pharmacy Post Return "),
                                  .title = QStringLiteral("Pharmacy Request "),
                                  .source = {.procedure = QStringLiteral("CLINICAL_AREA.spOrvan_PHStatusReturn"),
                                             .keyForm = QStringLiteral("K%1"),
                                             .roomColumn = QStringLiteral("RoomNumber")},
                                  .roomHeader = QStringLiteral("Room"),
                                  .doctorHeader = QStringLiteral("Doctor Name"),
                                  .csrMode = false,
                                  .centred = false,
                                  .openTrail = QStringLiteral("Open Pharmacy Request Form; "),
                                  .unloadTrail = QStringLiteral("Exit Pharmacy Request; ")};
    return k;
}

// Supplies: rooms come from RoomID, the headers use the procedure's column names, the window is
// centred at load, and the return form runs in CSR mode.
const ReturnListKind& ReturnListKind::supplies() {
    static const ReturnListKind k{.name = QStringLiteral("frmCSRPostReturn"),
                                  .caption = QStringLiteral("CSR Post Return"),
                                  .title = QStringLiteral("CSR Request Status"),
                                  .source = {.procedure = QStringLiteral("CLINICAL_AREA.spOrvan_CSStatus"),
                                             .keyForm = QStringLiteral("K%1"),
                                             .roomColumn = QStringLiteral("RoomID")},
                                  .roomHeader = QStringLiteral("RoomID"),
                                  .doctorHeader = QStringLiteral("DoctorName"),
                                  .csrMode = true,
                                  .centred = true,
                                  .openTrail = QStringLiteral("Open Pharmacy Request Status Form; "),
                                  .unloadTrail = QStringLiteral("Exit Pharmacy Request Status Form; ")};
    return k;
}

ReturnOpening returnOpening(const StatusLine& line, const QString& creditMemo) {
    // Each value is trimmed and then given one trailing blank, so an all-blank field still becomes
    // a single blank; for example "  Ward 3 " becomes "Ward 3 ".
    const auto box = [](const QString& v) { return v.trimmed() + QLatin1Char(' '); };
    // Only the patient id is trimmed without a blank, and creditMemo goes in unchanged. The boxes
    // are listed in ascending order and written in that order, with 1 and 6 absent.
    return {line.idNum.trimmed(),
            {{0, box(line.hospNum)},
             {2, box(line.patientName)},
             {3, box(line.doctorName)},
             {4, box(line.room)},
             {5, creditMemo},
             {7, box(line.age)},
             {8, box(line.sex)},
             {9, box(line.idNum)}}};
}

} // namespace orvan::supplies
