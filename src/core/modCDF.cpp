/*
 * Provides key filters for text boxes and the patient fund balance. FilterKeyToSet and
 * FilterCommaKey decide which typed key codes reach a box, and UpTrim gives the blank-trimmed
 * capitals that the code comparisons use. ComputePatientCDF reads the transactions, the fund total
 * and the utilized amount; CdfFromRows sides each line through CdfSideOf, sums the sides and
 * derives the figures. CdfText formats an amount for display.
 */
#include "modCDF.h"

#include "core/Vb.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/Values.h"

namespace modCDF {

QString NumericChars() { return QStringLiteral("1234567890"); }

QString UpperLetters() { return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"); }

// keyAscii is changed in place: codes 97 to 122 become their capitals, so "b" leaves 66.
// Backspace, Tab, Enter and Esc pass whatever the set holds.
short FilterKeyToSet(const QString& allowed, short& keyAscii) {
    if (keyAscii >= 97 && keyAscii <= 122)
        keyAscii = short(keyAscii - 32);
    switch (keyAscii) {
    case 8: case 9: case 13: case 27:
        return keyAscii;
    default:
        break;
    }
    // A code outside the character range names no character of the set.
    if (keyAscii <= 0)
        return 0;
    return allowed.contains(QChar(char16_t(keyAscii))) ? keyAscii : 0;
}

short FilterCommaKey(const QString& text, short keyAscii) {
    // "Empty" is blank-trimmed like UpTrim: a text of a tab is not empty.
    if (!UpTrim(text).isEmpty()) {
        // Example: with text "SMITH" a comma is kept; with "SMITH," a second comma gives 0.
        if (keyAscii == ',' && text.contains(QLatin1Char(',')))
            return 0;
        return keyAscii;
    }
    if (keyAscii == ',' || keyAscii == ' ')
        return 0;
    return keyAscii;
}

bool StartsWithLetter(QString& text) {
    // The caller's text is cut to its first character; only A to Z after upper-casing count, so a
    // digit or an accented letter gives false.
    text = text.left(1);
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0).toUpper();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

QString UpTrim(const QString& text) {
    // Blanks only: the trim of the section's programs leaves tabs and line breaks.
    int b = 0, e = int(text.size());
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b).toUpper();
}

} // namespace modCDF

// --- fund balance ---------------------------------------------------------

