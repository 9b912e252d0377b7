#pragma once
// The rules of the section's two request entries (medicines asked of the
// pharmacy, supplies asked of the central supply room), apart from any
// widget: the grid's rows, the floating editor's columns, the code,
// dosage and quantity steps, the row procedures and what the save sends.
// The two windows differ only by a row of RequestWindow.
//
// Cells are addressed as the grid addresses them: row 0 is the caption row,
// rows 1 .. RowCount() - 1 hold requests (model row r - 1).  The window
// reports Enter with the editor's text; the rules move the cursor through
// cursorWanted and set the editor's text through editorTextWanted.
#include "platform/Money.h"
#include "platform/widgets/RowModel.h"
#include "supplies/DrugLookup.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

namespace orvan::supplies {

namespace rcol {
enum : int { No = 0, Code = 1, Description = 2, Freq = 3, Quantity = 4, Amount = 5, Remarks = 6,
             GenericFlag = 7, UnitPrice = 8, Count = 9 };
}

enum class RowKind { None, Generic, FallbackBrand, PlainBrand };

struct RequestRow {
    QString no;            // the row number as written (" 1", or "1" after the Delete button)
    QString code, description, freq, quantity, remarks, genericFlag;
    std::optional<Money> amount;
    std::optional<Money> unitPrice;   // shown in the hidden UnitPrice column
    RowKind kind = RowKind::None;
    // The in-patient unit price the look-up wrote into Amount; a confined
    // patient's rows are priced from it.
    Money priceIn;

    QString cell(int col) const;
    void setCell(int col, const QString& text);
};

std::vector<grid::Field<RequestRow>> requestFields();

// What sets one request window apart from the other.  Rows are written with
// designated initializers, so a swapped switch does not compile silently.
struct RequestWindow {
    QString name;          // "frmPHEntry", "frmCSEntry"
    QString kind;          // request kind in the log book and the same-day checks
    QString location;      // stock location of every search and stock count
    std::array<int, 6> exemptAtOpen;
    std::array<int, 6> exemptAfterCode;
    bool freqRequired;     // a complete row needs Freq.
    QString listTitle;
    bool listActiveOnly;   // ShowList's Boolean
    bool siteLocation;     // site KWE lists at "196" and sends it as value 25
    bool formularyQuestion;
    bool codedSearchAtLocation;   // the coded brand search names the location
    bool genericListAtLocation;   // the list look-up's generic search names it
    bool outPatientPrice;         // brand rows keep the out-patient price as UnitPrice
    bool supplyDuplicateText;     // "Can't Request the Same Supply!" for a fallback brand row
    bool upperCasesItself;
    // A generic row (the brand left to the pharmacy) skips the quantity
    // step's stock test; the "greater than zero" test stays.
    bool genericSkipsStock;
    // The out-patient pick refuses a revoked registration.
    bool checksRegistration;
    // The confined pick refuses a closed account besides cash basis.
    bool refusesClosedAccount;
    // The grid shows no Freq. and no Amount column and a wider Item Description.
    bool suppliesColumns;
    QString auditPrefix;          // "Request Medicine : "
    bool writesTrail;             // action trail and user-update line
    bool confirmsSave;            // "Data Successfully Saved." after the commit
    int valueCount;               // 25 or 22 values to the log book
    QString value8, value12, value17;   // the fixed texts of the log-book call

    static const RequestWindow& pharmacy();
    static const RequestWindow& supplies();
};

// The site's switches the steps read.
struct RequestSettings {
    bool byGeneric = false;
    bool activatePNF = false;
    bool allowZeroOnHand = false;
    QString clientName;
};

// The accepted patient; the rows belong to it.
struct RequestPatient {
    QString hospNum, idNum, name, room;
    bool outPatient = false;
    QString doctorID;   // the attending doctor, read at the pick
};

enum class RequestIcon { None, Information, Exclamation, Question, Critical };

// What the steps ask of the user and of the suite's pickers.
class RequestPrompts {
public:
    virtual ~RequestPrompts() = default;
    virtual void inform(const QString& text, RequestIcon icon, const QString& caption) = 0;
    // A Yes/No question; True for Yes.
    virtual bool ask(const QString& text, RequestIcon icon, const QString& caption) = 0;
    // The drug pick list: the chosen code, or empty when nothing was chosen.
    virtual QString showList(const QString& title, const QString& text, bool activeOnly, const QString& location) = 0;
    // The code search's dosage list (16): the dosage found for the text.
    virtual std::optional<DosageItem> searchDosage(const QString& text) = 0;
};

class RequestEntry : public QObject {
    Q_OBJECT
public:
    RequestEntry(const RequestWindow& window, orvan::db::Connection& c, RequestPrompts& prompts,
                 QObject* parent = nullptr);
    ~RequestEntry() override;

    const RequestWindow& window() const { return m_window; }
    void setSettings(const RequestSettings& s) { m_settings = s; }
    const RequestSettings& settings() const { return m_settings; }

