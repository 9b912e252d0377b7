/*
 * Checks and sends the rows of the older pharmacy request form, and fills those rows from the drug
 * and dosage pick lists. refusal walks the grid rows before anything is written. send then works
 * inside one transaction: for each coded row it draws a "PH" reference, writes the
 * communication-file and log-book rows, and at the end names the save after the references.
 * SendLookups writes a row's code, description and found code, or its dosage and quantity, and
 * refusal later compares the code with the found code.
 */
#include "supplies/PharmacySend.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"

namespace orvan::supplies {

std::optional<QString> PharmacySend::refusal(const std::vector<SendRow>& rows) {
    // Rows after the last coded one are ignored: with codes "A", "", "B", "" the last coded row is
    // 2, and row 1 is refused as missing a code.
    int lastCoded = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (!rows[size_t(i)].code.trimmed().isEmpty())
            lastCoded = i;
    if (lastCoded < 0)
        return QStringLiteral("There is nothing to save.");
    for (int i = 0; i <= lastCoded; ++i) {
        const SendRow& r = rows[size_t(i)];
        if (r.code.trimmed().isEmpty())
            return QStringLiteral("Code is Missing. Please check your entry.");
        // The code must equal, untrimmed, the code the row's last look-up wrote, so a code typed
        // over after a look-up is refused.
        if (r.code != r.foundCode)
            return QStringLiteral("Code Not Exists!");
        // A quantity that is not a number passes this check; send's throw stops it instead.
        if (Vb::IsNumeric(r.quantity) && !(Vb::NumberOf(r.quantity) > 0))
            return QStringLiteral("Quantity should be greater than zero!");
    }
    return std::nullopt;
}

std::vector<QString> PharmacySend::send(db::Connection& c, const SendHeader& h, const std::vector<SendRow>& rows,
                                        const QString& employeeCode) {
    std::vector<QString> refs;
    db::Transaction tx(c);
    db::WriteBatch batch(c);
    // The rows' moment, the transaction's, is read before the numbers are
    // drawn: from its first draw to its commit the save holds the counters'
    // turn, which the saves of every other workstation wait for.
    c.serverNow();
    for (const SendRow& r : rows) {
        // Sending stops at the first row without a code, and refusal has already ensured that no
        // coded row follows it.
        if (r.code.trimmed().isEmpty())
            break;
        if (!Vb::IsNumeric(r.quantity))
            throw db::DbError(QStringLiteral("The quantity of %1 is not a number.").arg(r.code));
        // The quantity is sent as its normalized number text, not as it was typed.
        const QString quantity = Vb::NumberText(Vb::NumberOf(r.quantity));
        // The current number is read first and the counter advanced after, so number 1042 gives
        // the reference "PH1042".
        const qint64 n = c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetphrefnum")).value(0, QStringLiteral("ChargeSlip")).toLongLong();
        c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanphincrefnum"));
        const QString ref = QStringLiteral("PH") + QString::number(n);
        const QString flag = r.generic ? QStringLiteral("1") : QStringLiteral("0");
        // The log-book row takes the request number its communication-file
        // row took, handed over rather than read back: from the request
        // counter's draw to the commit the save only writes, and its two rows
        // go to the server together.
        const QString requestNum =
            c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanphaddnursecommunication"),
                            {h.hospNum, h.idNum, h.patientType, r.code, quantity, r.dosage, h.doctorCode, employeeCode, ref, r.remark, flag})
                .text(0, QStringLiteral("RequestNum"));
        c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanphaddnurselogbook"),
                        {h.hospNum, h.idNum, h.patientType, r.code, quantity, r.dosage, employeeCode, ref, r.remark, flag,
                         r.description, requestNum});
        refs.push_back(ref);
    }
    if (!refs.empty())
        c.nameSave(QStringLiteral("%1 %2").arg(refs.size() == 1 ? QStringLiteral("request") : QStringLiteral("requests"),
                                               QStringList(refs.begin(), refs.end()).join(QStringLiteral(", "))));
    tx.commit();
    return refs;
}

bool SendLookups::drug(grid::RowModel<SendRow>& rows, int row, const QString& text) const {
    if (row < 0 || row >= rows.size())
        return false;
    // The pick list runs first and the generic switch is read after it, so the switch's value at
    // that point decides which look-up follows.
    const QString entry = m_pickers.showDrugList(text);
    const bool generic = m_pickers.listsByGeneric();
    const DrugLookup look(m_c);
    if (generic) {
        // Only the entry's leading number is searched: the entry "123 Paracetamol" looks up
        // generic "123", while Code keeps the whole entry.
        const auto g = look.generic(QString::number(qint64(Vb::Val(entry))));
        if (!g)
            return false;
        rows.update(row, [&](SendRow& r) {
            r.code = entry;
            r.description = g->name;
            r.foundCode = entry;
            r.generic = true;
        });
    } else {
        // The brand is searched wherever it is stocked, with no location.
        const auto d = look.item(entry);
        if (!d)
            return false;
        rows.update(row, [&](SendRow& r) {
            r.code = d->code;
            r.description = d->name;
            r.foundCode = d->code;
            r.generic = false;
        });
    }
    // A find on the last row appends an empty row, so a blank row follows for the next entry.
    if (row == rows.size() - 1)
        rows.append(SendRow{});
    return true;
}

bool SendLookups::dosage(grid::RowModel<SendRow>& rows, int row, const QString& text) const {
    if (row < 0 || row >= rows.size())
        return false;
    // Dosage codes and names are kept in capitals.
    const std::optional<DosageItem> d = m_pickers.searchDosage(text.trimmed().toUpper());
    if (!d)
        return false;
    rows.update(row, [&](SendRow& r) {
        r.dosage = d->code;
        // Quantity takes the dosage's frequency and replaces whatever was typed there.
        r.quantity = d->frequency;
    });
    return true;
}

} // namespace orvan::supplies
