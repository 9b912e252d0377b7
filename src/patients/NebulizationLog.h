#pragma once
// The aerosol-therapy log of one admission or visit: its entries and the
// three shift therapists, read and saved without any window.
#include "platform/widgets/RowModel.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::patients {

struct NebulizationEntry {
    QString idNum;
    QDateTime dateOrder;
    QDate dateGiven;
    QTime timeGiven;
    QString medicine;
    QString remarks;
    std::optional<int> counter;   // nothing: a new entry, numbered when saved
    // Kept by the log, shown in its grid, never set by a save.
    QString doctorsOrder;
    QString userId;
    QDateTime transDate;
    QString updatedBy;
    QDateTime updatedDate;
};

// The log's grid: a blank leading column, then the table's columns under
// their field names.  Only the order date, date and time given, medicine and
// remarks are wide enough to read; the rest are there for the rows' sake.
std::vector<grid::Field<NebulizationEntry>> nebulizationColumns();

struct Therapists {
    QString shift1;   // 6am - 2pm
    QString shift2;   // 2pm - 10pm
    QString shift3;   // 10pm - 6am
};

class NebulizationLog {
public:
    explicit NebulizationLog(db::Connection& c) : m_c(c) {}

    // Every entry of the number, by order date.
    std::vector<NebulizationEntry> entries(const QString& idNum);
    std::optional<Therapists> therapists(const QString& idNum);
    // The counter the next entry would take now (the saved one may differ:
    // it is drawn when the entry is saved).
    int provisionalCounter(const QString& idNum);

    // Saves the entry and the therapists in one transaction (the free texts
    // under the backtick rule); returns the entry's counter.  Throws, with
    // nothing kept, when any step fails.
    int save(const NebulizationEntry& e, const Therapists& t, const QString& employeeCode);
    void saveTherapists(const QString& idNum, const Therapists& t);

private:
    db::Connection& m_c;
};

} // namespace orvan::patients
