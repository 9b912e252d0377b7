// Every text box whose typed text a save stores takes no more than its column
// keeps: the program's table of boxes and columns (BoxColumns.h) agrees with
// the databases' own widths on both backends, and every form of the
// program's list, as it loads, holds each box the table names to its share
// (boxes joined into one column together with what the join adds).
#include "MainMenuFixture.h"
#include "Pasting.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/BoxColumns.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/FormRegistry.h"
#include "platform/widgets/PickedNameBox.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <memory>

namespace orvan::test {
namespace {

class BoxWidths : public MainMenuTest {
protected:
    // The width the database declares for "DATABASE.tbTable.Column" (0: none).
    int declared(const QString& column) {
        const QStringList part = column.split(QLatin1Char('.'));
        if (part.size() != 3)
            return 0;
        if (isPostgres())
            return db().scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns WHERE "
                                              "table_schema = ? AND table_name = ? AND column_name = ?"),
                               {part[0].toLower(), part[1].toLower(), part[2].toLower()})
                .toInt();
        // A name of the program's own table, never typed: safe in the text.
        const QString type = db().scalar(QStringLiteral("SELECT type FROM pragma_table_info(?, '%1') WHERE name = ? COLLATE NOCASE")
                                             .arg(part[0]),
                                         {part[1], part[2]})
                                 .toString();
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\((\\d+)\\)")).match(type);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
};

TEST_P(BoxWidths, EveryStoredBoxTakesNoMoreThanItsColumnKeeps) {
    Halvex_User::clsCurrentUser owner;
    QStringList faults;
    for (const ui::BoxColumn& b : ui::boxColumns())
        if (const int width = declared(b.column); width != b.width)
            faults << QStringLiteral("%1: the table says %2 characters, the database keeps %3").arg(b.column).arg(b.width).arg(width);
    const QStringList names = ui::registeredForms();
    QSet<QString> seen;
    for (const QString& name : names) {
        if (name == QLatin1String("frmMainMenu"))
            continue;
        std::unique_ptr<QWidget> w(ui::createForm(name));
        const bool named = std::any_of(ui::boxColumns().begin(), ui::boxColumns().end(),
                                       [&](const ui::BoxColumn& b) { return b.form == w->objectName(); });
        if (!named)
            continue;
        // Loaded as its opener loads it: the boxes are held as it loads.
        if (auto* form = qobject_cast<ui::Form*>(w.get())) {
            try {
                form->load();
            } catch (const std::exception& e) {
                ADD_FAILURE() << qPrintable(name) << " could not be loaded: " << e.what();
            }
        }
        for (const ui::BoxColumn& b : ui::boxColumns()) {
            if (b.form != w->objectName())
                continue;
            seen << b.form;
            int held = b.joinedBy;
            for (const QString& box : b.boxes) {
                QLineEdit* line = w->findChild<QLineEdit*>(box);
                const QWidget* e = line;
                if (!e)
                    e = w->findChild<QPlainTextEdit*>(box);
                if (!e)
                    e = w->findChild<ui::PickedNameBox*>(box);
                if (!e) {
                    faults << QStringLiteral("%1.%2: no such box").arg(b.form, box);
                    continue;
                }
                // What the box takes typed: one the form keeps read-only for
                // now (a picked patient's names) is held as it takes typing.
                const bool readOnly = line && line->isReadOnly();
                if (readOnly)
                    line->setReadOnly(false);
                // A multi-line box not held takes any length.
                const int takes = ui::heldLength(e) > 0 ? ui::heldLength(e) : 32767;
                if (readOnly)
                    line->setReadOnly(true);
                held += takes;
                if (takes > ui::boxColumnWidth(b.form, box))
                    faults << QStringLiteral("%1.%2 takes %3 characters, more than its %4 of %5")
                                  .arg(b.form, box).arg(takes).arg(ui::boxColumnWidth(b.form, box)).arg(b.column);
            }
            if (held > b.width)
                faults << QStringLiteral("%1: %2 take %3 characters joined, more than the %4 of %5")
                              .arg(b.form, b.boxes.join(QStringLiteral(", "))).arg(held).arg(b.width).arg(b.column);
        }
        w->close();
    }
    for (const ui::BoxColumn& b : ui::boxColumns())
        if (!seen.contains(b.form))
            faults << QStringLiteral("%1: not a form of the program").arg(b.form);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every editable text box of every form of the program's list is either in
// the table with its column or listed as one whose text is not stored, so a
// box added later without its width fails here, named with its form.
TEST_P(BoxWidths, EveryEditableBoxIsInTheTableOrListedAsNotStored) {
    Halvex_User::clsCurrentUser owner;
    const auto listed = [](const QString& form, const QString& box) {
        for (const ui::BoxColumn& b : ui::boxColumns())
            if (b.form == form && b.boxes.contains(box))
                return true;
        for (const ui::UnstoredBox& u : ui::unstoredBoxes())
            if (u.form == form && (u.box == box || u.box == QLatin1String("*")))
                return true;
        return false;
    };
    QStringList unlisted;
    for (const QString& name : ui::registeredForms()) {
        if (name == QLatin1String("frmMainMenu"))
            continue;
        std::unique_ptr<QWidget> w(ui::createForm(name));
        QStringList boxes;
        for (const QLineEdit* e : w->findChildren<QLineEdit*>())
            // A spin box's or a combo's own line is the spin box's or the combo's.
            if (!e->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(e->parent()) && !qobject_cast<QComboBox*>(e->parent()))
                boxes << e->objectName();
        for (const QTextEdit* e : w->findChildren<QTextEdit*>())
            if (!e->isReadOnly())
                boxes << e->objectName();
        for (const QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>())
            if (!e->isReadOnly())
                boxes << e->objectName();
        for (const QComboBox* e : w->findChildren<QComboBox*>())
            if (e->isEditable())
                boxes << e->objectName();
        for (const QString& box : boxes)
            if (!listed(w->objectName(), box))
                unlisted << QStringLiteral("%1.%2").arg(w->objectName(), box);
        w->close();
    }
    EXPECT_TRUE(unlisted.isEmpty()) << "neither stored with its column nor listed as not stored:\n"
                                    << unlisted.join(QLatin1Char('\n')).toStdString();
}

// No box is held by a maximum length alone, which would cut a paste: a paste
// one character past the length of each editable box of every registered
// form, loaded as its opener loads it (a result form's boxes by its entry
// call's columns, a grid's editor by its column), is refused with the
// sentence and leaves the box empty.
TEST_P(BoxWidths, NoBoxIsHeldByAMaximumLengthAlone) {
    Halvex_User::clsCurrentUser owner;
    QStringList cut;
    int tried = 0;
    for (const QString& name : ui::registeredForms()) {
        if (name == QLatin1String("frmMainMenu"))
            continue;
        std::unique_ptr<QWidget> w(ui::createForm(name));
        // These two run their opener's search as they load: their boxes are
        // held as the load holds them before it runs.
        if (name == QLatin1String("frmPatientList") || name == QLatin1String("frmSearch")) {
            ui::holdBoxesToColumns(w.get());
        } else if (auto* form = qobject_cast<ui::Form*>(w.get())) {
            try {
                form->load();
            } catch (const std::exception& e) {
                ADD_FAILURE() << qPrintable(name) << " could not be loaded: " << e.what();
            }
        }
        QList<QWidget*> held;
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            // A masked box keeps its mask's places; a spin box's or a combo's
            // line is theirs.
            if (!e->isReadOnly() && e->maxLength() < 32767 && e->inputMask().isEmpty() &&
                !qobject_cast<QAbstractSpinBox*>(e->parent()) && !qobject_cast<QComboBox*>(e->parent()))
                held << e;
        for (QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>())
            if (!e->isReadOnly() && ui::heldLength(e) > 0)
                held << e;
        for (QWidget* box : held) {
            const int length = ui::heldLength(box);
            auto* line = qobject_cast<QLineEdit*>(box);
            auto* plain = qobject_cast<QPlainTextEdit*>(box);
            if (line)
                line->clear();
            else
                plain->clear();
            QApplication::clipboard()->setText(QString(length + 1, QLatin1Char('x')));
            ui.clear();
            pasteByKeys(box);
            ++tried;
            const qsizetype kept = line ? line->text().size() : plain->toPlainText().size();
            if (kept != 0 || ui.texts() != QStringList{ui::longPasteText(length)})
                cut << QStringLiteral("%1.%2 (%3 characters): %4 of %5 pasted kept, told \"%6\"")
                           .arg(w->objectName(), box->objectName())
                           .arg(length)
                           .arg(kept)
                           .arg(length + 1)
                           .arg(ui.texts().join(QStringLiteral(" / ")));
        }
        w->close();
    }
    EXPECT_GT(tried, 0);
    EXPECT_TRUE(cut.isEmpty()) << "a paste past the box's length not refused:\n" << cut.join(QLatin1Char('\n')).toStdString();
}

ORVAN_BOTH_BACKENDS(BoxWidths);

} // namespace
} // namespace orvan::test
