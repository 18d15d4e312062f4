// The edit field's text model on its own. The expected steps, words and undo results are what
// Qt's own single-line editor does for the same text and keys.
#include "toolkit/line_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The texts are UTF-16 literals because positions in the model count UTF-16 units. The conversion
// ends at the terminating zero.
QString Text(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Prints a text with its non-ASCII units escaped, so a failure shows where it went wrong.
std::string Shown(const QString& text) {
    std::string shown;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            shown += char(c.unicode());
        } else {
            shown += "\\u" + QString::number(c.unicode(), 16).rightJustified(4, u'0').toStdString();
        }
    }
    return shown;
}

// The model starts with its caret at the end of the text and nothing to undo or redo.
TLineText WithText(const QString& text) {
    TLineText line;
    line.SetText(text);
    return line;
}

// Texts are compared in their escaped form, so a failure with a lone mark or half a pair can be
// read.
void ExpectChange(const TLineText::Change& change, qsizetype position, const QString& removed,
                  const QString& inserted) {
    EXPECT_EQ(change.Position, position);
    EXPECT_EQ(Shown(change.Removed), Shown(removed));
    EXPECT_EQ(Shown(change.Inserted), Shown(inserted));
}

// A base letter with a combining acute, a surrogate pair, a thumb with a skin tone modifier.
constexpr char16_t kCombining[] = u"e\u0301x";
// The a is at 0, the pair at 1 and 2, the b at 3.
constexpr char16_t kEmoji[] = u"a\U0001F600b";
// The thumb is at 1 and 2, its modifier at 3 and 4, the b at 5.
constexpr char16_t kToned[] = u"a\U0001F44D\U0001F3FDb";

