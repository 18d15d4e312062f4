// The edit field does what the platform's own line edit does: each row gives both the same
// text, focus and clipboard, then the same keys and mouse actions, and compares the text, the
// caret, the selection, whether there is something to undo, and the clipboard afterwards.
// Offscreen the keys follow the Windows bindings; on X11 (on_x11.sh) the X11 bindings, with a
// selection clipboard for the middle click.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "toolkit/edit_field.h"

namespace {

// One step of a row, kept as plain data so the same list can be played on both fields. The kind
// decides what is read: the key, the text, or the positions.
struct Action {
    enum Kind { Key, Type, Click, ShiftClick, Drag, DoubleClick, TripleClick, MiddleClick };
    Kind kind = Key;
    QKeyCombination key;
    QString text;
    // A negative position stands for a point near the right edge of the field, past the text. The
    // second one is read for a drag.
    int at = 0, to = 0;  // character positions the mouse acts on
};

Action Press(QKeyCombination key) {
    return {Action::Key, key, {}, 0, 0};
}
Action Type(const QString& text) {
    return {Action::Type, {}, text, 0, 0};
}
Action Mouse(Action::Kind kind, int at, int to = 0) {
    return {kind, {}, {}, at, to};
}

// Undo and the rest as the platform binds them, so the rows hold for any keyboard scheme.
QKeyCombination Bound(QKeySequence::StandardKey key) {
    // A standard key can have several bindings; this takes the first key of the primary one. The
    // key must have a binding on the platform, or there is no first element to take.
    return QKeySequence(key)[0];
}

QList<Action> Presses(const QList<QKeyCombination>& keys) {
    QList<Action> actions;
    for (const QKeyCombination key : keys) actions << Press(key);
    return actions;
}

// What a row leaves behind, read from either field in the same form. A new member has to be added
// to the comparison and to the printed form too, or a difference in it passes unseen.
struct State {
    QString text;
    int cursor = 0, selectionStart = 0, selectionLength = 0;
    bool canUndo = false;
    QString clipboard, selectionClipboard;
};

QString Shown(const QString& text) {
    QString shown;
    for (const QChar c : text) {
        shown += c.unicode() >= 0x20 && c.unicode() < 0x7f
                     ? QString(c)
                     : QString("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    return shown;
}

// QCOMPARE finds this by the type of its arguments and prints both sides with it. The returned
// string is allocated, and the test framework frees it.
char* toString(const State& state) {
    return QTest::toString(
        QString("\"%1\" caret %2, selected %3+%4, undo %5, clipboard \"%6\", selection \"%7\"")
            .arg(Shown(state.text))
            .arg(state.cursor)
            .arg(state.selectionStart)
            .arg(state.selectionLength)
            .arg(state.canUndo)
            .arg(Shown(state.clipboard), Shown(state.selectionClipboard)));
}

// QCOMPARE decides with this, so both clipboards count as much as the text and the caret do.
bool operator==(const State& a, const State& b) {
    return a.text == b.text && a.cursor == b.cursor && a.selectionStart == b.selectionStart &&
           a.selectionLength == b.selectionLength && a.canUndo == b.canUndo &&
           a.clipboard == b.clipboard && a.selectionClipboard == b.selectionClipboard;
}

// None of the rows' own texts contains these letters, so pasted text stands out from what was
// there before.
constexpr char kClipboard[] = "CLIP";
// Apart from the clipboard's, so that a paste from the wrong one shows.
constexpr char kSelection[] = "SEL";

// Runs before each field's turn, because cutting, copying and, on X11, selecting overwrite what
// the other field left. The row chooses the ordinary clipboard; the selection one starts out the
// same in all rows.
void FillClipboards(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    if (clipboard->supportsSelection()) clipboard->setText(kSelection, QClipboard::Selection);
}

// Has to be called right after a field's run, while the clipboards still hold what that run put
// there. Without a selection clipboard that member stays empty on both sides and compares equal.
State Read(const QString& text, int cursor, int selectionStart, int selectionLength, bool canUndo) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return {text,
            cursor,
            selectionStart,
            selectionLength,
            canUndo,
            clipboard->text(),
            clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString()};
}

}  // namespace

// Lets a list of actions be a column of the data table. It specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class EditParityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        window_.resize(460, 60);
        window_.setFocusPolicy(Qt::StrongFocus);
        window_.show();
        window_.activateWindow();
        // A field gets keyboard focus only in an active window, so the rows must not start before
        // the window is one.
        QVERIFY(QTest::qWaitForWindowActive(&window_));
    }

    void sameAsTheLineEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QList<Action>>("actions");
        const QString words = "foo bar baz";
        // Five units: the letter at 0, its mark at 1, the surrogate pair at 2 and 3, and the x at
        // 4.
        const QString marks = QString::fromUtf16(u"e\u0301\U0001F600x");
        const QString clip = kClipboard;
        using A = Action;

        // Caret and selection keys.
        QTest::newRow("left and right")
            << words << clip << Presses({Qt::Key_Left, Qt::Key_Left, Qt::Key_Right});
        QTest::newRow("home and shift end")
            << words << clip << Presses({Qt::Key_Home, Qt::Key_Right, Qt::SHIFT | Qt::Key_End});
        QTest::newRow("shift home") << words << clip << Presses({Qt::SHIFT | Qt::Key_Home});
        // The caret goes from 11 to 10, to 0 and to 1, and the last key selects from 1 to 11.
        QTest::newRow("ctrl home and end")
            << words << clip
            << Presses({Qt::Key_Left, Qt::CTRL | Qt::Key_Home, Qt::Key_Right,
                        Qt::CTRL | Qt::SHIFT | Qt::Key_End});
        // Comma and minus are words of their own here: the caret goes to 1, 2 and 4, then back to
        // 2.
        QTest::newRow("word steps")
            << "1,5e-3 ab  cd" << clip
            << Presses({Qt::Key_Home, Qt::CTRL | Qt::Key_Right, Qt::CTRL | Qt::Key_Right,
                        Qt::CTRL | Qt::Key_Right, Qt::CTRL | Qt::Key_Left});
        // The selection grows to 4 and then 8, and the step back shrinks it to the first four
        // characters; the anchor stays at 0.
        QTest::newRow("word selection")
            << words << clip
            << Presses({Qt::Key_Home, Qt::CTRL | Qt::SHIFT | Qt::Key_Right,
                        Qt::CTRL | Qt::SHIFT | Qt::Key_Right, Qt::CTRL | Qt::SHIFT | Qt::Key_Left});
        QTest::newRow("select all") << words << clip << Presses({Qt::CTRL | Qt::Key_A});
        // The letter with its mark is one step and the pair another, so the caret goes to 2 and 4,
        // and the x is then selected.
        QTest::newRow("steps over marks and pairs")
            << marks << clip
            << Presses({Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::SHIFT | Qt::Key_Right});

        // Removing.
        QTest::newRow("backspace removes a code point")
            << marks << clip << Presses({Qt::Key_Left, Qt::Key_Backspace, Qt::Key_Backspace});
        // The first Delete takes the letter and its mark, the second both halves of the pair,
        // which leaves the x.
        QTest::newRow("delete removes a character")
            << marks << clip << Presses({Qt::Key_Home, Qt::Key_Delete, Qt::Key_Delete});
        // Right passes the letter and all its marks to 101, and Delete takes the x. Left returns
        // to 0, a second Left has nowhere to go, and the last Delete empties the text.
        QTest::newRow("a character of a hundred marks")
            << "e" + QString(100, QChar(0x0301)) + "x" << clip
            << Presses({Qt::Key_Home, Qt::Key_Right, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Left,
                        Qt::Key_Delete});
        QTest::newRow("shift backspace")
            << words << clip << Presses({Qt::SHIFT | Qt::Key_Backspace});
        // The two selected letters go and nothing before them does, which leaves "foo bar b".
        QTest::newRow("backspace removes the selection")
            << words << clip
            << Presses({Qt::SHIFT | Qt::Key_Left, Qt::SHIFT | Qt::Key_Left, Qt::Key_Backspace});
        QTest::newRow("ctrl backspace")
            << words << clip
            << Presses({Qt::CTRL | Qt::Key_Backspace, Qt::CTRL | Qt::Key_Backspace});
        QTest::newRow("ctrl delete")
            << words << clip << Presses({Qt::Key_Home, Qt::CTRL | Qt::Key_Delete});
        QTest::newRow("ctrl backspace removes the selection")
            << words << clip
            << Presses({Qt::Key_Left, Qt::SHIFT | Qt::Key_Left, Qt::CTRL | Qt::Key_Backspace});
        // The word step goes from the caret; the anchor stays.
        QTest::newRow("ctrl delete extends a selection")
            << words << clip
            << Presses({Qt::Key_Home, Qt::Key_Right, Qt::SHIFT | Qt::Key_Right,
                        Qt::CTRL | Qt::Key_Delete});
        // The X11 bindings: Ctrl+K removes from the caret to the end, Ctrl+U the whole line.
        QTest::newRow("ctrl k with a selection")
            << words << clip
            << Presses({Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::SHIFT | Qt::Key_Left,
                        Qt::CTRL | Qt::Key_K});
        // Under the Windows bindings Ctrl+U is not bound, and the row then shows that both fields
        // leave the text alone.
        QTest::newRow("ctrl u, undone")
            << words << clip
            << Presses({Qt::Key_Home, Qt::Key_Right, Qt::CTRL | Qt::Key_U, Qt::CTRL | Qt::Key_Z});
        // Each removed word is a step of its own, so one undo brings back the second word and not
        // the first.
        QTest::newRow("ctrl backspace undone")
            << words << clip
            << Presses({Qt::CTRL | Qt::Key_Backspace, Qt::CTRL | Qt::Key_Backspace,
                        Bound(QKeySequence::Undo)});

        // Typing and undo.
        QTest::newRow("select all and type, undone")
            << "0,5" << clip
            << QList<Action>{Press(Qt::CTRL | Qt::Key_A), Type("12"),
                             Press(Bound(QKeySequence::Undo))};
        // The text becomes "axb"; the undo takes out the x and leaves "ab" with the caret between
        // the letters.
        QTest::newRow("typing after a move is a new step")
            << "" << clip
            << QList<Action>{Type("ab"), Press(Qt::Key_Left), Type("x"),
                             Press(Bound(QKeySequence::Undo))};
        // Two undos empty the text, and one redo brings back the first step, "ab", without the x.
        QTest::newRow("undo twice, redo once") << "" << clip
                                               << QList<Action>{Type("ab"),
                                                                Press(Qt::Key_Left),
                                                                Type("x"),
                                                                Press(Bound(QKeySequence::Undo)),
                                                                Press(Bound(QKeySequence::Undo)),
                                                                Press(Bound(QKeySequence::Redo))};
        // This row and the next spell their keys out, so both redo shortcuts are tried whichever
        // one the platform lists first.
        QTest::newRow("ctrl shift z redoes")
            << "" << clip
            << QList<Action>{Type("ab"), Press(Qt::CTRL | Qt::Key_Z),
                             Press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
        QTest::newRow("ctrl y redoes")
            << "" << clip
            << QList<Action>{Type("ab"), Press(Qt::CTRL | Qt::Key_Z), Press(Qt::CTRL | Qt::Key_Y)};
        QTest::newRow("backspaces undone together")
            << words << clip
            << Presses({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
                        Bound(QKeySequence::Undo)});
        // Removing the selected text and typing both letters make one step, so a single undo
        // restores the whole text and the selection.
        QTest::newRow("typing over a selection undone")
            << words << clip
            << QList<Action>{Press(Qt::SHIFT | Qt::Key_Home), Type("xy"),
                             Press(Bound(QKeySequence::Undo))};
        // The text goes from "foo bar b" to "foo bar bx", and one undo brings back all eleven
        // characters.
        QTest::newRow("typing after a removed selection undoes with it")
            << words << clip
            << QList<Action>{Press(Qt::SHIFT | Qt::Key_Left), Press(Qt::SHIFT | Qt::Key_Left),
                             Press(Qt::Key_Backspace), Type("x"), Press(Bound(QKeySequence::Undo))};
        QTest::newRow("a backspace after a removed word undoes with it")
            << words << clip
            << Presses(
                   {Qt::CTRL | Qt::Key_Backspace, Qt::Key_Backspace, Bound(QKeySequence::Undo)});
        // The caret is already at the end after the x, so Right moves nothing and one undo removes
        // both typed letters.
        QTest::newRow("a caret key that stays put keeps the typing going")
            << "ab" << clip
            << QList<Action>{Type("x"), Press(Qt::Key_Right), Type("y"),
                             Press(Bound(QKeySequence::Undo))};
        QTest::newRow("a ctrl letter types nothing")
            << words << clip << Presses({Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::SHIFT | Qt::Key_Q});
        // The row takes no side on which of these chords type a letter; what the line edit does
        // with them is what is expected.
        QTest::newRow("alt, ctrl alt and meta letters")
            << "" << clip
            << Presses({Qt::ALT | Qt::Key_Q, Qt::CTRL | Qt::ALT | Qt::Key_W, Qt::META | Qt::Key_E});
        QTest::newRow("keypad digit and shift space")
            << "" << clip << Presses({Qt::KeypadModifier | Qt::Key_1, Qt::SHIFT | Qt::Key_Space});
        // Up, Down and Page Up have no line or page to go to, so text, caret and undo state show
        // whether a field reacts anyway.
        QTest::newRow("keys that do nothing")
            << words << clip
            << Presses({Qt::Key_Escape, Qt::Key_F2, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp});
        // The Windows bindings have this as a second shortcut for undo; a field that took it for a
        // plain Backspace would still have something to undo.
        QTest::newRow("alt backspace")
            << "" << clip << QList<Action>{Type("x"), Press(Qt::ALT | Qt::Key_Backspace)};

        // Clipboard.
        QTest::newRow("cut and paste")
            << words << clip
            << Presses({Qt::Key_Home, Qt::CTRL | Qt::SHIFT | Qt::Key_Right,
                        Bound(QKeySequence::Cut), Qt::Key_End, Bound(QKeySequence::Paste)});
        // End drops the selection before the paste. Otherwise the copy would replace its own
        // source and the text would look untouched.
        QTest::newRow("copy and paste") << words << clip
                                        << Presses({Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_C,
                                                    Qt::Key_End, Qt::CTRL | Qt::Key_V});
        QTest::newRow("ctrl x") << words << clip
                                << Presses({Qt::SHIFT | Qt::Key_Left, Qt::CTRL | Qt::Key_X});
        // The clipboard is compared as well, so this row and the next show whether an empty
        // selection leaves its text in place.
        QTest::newRow("cut without a selection")
            << words << clip << Presses({Qt::CTRL | Qt::Key_X});
        QTest::newRow("copy without a selection")
            << words << clip << Presses({Qt::CTRL | Qt::Key_C});
        QTest::newRow("paste over a selection, undone")
            << words << clip
            << Presses({Qt::SHIFT | Qt::Key_Home, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_Z});
        // The text becomes "abCLIP", and the undo takes back the paste but not the typing.
        QTest::newRow("paste after typing is a step of its own")
            << "" << clip
            << QList<Action>{Type("ab"), Press(Qt::CTRL | Qt::Key_V),
                             Press(Bound(QKeySequence::Undo))};
        // Tells a paste of nothing from no paste at all: the selected letter can go although no
        // text comes in.
        QTest::newRow("empty clipboard pasted over a selection")
            << words << "" << Presses({Qt::SHIFT | Qt::Key_Left, Qt::CTRL | Qt::Key_V});
        QTest::newRow("paste a line break") << ""
                                            << "a\nb" << Presses({Qt::CTRL | Qt::Key_V});
        // A tab, a carriage return and a line separator. The stored text is compared, so a field
        // that dropped or replaced one of them by itself would fail.
        QTest::newRow("paste control characters")
            << "" << QString::fromUtf16(u"a\tb\rc\u2028d") << Presses({Qt::CTRL | Qt::Key_V});
        // The z is copied and pasted at the start, giving "zfoo bar baz"; then the f is selected
        // and cut, which leaves "zoo bar baz" and an f on the clipboard.
        QTest::newRow("ctrl insert, shift insert, shift delete")
            << words << clip
            << Presses({Qt::SHIFT | Qt::Key_Left, Qt::CTRL | Qt::Key_Insert, Qt::Key_Home,
                        Qt::SHIFT | Qt::Key_Insert, Qt::SHIFT | Qt::Key_Right,
                        Qt::SHIFT | Qt::Key_Delete});
        // On X11 it pastes the selection clipboard.
        QTest::newRow("ctrl shift insert")
            << words << clip << Presses({Qt::CTRL | Qt::SHIFT | Qt::Key_Insert});

        // Mouse.
        QTest::newRow("click at a character") << words << clip << QList<A>{Mouse(A::Click, 5)};
        // The caret starts at the end, so the first click takes it away; otherwise the second
        // could do nothing and still seem right.
        QTest::newRow("click past the end")
            << words << clip << QList<A>{Mouse(A::Click, 2), Mouse(A::Click, -1)};
        QTest::newRow("shift click")
            << words << clip << QList<A>{Mouse(A::Click, 6), Mouse(A::ShiftClick, 1)};
        // The anchor stays at 4 while the other end moves, so the selection is first 4 to 9 and
        // then 2 to 4.
        QTest::newRow("shift click extends from the anchor")
            << words << clip
            << QList<A>{Mouse(A::Click, 4), Mouse(A::ShiftClick, 9), Mouse(A::ShiftClick, 2)};
        QTest::newRow("click deselects")
            << words << clip << QList<A>{Press(Qt::CTRL | Qt::Key_A), Mouse(A::Click, 3)};
        QTest::newRow("drag") << words << clip << QList<A>{Mouse(A::Drag, 1, 6)};
        QTest::newRow("drag leftwards") << words << clip << QList<A>{Mouse(A::Drag, 9, 2)};
        // The halfway point, (2 - 1) / 2, is 0 in whole numbers, so the drag first goes left to
        // the start and then right across its anchor.
        QTest::newRow("drag past the end") << words << clip << QList<A>{Mouse(A::Drag, 2, -1)};
        QTest::newRow("double click on a word")
            << words << clip << QList<A>{Mouse(A::DoubleClick, 5)};
        // Two separators side by side show whether the fields take one of them or treat them alike
        // as a run.
        QTest::newRow("double click on separators")
            << "1,,5 x" << clip << QList<A>{Mouse(A::DoubleClick, 2)};
        QTest::newRow("double click on a blank")
            << "a  b" << clip << QList<A>{Mouse(A::DoubleClick, 2)};
        QTest::newRow("triple click") << words << clip << QList<A>{Mouse(A::TripleClick, 5)};
        // The typed letter replaces the selected word and gives "foo q baz".
        QTest::newRow("double click, then type")
            << words << clip << QList<A>{Mouse(A::DoubleClick, 5), Type("q")};
        QTest::newRow("double click, then shift click")
            << words << clip << QList<A>{Mouse(A::DoubleClick, 5), Mouse(A::ShiftClick, 1)};
        QTest::newRow("double click on a letter with its mark")
            << marks << clip << QList<A>{Mouse(A::DoubleClick, 0)};
        // The click moves the caret from 12 to 3, so the undo removes the y and leaves the x at
        // the end.
        QTest::newRow("a click ends the typing")
            << words << clip
            << QList<A>{Type("x"), Mouse(A::Click, 3), Type("y"), Press(Bound(QKeySequence::Undo))};
        // The x leaves the caret at 4. A click there moves nothing, so the x and the y stay one
        // step for the undo.
        QTest::newRow("a click at the caret keeps the typing going")
            << words << clip
            << QList<A>{Mouse(A::Click, 3), Type("x"), Mouse(A::Click, 4), Type("y"),
                        Press(Bound(QKeySequence::Undo))};
        // Only where there is a selection clipboard to paste from (X11).
        if (QGuiApplication::clipboard()->supportsSelection()) {
            // The text pasted has to be the selection clipboard's, put in where the click lands
            // and not where the caret was.
            QTest::newRow("middle click pastes the selection")
                << words << clip << QList<A>{Mouse(A::MiddleClick, 4)};
        }
    }

    // Plays the row on the line edit, records its state, then does the same with the other field
    // and compares the two. No expected result is written in the table.
    void sameAsTheLineEdit() {
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QFETCH(QList<Action>, actions);

        // New fields for each row, so undo history, scroll and click timing do not carry over.
        // They leave the window again when they go out of scope, also when the comparison fails
        // and returns early.
        QLineEdit reference(&window_);
        TEdit ours(&window_);
        for (QWidget* field : {static_cast<QWidget*>(&reference), static_cast<QWidget*>(&ours)}) {
            // Wide enough that the texts of the rows do not scroll.
            field->setGeometry(10, 10, 440, 23);
            // A child added to a window that is already shown stays hidden until it is shown
            // itself.
            field->show();
        }
        // Where each character is drawn, the same in both (the look test checks it).
        ours.SetText(text.toStdString());
        // One pixel inside the left edge of a character puts the caret before it and not after. A
        // negative position gives a point four pixels from the right edge, beyond the end of the
        // text.
        const auto pointAt = [&ours](int position) {
            const int y = ours.height() / 2;
            if (position < 0) return QPoint(ours.width() - 4, y);
            const QRect character = ours.CharacterRect(position);
            return QPoint(character.left() + 1, y);
        };
        // For double clicks, which have to land inside a character, not on the border with its
        // neighbour. Unlike the helper above it needs a real position.
        const auto middleOf = [&ours](int position) {
            return QPoint(ours.CharacterRect(position).center().x(), ours.height() / 2);
        };

        // The order matters: clipboards first, then focus away from the field, then the text, then
        // focus to it. The field thus gets a new focus event with the text already there and the
        // caret at its end.
        const auto run = [&](QWidget& field, const std::function<void()>& setText) {
            FillClipboards(clipboard);
            window_.setFocus();
            setText();
            // Focus by Tab would make the line edit select all its text; this reason leaves the
            // caret alone.
            field.setFocus(Qt::OtherFocusReason);
            for (const Action& action : actions) {
                switch (action.kind) {
                    case Action::Key:
                        QTest::keyClick(&field, action.key.key(), action.key.keyboardModifiers());
                        break;
                    case Action::Type:
                        QTest::keyClicks(&field, action.text);
                        break;
                    case Action::Click:
                        QTest::mouseClick(&field, Qt::LeftButton, {}, pointAt(action.at));
                        break;
                    case Action::ShiftClick:
                        QTest::mouseClick(&field, Qt::LeftButton, Qt::ShiftModifier,
                                          pointAt(action.at));
                        break;
                    case Action::Drag:
                        QTest::mousePress(&field, Qt::LeftButton, {}, pointAt(action.at));
                        // The mouse goes through a point halfway, as a real drag does: from 1 to 6
                        // by way of 3.
                        QTest::mouseMove(&field, pointAt((action.at + action.to) / 2));
                        QTest::mouseMove(&field, pointAt(action.to));
                        QTest::mouseRelease(&field, Qt::LeftButton, {}, pointAt(action.to));
                        break;
                    case Action::DoubleClick:
                        QTest::mouseDClick(&field, Qt::LeftButton, {}, middleOf(action.at));
                        break;
                    case Action::TripleClick:
                        QTest::mouseDClick(&field, Qt::LeftButton, {}, middleOf(action.at));
                        // A third press at the same point, right after the double click, is what
                        // makes the triple click; a pause or another point would make it a plain
                        // click.
                        QTest::mouseClick(&field, Qt::LeftButton, {}, middleOf(action.at));
                        break;
                    case Action::MiddleClick:
                        QTest::mouseClick(&field, Qt::MiddleButton, {}, pointAt(action.at));
                        break;
                }
            }
        };

        run(reference, [&] { reference.setText(text); });
        // Read before the second run refills the clipboards. Without a selection the line edit
        // reports -1 as its start, while the model reports the caret, so the caret is put in here.
        const State expected = Read(
            reference.text(), reference.cursorPosition(),
            reference.hasSelectedText() ? reference.selectionStart() : reference.cursorPosition(),
            reference.selectionLength(), reference.isUndoAvailable());

        run(ours, [&] { ours.SetText(text.toStdString()); });
        const TLineText& line = ours.Line();
        // The model counts in qsizetype and the line edit in int; the texts here are short enough
        // for the narrower type.
        const State actual = Read(line.Text(), int(line.Cursor()), int(line.SelectionStart()),
                                  int(line.SelectionEnd() - line.SelectionStart()), line.CanUndo());

        // The states are compared whole, so a failure prints text, caret, selection and clipboards
        // together.
        QCOMPARE(actual, expected);
    }

  private:
    QWidget window_;
};

QTEST_MAIN(EditParityTest)
#include "edit_parity_test.moc"
