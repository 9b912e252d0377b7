/*
 * Answers the medicine, generic, dosage and stock questions of the request and return forms. Each
 * item and generic look-up builds its own drug component bound to the caller's connection, runs
 * the search and copies the found fields into a plain value, so no component state carries from
 * one call to the next. The stock, formulary and today's-request questions go through new core
 * look-up objects on the same connection.
 */
#include "supplies/DrugLookup.h"

#include "core/RateLookup.h"
#include "core/StockLookup.h"
#include "platform/database/Connection.h"
#include "platform/suite/Tavorn.h"

namespace orvan::supplies {

namespace {

// Copies the found item; the prices and stock on hand come from the stock row the search settled
// on.
DrugItem fromComponent(const Tavorn::clsDrug& d) {
    return {d.DrugCode, d.DrugName, d.Description, d.GenericName, d.Status,
            d.Invent.SellingPriceIn, d.Invent.SellingPriceOut, d.Invent.stockOnHand};
}

GenericDrug fromGeneric(const Tavorn::clsDrug::GenericSearch& g) {
    return {g.GenericCode, g.GenericName, g.ClassificationName};
}

} // namespace

std::optional<DrugItem> DrugLookup::item(const QString& code, const QString& location) const {
    Tavorn::clsDrug d;
    // The component is bound to the connection before it searches, and a new component for each
    // call keeps one look-up from seeing another's result.
    d.InitConnect(&m_c);
    if (!d.SearchDrug(code, location))
        return std::nullopt;
    return fromComponent(d);
}

std::optional<DrugItem> DrugLookup::item(const QString& code) const {
    Tavorn::clsDrug d;
    d.InitConnect(&m_c);
    if (!d.SearchDrug(code))
        return std::nullopt;
    return fromComponent(d);
}

std::optional<GenericDrug> DrugLookup::generic(const QString& code) const {
    Tavorn::clsDrug d;
    d.InitConnect(&m_c);
    if (!d.generic.Search(code))
        return std::nullopt;
    return fromGeneric(d.generic);
}

std::optional<GenericDrug> DrugLookup::generic(const QString& code, const QString& location) const {
    Tavorn::clsDrug d;
    d.InitConnect(&m_c);
    if (!d.generic.Search(code, location))
        return std::nullopt;
    return fromGeneric(d.generic);
}

std::optional<DosageItem> DrugLookup::dosage(const QString& code) const {
    const db::Recordset rs = m_c.query(
        QStringLiteral("SELECT DosageID, Dosage, Frequency FROM BUILD_FILE.tbCoDosage WHERE DosageID = ?"),
        {code.trimmed().toUpper()});
    if (rs.isEmpty())
        return std::nullopt;
    return DosageItem{rs.text(0, QStringLiteral("DosageID")), rs.text(0, QStringLiteral("Dosage")),
                      rs.text(0, QStringLiteral("Frequency"))};
}

double DrugLookup::onHand(const QString& code, const QString& location) const {
    return core::StockLookup(m_c).onHand(code, location);
}

bool DrugLookup::needsFormularyQuestion(const QString& drugCode, const QString& IdNum) const {
    const core::RateLookup rates(m_c);
    // The checks run in order and stop at the first false one: the insurance check runs only for a
    // hemodialysis-class drug, and the formulary check only after both earlier checks pass.
    return rates.isHemodialysisClassification(drugCode) && rates.isValidPHIC(IdNum) && !rates.isPNF(drugCode);
}

std::optional<QString> DrugLookup::requestedTodayAt(const QString& IdNum, const QString& code, const QString& kind) const {
    return core::StockLookup(m_c).requestedTodayAt(IdNum, code, kind);
}

std::optional<QString> DrugLookup::processedTodayAt(const QString& IdNum, const QString& code, const QString& kind) const {
    return core::StockLookup(m_c).processedTodayAt(IdNum, code, kind);
}

} // namespace orvan::supplies
