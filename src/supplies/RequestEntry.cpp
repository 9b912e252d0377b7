/*
 * Implements the request-entry rules for both windows. Each RequestRow converts between its fields
 * and the grid's cell texts, and requestFields turns that into the model's columns; the two static
 * RequestWindow rows fix what differs between the pharmacy and supplies entries. RequestEntry
 * keeps the cursor (m_row, m_col), the exempt columns, the row counter and the accepted patient.
 * The window reports Enter or a left cell; enterKey or leaveCell passes the text to the code,
 * dosage or quantity step, which consults DrugLookup and RequestPrompts and writes the row through
 * updateRow. A step that succeeds lets a complete row append an empty one. save sends every
 * complete row inside one transaction.
 */
#include "supplies/RequestEntry.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"

namespace orvan::supplies {

namespace {

// An absent Money shows as empty text, so an unpriced row's Amount cell is blank rather than zero.
QString moneyText(const std::optional<Money>& m) { return m ? Vb::NumberText(*m) : QString(); }

// The inverse of moneyText: empty text gives no value, so setting an empty Amount or UnitPrice
// clears it instead of storing zero.
std::optional<Money> moneyOf(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    return Vb::AmountOf(text);
}

// A quantity is the whole trimmed text as a number above 0.
std::optional<Money> quantityOf(const QString& text) {
    // For example, " 3 " gives 3. "0", "-2" and non-numeric text give nothing, and price then
    // charges one unit.
    const QString t = text.trimmed();
    if (!Vb::IsNumeric(t))
        return std::nullopt;
    const Money q = Vb::AmountOf(t);
    // Zero and negative quantities are refused, so a stored quantity always multiplies by more
    // than nothing.
    if (!(q > Money()))
        return std::nullopt;
    return q;
}

} // namespace

// --- rows -------------------------------------------------------------------------

QString RequestRow::cell(int col) const {
    // Amount and UnitPrice go through moneyText, so an unset price reads as empty. Count and any
    // other column give an empty string.
    switch (col) {
    case rcol::No: return no;
    case rcol::Code: return code;
    case rcol::Description: return description;
    case rcol::Freq: return freq;
    case rcol::Quantity: return quantity;
    case rcol::Amount: return moneyText(amount);
    case rcol::Remarks: return remarks;
    case rcol::GenericFlag: return genericFlag;
    case rcol::UnitPrice: return moneyText(unitPrice);
    default: return {};
    }
}

// Only these nine fields are reachable through cells, so editing a cell never changes kind or
// priceIn, which decide how the row is priced. Unknown columns are ignored.
void RequestRow::setCell(int col, const QString& text) {
    switch (col) {
    case rcol::No: no = text; break;
    case rcol::Code: code = text; break;
    case rcol::Description: description = text; break;
    case rcol::Freq: freq = text; break;
    case rcol::Quantity: quantity = text; break;
    case rcol::Amount: amount = moneyOf(text); break;
    case rcol::Remarks: remarks = text; break;
    case rcol::GenericFlag: genericFlag = text; break;
    case rcol::UnitPrice: unitPrice = moneyOf(text); break;
    default: break;
    }
}

std::vector<grid::Field<RequestRow>> requestFields() {
    // Both arrays are indexed by the rcol values and sized rcol::Count, so a new column needs an
    // entry in each. The hidden GenericFlag and UnitPrice columns have empty captions.
    static const char* const names[rcol::Count] = {"No", "Code", "Description", "Freq", "Quantity",
                                                   "Amount", "Remarks", "GenericFlag", "UnitPrice"};
    // The captions of "<# |<Code |<Item Description    |<Freq.  |<Quantity|<Amount |<Remarks    |".
    static const char* const captions[rcol::Count] = {"# ", "Code ", "Item Description    ", "Freq.  ", "Quantity",
                                                      "Amount ", "Remarks    ", "", ""};
    std::vector<grid::Field<RequestRow>> fields;
    for (int c = 0; c < rcol::Count; ++c) {
        // Every column starts at width 1000; requestColumnWidths gives the real widths.
        grid::Column column(QString::fromLatin1(names[c]), QString::fromLatin1(captions[c]), 1000);
        // Each lambda captures c by value, so every field reads and writes its own column; a
        // capture by reference would leave them all reading c after the loop ended.
        fields.push_back({column, [c](const RequestRow& r) { return QVariant(r.cell(c)); },
                          [c](RequestRow& r, const QString& t) { r.setCell(c, t); }});
    }
    return fields;
}

// --- the two windows --------------------------------------------------------------

const RequestWindow& RequestWindow::pharmacy() {
    // Built once on first call and handed out by reference; a RequestEntry keeps that reference.
    // The pharmacy requires Freq., sends 25 log-book values and writes the trail. Amount (5) is
    // exempt at open, and Description (2) also becomes exempt after a code. The zeros name the No
    // column, which the forward cursor move never reaches.
    static const RequestWindow w{.name = QStringLiteral("frmPHEntry"),
                                 .kind = QStringLiteral("PH"),
                                 .location = kPharmacyLocation,
                                 .exemptAtOpen = {0, 0, 5, 0, 0, 0},
                                 .exemptAfterCode = {0, 2, 5, 0, 0, 0},
                                 .freqRequired = true,
                                 .listTitle = QStringLiteral("List Of Medicines"),
                                 .listActiveOnly = true,
                                 .siteLocation = true,
                                 .formularyQuestion = true,
                                 .codedSearchAtLocation = false,
                                 .genericListAtLocation = false,
                                 .outPatientPrice = false,
                                 .supplyDuplicateText = false,
                                 .upperCasesItself = false,
                                 .genericSkipsStock = true,
                                 .checksRegistration = false,
                                 .refusesClosedAccount = true,
                                 .suppliesColumns = false,
                                 .auditPrefix = QStringLiteral("Request Medicine : "),
                                 .writesTrail = true,
                                 .confirmsSave = false,
                                 .valueCount = 25,
                                 .value8 = QStringLiteral(" "),
                                 .value12 = QStringLiteral(" "),
                                 .value17 = QStringLiteral("Y")};
    return w;
}

// The supplies window exempts Freq. (3) and Amount (5) from the start and Description after a
// code. It needs no Freq. in a complete row, prices out-patients from priceOut and sends 22
// values.
const RequestWindow& RequestWindow::supplies() {
    static const RequestWindow w{.name = QStringLiteral("frmCSEntry"),
                                 .kind = QStringLiteral("CS"),
                                 .location = kSupplyLocation,
                                 .exemptAtOpen = {0, 0, 5, 3, 0, 0},
                                 .exemptAfterCode = {0, 2, 3, 5, 0, 0},
                                 .freqRequired = false,
                                 .listTitle = QStringLiteral("List Of Supplies"),
                                 .listActiveOnly = false,
                                 .siteLocation = false,
                                 .formularyQuestion = false,
                                 .codedSearchAtLocation = true,
                                 .genericListAtLocation = true,
                                 .outPatientPrice = true,
                                 .supplyDuplicateText = true,
                                 .upperCasesItself = true,
                                 .genericSkipsStock = false,
                                 .checksRegistration = true,
                                 .refusesClosedAccount = false,
                                 .suppliesColumns = true,
                                 .auditPrefix = QStringLiteral("Request Supply : "),
                                 .writesTrail = false,
                                 .confirmsSave = true,
                                 .valueCount = 22,
                                 .value8 = QStringLiteral("CS"),
                                 .value12 = QString(),
                                 .value17 = QStringLiteral("N")};
    return w;
}

// Example: gridWidth 11000 and freqCaptionWidth 900 give Quantity 1000, No 350, Code 850,
// Description 3400 (4400 for supplies), Freq. 850 (0 for supplies), Remarks 2500. The order
// matters because Code derives from No, Description from Code and Remarks from Quantity.
std::array<int, rcol::Count> requestColumnWidths(const RequestWindow& w, int gridWidth, int freqCaptionWidth) {
    std::array<int, rcol::Count> width{};
    const bool supplies = w.suppliesColumns;
    width[rcol::Quantity] = gridWidth / 11;
    width[rcol::No] = freqCaptionWidth / 3 + 50;
    width[rcol::Code] = width[rcol::No] + 500;
    width[rcol::Description] = width[rcol::Code] * 4 + (supplies ? 1000 : 0);
    width[rcol::Freq] = supplies ? 0 : width[rcol::No] + 500;
    width[rcol::Amount] = supplies ? 0 : 1;
    width[rcol::Remarks] = width[rcol::Quantity] * 2 + 500;
    width[rcol::GenericFlag] = 1;
    width[rcol::UnitPrice] = 1;
    return width;
}

// --- the entry ------------------------------------------------------------------

RequestEntry::RequestEntry(const RequestWindow& window, db::Connection& c, RequestPrompts& prompts, QObject* parent)
    : QObject(parent), m_window(window), m_c(c), m_prompts(prompts), m_model(requestFields()) {
    // reset calls setRows, so m_model must already hold its fields from the initializer list.
    reset();
}

RequestEntry::~RequestEntry() = default;

// Grid row r is model row r - 1.
const RequestRow& RequestEntry::row(int gridRow) const {
    static const RequestRow none;
    // The caption row 0 and rows past the end yield a shared empty row, so callers such as
    // TextMatrix and CompleteRow never index outside the model.
    const int i = gridRow - 1;
    return i >= 0 && i < m_model.size() ? m_model.row(i) : none;
}

// Quantity and Amount take at most 3 characters, so a quantity like "999" or "1.5" fits. Columns
// not listed give 0.
int RequestEntry::ColumnMaxLength(int col) {
    switch (col) {
    case rcol::Code: return 5;
    case rcol::Description: return 35;
    case rcol::Freq: return 8;
    case rcol::Quantity:
    case rcol::Amount: return 3;
    case rcol::Remarks: return 30;
    default: return 0;
    }
}

// Backspace arrives as QChar(8) and is let through so the numeric editor can still delete.
// Elsewhere every character is upper-cased, e.g. 'a' becomes 'A'.
std::optional<QChar> RequestEntry::filterKey(int col, QChar typed) {
    if (NumericColumn(col)) {
        if (typed.isDigit() || typed == QLatin1Char('.') || typed == QLatin1Char('/') || typed == QChar(8))
            return typed;
        return std::nullopt;
    }
    return typed.toUpper();
}

QString RequestEntry::codePrompt() {
    return QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");
}

// Description, Amount and the hidden columns give nothing, so the caller leaves its prompt line as
// it is.
std::optional<QString> RequestEntry::prompt(int col) {
    switch (col) {
    case rcol::Code: return codePrompt();
    case rcol::Freq: return QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....");
    case rcol::Quantity: return QStringLiteral("Type Quantity to request then Press <Enter>....");
    case rcol::Remarks: return QStringLiteral("Type Addition Remarks and then Press <Enter>....");
    default: return std::nullopt;
    }
}

// The counter goes back to 1 to match the single row. Only the open-time exemptions apply until a
// code is entered, and dropping the patient makes save refuse until one is accepted.
void RequestEntry::reset() {
    RequestRow first;
    first.no = QStringLiteral(" 1");
    m_model.setRows({first});
    m_rowCounter = 1;
    m_exempt = m_window.exemptAtOpen;
    m_patient.reset();
    m_row = 1;
    m_col = rcol::Code;
}

// The rules' cursor is updated before the signal, so a slot reacting to cursorWanted reads the new
// Row and Col.
void RequestEntry::setCurrentCell(int row, int col) {
    m_row = row;
    m_col = col;
    emit cursorWanted(row, col);
}

// --- the patient ------------------------------------------------------------------

Money RequestEntry::unitFor(const RequestRow& r) const {
    // Out-patient pricing needs all three: the window's switch, an accepted patient and that
    // patient being out-patient. Otherwise, including when no patient has been accepted yet,
    // priceIn is used. An unset unitPrice counts as zero.
    if (m_window.outPatientPrice && m_patient && m_patient->outPatient)
        return r.unitPrice.value_or(Money());
    return r.priceIn;
}

// A row's Amount: its quantity times the unit price of the patient's kind,
// one unit without a quantity; a generic row is priced nothing.
void RequestEntry::price(RequestRow& r) const {
    // Generic rows keep the zero amount codeStep gave them. For example, a unit of 12.50 with
    // quantity "4" costs 50.00, and with an empty quantity 12.50.
    if (r.kind == RowKind::None || r.kind == RowKind::Generic)
        return;
    const std::optional<Money> q = quantityOf(r.quantity);
    r.amount = q ? unitFor(r).times(*q) : unitFor(r);
}

void RequestEntry::acceptPatient(const RequestPatient& p) {
    // Repricing every row makes amounts already entered follow the new patient's kind, e.g.
    // supplies rows switching to priceOut for an out-patient.
    m_patient = p;
    m_model.updateAll([this](RequestRow& r) { price(r); });
}

// --- procedures -----------------------------------------------------------------

bool RequestEntry::ExcemptCol(int row, int col) const {
    // A row whose code is "00" has no exempt column at all. m_exempt is one list shared by every
    // row.
    if (this->row(row).code == QLatin1String("00"))
        return false;
    return std::find(m_exempt.begin(), m_exempt.end(), col) != m_exempt.end();
}

bool RequestEntry::takesEditor(int row, int col) const {
    // Only Code through Remarks (1 to 6) can be edited; No, GenericFlag and UnitPrice never can.
    return col >= rcol::Code && col <= rcol::Remarks && !ExcemptCol(row, col);
}

// The caption row and rows past the end are never complete. A complete row has a code, a quantity
// and an amount, plus Freq. where the window requires it.
bool RequestEntry::CompleteRow(int gridRow) const {
    if (gridRow < 1 || gridRow >= RowCount())
        return false;
    const RequestRow& r = row(gridRow);
    return !r.code.isEmpty() && (!m_window.freqRequired || !r.freq.isEmpty()) && !r.quantity.isEmpty() &&
           r.amount.has_value();
}

void RequestEntry::AddRow(int gridRow) {
    // With two or more request rows, an incomplete last row blocks the append, so at most one
    // empty row trails. Example: with RowCount 3, row 2 must be complete; with a single row this
    // test is skipped.
    if (RowCount() - 1 > 1 && !CompleteRow(RowCount() - 1))
        return;
    if (!CompleteRow(gridRow))
        return;
    ++m_rowCounter;
    RequestRow r;
    // The number is written with a leading space like reset's " 1", e.g. the third row gets " 3".
    r.no = QLatin1Char(' ') + QString::number(m_rowCounter);
    m_model.append(r);
}

void RequestEntry::DeleteRow(int gridRow) {
    if (gridRow < 1 || gridRow >= RowCount())
        return;
    // The first row is never removed: its fields are cleared, but its number, generic flag and
    // unit price are kept.
    if (gridRow == 1) {
        updateRow(1, [](RequestRow& r) {
            const QString no = r.no;
            const QString flag = r.genericFlag;
            const std::optional<Money> unit = r.unitPrice;
            r = RequestRow();
            r.no = no;
            r.genericFlag = flag;
            r.unitPrice = unit;
        });
    } else {
        // Rows after the removed one keep their written numbers here; only deleteButton renumbers.
        m_model.removeRowAt(gridRow - 1);
        --m_rowCounter;
    }
    // The editor is sent to the Code cell of the last request row.
    setCurrentCell(RowCount() - 1, rcol::Code);
}

bool RequestEntry::Check_Code(const QString& code) const {
    // The row under the cursor is skipped, so entering the same code again on the row being edited
    // is not a duplicate. Codes are compared trimmed.
    const QString wanted = code.trimmed();
    for (int r = 1; r < RowCount(); ++r)
        if (r != m_row && row(r).code.trimmed() == wanted)
            return true;
    return false;
}

bool RequestEntry::QualifiedRow(int gridRow) const {
    // Any non-blank cell from Code onwards counts, including the hidden GenericFlag and UnitPrice;
    // the number in No does not.
    for (int c = rcol::Code; c < rcol::Count; ++c)
        if (!row(gridRow).cell(c).trimmed().isEmpty())
            return true;
    return false;
}

bool RequestEntry::deleteButton() {
    if (!QualifiedRow(m_row)) {
        m_prompts.inform(QStringLiteral("Row cannot be deleted because there are no entries yet."),
                         RequestIcon::Information, QStringLiteral("MESSAGE"));
        return false;
    }
    bool emptied = false;
    if (m_prompts.ask(QStringLiteral("Are you sure to delete the request?"), RequestIcon::Question, QStringLiteral("MESSAGE"))) {
        // RowCount below 3 means a single request row: it is emptied but keeps its number, since
        // the grid always holds one row.
        if (RowCount() < 3) {
            updateRow(m_row, [](RequestRow& r) {
                const QString no = r.no;
                r = RequestRow();
                r.no = no;
            });
            emptied = true;
        } else {
            // The grid's cursor, moved off the row that goes, reports a
            // cell of its own meanwhile: the row that takes the place of
            // the deleted one is the current one.
            const int deleted = m_row;
            m_model.removeRowAt(deleted - 1);
            --m_rowCounter;
            // Example: deleting row 3 of three (RowCount 4, then 3) leaves the cursor on min(3, 2)
            // = 2.
            m_row = std::min(deleted, RowCount() - 1);
        }
    }
    // This runs whether the answer was Yes or No, and rewrites every number without the leading
    // space, e.g. "1", "2".
    for (int r = 1; r < RowCount(); ++r)
        updateRow(r, [r](RequestRow& x) { x.no = QString::number(r); });
    setCurrentCell(m_row, m_col);
    return emptied;
}

// --- Enter ------------------------------------------------------------------------

void RequestEntry::emptyEditor() { emit editorTextWanted(QString()); }

// With siteLocation on and client name "KWE", the pick list uses the fixed location "196";
// otherwise it uses the window's own location.
QString RequestEntry::listLocation() const {
    if (m_window.siteLocation && m_settings.clientName == QLatin1String("KWE"))
        return QStringLiteral("196");
    return m_window.location;
}

bool RequestEntry::enterKey(const QString& text) {
    // Columns without a step, such as Amount, still count as gone, so Enter just moves on.
    bool went = true;
    switch (m_col) {
    case rcol::Code: went = codeStep(text); break;
    case rcol::Description:
    case rcol::Remarks: updateRow(m_row, [&](RequestRow& r) { r.setCell(m_col, text); }); break;
    case rcol::Freq: went = dosageStep(text); break;
    case rcol::Quantity: went = quantityStep(text, false); break;
    default: break;
    }
    if (went)
        afterEnter();
    return went;
}

bool RequestEntry::leaveCell(int gridRow, int col, const QString& text, bool lookUps) {
    // An unchanged text or a row outside the requests needs no step and is accepted.
    if (gridRow < 1 || gridRow >= RowCount() || text == row(gridRow).cell(col))
        return true;
    const bool lookUp = col == rcol::Code || col == rcol::Freq;
    // An emptied Code or Freq. is nothing to look up, and the Quantity box a
    // stock refusal emptied is no new quantity; a Quantity the user emptied
    // goes through its step, which refuses it.
    const bool refusalEmptied = col == rcol::Quantity && gridRow == m_refusalEmptiedRow;
    // Example: leaving an empty Code passes; leaving an empty Quantity the user cleared goes on to
    // quantityStep, which refuses it.
    const bool emptied = text.trimmed().isEmpty() && (lookUp || refusalEmptied);
    if ((lookUp && !lookUps) || emptied)
        return true;
    // The steps work on m_row and m_col, so the cursor is pointed at the left cell for the step
    // and restored afterwards.
    const int keptRow = m_row;
    const int keptCol = m_col;
    m_row = gridRow;
    m_col = col;
    bool went = true;
    switch (col) {
    case rcol::Code: went = codeStep(text); break;
    case rcol::Freq: went = dosageStep(text); break;
    case rcol::Quantity: went = quantityStep(text, true); break;
    case rcol::Description:
    case rcol::Remarks: updateRow(gridRow, [&](RequestRow& r) { r.setCell(col, text); }); break;
    default: break;
    }
    // The same append as afterEnter, so a row completed by Tab or a click still gains a trailing
    // empty row.
    if (went && col < rcol::GenericFlag && CompleteRow(gridRow))
        AddRow(gridRow);
    m_row = keptRow;
    m_col = keptCol;
    return went;
}

void RequestEntry::afterEnter() {
    if (m_col < rcol::GenericFlag && CompleteRow(m_row))
        AddRow(m_row);
    // After Remarks the cursor goes to the next row's Code, or stays on the last row's Code.
    if (m_col == rcol::Remarks) {
        setCurrentCell(m_row < RowCount() - 1 ? m_row + 1 : m_row, rcol::Code);
        return;
    }
    int c = m_col;
    // The loop skips exempt columns. Example in the pharmacy after a code (exempt 2 and 5): Code
    // goes to Freq., and Quantity goes to Remarks. A run past the end is clamped to the last
    // column.
    do {
        ++c;
    } while (c < rcol::Count && ExcemptCol(m_row, c));
    setCurrentCell(m_row, std::min(c, int(rcol::Count) - 1));
}

bool RequestEntry::sameDayChecks(const QString& code) {
    const DrugLookup look(m_c);
    // Without an accepted patient the checks look up an empty id.
    const QString idNum = m_patient ? m_patient->idNum : QString();
    bool stop = false;
    // A request already made today stops the step outright. One already processed today stops it
    // only if the user answers No.
    if (const auto at = look.requestedTodayAt(idNum, code, m_window.kind)) {
        m_prompts.inform(QStringLiteral("Item is already requested. Time: ") + *at, RequestIcon::None, QStringLiteral("Message"));
        stop = true;
    } else if (const auto done = look.processedTodayAt(idNum, code, m_window.kind)) {
        stop = !m_prompts.ask(QStringLiteral("This Request has been PROCCESSED TODAY AT ") + *done +
                                  QStringLiteral("! Do you wish to REPEAT it ?"),
                              RequestIcon::Critical, QStringLiteral("Message "));
    }
    // A stopped check empties the editor and clears the row's code, so the row cannot become
    // complete with it.
    if (stop) {
        emptyEditor();
        updateRow(m_row, [](RequestRow& r) { r.code.clear(); });
    }
    return !stop;
}

// The checks a found brand item passes, in their order; `text` becomes the
// item's code.  False when one of them stopped the step.
bool RequestEntry::checksAfterFind(QString& text, const DrugItem& drug, bool fallbackBrand, bool formulary, bool zeroStock) {
    // Asked only when the caller requests it (the plain brand search), the window asks it, the
    // activatePNF setting is on and the look-up says it is needed. Answering No clears the row's
    // entries but keeps its code.
    if (formulary && m_window.formularyQuestion && m_settings.activatePNF &&
        DrugLookup(m_c).needsFormularyQuestion(drug.code, m_patient ? m_patient->idNum : QString())) {
        if (!m_prompts.ask(drug.name + QStringLiteral(" is not under PNF List. Do you want to Proceed?"), RequestIcon::Question,
                           QString())) {
            updateRow(m_row, [](RequestRow& r) {
                r.description.clear();
                r.freq.clear();
                r.quantity.clear();
                r.amount.reset();
            });
            return false;
        }
    }
    // Runs when the caller asks and the allowZeroOnHand setting is on. An on-hand count of zero or
    // less refuses the item and clears the whole row, code included.
    if (zeroStock && m_settings.allowZeroOnHand && !(DrugLookup(m_c).onHand(text, m_window.location) > 0)) {
        m_prompts.inform(drug.name + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                         RequestIcon::Information, QString());
        updateRow(m_row, [](RequestRow& r) {
            r.code.clear();
            r.description.clear();
            r.freq.clear();
            r.quantity.clear();
            r.amount.reset();
        });
        return false;
    }
    // An inactive item is refused without touching the row.
    if (drug.inactive) {
        m_prompts.inform(QStringLiteral("Record is inactive...please reenter..."), RequestIcon::Exclamation, QStringLiteral("Message"));
        return false;
    }
    // From here the row's code is the found item's own code, whatever was typed or picked, and the
    // editor shows it.
    text = drug.code;
    emit editorTextWanted(text);
    // A duplicate empties the editor and stops. The supply wording appears only for a typed code
    // found by the generic-mode brand search in the supplies window.
    if (Check_Code(text)) {
        m_prompts.inform(fallbackBrand && m_window.supplyDuplicateText ? QStringLiteral("Can't Request the Same Supply!")
                                                                        : QStringLiteral("Can't Request the Same Medicine!"),
                         RequestIcon::None, QString());
        emptyEditor();
        return false;
    }
    return sameDayChecks(text);
}

bool RequestEntry::codeStep(QString text) {
    // "00" empties the editor and succeeds without touching the row, the exemptions or the search
    // mode.
    if (text.trimmed() == QLatin1String("00")) {
        emptyEditor();
        return true;
    }
    // The switch to the after-code exemptions applies to every row until reset.
    m_exempt = m_window.exemptAfterCode;
    m_searchByGeneric = m_settings.byGeneric;
    // Only a text whose Vb::Val is above zero counts as a typed code; any other text opens the
    // pick list, and choosing nothing stops the step.
    const bool coded = Vb::Val(text) > 0;
    if (!coded) {
        text = m_prompts.showList(m_window.listTitle, text, m_window.listActiveOnly, listLocation());
        emit editorTextWanted(text);
        if (text.isEmpty())
            return false;
    }
    const DrugLookup look(m_c);
    const QString& loc = m_window.location;
    if (m_searchByGeneric) {
        // The generic search uses the location only for a code picked from the list in a window
        // that lists generics there.
        const std::optional<GenericDrug> g =
            !coded && m_window.genericListAtLocation ? look.generic(text, loc) : look.generic(text);
        if (g) {
            if (!sameDayChecks(text))
                return false;
            // A generic row is priced zero in every price field and flagged "1"; its Freq. and
            // Quantity are left for the following steps.
            updateRow(m_row, [&](RequestRow& r) {
                r.code = text;
                r.description = g->name + QLatin1Char('(') + g->classification + QLatin1Char(')');
                r.amount = Money();
                r.genericFlag = QStringLiteral("1");
                r.unitPrice = Money();
                r.priceIn = Money();
                r.kind = RowKind::Generic;
            });
            return true;
        }
        // With no generic found, the brand search uses the location for a picked code, or for a
        // typed one where the window searches there.
        const std::optional<DrugItem> d = !coded || m_window.codedSearchAtLocation ? look.item(text, loc) : look.item(text);
        if (!d) {
            m_prompts.inform(QStringLiteral("Code Not Exists!"), RequestIcon::None, QString());
            return false;
        }
        // This path skips the formulary and zero-stock checks.
        if (!checksAfterFind(text, *d, coded, false, false))
            return false;
        // The row gets Freq. "PRN" and quantity "1" directly, without quantityStep, so no stock
        // test is made on that quantity.
        updateRow(m_row, [&](RequestRow& r) {
            r.code = text;
            r.description = d->name;
            r.freq = QStringLiteral("PRN");
            r.quantity = QStringLiteral("1");
            r.unitPrice = m_window.outPatientPrice ? d->priceOut : d->priceIn;
            r.priceIn = d->priceIn;
            r.kind = RowKind::FallbackBrand;
            price(r);
        });
        return true;
    }
    const std::optional<DrugItem> d = m_window.codedSearchAtLocation ? look.item(text, loc) : look.item(text);
    if (!d) {
        m_prompts.inform(QStringLiteral("Code Not Exists!"), RequestIcon::None, QString());
        return false;
    }
    // The plain brand search is the only one that runs the formulary and zero-stock checks.
    if (!checksAfterFind(text, *d, false, true, true))
        return false;
    // The old quantity is read before the update below clears it.
    const QString kept = row(m_row).quantity;
    updateRow(m_row, [&](RequestRow& r) {
        r.code = text;
        r.description = d->name;
        r.genericFlag = QStringLiteral("0");
        r.unitPrice = m_window.outPatientPrice ? d->priceOut : d->priceIn;
        r.priceIn = d->priceIn;
        r.kind = RowKind::PlainBrand;
        // Clearing the quantity makes price charge a single unit until the kept quantity is
        // applied again.
        r.quantity.clear();
        price(r);
    });
    // A quantity kept from the row's earlier item is one of this item now.
    if (!kept.isEmpty() && !quantityStep(kept, true))
        updateRow(m_row, [](RequestRow& r) { r.quantity.clear(); });
    return true;
}

bool RequestEntry::dosageStep(const QString& text) {
    // The dosage is searched through the prompts with the typed text.
    const std::optional<DosageItem> d = m_prompts.searchDosage(text);
    if (!d) {
        m_prompts.inform(QStringLiteral("Dosage Code Does not Exist !"), RequestIcon::None, QString());
        return false;
    }
    // Freq. is written before the quantity test, so a refused frequency quantity still leaves the
    // dosage code in the row.
    updateRow(m_row, [&](RequestRow& r) { r.freq = d->code; });
    emit editorTextWanted(d->code);
    // The dosage's frequency becomes the row's quantity, tested as a carried quantity.
    return quantityStep(d->frequency, true);
}

// The quantity step.  `carried` is a quantity that arrives from elsewhere
// (a dosage, the row's earlier item): a refusal leaves the editor alone.
bool RequestEntry::quantityStep(const QString& text, bool carried) {
    const RequestRow& r = row(m_row);
    const QString t = text.trimmed();
    // Only a generic row in a window with genericSkipsStock (the pharmacy) skips the stock test.
    const bool stockTest = !(r.kind == RowKind::Generic && m_window.genericSkipsStock);
    const double onHand = stockTest ? DrugLookup(m_c).onHand(r.code, m_window.location) : 0;
    // Non-numeric text passes this test and is refused by the next. Example: with 5 on hand, "7"
    // is refused and the message shows the 5.
    if (stockTest && Vb::IsNumeric(t) && Vb::NumberOf(t) > onHand) {
        m_prompts.inform(QStringLiteral("Available stockOnhand for this item is : (") + Vb::NumberText(onHand) +
                             QStringLiteral(") \n Please enter quantity not greater than the stock onhand"),
                         RequestIcon::Information, QString());
        // A typed refusal empties the editor and records the row, so leaving that emptied box is
        // not taken as a new quantity. A carried refusal leaves the editor alone.
        if (!carried) {
            emptyEditor();
            m_refusalEmptiedRow = m_row;
        }
        return false;
    }
    if (!quantityOf(t)) {
        m_prompts.inform(QStringLiteral("Quantity should be greater than zero!"), RequestIcon::None, QString());
        return false;
    }
    // The untrimmed text is stored. A brand row's amount is unit times quantity, e.g. 12.00 × 3 =
    // 36.00.
    updateRow(m_row, [&](RequestRow& x) {
        x.quantity = text;
        if (x.kind == RowKind::Generic)
            x.amount = Money();
        else
            x.amount = unitFor(x).times(*quantityOf(t));
    });
    return true;
}

// --- the save -----------------------------------------------------------------------

bool RequestEntry::hasCompleteRow() const {
    for (int r = 1; r < RowCount(); ++r)
        if (CompleteRow(r))
            return true;
    return false;
}

QVariantList RequestEntry::logBookValue(int gridRow, const QDateTime& serverTime, const QString& employeeCode) const {
    // Dereferenced without a test: callers ensure a patient is accepted.
    const RequestPatient& p = *m_patient;
    const RequestRow& r = row(gridRow);
    const QString zero = QStringLiteral("0");
    // Twenty-two values: patient numbers, "O" or "I", the row's cells (Amount as its shown text),
    // the window's fixed texts, the server time and the flags, ending with three "0" texts and an
    // integer 0.
    QVariantList v{p.hospNum.trimmed(), p.idNum.trimmed(), p.outPatient ? QStringLiteral("O") : QStringLiteral("I"),
                   r.code, r.cell(rcol::Amount), r.quantity, r.freq, m_window.value8, serverTime, m_window.kind,
                   p.doctorID, m_window.value12, employeeCode, r.remarks, r.description, QStringLiteral("ZQ"),
                   m_window.value17, r.genericFlag.trimmed(), zero, zero, zero, 0};
    // The pharmacy's three extra values end with "196" for the KWE site and empty otherwise.
    if (m_window.valueCount == 25)
        v << QString() << QString()
          << (m_window.siteLocation && m_settings.clientName == QLatin1String("KWE") ? QStringLiteral("196") : QString());
    return v;
}

std::vector<QVariantList> RequestEntry::logBookValues(const QDateTime& serverTime, const QString& employeeCode) const {
    std::vector<QVariantList> out;
    // Without a patient no values are built; otherwise the rows are chosen exactly as save chooses
    // them.
    if (!m_patient)
        return out;
    for (int i = 1; i < RowCount(); ++i)
        if (CompleteRow(i))
            out.push_back(logBookValue(i, serverTime, employeeCode));
    return out;
}

QString RequestEntry::auditRemarks(int gridRow, const QString& name) const {
    // For example, name "X" and code "01234" give "Request Medicine : X( 01234 ); " in the
    // pharmacy.
    return m_window.auditPrefix + name + QStringLiteral("( ") + row(gridRow).code + QStringLiteral(" ); ");
}

void RequestEntry::save(const QString& name, const QString& employeeCode, const QString& revenueID) {
    // The rows belong to the accepted patient: without one nothing is saved.
    if (!m_patient)
        throw db::DbError(QStringLiteral("No patient has been accepted for the requests."));
    // The commit is the last step, so a DbError from any call returns before it is reached.
    db::Transaction tx(m_c);
    // Every row of one save carries the same server time.
    const QDateTime now = m_c.serverNow();
    for (int i = 1; i < RowCount(); ++i) {
        if (!CompleteRow(i))
            continue;
        m_c.callProcedure(QStringLiteral("STATION.Nurse_AppendNurseLogBook"), logBookValue(i, now, employeeCode));
        m_c.callProcedure(QStringLiteral("CLINICAL_AREA.spSaveUserLogs"),
                          {QStringLiteral("ZQ"), employeeCode, auditRemarks(i, name)});
    }
    // The trail line is written once per save whenever the window writes it, even if no row was
    // complete.
    if (m_window.writesTrail)
        m_c.callProcedure(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                          {employeeCode, revenueID, QStringLiteral("SAVE PHARMACY REQUEST ") + m_patient->idNum.trimmed()});
    tx.commit();
}

} // namespace orvan::supplies
