// The editing keys over the grids that edit cells, as one table: a grid of
// each kind opened as its window opens it, its editor on a starting cell, one
// key, and where the current cell, the editor (its text and what of it is
// selected) and the window's questions stand afterwards.
#include "ReturnFixture.h"
#include "WindowKeys.h"
#include "core/modGlobals.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Hollan.h"
#include "platform/widgets/FlexEditorLayer.h"
#include "platform/widgets/FlexGrid.h"
#include "requests/ChargeGridFakes.h"
#include "requests/ChargeGridWidget.h"
#include "results/sites/frmResult_OSVEN.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmReturn.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

namespace orvan::test {
namespace {

// "row,col", then the editor: shut, or its text and the selected part.
QString describe(int row, int col, QWidget* editor) {
    QString s = QStringLiteral("%1,%2").arg(row).arg(col);
    if (!editor)
        return s + QStringLiteral(" shut");
    if (auto* box = qobject_cast<QComboBox*>(editor))
        return s + QStringLiteral(" list '%1'").arg(box->currentText());
    auto* line = qobject_cast<QLineEdit*>(editor);
    s += QStringLiteral(" '%1'").arg(line->text());
    if (line->hasSelectedText())
        s += QStringLiteral(" sel '%1'").arg(line->selectedText());
    return s;
}

// A grid opened afresh for each key: where keys go, its state, and the text
// of a cell.
struct KeyGrid {
    virtual ~KeyGrid() = default;
    virtual QWidget* target() = 0;
    virtual QString state() = 0;
    virtual QString cell(int row, int col) = 0;
    // Puts the editor on a written cell as the grid's user does.
    virtual void openOnWritten() = 0;
};

// The charge grid (charge forms, the late-charge entry, the older pharmacy
// send), with its rules over small tables: "A1" typed into Code after "ZQ".
struct ChargeKeyGrid : KeyGrid {
    ChargeKeyGrid() {
        rules.setLookups(&lookups);
        rules.setSite({QStringLiteral("TM"), QStringLiteral("RU")});
        grid.attach(&rules);
        grid.resize(900, 300);
        grid.show();
        type(QStringLiteral("ZQ"));
        press(target(), Qt::Key_Return, QStringLiteral("\r"));
        type(QStringLiteral("A1"));
    }
    QWidget* target() override { return grid.activeEditor() ? grid.activeEditor() : static_cast<QWidget*>(&grid); }
    QString state() override { return describe(grid.CurrentRow(), grid.CurrentCol(), grid.activeEditor()); }
    QString cell(int row, int col) override { return grid.CellText(row, col); }
    void openOnWritten() override {
        press(target(), Qt::Key_Return, QStringLiteral("\r"));
        grid.setCurrentCell(1, requests::col::Code);
        press(target(), Qt::Key_F2);
    }
    // The first key opens the editor, the others go into it.
    void type(const QString& text) {
        for (const QChar ch : text)
            typeKeys(target(), QString(ch));
    }
    FakeLookups lookups;
    requests::ChargeGrid rules;
    requests::ChargeGridWidget grid;
};

// The pharmacy request entry (as the supplies entry and the cash windows, the
// floating editor): a confined patient picked, item 1001 entered, the editor
// on the empty Frequency.
struct RequestKeyGrid : KeyGrid {
    RequestKeyGrid() {
        f = std::make_unique<frmPHEntry>();
        f->load();
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        f->optType[2]->setChecked(true);
        f->txtPname->setText(QStringLiteral("240001"));
        press(f->txtPname, Qt::Key_Return, QStringLiteral("\r"));
        typeKeys(f->txtEntry, QStringLiteral("1001"));
        press(f->txtEntry, Qt::Key_Return, QStringLiteral("\r"));
    }
    QWidget* target() override { return f->editor().shownEditor() ? f->editor().shownEditor() : f->mshflexEntry; }
    QString state() override {
        return describe(f->mshflexEntry->Row(), f->mshflexEntry->Col(), f->editor().shownEditor());
    }
    QString cell(int row, int col) override { return f->mshflexEntry->TextMatrix(row, col); }
    void openOnWritten() override { f->mshflexEntry->setCurrentCell(1, supplies::rcol::Code); }
    std::unique_ptr<frmPHEntry> f;
};

// A grid result form: its editor over row 1's value at the load, "7.4"
// typed there, row 2 holding "7.5".
struct ResultKeyGrid : KeyGrid {
    struct Form : frmResult_OSVEN {
        using GridResultForm::clearFormValues;
    };
    ResultKeyGrid() {
        f.clearFormValues();
        f.grdResult->setTextMatrix(2, 1, QStringLiteral("7.5"));
        typeKeys(f.txtEntryABG, QStringLiteral("7.4"));
    }
    QWidget* target() override { return f.txtEntryABG->isVisibleTo(f.grdResult) ? static_cast<QWidget*>(f.txtEntryABG) : f.grdResult; }
    QString state() override {
        return describe(f.grdResult->Row(), f.grdResult->Col(), f.txtEntryABG->isVisibleTo(f.grdResult) ? f.txtEntryABG : nullptr);
    }
    QString cell(int row, int col) override { return f.grdResult->TextMatrix(row, col); }
    void openOnWritten() override { f.grdResult->setCurrentCell(2, 1); }
    Form f;
};

// The return entry: PH0001 picked on row 1, the editor on Qty. Returned with
// "2" typed.
struct ReturnKeyGrid : KeyGrid {
    explicit ReturnKeyGrid(const std::function<void(const QString&)>& pickIssued) {
        f = std::make_unique<frmReturn>();
        f->PatientID = QStringLiteral("A1 ");
        f->ReturnOrAdjustment = 1;
        const char* boxes[] = {"H1 ", "", "DELA CRUZ, JUAN ", "DR. SANTOS ", "302 ", "CM0001 ", "", "45 ", "M ", "A1 "};
        for (int i : {0, 2, 3, 4, 5, 7, 8, 9})
            f->setPatInfo(i, QString::fromLatin1(boxes[i]));
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        pickIssued(QStringLiteral("PH0001"));
        f->cmdEntry->click();
        typeKeys(f->txtEntry, QStringLiteral("2"));
    }
    QWidget* target() override { return f->txtEntry->isVisible() ? static_cast<QWidget*>(f->txtEntry) : f->flexMSEntry; }
    QString state() override {
        QString s = describe(f->flexMSEntry->Row(), f->flexMSEntry->Col(), f->txtEntry->isVisible() ? f->txtEntry : nullptr);
        return f->isVisible() ? s : s + QStringLiteral(" closed");
    }
    QString cell(int row, int col) override { return f->flexMSEntry->TextMatrix(row, col); }
    void openOnWritten() override { f->flexMSEntry->setCurrentCell(1, 1); }
    std::unique_ptr<frmReturn> f;
};

class EditingKeys : public ReturnFixture {
public:
    void SetUp() override {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        issue(QStringLiteral("A1"), QStringLiteral("S1"), QStringLiteral("PH0001"), 5, 38.50);
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        modGlobals.gobjListDrugs = std::make_shared<orvan::suite::DrugPickList>();
        modGlobals.gobjListDrugs->InitConnection(&db());
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = &db();
        modGlobals.gobjCodeSearch->SearchMode = true;
        auto dept = std::make_shared<Hollan::clsRadioSearch>();
        dept->InitConnection = &db();
        modGlobals.gobjDeptSearch = dept;
        addAdmission({QStringLiteral("240001"), QStringLiteral("H1"), false, false, QVariant(), 0, QStringLiteral("ICU-1"),
                      QStringLiteral("D007")});
    }
    void TearDown() override {
        modGlobals.gobjListDrugs.reset();
        modGlobals.gobjCodeSearch.reset();
        modGlobals.gobjDeptSearch.reset();
        ReturnFixture::TearDown();
    }
};

TEST_P(EditingKeys, OneTableOverTheGrids) {
    enum Kind { Charge, Request, Result, Return };
    const char* names[] = {"charge grid", "request entry", "grid result form", "return entry"};
    auto open = [this](Kind k) -> std::unique_ptr<KeyGrid> {
        switch (k) {
        case Charge: return std::make_unique<ChargeKeyGrid>();
        case Request: return std::make_unique<RequestKeyGrid>();
        case Result: return std::make_unique<ResultKeyGrid>();
        case Return: return std::make_unique<ReturnKeyGrid>([this](const QString& code) { pickIssued(code); });
        }
        return nullptr;
    };
    struct Case {
        Kind grid;
        const char* key;
        int code;
        const char* after;      // the state after the key
        const char* asked;      // the messages it raised, "|"-joined
    };
    // Each grid's first row is its state before any key.  A state reads
    // "row,col", then the editor ("shut", or its text and what of it is
    // selected), then the text of the editor's starting cell.
    const Case cases[] = {
        {Charge, "written", -1, "1,2 'A1' sel 'A1', cell 'A1'", ""},
        {Charge, "start", 0, "1,2 'A1', cell ''", ""},
        {Charge, "Enter", Qt::Key_Return, "1,2 shut, cell 'A1'", ""},
        {Charge, "Tab", Qt::Key_Tab, "1,4 shut, cell 'A1'", ""},
        {Charge, "Up", Qt::Key_Up, "1,4 shut, cell 'A1'", ""},
        {Charge, "Down", Qt::Key_Down, "1,4 shut, cell 'A1'", ""},
        {Charge, "Left", Qt::Key_Left, "1,2 'A1', cell ''", ""},
        {Charge, "Right", Qt::Key_Right, "1,2 'A1', cell ''", ""},
        {Charge, "F3", Qt::Key_F3, "1,2 shut, cell ''", ""},
        {Charge, "Esc", Qt::Key_Escape, "1,2 shut, cell ''", ""},
        {Request, "written", -1, "1,1 '1001', cell '1001'", ""},
        {Request, "start", 0, "1,3 '', cell ''", ""},
        {Request, "Enter", Qt::Key_Return, "1,3 '', cell ''", "Dosage Code Does not Exist !"},
        {Request, "Tab", Qt::Key_Tab, "1,4 '', cell ''", ""},
        {Request, "Up", Qt::Key_Up, "1,3 '', cell ''", ""},
        {Request, "Down", Qt::Key_Down, "1,3 '', cell ''", ""},
        {Request, "Left", Qt::Key_Left, "1,3 '', cell ''", ""},
        {Request, "Right", Qt::Key_Right, "1,3 '', cell ''", ""},
        {Request, "F3", Qt::Key_F3, "1,1 '', cell ''", ""},
        {Request, "Esc", Qt::Key_Escape, "1,3 '', cell ''", ""},
        {Result, "written", -1, "2,1 '7.5' sel '7.5', cell '7.5'", ""},
        {Result, "start", 0, "1,1 '7.4', cell '7.4'", ""},
        {Result, "Enter", Qt::Key_Return, "2,1 '7.5' sel '7.5', cell '7.4'", ""},
        {Result, "Tab", Qt::Key_Tab, "1,2 shut, cell '7.4'", ""},
        {Result, "Up", Qt::Key_Up, "1,1 '7.4', cell '7.4'", ""},
        {Result, "Down", Qt::Key_Down, "1,1 '7.4', cell '7.4'", ""},
        {Result, "Left", Qt::Key_Left, "1,1 '7.4', cell '7.4'", ""},
        {Result, "Right", Qt::Key_Right, "1,1 '7.4', cell '7.4'", ""},
        {Result, "F3", Qt::Key_F3, "1,1 '7.4', cell '7.4'", ""},
        {Result, "Esc", Qt::Key_Escape, "1,1 '7.4', cell '7.4'", ""},
        {Return, "written", -1, "1,1 'PH0001', cell 'PH0001'", ""},
        {Return, "start", 0, "1,4 '2', cell ''", ""},
        {Return, "Enter", Qt::Key_Return, "2,1 '', cell '2'", ""},
        {Return, "Tab", Qt::Key_Tab, "1,4 '2', cell ''", ""},
        {Return, "Up", Qt::Key_Up, "1,4 shut, cell ''", ""},
        {Return, "Down", Qt::Key_Down, "2,4 '', cell ''", ""},
        {Return, "Left", Qt::Key_Left, "1,4 '2', cell ''", ""},
        {Return, "Right", Qt::Key_Right, "1,4 '2', cell ''", ""},
        {Return, "F3", Qt::Key_F3, "1,4 '2', cell ''", ""},
        {Return, "Esc", Qt::Key_Escape, "1,4 shut closed, cell ''", "Are you sure to leave this window?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(names[c.grid]) + " " + c.key);
        std::unique_ptr<KeyGrid> g = open(c.grid);
        ui.clear();
        // "written": the editor put on a written cell, where its selection
        // shows the grid's select-on-open setting.
        if (c.code < 0)
            g->openOnWritten();
        // The editor's starting cell, whose text shows what a key wrote.
        const QStringList at = g->state().section(QLatin1Char(' '), 0, 0).split(QLatin1Char(','));
        if (c.code > 0) {
            const QString text = c.code == Qt::Key_Return ? QStringLiteral("\r")
                                 : c.code == Qt::Key_Tab  ? QStringLiteral("\t")
                                 : c.code == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                            : QString();
            press(g->target(), c.code, text);
        }
        const QString after = g->state() + QStringLiteral(", cell '%1'").arg(g->cell(at[0].toInt(), at[1].toInt()));
        EXPECT_EQ(after, QString::fromUtf8(c.after));
        EXPECT_EQ(ui.texts().join(QLatin1Char('|')), QString::fromUtf8(c.asked));
    }
}

}   // namespace

ORVAN_BOTH_BACKENDS(EditingKeys);

}   // namespace orvan::test
