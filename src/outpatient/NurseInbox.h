#pragma once
// The nurse communication file as the inbox sees it: the waiting requests,
// read by position, and what the inbox's buttons change in it.  No widgets.
#include "platform/widgets/RowModel.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace orvan::db { class Connection; }

namespace orvan::outpatient {

// One listed request: the procedure's columns in their order.
struct InboxRow {
    QVariantList cells;
    // A cell as the grid shows it (empty beyond the last column).
    QString text(int col) const;
    bool printed() const { return text(12).trimmed() == QLatin1String("P"); }
    bool highlighted() const { return text(13).trimmed() == QLatin1String("Y"); }
};

struct InboxList {
    QStringList headings;   // the result's column names
    std::vector<InboxRow> rows;
};

// Widths in twips of columns 0 to 12; column 13 keeps the grid's default.
extern const int kInboxWidths[13];

// The grid's columns over a list: headings by position, the listed widths.
std::vector<grid::Field<InboxRow>> inboxFields(const QStringList& headings);

// What a revoke did.
enum class RevokeOutcome { Revoked, NothingPending };

class NurseInbox {
public:
    explicit NurseInbox(db::Connection& c) : m_c(c) {}

    InboxList load();
    // The patient's waiting rows printed.
    void savePrinted(const QString& idNum);
    // The patient's waiting "00" rows printed and recognised.
    void savePrintedRecognize(const QString& idNum);
    // The order revoked, its audit row and its user-update line, all or
    // nothing; nothing at all is written when no row was still waiting.
    RevokeOutcome revoke(const QString& orderCode, const QString& idNum, const QString& employee);

    static QString revokeAudit(const QString& idNum, const QString& orderCode) {
        return QStringLiteral("Revoke Communication Request : ") + idNum + QStringLiteral("( ") + orderCode + QStringLiteral(" ) ");
    }

private:
    db::Connection& m_c;
};

} // namespace orvan::outpatient
