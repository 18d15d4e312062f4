#include "toolkit/line_text.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

// How far around a position the boundary of a character is looked for: longer than any base
// character with its marks that a font draws as one.
constexpr qsizetype kCharacterReach = 64;

// The characters that make words of their own; looked up for every character a word step
// passes, which may be millions.
constexpr std::array<bool, 128> kSeparators = [] {
    std::array<bool, 128> table{};
    for (const char c : std::string_view(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

}  // namespace

QString TLineText::SelectedText() const {
    return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TLineText::SetText(const QString& text) {
    Apply(0, text_.size(), text);
    cursor_ = anchor_ = text_.size();
    history_.clear();
    done_ = 0;
    continuing_ = false;
}

void TLineText::MoveCursor(qsizetype position, bool select) {
    SetSelection(select ? anchor_ : position, position);
}

// Only a caret that moves ends the undo step being typed.
void TLineText::SetSelection(qsizetype anchor, qsizetype cursor) {
    anchor_ = Clamp(anchor);
    if (Clamp(cursor) != cursor_) continuing_ = false;
    cursor_ = Clamp(cursor);
}

void TLineText::Insert(const QString& text) {
    Edit(SelectionStart(), SelectionEnd(), text, Kind::Other);
}

void TLineText::Type(const QString& text) {
    Edit(SelectionStart(), SelectionEnd(), text, Kind::Typed);
}

void TLineText::Backspace() {
    if (HasSelection()) {
        Edit(SelectionStart(), SelectionEnd(), QString(), Kind::RemovedSelection);
        return;
    }
    qsizetype start = cursor_ - 1;
    if (start > 0 && text_[start].isLowSurrogate() && text_[start - 1].isHighSurrogate()) --start;
    if (start >= 0) Edit(start, cursor_, QString(), Kind::Backspace);
}

void TLineText::Delete() {
    if (HasSelection()) {
        Edit(SelectionStart(), SelectionEnd(), QString(), Kind::RemovedSelection);
        return;
    }
    if (cursor_ < text_.size()) Edit(cursor_, NextCharacter(cursor_), QString(), Kind::Delete);
}

void TLineText::Remove(qsizetype start, qsizetype end) {
    start = Clamp(start);
    end = Clamp(end);
    if (start < end) Edit(start, end, QString(), Kind::Other);
}

void TLineText::Undo() {
    if (!CanUndo()) return;
    const Step& step = history_[--done_];
    Apply(step.change.Position, step.change.Inserted.size(), step.change.Removed);
    cursor_ = step.cursorBefore;
    anchor_ = step.anchorBefore;
    continuing_ = false;
}

void TLineText::Redo() {
    if (!CanRedo()) return;
    const Step& step = history_[done_++];
    Apply(step.change.Position, step.change.Removed.size(), step.change.Inserted);
    cursor_ = anchor_ = step.change.Position + step.change.Inserted.size();
    continuing_ = false;
}

qsizetype TLineText::NextCharacter(qsizetype position) const {
    return CharacterBoundary(position, true);
}

qsizetype TLineText::PreviousCharacter(qsizetype position) const {
    return CharacterBoundary(position, false);
}

// The boundary of the character at `position` after it (forward) or before it, looked for in a
// window around it that grows until the boundary lies inside.
qsizetype TLineText::CharacterBoundary(qsizetype position, bool forward) const {
    position = Clamp(position);
    for (qsizetype reach = kCharacterReach;; reach *= 4) {
        const auto [from, to] = CharacterWindow(position, reach);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from,
                                   to - from);
        finder.setPosition(position - from);
        const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
        if (found < 0) return forward ? to : from;
        // The window's ends count as boundaries; beyond them the character may go on.
        const bool inside =
            forward ? from + found < to || to == text_.size() : found > 0 || from == 0;
        if (inside) return from + found;
    }
}

// The text around `position` in which its character's boundaries are looked for. It starts
// where a character surely starts: not inside a surrogate pair, nor inside a run of regional
// indicators, which pair up into flags counted from the run's start.
std::pair<qsizetype, qsizetype> TLineText::CharacterWindow(qsizetype position,
                                                           qsizetype reach) const {
    qsizetype from = std::max<qsizetype>(0, position - reach);
    const auto regionalIndicatorBefore = [this](qsizetype at) {
        return at >= 2 && text_[at - 2].isHighSurrogate() &&
               QChar::surrogateToUcs4(text_[at - 2], text_[at - 1]) >= 0x1F1E6 &&
               QChar::surrogateToUcs4(text_[at - 2], text_[at - 1]) <= 0x1F1FF;
    };
    if (from > 0 && text_[from].isLowSurrogate()) --from;
    while (regionalIndicatorBefore(from)) from -= 2;
    return {from, std::min(text_.size(), position + reach)};
}

qsizetype TLineText::NextWord(qsizetype position) const {
    const qsizetype end = text_.size();
    qsizetype p = Clamp(position);
    if (p < end && IsSeparator(p)) {
        while (p < end && IsSeparator(p)) ++p;
    } else {
        while (p < end && !IsBlank(p) && !IsSeparator(p)) ++p;
    }
    while (p < end && IsBlank(p)) ++p;
    return p;
}

qsizetype TLineText::PreviousWord(qsizetype position) const {
    qsizetype p = Clamp(position);
    while (p > 0 && IsBlank(p - 1)) --p;
    if (p > 0 && IsSeparator(p - 1)) {
        while (p > 0 && IsSeparator(p - 1)) --p;
    } else {
        while (p > 0 && !IsBlank(p - 1) && !IsSeparator(p - 1)) --p;
    }
    return p;
}

std::pair<qsizetype, qsizetype> TLineText::WordAt(qsizetype position) const {
    position = Clamp(position);
    const qsizetype start = PreviousWord(std::min(position + 1, text_.size()));
    qsizetype end = NextWord(start);
    while (end > position && IsBlank(end - 1)) --end;
    return {start, end};
}

void TLineText::Edit(qsizetype start, qsizetype end, const QString& text, Kind kind) {
    if (start == end && text.isEmpty()) return;
    const bool continues = Continues(start, end, kind);
    const qsizetype cursorBefore = cursor_, anchorBefore = anchor_;
    Apply(start, end - start, text);
    const QString& removed = lastChange_.Removed;
    cursor_ = anchor_ = start + text.size();
    history_.resize(done_);
    if (continues) {
        Step& step = history_.back();
        Change& change = step.change;
        if (kind == Kind::Typed) change.Inserted += text;
        if (kind == Kind::Backspace) change.Position = start, change.Removed.prepend(removed);
        if (kind == Kind::Delete) change.Removed += removed;
        step.kind = kind;
    } else {
        history_.push_back({{start, removed, text}, cursorBefore, anchorBefore, kind});
        done_ = history_.size();
    }
    continuing_ = kind != Kind::Other;
}

// Whether an edit of [start, end) goes on with the last step as one undo step: typing after
// typing, Backspace after Backspace, Delete after Delete, and any of them straight after a
// selection was removed, each where the last one left the caret.
bool TLineText::Continues(qsizetype start, qsizetype end, Kind kind) const {
    if (!continuing_ || done_ == 0 || done_ != history_.size()) return false;
    const Step& step = history_.back();
    if (step.kind != kind && step.kind != Kind::RemovedSelection) return false;
    const qsizetype caret = step.change.Position + step.change.Inserted.size();
    switch (kind) {
        case Kind::Typed:
            return start == end && start == caret;
        case Kind::Backspace:
            return end == caret;
        case Kind::Delete:
            return start == caret;
        case Kind::RemovedSelection:
        case Kind::Other:
            break;
    }
    return false;
}

void TLineText::Apply(qsizetype position, qsizetype removedLength, const QString& inserted) {
    lastChange_ = {position, text_.mid(position, removedLength), inserted};
    text_.replace(position, removedLength, inserted);
    ++revision_;
}

qsizetype TLineText::Clamp(qsizetype position) const {
    return std::clamp<qsizetype>(position, 0, text_.size());
}

bool TLineText::IsBlank(qsizetype position) const {
    return text_[position].isSpace();
}

bool TLineText::IsSeparator(qsizetype position) const {
    const char16_t c = text_[position].unicode();
    return c < kSeparators.size() && kSeparators[c];
}
