#pragma once
// The suite's drug component (items, stock, credit memos, postings).
#include "platform/Money.h"

#include <QString>
#include <QVariantList>

namespace orvan::db { class Connection; class Recordset; }

namespace Tavorn {

class clsDrug {
public:
    clsDrug();
    virtual ~clsDrug();

    // Takes the program's shared connection (the main window's load); False
    // when there is none to take.
    virtual bool InitConnect(orvan::db::Connection* c);
    orvan::db::Connection* connection() const { return m_cn; }

    // --- stock card ------------------------------------------------------------
    // Posts one movement to the item's stock card, dated by the text of the
    // fourth value, and for an issue ("O") moves the stock on hand with it.
    // The values are the call's positional arguments, 22 (an issue or its
    // reversal) or 28 (a return); an invalid QVariant is an argument left out.
    // Throws DbError for any other count, a date that is no date, or a
    // failed statement (in the caller's transaction).
    void AppendStockCard(const QVariantList& args);

    // --- issues ------------------------------------------------------------------
    // The quantity of the item issued to the admission: its issue movements
    // ("O") on the stock card, a cancellation's negative movement netting
    // out; 0 for a blank code or an item never issued to it.
    double QuantityIssued(const QString& admissionNumber, const QString& itemCode);

    // --- credit memos -------------------------------------------------------------
    // The component's credit-memo counter: the current number ("CM" and eight
    // digits, ten characters) and the step to the next one.  Both run on the
    // component's connection, inside the caller's transaction.
    class CreditMemos {
    public:
        explicit CreditMemos(clsDrug& drug) : m_drug(drug) {}
        QString CurrentCreditMemo() const;
        void UpdateCreditMemo();
        // Takes the counter row's lock until the caller's transaction ends (a
        // keyed update that changes nothing), so numbers are tested and
        // drawn by one workstation at a time.
        void LockCounter();
    private:
        clsDrug& m_drug;
    };
    CreditMemos ChargeSlip{*this};

    // --- items, credit memos and postings -------------------------------------
    // Finds the item at the stock location ("20" medicines, "21" supplies).
    // True when the item has a stock row there; the fields below then
    // describe it.  The admission number (socialized pricing) is taken and
    // prices the same: the in-patient selling price of the location.  False
    // leaves the fields as the last find left them.
    bool SearchDrug(const QString& itemCode, const QString& location, const QString& admissionNumber = {});
    // Finds the item by its code wherever it is stocked: the pharmacy's
    // stock row ("20") when it has one, else its first; an item without any
    // stock row is found with no stock and no prices.
    bool SearchDrug(const QString& itemCode);
    QString DrugCode;
    QString DrugName;
    QString Description;
    QString GenericName;
    bool Status = false;   // True: the item is inactive
    struct {
        QString ClassificationCode;
        QString Classification;
    } Classification;
    struct {
        double stockOnHand = 0;
        orvan::Money SellingPriceIn;
        orvan::Money SellingPriceOut;   // what an out-patient pays
    } Invent;

    // The generic-drug master: a generic by its code, or (with a location)
    // only when an item of that generic name is stocked there.  True leaves
    // the generic as the current one; False leaves the fields as they were.
    class GenericSearch {
    public:
        bool Search(const QString& text);
        bool Search(const QString& text, const QString& location);
        QString GenericCode;
        QString GenericName;
        QString ClassificationName;
        orvan::db::Connection* connection = nullptr;   // the component's, set by InitConnect
    private:
        bool find(const QString& text, const QString* location);
    } generic;

private:
    bool load(const orvan::db::Recordset& rs);
    orvan::db::Connection* m_cn = nullptr;
};

} // namespace Tavorn
