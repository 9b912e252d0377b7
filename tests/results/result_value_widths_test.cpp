// Values that fit: every value box of every result form holds no more than
// the column its save stores it in, a paste past it is refused, never cut, the
// free-text places take a long remark, and a value past its column is refused
// under the box's caption.
#include "ResultFormFixture.h"
#include "Pasting.h"
#include "platform/widgets/BoxColumns.h"
#include "results/ResultEntryFormWidget.h"
#include "results/frmResult.h"
#include "results/frmResultPeak.h"
#include "results/frmResultVer2.h"
#include "results/frmResultVer3.h"
#include "results/frmResult_FOLM.h"
#include "results/sites/frmABGResult.h"
#include "results/sites/frmABGResult_ZUL.h"
#include "results/sites/frmResultVer1.h"
#include "results/sites/frmResult_JEB.h"
#include "results/sites/frmResult_KWE.h"
#include "results/sites/frmResult_OSVEN.h"
#include "results/sites/frmResult_OSVEN_1.h"
#include "results/sites/frmResult_PYRT.h"
#include "results/sites/frmResult_TARIV.h"
#include "results/sites/frmVBG_ZUL.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace orvan::test {
namespace {

using results::ResultEntryForm;

// Wraps a form class as a factory: the lambda calls F::Default() only when invoked, so each table
// entry names its form without creating it when the tables are initialised, and every test gets
// the form's default instance as a ResultEntryForm.
template <class F>
std::function<ResultEntryForm&()> form() {
    return [] { return std::ref<ResultEntryForm>(F::Default()); };
}

// One result form under test: the site set before it opens, the name shown in traces, the factory
// for its instance, and the table its save writes to, tbOrvanResult unless the entry names another
// (only the peak-flow form does).
struct Form {
    const char* site;
    const char* name;
    std::function<ResultEntryForm&()> instance;
    // How many columns of the saved row must hold a filled box's text, e.g. 19 for the standard
    // form at RELVON but 17 at KAZ.
    int storedBoxes;   // the boxes whose text the save stores
    const char* table = "CLINICAL_AREA.tbOrvanResult";
};

// Every site form, the standard form at a site of each entry shape, FOLM's,
// ZOKEL's, the generic and the peak-flow form.
const Form kForms[] = {
    {"RELVON", "standard", form<frmResultVer3>(), 19},
    {"KAZ", "standard at KAZ", form<frmResultVer3>(), 17},
    {"ROKA", "standard at ROKA", form<frmResultVer3>(), 19},
    {"FOLM", "FOLM", form<frmResult_FOLM>(), 19},
    {"ZOKEL", "ZOKEL", form<frmResultVer2>(), 12},
    {"RELVON", "generic", form<frmResult>(), 11},
    {"RELVON", "peak flow", form<frmResultPeak>(), 4, "CLINICAL_AREA.tbOrvanResultPeak"},
    {"TOV", "TOV", form<frmResultVer1>(), 15},
    {"PYRT", "PYRT", form<frmResult_PYRT>(), 15},
    {"KWE", "KWE", form<frmResult_KWE>(), 15},
    {"JEB", "JEB", form<frmResult_JEB>(), 15},
    {"RELVON", "sample data", form<frmABGResult>(), 14},
    {"TARIV", "TARIV", form<frmResult_TARIV>(), 8},
    {"ZUL", "ZUL ABG", form<frmABGResult_ZUL>(), 18},
    {"ZUL", "ZUL VBG", form<frmVBG_ZUL>(), 18},
    {"OSVEN", "OSVEN", form<frmResult_OSVEN>(), 16},
    {"OSVEN", "OSVEN_1", form<frmResult_OSVEN_1>(), 16},
};

// The free-text places: each form's box, its caption and its column.
struct FreeText {
    const char* site;
    std::function<ResultEntryForm&()> instance;
    const char* box;
    const char* caption;
    const char* column;
};
// The same box can map to different columns by site: the standard form's txtEntry_9 is stored in
// Result10 at RELVON but in Result9 at KAZ.
const FreeText kFreeTexts[] = {
    {"TOV", form<frmResultVer1>(), "txtEntry_14", "Ventilator Set-Up", "Result15"},
    {"PYRT", form<frmResult_PYRT>(), "txtEntry_14", "Site", "Result15"},
    {"KWE", form<frmResult_KWE>(), "txtEntry_14", "O2 Supplementation", "Result15"},
    {"JEB", form<frmResult_JEB>(), "txtEntry_14", "box 14", "Result15"},
    {"ZUL", form<frmABGResult_ZUL>(), "txtEntry_6", "Site of extraction", "Result7"},
    {"ZUL", form<frmABGResult_ZUL>(), "txtEntry_7", "Oxygen support via", "Result8"},
    {"ZUL", form<frmABGResult_ZUL>(), "txtEntry_8", "Remarks", "Result9"},
    {"ZUL", form<frmVBG_ZUL>(), "txtEntry_6", "Site of extraction", "Result7"},
    {"ZUL", form<frmVBG_ZUL>(), "txtEntry_7", "Oxygen support via", "Result8"},
    {"ZUL", form<frmVBG_ZUL>(), "txtEntry_8", "Remarks", "Result9"},
    {"RELVON", form<frmResultVer3>(), "txtEntry_9", "Others", "Result10"},
    {"KAZ", form<frmResultVer3>(), "txtEntry_9", "Comment", "Result9"},
    {"RELVON", form<frmResult>(), "txtEntry_10", "Others", "Result11"},
};

// A text of its own for box k, longer than any column.
QString longText(int k) {
    // Two letters repeated 200 times, 400 characters in all: k = 27 gives "Bb" repeated, so each k
    // gives a different text and a stored text leads back to its box.
    return (QString(QChar(u'A' + k / 26)) + QChar(u'a' + k % 26)).repeated(200);
}

class ValueWidthsTest : public ResultFormTest {
protected:
    // The width the database declares for a column.
    int declaredWidth(const QString& table, const QString& column) {
        // The table name after the schema, e.g. "CLINICAL_AREA.tbOrvanResult" gives
        // "tbOrvanResult".
        const QString name = table.section(QLatin1Char('.'), 1);
        if (db().backend() == db::Backend::Sqlite) {
            // On SQLite the width is only in the declared type text, so the digits inside its
            // parentheses are read; a type without them yields 0, which the width tests then
            // reject.
            const QString type = db().scalar(QStringLiteral("SELECT type FROM pragma_table_info(?, 'CLINICAL_AREA') "
                                                            "WHERE lower(name) = lower(?)"),
                                             {name, column})
                                     .toString();
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\((\\d+)\\)")).match(type);
            return m.hasMatch() ? m.captured(1).toInt() : 0;
        }
        // On the other backend information_schema holds the width directly, under lower-case table
        // and column names.
        return db().scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                          "WHERE table_schema = 'clinical_area' AND table_name = lower(?) "
                                          "AND column_name = lower(?)"),
                           {name, column})
            .toInt();
    }
    // A value box is a "txt" line edit that is not read-only and is not the date, the signer or
    // the doctor box, nor the grid editor, which the tests drive separately.
    static bool fillable(const QLineEdit* b) {
        static const QStringList kept = {QStringLiteral("txtResultDate"), QStringLiteral("txtOrvanologist"),
                                         QStringLiteral("txtDoctor"), QStringLiteral("txtEntryABG")};
        return b->objectName().startsWith(QLatin1String("txt")) && !kept.contains(b->objectName()) && !b->isReadOnly();
    }
    // Signs with code R07 where the form has a signer box, then clicks Save; the form is not
    // closed here.
    static void save(ResultEntryForm& f) {
        if (auto* o = f.txtOrvanologist) o->setText(QStringLiteral("R07"));
        f.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    }
};

