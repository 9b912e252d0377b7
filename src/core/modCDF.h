#pragma once
// Key and character helpers of the search boxes.
#include "platform/Money.h"
#include "platform/database/Recordset.h"

#include <QString>

namespace orvan::db { class Connection; }

namespace modCDF {

QString NumericChars();     // "1234567890"
QString UpperLetters();     // "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

// A lower-case letter's code is first turned, in the caller's variable too,
// into its capital.  Returns the key code when its character is among the
// allowed ones or it is backspace, tab, enter or escape (8, 9, 13, 27), else 0.
short FilterKeyToSet(const QString& allowed, short& keyAscii);

// Keeps a name search to one comma: 0 for a comma when the text already holds
// one, and for a comma or a blank typed first; else the key code.
short FilterCommaKey(const QString& text, short keyAscii);

// Cuts the caller's text to its first character; True when that is a letter
// A to Z in either case.
bool StartsWithLetter(QString& text);

// The text trimmed of blanks at both ends and upper-cased.
QString UpTrim(const QString& text);

// --- fund balance ---------------------------------------------------------
// A patient's fund (CDF) set against the hospital bill: the five figures the
// fund view shows.
struct CdfFigures {
    orvan::Money HospBill;      // charges less the absolute value of the credits
    orvan::Money TotalCDF;      // the fund's total
    orvan::Money PaidCDF;       // utilized: the "CP" rows moved further from zero by the utilized amount
    orvan::Money CDFBalance;    // TotalCDF - PaidCDF
    orvan::Money NetHospBill;   // HospBill - TotalCDF - PaidCDF
};

// Where one transaction row's amount goes.
enum class CdfSide { Charge, Credit, Cp, Nowhere };
// The side of a row by its revenue code (trimmed, upper-cased) and, for the
// codes whose further test reads them, its ItemID, DrCr and LGRP.
CdfSide CdfSideOf(const QString& revenueId, const QString& itemId, const QString& drCr, const QString& lgrp);

// The figures from the patient's transactions (RevenueID, Amount, ItemID,
// DrCr, LGRP), the fund rows' total and the utilized amount.
CdfFigures CdfFromRows(const orvan::db::Recordset& transactions, orvan::Money fundTotal, orvan::Money utilized);

// Reads the patient's transactions (the admission's when the number is
// numeric, the consolidated ones otherwise), the fund and the utilized part,
// and computes the figures.  True when the patient has a fund and its
// balance is not zero.  Only reads; a failing query throws DbError.
bool ComputePatientCDF(orvan::db::Connection& c, const QString& IdNum, const QString& HospNum, CdfFigures& figures);
// The same on the shared connection, keeping the figures in LastCdf for the
// fund view.
bool ComputePatientCDF(const QString& IdNum, const QString& HospNum);
inline CdfFigures LastCdf;

// A figure as the fund view shows it: two decimals, grouped, a negative in
// parentheses (1,234.50; (20.00)).
QString CdfText(const orvan::Money& m);

} // namespace modCDF
