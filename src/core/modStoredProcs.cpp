#include "core/modStoredProcs.h"

#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modMain_Startup.h"
#include "platform/database/Connection.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

using orvan::db::Connection;
using orvan::db::DbError;
using orvan::db::Recordset;

namespace modStoredProcs {

namespace {
Connection& cn() {
    if (!modGlobals.gcnClinical)
        throw DbError(QStringLiteral("There is no database connection."));
    return *modGlobals.gcnClinical;
}

QWidget* mainMenu() {
    if (QWidget* w = modMain::MainWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMainMenu"))
            return w;
    return nullptr;
}
} // namespace

void ClearChargeSlipTable() {
    Connection& c = cn();
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ?"), {c.sessionKey()});
}

QString GetNextChargeSlip(Connection& c) {
    const qint64 n = c.drawCounter(QStringLiteral("CLINICAL_AREA.tbOrvanSlip"), QStringLiteral("ChargeSlip"));
    return QLatin1Char('C') + QString::number(n) + QLatin1Char('R');
}

QString GetNextChargeSlip() {
    return GetNextChargeSlip(cn());
}

QString ShowCurrentChargeSlip() {
    const Recordset rs = cn().query(QStringLiteral("SELECT ChargeSlip FROM CLINICAL_AREA.tbOrvanSlip LIMIT 1"));
    if (rs.isEmpty())
        return {};
    const QString text = rs.text(0, QStringLiteral("ChargeSlip"));
    if (QWidget* w = mainMenu())
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("lblChargeslip")))
            label->setText(text);
    return text;
}

bool IsFixedRateRevenue(const QString& otherRevenueID) {
    const Recordset rs = cn().query(QStringLiteral("SELECT FixRate FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = ?"),
                                    {otherRevenueID});
    return !rs.isEmpty() && rs.text(0, QStringLiteral("Fixrate")) == QLatin1String("Y");
}

QString GetRoomClassID(const QString& roomID) {
    const Recordset rs = cn().query(QStringLiteral("SELECT RoomID, RoomClassID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"),
                                    {roomID});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("RoomClassID"));
}

double GetLaserProfFee(const QString& revenueID, const QString& laserExamID, const QString& rateClass) {
    if (revenueID != QLatin1String("LR"))
        return 0;
    const Recordset rs = cn().query(QStringLiteral("SELECT * FROM BUILD_FILE.tbCoLaserExam WHERE OLExamID = ?"), {laserExamID});
    if (rs.isEmpty())
        return 0;
    static const QStringList classes = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D"), QStringLiteral("E")};
    const QString column = QStringLiteral("ProfFee") + (classes.contains(rateClass) ? rateClass : QStringLiteral("A"));
    return Vb::Round2(rs.number(0, column));
}

void WarnIfAlreadyCharged(const QString& IdNum, const QString& revenueID, const QString& itemID,
                          const QString& description) {
    const Recordset rs = cn().callProcedure(QStringLiteral("REPORTS.sp_Check_CurrentCharges"), {IdNum, revenueID, itemID});
    if (rs.isEmpty() || !(rs.number(0, QStringLiteral("Amount")) > 0))
        return;
    const QDateTime when = Recordset::toDateTime(rs.value(0, QStringLiteral("DateCharge")));
    const QString at = when.isValid() ? Vb::DateTimeText(when) : rs.text(0, QStringLiteral("DateCharge"));
    orvan::ui::msg(QStringLiteral("Patient was already charged with (") + itemID + QStringLiteral(") ") + description +
                       QStringLiteral(" at ") + at,
                   orvan::ui::Buttons::Ok, orvan::ui::Icon::Information, QStringLiteral("WARNING!"));
}

} // namespace modStoredProcs
