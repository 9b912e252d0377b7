/*
 * Stands in for the grid's look-ups and message boxes so the rules can be driven without a
 * database. FakeLookups answers from in-memory tables keyed by code. Each override appends its
 * call to calls, then either writes a hit into the grid's current row through updateCurrent or
 * marks a miss in mblnLookupFailed. FakePrompts records every message as "caption|text" and
 * answers questions from a queue. GridDriver owns a grid wired to both and replays the control's
 * event order: a cursor move runs CellMoved after syncCursor, typing runs CellChanged after
 * SetCellText, and a commit ends with KeyEvent for Enter or CellEdited for leaving.
 */
#pragma once
// Look-ups and prompts for driving the charge grid's rules without the
// suite's masters: small tables of departments and items, and a log of the
// calls in order.
#include "requests/ChargeGrid.h"

#include <QHash>
#include <QQueue>
#include <QSet>
#include <QStringList>

namespace orvan::test {

// One priced entry of a fake table. fill copies all three fields into the current row, and a
// fixRate of "N" (given only to N1) is what the tests treat as a typed-price row.
struct FakeItem {
    QString description;
    Money price;
    QString fixRate = QStringLiteral("Y");
};

class FakeLookups : public requests::ChargeLookups {
public:
    // The records are positional. PH is the only one with "Y", a location "20" and true, and the
    // tests expect its codes alone to go to LookupMedicineOrSupply with location 20.
    FakeLookups() {
        using requests::RevenueRecord;
        departments[QStringLiteral("ZQ")] = {QStringLiteral("ZQ"), {}, QStringLiteral("RESPIRATORY THERAPY"),
                                             QStringLiteral("N"), {}, false};
        departments[QStringLiteral("MD")] = {QStringLiteral("MD"), {}, QStringLiteral("DOCTOR'S FEE"),
                                             QStringLiteral("N"), {}, false};
        departments[QStringLiteral("EQ")] = {QStringLiteral("EQ"), {}, QStringLiteral("EQUIPMENT RENTAL"),
                                             QStringLiteral("N"), {}, false};
        departments[QStringLiteral("PH")] = {QStringLiteral("PH"), QStringLiteral("PH"), QStringLiteral("PHARMACY"),
                                             QStringLiteral("Y"), QStringLiteral("20"), true};
        departments[QStringLiteral("LR")] = {QStringLiteral("LR"), {}, QStringLiteral("LASER"),
                                             QStringLiteral("N"), {}, false};
        departments[QStringLiteral("RU")] = {QStringLiteral("RU"), QStringLiteral("CS"), QStringLiteral("ORVAN SUPPLIES"),
                                             QStringLiteral("N"), {}, false};
        // Exams answer LookupItemCode: A1 at 450, N1 at 120 with a typed price, E1 at 900. Each
        // remaining table answers one other look-up.
        exams[QStringLiteral("A1")] = {QStringLiteral("ABG"), Money::fromInt(450)};
        exams[QStringLiteral("N1")] = {QStringLiteral("NEBULIZATION"), Money::fromInt(120), QStringLiteral("N")};
        exams[QStringLiteral("E1")] = {QStringLiteral("VENTILATOR RENTAL"), Money::fromInt(900)};
        stock[QStringLiteral("M1")] = {QStringLiteral("SALBUTAMOL NEB"), Money::fromCents(3550)};
        other[QStringLiteral("L1")] = {QStringLiteral("LASER THERAPY"), Money::fromInt(1000)};
        doctorExams[QStringLiteral("D1")] = {QStringLiteral("READING FEE"), Money::fromInt(300)};
        // A doctor's price is never read: ValidateDoctorCode copies only the description, so a
        // doctor row's Amount stays empty.
        doctors[QStringLiteral("DR1")] = {QStringLiteral("CRUZ,JUAN DELA"), Money()};
        // M1's stock of 5 is the limit the stock tests pass at 6, and the figure quoted in their
        // refusal message.
        onHand[QStringLiteral("M1")] = 5;
        withLocation = {QStringLiteral("PH")};
    }

    QHash<QString, requests::RevenueRecord> departments;
    QHash<QString, FakeItem> exams, stock, other, doctorExams, doctors;
    QString pickedExam = QStringLiteral("A1");     // chosen from the full list of an empty code
    // An item missing from onHand reads as 0, QHash::value's default.
    QHash<QString, double> onHand;
    QSet<QString> withLocation;
    // Every override appends here before acting, so tests compare the exact sequence of look-ups,
    // arguments included.
    QStringList calls;