TEST_P(ValueWidthsTest, EveryValueBoxHoldsWhatItsColumnHolds) {
    int n = 0;
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        useSite(QLatin1String(form.site));
        const QString num = QStringLiteral("91%1").arg(n++);
        abg(num, QStringLiteral("N") + num);
        QHash<QString, QLineEdit*> boxByText;
        // setText is cut to each box's maxLength, so b->text() is what the box actually keeps, and
        // that cut text is the key later matched against the stored row.
        showResultForm<ResultEntryForm>(ui, form.instance(), num, false, [&](ResultEntryForm& f) {
            int k = 0;
            for (QLineEdit* b : f.findChildren<QLineEdit*>()) {
                if (!fillable(b)) continue;
                b->setText(longText(k++));
                boxByText.insert(b->text(), b);
            }
            // OSVEN's grid takes its 15 values through one editor: each text is keyed into the
            // current cell and Enter commits it, so all 15 keys map to the same editor.
            if (auto* grid = f.findChild<QLineEdit*>(QStringLiteral("txtEntryABG"))) {
                // The grid's values through its editor, Enter after each.
                static_cast<results::sites::GridResultForm&>(f).grdResult->setCurrentCell(1, 1);
                for (int row = 1; row <= 15; ++row) {
                    grid->selectAll();
                    grid->insert(longText(k++));
                    boxByText.insert(grid->text(), grid);
                    press(grid, Qt::Key_Return);
                }
            }
            ui.clear();
            save(f);
        });
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
        const db::Recordset row = db().query(QStringLiteral("SELECT * FROM %1 WHERE RequestNum = ?").arg(QLatin1String(form.table)), {num});
        ASSERT_EQ(row.recordCount(), 1);
        int stored = 0;
        // Only columns whose text equals a filled text are checked; columns no box filled, such as
        // the request number, have no entry in boxByText and are skipped.
        for (int c = 0; c < row.fieldCount(); ++c) {
            const QString text = row.at(0, c).toString();
            QLineEdit* box = boxByText.value(text);
            if (text.isEmpty() || !box) continue;
            ++stored;
            const QString column = row.fieldNames().at(c);
            SCOPED_TRACE(column.toStdString());
            const int width = declaredWidth(QLatin1String(form.table), column);
            EXPECT_GT(width, 0);
            // A 400-character text cut to the box's limit and stored whole fills its column
            // exactly, so its length equals the declared width.
            EXPECT_EQ(text.size(), width);
            // The grid editor is left out because one editor feeds many columns, so its own limit
            // is not tied to any one of them.
            if (box->objectName() != QLatin1String("txtEntryABG")) { EXPECT_EQ(box->maxLength(), width) << box->objectName().toStdString(); }
        }
        EXPECT_EQ(stored, form.storedBoxes);
    }
}

