#pragma once
// The text of a single-line edit field with its caret, its selection and its undo history,
// apart from any widget. Positions are UTF-16 offsets into the text. Every operation looks only
// at the characters near the positions it is given, so a text of ten million characters edits as
// fast as a short one.
//
//   SetText("0,5")         Text() "0,5", Cursor() 3, nothing selected, nothing to undo
//   SelectAll(); Type("1") Text() "1", Cursor() 1
//   Type("2")              Text() "12" (typing goes on: one undo step)
//   Undo()                 Text() "0,5", its whole text selected again
//   Redo()                 Text() "12", Cursor() 2
//
// Steps follow the usual single-line editor: the caret moves over whole characters (a base
// character with its combining marks, a surrogate pair), Backspace removes one code point,
// Delete one whole character; a word is a run of characters other than blanks and the
// separators .,?!@#$:;-<>[](){}=/+%&^*'"`~|\ , or a run of those separators.
//
// Each change of the text is kept as `LastChange` until the next one: where the text changed,
// what went and what came.

#include <QString>
#include <utility>
#include <vector>

class TLineText {
  public:
    struct Change {
        qsizetype Position = 0;
        QString Removed;
        QString Inserted;
    };

    const QString& Text() const { return text_; }
    qsizetype Cursor() const { return cursor_; }
    qsizetype Anchor() const { return anchor_; }
    qsizetype SelectionStart() const { return std::min(cursor_, anchor_); }
    qsizetype SelectionEnd() const { return std::max(cursor_, anchor_); }
    bool HasSelection() const { return cursor_ != anchor_; }
    QString SelectedText() const;

    // Counts the changes of the text, so that a caller can tell whether an operation made one.
    unsigned long long Revision() const { return revision_; }
    const Change& LastChange() const { return lastChange_; }

    // Replaces the whole text, the caret at its end, and forgets the undo history.
    void SetText(const QString& text);

    // Positions are clamped to the text. With `select`, the anchor stays where it is, so the
    // selection runs from it to the new caret; without, nothing is selected. A caret that moves
    // ends the undo step being typed.
    void MoveCursor(qsizetype position, bool select);
    void SetSelection(qsizetype anchor, qsizetype cursor);
    void SelectAll() { SetSelection(0, text_.size()); }

    // In place of the selection, the caret after the new text; one undo step each.
    void Insert(const QString& text);
    // The same, but characters typed one after another undo together, with the selection they
    // replaced.
    void Type(const QString& text);
    // The selection, or else the code point before (Backspace) or the character after (Delete)
    // the caret. Repeated presses undo together, and so do the removal of a selection and the
    // typing, Backspace or Delete straight after it, which undo to the selection.
    void Backspace();
    void Delete();
    // Removes [start, end) as one undo step, the caret at start.
    void Remove(qsizetype start, qsizetype end);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < history_.size(); }
    void Undo();
    void Redo();

    // Where the caret goes from `position` one character or one word on or back.
    qsizetype NextCharacter(qsizetype position) const;
    qsizetype PreviousCharacter(qsizetype position) const;
    qsizetype NextWord(qsizetype position) const;
    qsizetype PreviousWord(qsizetype position) const;
    // The word a double click at `position` selects, as [start, end), trailing blanks left out.
    std::pair<qsizetype, qsizetype> WordAt(qsizetype position) const;

  private:
    enum class Kind { Other, Typed, Backspace, Delete, RemovedSelection };
    struct Step {
        Change change;
        qsizetype cursorBefore, anchorBefore;
        Kind kind;
    };

    void Edit(qsizetype start, qsizetype end, const QString& text, Kind kind);
    bool Continues(qsizetype start, qsizetype end, Kind kind) const;
    void Apply(qsizetype position, qsizetype removedLength, const QString& inserted);
    qsizetype CharacterBoundary(qsizetype position, bool forward) const;
    std::pair<qsizetype, qsizetype> CharacterWindow(qsizetype position, qsizetype reach) const;
    qsizetype Clamp(qsizetype position) const;
    bool IsBlank(qsizetype position) const;
    bool IsSeparator(qsizetype position) const;

    QString text_;
    qsizetype cursor_ = 0, anchor_ = 0;
    std::vector<Step> history_;
    std::size_t done_ = 0;     // history_[0, done_) is done, the rest can be redone
    bool continuing_ = false;  // no caret move since the last step, which may thus go on
    unsigned long long revision_ = 0;
    Change lastChange_;
};