    // An empty or unknown department has no key and yields nullopt; a hit returns the stored
    // record.
    std::optional<requests::RevenueRecord> ValidateRevenue(const QString& dept) override {
        calls << QStringLiteral("ValidateRevenue(%1)").arg(dept);
        auto it = departments.find(dept);
        if (it == departments.end())
            return std::nullopt;
        return *it;
    }
    void LookupItemCode(requests::ChargeGrid& g, const QString& code) override {
        calls << QStringLiteral("LookupItemCode(%1)").arg(code);
        // An empty code stands for the user picking from the full list, so Tab's empty-code call
        // still fills A1's row while logging "LookupItemCode()".
        const QString chosen = code.isEmpty() ? pickedExam : code;
        if (!exams.contains(chosen)) {
            // A miss leaves the row untouched; the grid's steering reads the flag on the next
            // cursor move.
            g.mblnLookupFailed = true;
            return;
        }
        g.mblnLookupFailed = false;
        fill(g, chosen, exams.value(chosen));
        // Runs after fill, so the row already holds the exam. The row gets department ZQ only when
        // the current department is empty; otherwise it keeps its own.
        g.updateCurrent([&](requests::ChargeRow& r) { r.dept = g.current().dept.isEmpty() ? QStringLiteral("ZQ") : r.dept; });
    }
    void ValidateDoctorCode(requests::ChargeGrid& g, const QString& code) override {
        calls << QStringLiteral("ValidateDoctorCode(%1)").arg(code);
        // An unknown doctor changes neither the row nor mblnLookupFailed.
        if (!doctors.contains(code))
            return;
        g.updateCurrent([&](requests::ChargeRow& r) {
            r.code = code;
            r.description = doctors.value(code).description;
            r.quantity = QStringLiteral("1");
            r.dept = QStringLiteral("MD");
        });
        // No price is set, so the cursor goes straight to Amount for the fee to be typed.
        g.setCurrentCol(requests::col::Amount);
    }
    // The location is only logged. A miss returns false without touching the row or the failure
    // flag, and the grid decides how to react.
    bool LookupMedicineOrSupply(requests::ChargeGrid& g, const QString& code, const QString& location) override {
        calls << QStringLiteral("LookupMedicineOrSupply(%1,%2)").arg(code, location);
        if (!stock.contains(code))
            return false;
        fill(g, code, stock.value(code));
        return true;
    }
    void LookupOtherRevenue(requests::ChargeGrid& g, const QString& code) override {
        calls << QStringLiteral("LookupOtherRevenue(%1)").arg(code);
        // Unlike the other look-ups, this one sets the flag on both outcomes, so a hit also clears
        // an earlier failure.
        g.mblnLookupFailed = !other.contains(code);
        if (!g.mblnLookupFailed)
            fill(g, code, other.value(code));
    }
    bool PickExam(requests::ChargeGrid& g, const QString& code) override {
        calls << QStringLiteral("PickExam(%1)").arg(code);
        if (!doctorExams.contains(code))
            return false;
        fill(g, code, doctorExams.value(code));
        return true;
    }
    // The location is ignored; the count comes from onHand by item alone.
    double Check_OnHand(const QString& item, const QString& location) override {
        calls << QStringLiteral("Check_OnHand(%1,%2)").arg(item, location);
        return onHand.value(item);
    }
    // True only for departments in withLocation; clearing that set is how a test removes the stock
    // limit.
    bool GetRevenueLocation(const QString& revenueID) override {
        calls << QStringLiteral("GetRevenueLocation(%1)").arg(revenueID);
        return withLocation.contains(revenueID);
    }

private:
    // Every hit is priced at quantity 1, with amount and basePrice both equal to the price (M1
    // gives 35.50). This is why a repeated look-up resets a row's quantity.
    static void fill(requests::ChargeGrid& g, const QString& code, const FakeItem& item) {
        g.updateCurrent([&](requests::ChargeRow& r) {
            r.fixRate = item.fixRate;
            r.code = code;
            r.description = item.description;
            r.price = item.price;
            r.quantity = QStringLiteral("1");
            r.amount = item.price;
            r.basePrice = item.price;
        });
    }
};

// Message boxes that never block: the icon is dropped, and each shown text is kept for comparison.
class FakePrompts : public requests::ChargePrompts {
public:
    QStringList shown;            // "caption|text"
    QQueue<bool> answers;         // Yes when empty

    void inform(const QString& text, requests::PromptIcon, const QString& caption) override {
        shown << caption + QLatin1Char('|') + text;
    }
    bool ask(const QString& text, const QString& caption) override {
        shown << caption + QLatin1Char('|') + text;
        return answers.isEmpty() ? true : answers.dequeue();
    }
};

// Drives the rules as the grid control would: the user's cursor moves,
// typed cells and the two ways of committing them.
class GridDriver {
public:
    requests::ChargeGrid grid;
    FakeLookups lookups;
    FakePrompts prompts;

    // Defaults to the in-patient form. The fakes are wired in before any event reaches the grid,
    // and every driver gets the same site pair.
    explicit GridDriver(const requests::ChargeGridForm& form = requests::inPatientGridForm()) : grid(form) {
        grid.setLookups(&lookups);
        grid.setPrompts(&prompts);
        grid.setSite({QStringLiteral("TM"), QStringLiteral("RU")});
    }
    // The user moves the cursor onto a cell.
    void moveTo(int row, int col) {
        // syncCursor places the cursor silently. CellMoved then applies the steering rules, which
        // may move it again, for example to Dept after a failed look-up.
        grid.syncCursor(row, col);
        grid.grdInput_CellMoved();
    }
    // Types into the current cell and presses Enter.
    void enter(const QString& text) {
        type(text);
        // 13 is the carriage-return key code, that is, Enter.
        int key = 13;
        grid.grdInput_KeyEvent(key);
    }
    // Types into the current cell and leaves it by Tab or the mouse.
    void leave(const QString& text) {
        type(text);
        // Called with its default arguments, standing for an edit ended by Tab or a click.
        grid.grdInput_CellEdited();
    }
    void type(const QString& text) {
        // Typing the text a cell already holds fires no CellChanged, so the commit that follows
        // sees an unchanged cell. Tests use this to leave a cell as it was.
        if (grid.CellText(grid.CurrentRow(), grid.CurrentCol()) == text)
            return;
        grid.SetCellText(grid.CurrentRow(), grid.CurrentCol(), text);
        grid.grdInput_CellChanged();
    }
    // Always reads the cursor's row; tests call it after a commit to see what the rules wrote.
    QString cell(int col) const { return grid.CellText(grid.CurrentRow(), col); }
};

} // namespace orvan::test