// A 52-character paste, by Ctrl+V and by the box's menu, into every value box
// narrower than it on every result form and into OSVEN's grid editor: refused
// with the sentence, the box keeping what was typed, and the save storing that
// and nothing of the paste.
TEST_P(ValueWidthsTest, APastePastAValueBoxIsRefusedNeverCut) {
    // At 52 characters the paste is longer than every box it is tried on, since wider boxes are
    // skipped below.
    const QString pasted = QStringLiteral("7.40 (VENOUS SAMPLE, REPEATED AFTER TEN MINUTES, O2)");
    ASSERT_EQ(pasted.size(), 52);
    QApplication::clipboard()->setText(pasted);
    // Pastes into the box by both ways, each refused with the box as it was.
    const auto refused = [&](QLineEdit* box, const QString& typed) {
        SCOPED_TRACE(box->objectName().toStdString());
        const int width = box->maxLength();
        for (const bool byMenu : {false, true}) {
            SCOPED_TRACE(byMenu ? "by the menu" : "by Ctrl+V");
            box->selectAll();
            box->insert(typed);
            ui.clear();
            if (byMenu)
                pasteByMenu(box);
            else
                pasteByKeys(box);
            EXPECT_EQ(box->text(), typed);
            EXPECT_EQ(ui.texts(), QStringList{ui::longPasteText(width)});
        }
    };
    int n = 0;
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        useSite(QLatin1String(form.site));
        const QString num = QStringLiteral("94%1").arg(n++);
        abg(num, QStringLiteral("N") + num);
        int boxes = 0;
        bool grid = false;
        showResultForm<ResultEntryForm>(ui, form.instance(), num, false, [&](ResultEntryForm& f) {
            for (QLineEdit* b : f.findChildren<QLineEdit*>()) {
                // A box at least 52 wide would take the paste whole, so only narrower boxes are
                // tried.
                if (!fillable(b) || b->maxLength() >= pasted.size()) continue;
                refused(b, QStringLiteral("7.3"));
                ++boxes;
            }
            if (auto* editor = f.findChild<QLineEdit*>(QStringLiteral("txtEntryABG"))) {
                // pH's value through the grid's editor, kept by Enter.
                grid = true;
                static_cast<results::sites::GridResultForm&>(f).grdResult->setCurrentCell(1, 1);
                // The grid's value is "7.35", unlike the boxes' "7.3", so the stored row tells the
                // two apart.
                refused(editor, QStringLiteral("7.35"));
                press(editor, Qt::Key_Return);
            }
            ui.clear();
            save(f);
        });
        EXPECT_GT(boxes, 0);
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
        const db::Recordset row = db().query(QStringLiteral("SELECT * FROM %1 WHERE RequestNum = ?").arg(QLatin1String(form.table)), {num});
        ASSERT_EQ(row.recordCount(), 1);
        QStringList stored;
        for (int c = 0; c < row.fieldCount(); ++c) {
            const QString text = row.at(0, c).toString();
            EXPECT_FALSE(text.contains(QLatin1String("VENOUS"))) << row.fieldNames().at(c).toStdString() << ": " << text.toStdString();
            // Collects every stored text starting with "7.3", including the grid's "7.35".
            if (text.startsWith(QLatin1String("7.3"))) stored << text;
        }
        // Each refused box kept "7.3" through to the save, so its exact count equals the number of
        // boxes tried.
        EXPECT_EQ(stored.count(QStringLiteral("7.3")), boxes);
        EXPECT_EQ(stored.contains(QStringLiteral("7.35")), grid);
    }
}

