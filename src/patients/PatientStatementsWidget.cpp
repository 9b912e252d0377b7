// Filling a flex grid from a statement's records: the forms' half of
// PatientStatements.
#include "patients/PatientStatements.h"

#include "platform/database/Recordset.h"
#include "platform/widgets/FlexGrid.h"

namespace orvan::patients {

void bindGrid(ui::FlexGrid& grid, const db::Recordset& rs, int firstCol, int maxFields) {
    int fields = rs.fieldCount();
    if (maxFields >= 0 && fields > maxFields)
        fields = maxFields;
    const bool wasBlocked = grid.blockSignals(true);
    grid.setUpdatesEnabled(false);
    if (grid.FixedRows() < 1)
        grid.setFixedRows(1);
    grid.Clear();
    // The grid's rows are the records, values typed; no record leaves one
    // blank line.
    QStringList names;
    for (int f = 0; f < fields; ++f)
        names << rs.fieldName(f);
    std::vector<QVariantList> records;
    records.reserve(size_t(qMax(1, rs.recordCount())));
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList row = rs.row(r);
        row.resize(fields);
        for (QVariant& v : row)
            if (v.isNull())
                v = QVariant();
        records.push_back(std::move(row));
    }
    if (records.empty())
        records.emplace_back();
    grid.setRecords(names, std::move(records), firstCol);
    grid.setUpdatesEnabled(true);
    grid.blockSignals(wasBlocked);
}

} // namespace orvan::patients
