#pragma once
// What the charge grid's rules call out to: the look-ups that fill a row
// from a department or a code, and the messages and questions the rules put
// to the user.  The request forms supply both (the look-ups over the suite's
// masters, the messages through the UI service); tests supply fakes.
#include <QString>
#include <optional>

namespace orvan::requests {

class ChargeGrid;

// A department as the revenue-code master accepts it.
struct RevenueRecord {
    QString RevenueID;
    QString InventoryCode;
    QString Revenue;
    QString WithItems;
    QString LocationID;
    bool SearchInventory = false;
};

// The look-ups a row's entry runs.  Those given the grid fill its current row,
// move its cursor, lock or unlock its price columns and set or clear its
// mblnLookupFailed, as their own rules say; their messages and pick lists
// are theirs.
class ChargeLookups {
public:
    virtual ~ChargeLookups() = default;
    // The department of a typed code, or nothing when the master refuses it
    // (it may first offer its own pick list for an empty code).
    virtual std::optional<RevenueRecord> ValidateRevenue(const QString& dept) = 0;
    // Section exams and the "EQ"/"OX" revenues (an empty code opens the full list).
    virtual void LookupItemCode(ChargeGrid& grid, const QString& code) = 0;
    virtual void ValidateDoctorCode(ChargeGrid& grid, const QString& code) = 0;
    // Medicines and supplies of a stock location; True when the row was filled.
    virtual bool LookupMedicineOrSupply(ChargeGrid& grid, const QString& code, const QString& location) = 0;
    virtual void LookupOtherRevenue(ChargeGrid& grid, const QString& code) = 0;
    // A doctor's exam for an "MD" row; True when one was picked.
    virtual bool PickExam(ChargeGrid& grid, const QString& code) = 0;
    // The item's stock on hand at the location (0 without a stock row).
    virtual double Check_OnHand(const QString& itemID, const QString& locationID) = 0;
    // True when the department has a stock location in the revenue-code
    // master (requests::revenueHasLocation for the suite's databases).
    virtual bool GetRevenueLocation(const QString& revenueID) = 0;
};

enum class PromptIcon { None, Information, Exclamation, Question, Critical };

// Messages of the grid's rules.  An empty caption is the program's own.
class ChargePrompts {
public:
    virtual ~ChargePrompts() = default;
    virtual void inform(const QString& text, PromptIcon icon, const QString& caption) = 0;
    // A Yes/No question; True for Yes.
    virtual bool ask(const QString& text, const QString& caption) = 0;
};

} // namespace orvan::requests