    grid::RowModel<RequestRow>& model() { return m_model; }
    int RowCount() const { return m_model.size() + 1; }
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    const RequestRow& row(int gridRow) const;
    QString TextMatrix(int row, int col) const { return this->row(row).cell(col); }
    qint16 RowCounter() const { return m_rowCounter; }
    const std::array<int, 6>& ExemptColumns() const { return m_exempt; }
    bool SearchByGeneric() const { return m_searchByGeneric; }
    static int ColumnMaxLength(int col);
    static bool NumericColumn(int col) { return col == rcol::Quantity || col == rcol::Amount; }
    // A typed character: digits, ".", "/" and backspace in the numeric
    // columns; elsewhere upper-cased.  Nothing: dropped.
    static std::optional<QChar> filterKey(int col, QChar typed);
    // The prompt line for typing in a column, or nothing to leave it.
    static std::optional<QString> prompt(int col);
    static QString codePrompt();

    // Opening: one empty row numbered " 1", the cursor on row 1, Code.
    void reset();
    // The window reports the cell entered.
    void enterCell(int row, int col) { m_row = row; m_col = col; }
    // The window reports its editor opened on a cell, and each change of the
    // editor's text: only the box a stock refusal emptied, untouched since,
    // keeps the row's quantity when it is left.
    void editorOpened() { m_refusalEmptiedRow = 0; }
    void editorEdited(const QString& text) {
        if (!text.isEmpty())
            m_refusalEmptiedRow = 0;
    }
    void setCurrentCell(int row, int col);

    // --- the patient -------------------------------------------------------------
    const std::optional<RequestPatient>& patient() const { return m_patient; }
    // A patient accepted: the rows are priced again for its kind.
    void acceptPatient(const RequestPatient& p);
    // A refused pick: no patient until one is accepted again.
    void refusePatient() { m_patient.reset(); }

    // --- procedures ---------------------------------------------------------------
    bool ExcemptCol(int col) const { return ExcemptCol(m_row, col); }
    bool ExcemptCol(int row, int col) const;
    // Whether a cell takes the floating editor (the grid's hidden columns never).
    bool takesEditor(int row, int col) const;
    bool CompleteRow(int row) const;
    void AddRow(int row);
    // F3: clears the first row or removes any other; the editor then stands
    // on the last row's Code.
    void DeleteRow(int row);
    bool Check_Code(const QString& code) const;
    bool QualifiedRow(int row) const;

    // Enter in the editor with its text: the column's step, then the next
    // cell.  False when the step stopped.
    bool enterKey(const QString& text);
    // Text typed into a cell left without Enter (a Tab, a click, a command
    // that reads the rows): Quantity, Description and Remarks go through
    // their Enter step without Enter's move; with `lookUps` (a command) a
    // code or a frequency goes through its Enter look-up too.  An emptied
    // Code or Freq. is left as it is; an emptied Quantity is refused as
    // Enter refuses it, but for the box a stock refusal emptied.  The cursor
    // stays where it is.  False when the step refused the text.
    bool leaveCell(int row, int col, const QString& text, bool lookUps);

    // The Delete button (with its question); true when the only row was
    // emptied (the window writes "Click Delete; ").
    bool deleteButton();

    // --- the save ------------------------------------------------------------------
    bool hasCompleteRow() const;
    // The log-book values of each complete row, in grid order.
    std::vector<QVariantList> logBookValues(const QDateTime& serverTime, const QString& employeeCode) const;
    QString auditRemarks(int row, const QString& name) const;
    // One transaction: a log-book row and an audit row per complete row,
    // then (for the pharmacy) the user-update line.  All or nothing; a
    // failure (DbError), or no accepted patient, leaves nothing written.
    void save(const QString& name, const QString& employeeCode, const QString& revenueID);

signals:
    void cursorWanted(int row, int col);
    void editorTextWanted(const QString& text);

private:
    bool codeStep(QString text);
    bool quantityStep(const QString& text, bool fromDosage);
    bool dosageStep(const QString& text);
    void afterEnter();
    bool checksAfterFind(QString& text, const DrugItem& drug, bool fallbackBrand, bool formulary, bool zeroStock);
    bool sameDayChecks(const QString& code);
    void emptyEditor();
    // The log-book values of one complete row; a patient is accepted.
    QVariantList logBookValue(int gridRow, const QDateTime& serverTime, const QString& employeeCode) const;
    Money unitFor(const RequestRow& r) const;
    void price(RequestRow& r) const;
    template <class F> void updateRow(int gridRow, F&& change) { m_model.update(gridRow - 1, std::forward<F>(change)); }
    QString listLocation() const;

    const RequestWindow& m_window;
    orvan::db::Connection& m_c;
    RequestPrompts& m_prompts;
    RequestSettings m_settings;
    grid::RowModel<RequestRow> m_model;
    std::optional<RequestPatient> m_patient;
    std::array<int, 6> m_exempt{};
    qint16 m_rowCounter = 1;
    bool m_searchByGeneric = false;
    int m_row = 1;
    int m_col = rcol::Code;
    // The grid row whose Quantity box a stock refusal emptied (0: none).
    int m_refusalEmptiedRow = 0;
};

// The widths of the nine columns in twips, computed once in the order 4, 0,
// 1, 2, 3, 5, 6, 7, 8 from the grid's width and the width its caption gave
// the Freq. column.
std::array<int, rcol::Count> requestColumnWidths(const RequestWindow& w, int gridWidth, int freqCaptionWidth);

} // namespace orvan::supplies
