#pragma once
// Helpers shared by the rights area's files.
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

namespace orvan::db::rights {

// The item numbers of a grant text ("|1|5|16"): every piece after the first
// bar, trimmed, empty pieces left out.
inline QStringList grantPieces(const QString& grant) {
    QStringList out;
    const QStringList parts = grant.split(QLatin1Char('|'));
    for (int i = 1; i < parts.size(); ++i) {
        const QString p = parts[i].trimmed();
        if (!p.isEmpty())
            out << p;
    }
    return out;
}

// A LIKE pattern for "begins with `text`", escaped with '!'.
inline QString likePrefix(QString text) {
    text.replace(QLatin1Char('!'), QLatin1String("!!"));
    text.replace(QLatin1Char('%'), QLatin1String("!%"));
    text.replace(QLatin1Char('_'), QLatin1String("!_"));
    return text + QLatin1Char('%');
}

// What test databases hold (base fixture): the scrambler's key and start
// value, the administrator password (site code and password together) and
// the access code of the section's test user "0001".  Programs never see
// these: only test databases load fixtures.
inline const QString kTestScrambleKey = QStringLiteral("QWERTYUIOPASD");
inline constexpr int kTestScrambleStart = 0xA7;
inline const QString kTestAdminPassword = QStringLiteral("ZOKELopd-test");
inline const QString kTestAccessCode = QStringLiteral("1234");
// The access code as the scrambler stores it under that key and start value
// (the stored hash is of this text).
inline const QString kTestScrambledAccessCode = QStringLiteral("A789EC65CB");

// The rights items of the section's commands.
inline const QVector<std::pair<int, QString>>& catalogue() {
    static const QVector<std::pair<int, QString>> items = {
        {1, QStringLiteral("Assessment")},
        {2, QStringLiteral("Charge Entry")},
        {3, QStringLiteral("In-Patient Request Entry")},
        {4, QStringLiteral("Discharge Notice")},
        {5, QStringLiteral("Pharmacy and CSR Request Entry")},
        {6, QStringLiteral("Result Entry")},
        {7, QStringLiteral("Result Inquiry")},
        {8, QStringLiteral("Request Cancellation")},
        {9, QStringLiteral("Re-Print Chargeslip")},
        {10, QStringLiteral("Patient's Ledger")},
        {11, QStringLiteral("Census by Station")},
        {12, QStringLiteral("All Patient Census")},
        {14, QStringLiteral("Audit Report")},
        {15, QStringLiteral("Statistical Report")},
        {16, QStringLiteral("Monthly Report")},
        {17, QStringLiteral("Daily Income Report")},
        {18, QStringLiteral("Assessment Status")},
        {19, QStringLiteral("Pharmacy and CSR Request Status")},
        {20, QStringLiteral("Receivable Entry and Result Cancellation")},
        {21, QStringLiteral("Returned Supplies")},
    };
    return items;
}

// The grant of every catalogue item ("|1|2|...|21").
inline QString fullGrant() {
    QString g;
    for (const auto& item : catalogue())
        g += QLatin1Char('|') + QString::number(item.first);
    return g;
}

} // namespace orvan::db::rights