namespace modCDF {

using orvan::Money;
using orvan::db::Recordset;

CdfSide CdfSideOf(const QString& revenueId, const QString& itemId, const QString& drCr, const QString& lgrp) {
    const QString code = UpTrim(revenueId);
    const auto in = [&code](std::initializer_list<const char*> codes) {
        for (const char* c : codes)
            if (code == QLatin1String(c))
                return true;
        return false;
    };
    const QString item = UpTrim(itemId);
    const bool ssItem = item == QLatin1String("SS1") || item == QLatin1String("SS2") || item == QLatin1String("SS3") ||
                        item == QLatin1String("SS4");
    // The first test that matches decides, in this order: CP, the charge list, SS (a credit only
    // for items SS1 to SS4, otherwise nowhere), the credit list, MD, then any SS item, DrCr "P",
    // LGRP "D", and otherwise charge. Example: revenue "ab" with item " ss2 " passes every list
    // and is a credit by its item.
    if (code == QLatin1String("CP"))
        return CdfSide::Cp;
    if (in({"X1", "RA", "X2", "PH", "PC", "X3", "CS", "CC", "NS", "X4", "OR", "OS", "RM", "X5", "X6", "X7", "DI", "KS", "X8",
            "XR", "US", "CT", "X9", "NU", "Y1", "LB", "Y2", "PT", "Y3", "NE", "Y4", "EL", "HS", "Y5", "ZQ", "Y6", "PN"}))
        return CdfSide::Charge;
    if (code == QLatin1String("SS"))
        return ssItem ? CdfSide::Credit : CdfSide::Nowhere;
    if (in({"Z1", "Z2", "Z3", "Z4", "Z5", "PY", "Z6", "CD", "Z7", "PP", "Z8", "QF"}))
        return CdfSide::Credit;
    if (code == QLatin1String("MD"))
        return CdfSide::Charge;
    if (ssItem)
        return CdfSide::Credit;
    if (UpTrim(drCr) == QLatin1String("P"))
        return CdfSide::Charge;
    if (UpTrim(lgrp) == QLatin1String("D"))
        return CdfSide::Credit;
    return CdfSide::Charge;
}

CdfFigures CdfFromRows(const Recordset& rs, Money fundTotal, Money utilized) {
    Money charges, credits, cp;
    // The columns are found once for the whole ledger, not once a line.
    const int amountAt = rs.fieldIndex(QStringLiteral("Amount"));
    // A missing Amount column is an error only when there are lines to read; other missing columns
    // read as empty text.
    if (amountAt < 0 && !rs.isEmpty())
        throw orvan::db::DbError(QStringLiteral("Item cannot be found in the collection: Amount"));
    const int revenueAt = rs.fieldIndex(QStringLiteral("RevenueID")), itemAt = rs.fieldIndex(QStringLiteral("ItemID")),
              drCrAt = rs.fieldIndex(QStringLiteral("DrCr")), lgrpAt = rs.fieldIndex(QStringLiteral("LGRP"));
    for (const QVector<QVariant>& row : rs.rows()) {
        const auto col = [&row](int column) { return column < 0 ? QString() : orvan::db::textOf(row[column]); };
        const Money amount = Money::fromVariant(row[amountAt]);
        switch (CdfSideOf(col(revenueAt), col(itemAt), col(drCrAt), col(lgrpAt))) {
        case CdfSide::Charge: charges += amount; break;
        case CdfSide::Credit: credits += amount; break;
        // A CP line also enters credits, so it counts toward the hospital bill as well as the paid
        // amount.
        case CdfSide::Cp: cp += amount; credits += amount; break;
        case CdfSide::Nowhere: break;
        }
    }
    CdfFigures f;
    // Credits reduce charges whatever their stored sign: charges 1000 with credits 300 or -300
    // both give 700.
    f.HospBill = credits.isNegative() ? charges + credits : charges - credits;
    // A positive utilized amount pushes cp further from zero: cp 200 or -200 with 50 utilized
    // gives 250 or -250.
    if (utilized > Money())
        cp = cp.isNegative() ? cp - utilized : cp + utilized;
    f.TotalCDF = fundTotal;
    f.PaidCDF = cp;
    f.CDFBalance = fundTotal - cp;
    // Example: charges 1000, credits 300 of which cp is 100, fund 500, nothing utilized: HospBill
    // 700, PaidCDF 100, CDFBalance 400, NetHospBill 100.
    f.NetHospBill = f.HospBill - fundTotal - cp;
    return f;
}

bool ComputePatientCDF(orvan::db::Connection& c, const QString& IdNum, const QString& HospNum, CdfFigures& figures) {
    const bool numeric = Vb::IsNumeric(IdNum);
    // A numeric id goes to the per-patient procedure as its first value; any other id goes to the
    // consolidated one as its second.
    const Recordset tx = numeric
        ? c.callProcedure(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"), {IdNum, QString()})
        : c.callProcedure(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney_Consolidated"),
                          {QString(), IdNum});
    const Recordset fund = c.query(QStringLiteral("SELECT COUNT(*) AS n, SUM(Amount) AS amount FROM BILLING.tbDunelCDFTransaction "
                                                  "WHERE HospNum = ?"),
                                   {HospNum});
    const bool exists = fund.integer(0, QStringLiteral("n")) > 0;
    const Money total = exists ? Money::fromVariant(fund.value(0, QStringLiteral("amount"))) : Money();
    const Recordset used = c.callProcedure(QStringLiteral("BILLING.sp_Dunel_Get_UtilizedCDF"), {HospNum});
    const Money utilized = used.isEmpty() ? Money() : Money::fromVariant(used.value(0, QStringLiteral("Amount")));
    // figures is assigned only after every read and the summing succeed, so a thrown error leaves
    // it unchanged. It is filled even when false comes back, which happens with no fund rows or a
    // zero balance.
    figures = CdfFromRows(tx, total, utilized);
    return exists && !figures.CDFBalance.isZero();
}

bool ComputePatientCDF(const QString& IdNum, const QString& HospNum) {
    return ComputePatientCDF(modGlobals.connection(), IdNum, HospNum, LastCdf);
}

QString CdfText(const Money& m) {
    const QString grouped = (m.isNegative() ? -m : m).toGrouped(2);
    // The magnitude is grouped with two decimals and a negative is put in parentheses, unless it
    // groups as 0.00, so a tiny negative shows as plain 0.00.
    return m.isNegative() && grouped != QLatin1String("0.00") ? QLatin1Char('(') + grouped + QLatin1Char(')') : grouped;
}

} // namespace modCDF
