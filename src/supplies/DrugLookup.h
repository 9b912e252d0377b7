#pragma once
// The medicine and supply look-ups of the section's request and return
// forms, apart from any widget: an item by its code (at a stock location or
// wherever it is stocked), a generic drug, a dosage, the stock on hand, the
// formulary and insurance checks and today's requests of an item.  Plain
// look-ups on the caller's connection: they return values, show nothing and
// touch no program variable; a database error (DbError) goes to the caller.
#include "platform/Money.h"

#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::supplies {

struct DrugItem {
    QString code;
    QString name;
    QString description;
    QString genericName;
    bool inactive = false;
    Money priceIn;    // the in-patient selling price of the stock row
    Money priceOut;   // the out-patient selling price
    double onHand = 0;
};

struct GenericDrug {
    QString code;
    QString name;
    QString classification;
};

struct DosageItem {
    QString code;
    QString name;
    QString frequency;   // doses a day, as the dosage list keeps it
};

// The stock locations of the two request kinds.
inline const QString kPharmacyLocation = QStringLiteral("20");
inline const QString kSupplyLocation = QStringLiteral("21");

class DrugLookup {
public:
    explicit DrugLookup(orvan::db::Connection& c) : m_c(c) {}

    // The item with its stock row at the location.
    std::optional<DrugItem> item(const QString& code, const QString& location) const;
    // The item wherever it is stocked (the pharmacy's row first).
    std::optional<DrugItem> item(const QString& code) const;
    // A generic by its code; with a location, only one stocked there.
    std::optional<GenericDrug> generic(const QString& code) const;
    std::optional<GenericDrug> generic(const QString& code, const QString& location) const;
    // A dosage by its exact code.
    std::optional<DosageItem> dosage(const QString& code) const;

    // The item's stock at the location, 0 without a stock row.
    double onHand(const QString& code, const QString& location) const;

    // The national-formulary question is asked only of a hemodialysis-class
    // drug off the formulary for an insured admission.
    bool needsFormularyQuestion(const QString& drugCode, const QString& IdNum) const;

    // Today's requests of the item under the request kind ("PH", "CS"):
    // the time of a request still waiting, and the time it was processed.
    std::optional<QString> requestedTodayAt(const QString& IdNum, const QString& code, const QString& kind) const;
    std::optional<QString> processedTodayAt(const QString& IdNum, const QString& code, const QString& kind) const;

private:
    orvan::db::Connection& m_c;
};

} // namespace orvan::supplies