TEST(LineTextCharacters, StepsOverWholeCharacters) {
    struct Case {
        const char16_t* text;
        qsizetype position, next, previous;
    };
    // A step from inside a character goes to that character's own edges, and a step at either end
    // of the text stays put. The family is three pairs and two joiners, so 8 units; the flag is
    // two pairs, so 4.
    const Case cases[] = {
        {kCombining, 0, 2, 0},
        {kCombining, 1, 2, 0},  // between the letter and its mark
        {kCombining, 2, 3, 0},
        {kCombining, 3, 3, 2},
        {kEmoji, 1, 3, 0},
        {kEmoji, 2, 3, 1},  // between the halves of the pair
        {kEmoji, 3, 4, 1},
        {kToned, 1, 5, 0},
        {kToned, 5, 6, 1},
        {u"a\u0301\u0302", 0, 3, 0},
        {u"a\u0301\u0302", 3, 3, 0},
        // A family joined by zero width joiners, and a flag of two regional indicators.
        {u"\U0001F468\u200D\U0001F469\u200D\U0001F467 z", 0, 8, 0},
        {u"\U0001F468\u200D\U0001F469\u200D\U0001F467 z", 8, 9, 0},
        {u"\U0001F1E9\U0001F1EA x", 0, 4, 0},
        {u"\U0001F1E9\U0001F1EA x", 4, 5, 0},
        {u"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TLineText line = WithText(Text(c.text));
        // All rows go through the same checks, so the trace is what tells which text and position
        // failed.
        SCOPED_TRACE(Shown(line.Text()) + " at " + std::to_string(c.position));
        EXPECT_EQ(line.NextCharacter(c.position), c.next);
        EXPECT_EQ(line.PreviousCharacter(c.position), c.previous);
    }
}

// Characters longer than any font draws and runs of flags longer than a glance: a step still
// takes the whole character, and indicators pair up from the start of their run.
TEST(LineTextCharacters, StepsOverLongCharactersAndRunsOfFlags) {
    // 102 units: the letter, its hundred marks up to 101, and the x.
    const QString marks = "e" + QString(100, QChar(0x0301)) + "x";
    EXPECT_EQ(WithText(marks).NextCharacter(0), 101);
    EXPECT_EQ(WithText(marks).PreviousCharacter(101), 0);

    const QString flag = Text(u"\U0001F1E9\U0001F1EA");
    // The a and twenty flags take 81 units, the lone indicator is at 81 and 82, and thirty more
    // flags end at 203. That makes 101 indicators, an odd number, so pairing from the start leaves
    // the last one over.
    const QString flags = "a" + flag.repeated(20) + Text(u"\U0001F1E6") + flag.repeated(30);
    // The positions below follow from this length, so the test stops here if it is wrong.
    ASSERT_EQ(flags.size(), 203);
    const TLineText line = WithText(flags);
    EXPECT_EQ(line.PreviousCharacter(203), 201);  // the last indicator is left alone
    // Every pair after the lone indicator is shifted by one, so the character before 201 starts at
    // 197, across the border of two written flags.
    EXPECT_EQ(line.PreviousCharacter(201), 197);
    EXPECT_EQ(line.NextCharacter(81), 85);  // the lone one pairs with the next
}

TEST(LineTextCharacters, BackspaceRemovesOneCodePointDeleteOneCharacter) {
    // There is no caret expected after Delete: it removes what follows, so the caret has to stay
    // where it was.
    struct Case {
        const char16_t* text;
        qsizetype position;
        const char16_t* afterBackspace;
        qsizetype cursorAfterBackspace;
        const char16_t* afterDelete;
    };
    // In the first row Backspace at 2 takes the mark and leaves the letter, while Delete there
    // takes the x. At the start Backspace changes nothing, and at the end Delete does not.
    const Case cases[] = {
        {kCombining, 2, u"ex", 1, u"e\u0301"},
        {kCombining, 0, kCombining, 0, u"x"},
        {kEmoji, 3, u"ab", 1, u"a\U0001F600"},
        {kEmoji, 1, u"\U0001F600b", 0, u"ab"},
        // The modifier goes alone on Backspace; Delete takes the thumb with it.
        {kToned, 5, u"a\U0001F44Db", 3, u"a\U0001F44D\U0001F3FD"},
        {kToned, 1, u"\U0001F44D\U0001F3FDb", 0, u"ab"},
        {u"ab", 2, u"a", 1, u"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(Text(c.text)) + " at " + std::to_string(c.position));
        TLineText backspaced = WithText(Text(c.text));
        backspaced.MoveCursor(c.position, false);
        backspaced.Backspace();
        EXPECT_EQ(Shown(backspaced.Text()), Shown(Text(c.afterBackspace)));
        EXPECT_EQ(backspaced.Cursor(), c.cursorAfterBackspace);

        // A second model from the same text, so that Delete does not work on what Backspace left.
        TLineText deleted = WithText(Text(c.text));
        deleted.MoveCursor(c.position, false);
        deleted.Delete();
        EXPECT_EQ(Shown(deleted.Text()), Shown(Text(c.afterDelete)));
        EXPECT_EQ(deleted.Cursor(), c.position);
    }
}

TEST(LineTextWords, StepsOverWordsBlanksAndSeparators) {
    struct Case {
        const char16_t* text;
        qsizetype position, next, previous;
    };
    // Forward goes to the start of the next word, back to the start of the word before. In "foo
    // bar" the step from 5 goes on to the end, 7, or back to 4.
    const Case cases[] = {
        {u"foo bar", 0, 4, 0},
        {u"foo bar", 2, 4, 0},
        {u"foo bar", 4, 7, 0},
        {u"foo bar", 5, 7, 4},
        {u"foo bar", 7, 7, 4},
        // A run of separators is a word of its own; the blanks after a word go with it.
        {u"1.5e-3 , x", 1, 2, 0},
        {u"1.5e-3 , x", 2, 4, 1},
        {u"1.5e-3 , x", 5, 7, 4},
        {u"1.5e-3 , x", 7, 9, 5},
        {u"foo..bar baz", 3, 5, 0},
        {u"foo..bar baz", 5, 9, 3},
        {u"(x+1)*2", 4, 6, 3},
        {u"(x+1)*2", 6, 7, 4},
        {u"a\\b", 1, 2, 0},
        {u"x_y 1;2", 0, 4, 0},
        {u"x_y 1;2", 5, 6, 4},
        {u" lead  ", 0, 1, 0},
        {u" lead  ", 1, 7, 0},
        {u" lead  ", 7, 7, 1},
        // A tab, a no-break and an ideographic space are blanks; a zero width space is not.
        {u"a\tb", 0, 2, 0},
        {u"a\u00A0b", 3, 3, 2},
        {u"a\u3000b", 0, 2, 0},
        {u"a\u200Bb c", 0, 4, 0},
        {u"a\U0001F600b", 1, 4, 0},
    };
    for (const Case& c : cases) {
        const TLineText line = WithText(Text(c.text));
        SCOPED_TRACE(Shown(line.Text()) + " at " + std::to_string(c.position));
        EXPECT_EQ(line.NextWord(c.position), c.next);
        EXPECT_EQ(line.PreviousWord(c.position), c.previous);
    }
}

TEST(LineTextWords, WordAtLeavesTrailingBlanksOut) {
    // The word runs from start up to end, which is not part of it. Equal values mean that there is
    // no word at the position.
    struct Case {
        const char16_t* text;
        qsizetype position, start, end;
    };
    // The blank at the position is left out, but one before it is not: in "a  b" position 2 gives
    // 0 to 2, the letter and the first blank.
    const Case cases[] = {
        {u"foo bar", 0, 0, 3},    {u"foo bar", 3, 0, 3},  // on the blank after a word
        {u"foo bar", 4, 4, 7},    {u"foo bar", 7, 4, 7},  // at the end: the last word
        {u"a  b", 2, 0, 2},       {u"a  b", 3, 3, 4},    {u"1.5e-3 , x", 2, 2, 4},
        {u"1.5e-3 , x", 6, 5, 6}, {u"(x+1)*2", 4, 4, 6}, {u"foo..bar baz", 4, 3, 5},
        {u" lead  ", 0, 0, 0},    {u" lead  ", 6, 1, 6}, {u"\u00E9t\u00E9 caf\u00E9", 1, 0, 3},
        {u"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TLineText line = WithText(Text(c.text));
        SCOPED_TRACE(Shown(line.Text()) + " at " + std::to_string(c.position));
        EXPECT_EQ(line.WordAt(c.position), std::make_pair(c.start, c.end));
    }
}

// What the keys do to the model, as the edit field uses it.
void SelectPreviousWordAndBackspace(TLineText& line) {
    // The word is selected first and then removed as a selection, which is why an undo brings it
    // back selected. At the start of the text nothing is selected and Backspace finds nothing to
    // do.
    line.MoveCursor(line.PreviousWord(line.Cursor()), true);
    line.Backspace();
}

void SelectNextWordAndDelete(TLineText& line) {
    // From 0 in "foo bar" this selects up to 4, so the blank after the word goes with it.
    line.MoveCursor(line.NextWord(line.Cursor()), true);
    line.Delete();
}

TEST(LineTextUndo, GroupsEditsAsTheUsualEditorDoes) {
    // Each row starts from a text and a selection, runs its edits and gives the full state
    // expected afterwards. An anchor greater than the caret is a selection made leftwards.
    struct Case {
        const char* name;
        const char16_t* text;
        qsizetype anchor, cursor;
        std::function<void(TLineText&)> edit;
        const char16_t* expectedText;
        qsizetype expectedAnchor, expectedCursor;
        bool canUndo, canRedo;
    };
    const Case cases[] = {
        {"typing is one step", u"", 0, 0,
         [](TLineText& t) {
             t.Type("a"), t.Type("b"), t.Type("c");
             t.Undo();
         },
         u"", 0, 0, false, true},
        {"redo puts the caret after the typing", u"", 0, 0,
         [](TLineText& t) {
             // The undo puts the caret back at 0; the redo must leave it after the restored
             // letters, at 3.
             t.Type("a"), t.Type("b"), t.Type("c");
             t.Undo(), t.Redo();
         },
         u"abc", 3, 3, true, false},
        {"a caret move ends the typing", u"", 0, 0,
         [](TLineText& t) {
             // The x makes "axb" as a second step. One undo removes it, and the first two letters
             // can still be undone.
             t.Type("a"), t.Type("b");
             t.MoveCursor(1, false);
             t.Type("x");
             t.Undo();
         },
         u"ab", 1, 1, true, true},
        {"moving away and back ends it too", u"", 0, 0,
         [](TLineText& t) {
             // The caret is back where it was, but the move itself has closed the step, so the x
             // is undone alone.
             t.Type("a"), t.Type("b");
             t.MoveCursor(1, false), t.MoveCursor(2, false);
             t.Type("x");
             t.Undo();
         },
         u"ab", 2, 2, true, true},
        {"typing over a selection undoes with it", u"hello", 1, 4,
         [](TLineText& t) {
             // The text goes through "hXo" to "hXYo". The removal belongs to the same step as the
             // typing, so one undo restores the three letters and their selection.
             t.Type("X"), t.Type("Y");
             t.Undo();
         },
         u"hello", 1, 4, false, true},
        {"typing over a selection made leftwards", u"hello", 4, 1,
         [](TLineText& t) {
             // The direction is restored too: the anchor comes back at 4 and the caret at 1.
             t.Type("X"), t.Type("Y");
             t.Undo();
         },
         u"hello", 4, 1, false, true},
        {"typing over a selection redone", u"hello", 1, 4,
         [](TLineText& t) {
             t.Type("X"), t.Type("Y");
             t.Undo(), t.Redo();
         },
         u"hXYo", 3, 3, true, false},
        {"select all and type", u"0,5", 3, 3,
         [](TLineText& t) {
             t.SelectAll();
             t.Type("1"), t.Type("2");
             t.Undo();
         },
         u"0,5", 0, 3, false, true},
        {"backspaces are one step", u"abcdef", 6, 6,
         [](TLineText& t) {
             // The text shrinks to "abc", and one undo restores the three letters with the caret
             // after them.
             t.Backspace(), t.Backspace(), t.Backspace();
             t.Undo();
         },
         u"abcdef", 6, 6, false, true},
        {"backspaces redone", u"abcdef", 6, 6,
         [](TLineText& t) {
             t.Backspace(), t.Backspace(), t.Backspace();
             t.Undo(), t.Redo();
         },
         u"abc", 3, 3, true, false},
        {"backspaces over surrogate pairs", u"a\U0001F600\U0001F600", 5, 5,
         [](TLineText& t) {
             // The caret goes from 5 to 3 to 1. Backspaces have to join although each removes two
             // units.
             t.Backspace(), t.Backspace();
             t.Undo();
         },
         u"a\U0001F600\U0001F600", 5, 5, false, true},
        {"deletes are one step", u"abcdef", 1, 1,
         [](TLineText& t) {
             // The caret stays at 1 while b, c and d go, so deletes join at one position where
             // backspaces join at a moving one.
             t.Delete(), t.Delete(), t.Delete();
             t.Undo();
         },
         u"abcdef", 1, 1, false, true},
        {"deletes redone", u"abcdef", 1, 1,
         [](TLineText& t) {
             t.Delete(), t.Delete(), t.Delete();
             t.Undo(), t.Redo();
         },
         u"aef", 1, 1, true, false},
        {"a backspace and a delete are two steps", u"abcdef", 3, 3,
         [](TLineText& t) {
             // Backspace takes the c and Delete the d. The undo returns the d alone, with the
             // caret at 2.
             t.Backspace(), t.Delete();
             t.Undo();
         },
         u"abdef", 2, 2, true, true},
        {"typing and a backspace are two steps", u"ab", 2, 2,
         [](TLineText& t) {
             // The undo brings back the y and leaves the typing itself as a step still to be
             // undone.
             t.Type("x"), t.Type("y"), t.Backspace();
             t.Undo();
         },
         u"abxy", 4, 4, true, true},
        {"a backspace and typing are two steps", u"abc", 3, 3,
         [](TLineText& t) {
             // A plain Backspace does not join with typing, unlike the removal of a selection
             // further down.
             t.Backspace(), t.Type("x");
             t.Undo();
         },
         u"ab", 2, 2, true, true},
        {"a backspace with nothing before the caret is no step", u"ab", 0, 0,
         [](TLineText& t) {
             // If the Backspace at 0 had left an empty step behind, there would still be something
             // to undo at the end.
             t.Backspace(), t.Type("y");
             t.Undo();
         },
         u"ab", 0, 0, false, true},
        {"a delete at the end keeps the typing going", u"ab", 2, 2,
         [](TLineText& t) {
             t.Type("x"), t.Delete(), t.Type("y");
             t.Undo();
         },
         u"ab", 2, 2, false, true},
        {"a word removed backwards comes back selected", u"foo bar baz", 11, 11,
         [](TLineText& t) {
             // The caret goes from 11 to 8 to 4. The undo returns the second word, selected from 8
             // back to 4, and the first word's step remains.
             SelectPreviousWordAndBackspace(t), SelectPreviousWordAndBackspace(t);
             t.Undo();
         },
         u"foo bar ", 8, 4, true, true},
        {"a word removed forwards comes back selected", u"foo bar baz", 0, 0,
         [](TLineText& t) {
             SelectNextWordAndDelete(t);
             t.Undo();
         },
         u"foo bar baz", 0, 4, false, true},
        {"an insert is a step of its own", u"ab", 2, 2,
         [](TLineText& t) {
             // Neither the letter before the insert nor the one after joins it: the first undo
             // removes the y, the second "PQ", and the x stays.
             t.Type("x"), t.Insert("PQ"), t.Type("y");
             t.Undo(), t.Undo();
         },
         u"abx", 3, 3, true, true},
        {"an insert over a selection undoes with it", u"hello", 1, 4,
         [](TLineText& t) {
             t.Insert("PQ");
             t.Undo();
         },
         u"hello", 1, 4, false, true},
        {"an edit after an undo forgets the redo", u"", 0, 0,
         [](TLineText& t) {
             // The undo leaves "a" with the b ready to be redone. Typing the c drops that, so the
             // redo finds nothing and the text stays "ca".
             t.Type("a");
             t.MoveCursor(0, false);
             t.Type("b");
             t.Undo();
             t.Type("c");
             t.Redo();
         },
         u"ca", 1, 1, true, false},
        {"two undone, two redone", u"", 0, 0,
         [](TLineText& t) {
             // The steps come back in the order they were made, first the a and then the b in
             // front of it, with the caret after the b.
             t.Type("a");
             t.MoveCursor(0, false);
             t.Type("b");
             t.Undo(), t.Undo(), t.Redo(), t.Redo();
         },
         u"ba", 1, 1, true, false},
        {"nothing more to undo", u"q", 1, 1,
         [](TLineText& t) {
             // The second undo has no step left and must leave alone the text the model was given.
             t.Type("a");
             t.Undo(), t.Undo();
         },
         u"q", 1, 1, false, true},
        {"typing after a removed selection undoes with it", u"foo bar baz", 11, 9,
         [](TLineText& t) {
             // The removal of the two selected letters takes the typing after it into its step, so
             // one undo restores both and the leftwards selection.
             t.Backspace(), t.Type("x");
             t.Undo();
         },
         u"foo bar baz", 11, 9, false, true},
        {"backspaces after a removed selection undo with it", u"abcdef", 3, 5,
         [](TLineText& t) {
             // The first Backspace removes the selected "de", the second the c. One undo brings
             // all three back, with the selection as it was and the c outside it.
             t.Backspace(), t.Backspace();
             t.Undo();
         },
         u"abcdef", 3, 5, false, true},
        {"a caret that does not move keeps the typing going", u"ab", 2, 2,
         [](TLineText& t) {
             // The caret is at 3 after the x already, so this move changes nothing and the y joins
             // the step.
             t.Type("x");
             t.MoveCursor(3, false);
             t.Type("y");
             t.Undo();
         },
         u"ab", 2, 2, false, true},
        {"setting the text forgets undo and redo", u"", 0, 0,
         [](TLineText& t) {
             // By the time the text is set there is one step to undo and one to redo, so the row
             // shows that both are dropped.
             t.Type("a");
             t.MoveCursor(0, false);
             t.Type("b");
             t.Undo();
             t.SetText("zz");
         },
         u"zz", 2, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLineText line = WithText(Text(c.text));
        // Setting the text puts the caret at its end, so the row's own selection has to be set
        // after it.
        line.SetSelection(c.anchor, c.cursor);
        c.edit(line);
        EXPECT_EQ(Shown(line.Text()), Shown(Text(c.expectedText)));
        EXPECT_EQ(line.Anchor(), c.expectedAnchor);
        EXPECT_EQ(line.Cursor(), c.expectedCursor);
        EXPECT_EQ(line.CanUndo(), c.canUndo);
        EXPECT_EQ(line.CanRedo(), c.canRedo);
    }
}

TEST(LineTextChanges, EachChangeOfTheTextIsCountedAndDescribed) {
    TLineText line;
    line.SetText("abcd");
    ExpectChange(line.LastChange(), 0, "", "abcd");
    // Later counts are taken relative to this one, so the test does not depend on where counting
    // starts.
    const auto revision = line.Revision();

    // Neither caret moves nor edits that find nothing to do change the text.
    line.MoveCursor(0, false);
    line.Backspace();
    line.SetSelection(1, 3);
    line.SelectAll();
    // Drops the selection and goes to the end. With all four characters still selected, the Delete
    // that follows would remove them.
    line.MoveCursor(4, false);
    line.Delete();
    line.Remove(2, 2);
    line.Insert("");
    line.Redo();
    EXPECT_EQ(line.Revision(), revision);
    ExpectChange(line.LastChange(), 0, "", "abcd");

    // Merged backspaces: each is a change, the undo one change of them all.
    line.Backspace();
    // The position is where the removed text began, one before the caret, which was at 4.
    ExpectChange(line.LastChange(), 3, "d", "");
    line.Backspace();
    ExpectChange(line.LastChange(), 2, "c", "");
    EXPECT_EQ(line.Revision(), revision + 2);
    line.Undo();
    // One undo of two joined backspaces is reported as a single insertion of "cd", in the order of
    // the text and not of the removal.
    ExpectChange(line.LastChange(), 2, "", "cd");
    line.Redo();
    ExpectChange(line.LastChange(), 2, "cd", "");
    // Two backspaces, one undo and one redo make four changes.
    EXPECT_EQ(line.Revision(), revision + 4);

    line.SetSelection(1, 2);
    line.Type("XY");
    // Typing over a selection is one change with both parts, not a removal followed by an
    // insertion.
    ExpectChange(line.LastChange(), 1, "b", "XY");
    line.SetText("z");
    // Setting the text is described as replacing all of the old text, even though it clears the
    // undo steps.
    ExpectChange(line.LastChange(), 0, "aXY", "z");
    EXPECT_EQ(line.Revision(), revision + 6);
}

TEST(LineTextPositions, OutOfRangePositionsAreClamped) {
    TLineText line = WithText("foo bar");
    line.MoveCursor(-5, false);
    EXPECT_EQ(line.Cursor(), 0);
    // The anchor stays where the first move put it, so the clamped caret selects the whole text.
    line.MoveCursor(99, true);
    EXPECT_EQ(line.Anchor(), 0);
    EXPECT_EQ(line.Cursor(), 7);
    line.SetSelection(-1, 99);
    EXPECT_EQ(line.SelectedText(), "foo bar");

    // The position is clamped before the step: from -1 the step starts at 0, and from 99 it starts
    // at 7.
    EXPECT_EQ(line.NextCharacter(-1), 1);
    EXPECT_EQ(line.PreviousCharacter(99), 6);
    EXPECT_EQ(line.NextWord(99), 7);
    EXPECT_EQ(line.PreviousWord(-1), 0);
    EXPECT_EQ(line.WordAt(99), std::make_pair(qsizetype{4}, qsizetype{7}));
    EXPECT_EQ(line.WordAt(-3), std::make_pair(qsizetype{0}, qsizetype{3}));

    const auto revision = line.Revision();
    line.Remove(5, 2);  // backwards: nothing
    EXPECT_EQ(line.Revision(), revision);
    // The start is clamped to 0, so the first two characters go.
    line.Remove(-3, 2);
    EXPECT_EQ(line.Text(), "o bar");
    line.Remove(3, 99);
    EXPECT_EQ(line.Text(), "o b");
    // The caret was at 7 and moves with the text: 5 after the first removal, 3 once the end is cut
    // off.
    EXPECT_EQ(line.Cursor(), 3);
}

TEST(LineTextLong, TenMillionCharactersStepEditAndUndo) {
    // Two long words around a letter with its mark, so the steps must find it among them.
    const qsizetype half = 5'000'000 - 2;
    // Two runs of 4,999,998 digits and four units between them make ten million.
    const QString text = QString(half, u'1') + Text(u" e\u0301 ") + QString(half, u'2');
    ASSERT_EQ(text.size(), 10'000'000);
    // The letter comes after the first run and one blank; its mark is the unit after it.
    const qsizetype letter = half + 1;
    TLineText line = WithText(text);

    EXPECT_EQ(line.NextCharacter(letter), letter + 2);
    EXPECT_EQ(line.PreviousCharacter(letter + 2), letter);
    // The step takes the letter, its mark and the blank, and stops at the second run.
    EXPECT_EQ(line.NextWord(letter), letter + 3);
    EXPECT_EQ(line.PreviousWord(letter + 3), letter);
    EXPECT_EQ(line.WordAt(letter + 1), std::make_pair(letter, letter + 2));
    EXPECT_EQ(line.NextCharacter(text.size() - 1), text.size());
    // From the end of the first run the step has to cross all of its nearly five million digits.
    EXPECT_EQ(line.PreviousWord(half), 0);

    line.MoveCursor(letter, false);
    line.Delete();
    line.Type("x");
    // The letter and its mark, two units, are replaced by one, so the text is one unit shorter.
    EXPECT_EQ(line.Text().mid(half - 1, 5), "1 x 2");
    EXPECT_EQ(line.Text().size(), text.size() - 1);
    line.Undo();
    // Two undos, because the Delete and the typing after it are separate steps.
    line.Undo();
    // Compared as a truth value, so a failure does not print ten million characters.
    EXPECT_TRUE(line.Text() == text);
    EXPECT_EQ(line.Cursor(), letter);

    line.SelectAll();
    line.Type("0");
    EXPECT_EQ(line.Text(), "0");
    line.Undo();
    EXPECT_TRUE(line.Text() == text);
    // The undo brings back the selection along with the text, from the start to the very end.
    EXPECT_EQ(line.SelectionStart(), 0);
    EXPECT_EQ(line.SelectionEnd(), text.size());
}

}  // namespace