TEST_P(ValueWidthsTest, TheFreeTextPlacesTakeALongRemarkAndAnOverlongOneIsRefusedByItsCaption) {
    int n = 0;
    for (const FreeText& t : kFreeTexts) {
        SCOPED_TRACE(t.box);
        SCOPED_TRACE(t.site);
        useSite(QLatin1String(t.site));
        const QString num = QStringLiteral("92%1").arg(n++);
        abg(num, QStringLiteral("N") + num);
        // "Remark of a hundred characters: " padded with 'x' to exactly 100 characters.
        const QString remark = QStringLiteral("Remark of a hundred characters: ").leftJustified(100, QLatin1Char('x'));
        showResultForm<ResultEntryForm>(ui, t.instance(), num, false, [&](ResultEntryForm& f) {
            f.findChild<QLineEdit*>(QLatin1String(t.box))->setText(remark);
            ui.clear();
            save(f);
        });
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
        // The whole 100-character remark is stored unchanged, and the column's declared width is
        // 255.
        EXPECT_EQ(column(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), QLatin1String(t.column), num).toString(), remark);
        EXPECT_EQ(declaredWidth(QStringLiteral("CLINICAL_AREA.tbOrvanResult"), QLatin1String(t.column)), 255);

        // A value past the column (put there past the box's limit) is named
        // by the box's caption and nothing is written.
        const QString other = QStringLiteral("93%1").arg(n);
        // n was already incremented, so the first entry saves request 920 and tries the overlong
        // value on request 931.
        abg(other, QStringLiteral("N") + other);
        showResultForm<ResultEntryForm>(ui, t.instance(), other, false, [&](ResultEntryForm& f) {
            QLineEdit* box = f.findChild<QLineEdit*>(QLatin1String(t.box));
            EXPECT_EQ(box->maxLength(), 255);
            // Lifting the box's 255 limit to 1000 lets 300 characters in, so the refusal has to
            // come from the save's own check rather than from the box.
            box->setMaxLength(1000);
            box->setText(QString(300, QLatin1Char('y')));
            ui.clear();
            save(f);
            // A refused save leaves the form open, so it is closed here.
            EXPECT_TRUE(f.isVisible());
            f.close();
        });
        // The first message names the box's caption, the 255 limit and the 300 characters given.
        EXPECT_EQ(ui.texts().value(0),
                  QStringLiteral("The result was not saved: \"%1\" takes at most 255 characters, 300 given.").arg(QLatin1String(t.caption)));
        EXPECT_TRUE(db().query(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {other})
                        .isEmpty());
    }
}

// The fixture runs on each backend, which is why declaredWidth reads the width in two ways.
ORVAN_BOTH_BACKENDS(ValueWidthsTest);

} // namespace
} // namespace orvan::test
