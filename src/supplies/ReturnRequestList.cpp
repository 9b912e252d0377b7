#include "supplies/ReturnRequestList.h"

namespace orvan::supplies {

const ReturnListKind& ReturnListKind::pharmacy() {
    static const ReturnListKind k{QStringLiteral("frmPHPostReturn"),
                                  QStringLiteral("Pharmacy Post Return "),
                                  QStringLiteral("Pharmacy Request "),
                                  {QStringLiteral("CLINICAL_AREA.spOrvan_PHStatusReturn"), QStringLiteral("K%1"),
                                   QStringLiteral("RoomNumber")},
                                  QStringLiteral("Room"),
                                  QStringLiteral("Doctor Name"),
                                  false,
                                  false,
                                  QStringLiteral("Open Pharmacy Request Form; "),
                                  QStringLiteral("Exit Pharmacy Request; ")};
    return k;
}

const ReturnListKind& ReturnListKind::supplies() {
    static const ReturnListKind k{QStringLiteral("frmCSRPostReturn"),
                                  QStringLiteral("CSR Post Return"),
                                  QStringLiteral("CSR Request Status"),
                                  {QStringLiteral("CLINICAL_AREA.spOrvan_CSStatus"), QStringLiteral("K%1"), QStringLiteral("RoomID")},
                                  QStringLiteral("RoomID"),
                                  QStringLiteral("DoctorName"),
                                  true,
                                  true,
                                  QStringLiteral("Open Pharmacy Request Status Form; "),
                                  QStringLiteral("Exit Pharmacy Request Status Form; ")};
    return k;
}

ReturnOpening returnOpening(const StatusLine& line, const QString& creditMemo) {
    const auto box = [](const QString& v) { return v.trimmed() + QLatin1Char(' '); };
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
