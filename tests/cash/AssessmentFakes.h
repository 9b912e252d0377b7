/*
 * Test doubles for the cash assessment grid's prompts and look-ups. The prompts record every
 * message they would show as "caption|text" and answer each question with a settable yes or no.
 * The look-ups answer from a fixed department map and a single known code per kind (X1 exam, M1
 * item, D1 doctor), and write the result into the grid's current row through updateCurrent. Every
 * look-up call is appended to calls in order. Tests set answer, failDepartments or onHand before
 * driving the grid, then read said, failures and calls.
 */
#pragma once
// Fake look-ups and prompts for the cash assessment's grid rules: the
// departments of the demo kinds, an exam, an item and a doctor.
#include "cash/AssessmentGrid.h"

#include <QStringList>
#include <map>
#include <stdexcept>

namespace orvan::test {

struct FakeAssessmentPrompts : cash::AssessmentPrompts {
    QStringList said;   // "caption|text"
    QStringList failures;
    // Returned by every ask, so one value answers all questions of a run.
    bool answer = true;
    void inform(const QString& text, cash::AssessmentIcon, const QString& caption) override {
        said << caption + QLatin1Char('|') + text;
    }
    bool ask(const QString& text, const QString& caption) override {
        said << caption + QLatin1Char('|') + text;
        return answer;
    }
    void failure(const QString& description) override { failures << description; }
};

struct FakeAssessmentLookups : cash::AssessmentLookups {
    // Any department code not in this map is unknown, and ValidateRevenue returns no record for
    // it.
    std::map<QString, cash::RevenueRecord> departments{
        {"ZQ", {"ZQ", "", "RESPIRATORY THERAPY", "N", "", false}},
        {"MD", {"MD", "", "DOCTOR'S FEE", "N", "", false}},
        {"PH", {"PH", "PH", "PHARMACY", "Y", "20", true}},
        {"RU", {"RU", "", "RECOVERY UNIT", "N", "", false}},
        {"WI", {"WI", "", "WITH ITEMS", "Y", "", false}},
        {"HS", {"HS", "", "HOSPITAL SERVICES", "N", "", false}},
        {"SL", {"SL", "", "STOCK NO FLAGS", "N", "30", false}},
    };
    // When set, ValidateRevenue throws after logging the call, to drive the grid's handling of a
    // look-up that fails.
    bool failDepartments = false;
    double onHand = 5;
    // One entry per call, such as "dept ZQ", "item M1@20" or "onhand M1@20", so a test can check
    // both the order and the arguments.
    QStringList calls;

    std::optional<cash::RevenueRecord> ValidateRevenue(const QString& dept) override {
        calls << "dept " + dept;
        if (failDepartments)
            throw std::runtime_error("revenue master unreachable");
        const auto it = departments.find(dept);
        // A copy of the map's record is returned, so the grid cannot change the fake's table.
        return it == departments.end() ? std::nullopt : std::optional(it->second);
    }
    bool LookupExamCode(cash::AssessmentGrid& g, const QString& code) override {
        calls << "exam " + code;
        // Any other code returns false and leaves the row untouched.
        if (code != QLatin1String("X1"))
            return false;
        // updateCurrent writes to whatever row holds the cursor, so the grid must be on the row
        // being looked up.
        g.updateCurrent([](cash::AssessmentRow& r) {
            r.particular = "NEBULIZATION";
            r.routinePrice = "150.00";
            r.price = "150";
            r.openAmount = "N";
        });
        return true;
    }
    bool LookupMedicineOrSupply(cash::AssessmentGrid& g, const QString& code, const QString& location) override {
        calls << "item " + code + "@" + location;
        if (code != QLatin1String("M1"))
            return false;
        g.updateCurrent([](cash::AssessmentRow& r) {
            r.particular = "SALINE";
            r.routinePrice = "37.50";
            r.price = "37.50";
        });
        return true;
    }
    bool LookupDoctorFee(cash::AssessmentGrid& g, const QString& code) override {
        calls << "doctor " + code;
        if (code != QLatin1String("D1"))
            return false;
        // A doctor's fee clears price and quantity, leaving the amount to be typed.
        g.updateCurrent([](cash::AssessmentRow& r) {
            r.particular = "(PF) DR. SANTOS, RAMON";
            r.price.clear();
            r.quantity.clear();
        });
        return true;
    }
    // The same on-hand value is returned for any item and location.
    double OnHand(const QString& item, const QString& location) override {
        calls << "onhand " + item + "@" + location;
        return onHand;
    }
};

} // namespace orvan::test
