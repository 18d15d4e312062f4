#include "toolkit/edit_accessible.h"

#include <algorithm>
#include <utility>

#include "toolkit/edit_field.h"

namespace {

// Characters on either side of an offset in which its character, word or sentence is first
// looked for; a longer one widens the stretch until it fits.
constexpr qsizetype kBoundaryReach = 256;

// A stretch [from, to) of a text as Qt's own text interface sees it, so that Qt's boundary rules
// run over the characters near an offset rather than over all ten million. Only its text is
// ever asked for.
class TextStretch final : public QAccessibleTextInterface {
  public:
    TextStretch(const QString& text, qsizetype from, qsizetype to)
        : text_(text), from_(from), to_(to) {}

    QString text(int startOffset, int endOffset) const override {
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, to_ - from_);
        const qsizetype end = std::clamp<qsizetype>(endOffset, start, to_ - from_);
        return text_.mid(from_ + start, end - start);  // all of it: shared, not copied
    }
    int characterCount() const override { return int(to_ - from_); }

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = -1;
        return QString();
    }

  private:
    const QString& text_;
    qsizetype from_, to_;
};

// An end offset clamped to the text, -1 being its end.
qsizetype EndOffset(const QString& text, int endOffset) {
    return endOffset == -1 ? text.size() : std::clamp<qsizetype>(endOffset, 0, text.size());
}

// [start, end) clamped to the text, empty where start comes after end.
std::pair<qsizetype, qsizetype> Range(const QString& text, int startOffset, int endOffset) {
    const qsizetype end = EndOffset(text, endOffset);
    return {std::clamp<qsizetype>(startOffset, 0, end), end};
}

}  // namespace

TEditAccessible::TEditAccessible(TEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

TEdit* TEditAccessible::Edit() const {
    return static_cast<TEdit*>(widget());
}

const TLineText& TEditAccessible::Line() const {
    return Edit()->Line();
}

QString TEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return Line().Text();
    return QAccessibleWidget::text(t);
}

void TEditAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value) {
        replaceText(0, -1, text);
        return;
    }
    QAccessibleWidget::setText(t, text);
}

QAccessible::State TEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
}

void* TEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const bool selected = selectionIndex == 0 && Line().HasSelection();
    *startOffset = selected ? int(Line().SelectionStart()) : 0;
    *endOffset = selected ? int(Line().SelectionEnd()) : 0;
}

int TEditAccessible::selectionCount() const {
    return Line().HasSelection() ? 1 : 0;
}

// The field has one selection, which a new one replaces.
void TEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    Edit()->Change([](TLineText& line) { line.MoveCursor(line.Cursor(), false); });
}

void TEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    // Anchored at the start, the caret at the end, whichever way round they are.
    const qsizetype end = EndOffset(Line().Text(), endOffset);
    Edit()->Change([startOffset, end](TLineText& line) { line.SetSelection(startOffset, end); });
}

int TEditAccessible::cursorPosition() const {
    return int(Line().Cursor());
}

void TEditAccessible::setCursorPosition(int position) {
    Edit()->Change([position](TLineText& line) { line.MoveCursor(position, false); });
}

QString TEditAccessible::text(int startOffset, int endOffset) const {
    const auto [start, end] = Range(Line().Text(), startOffset, endOffset);
    return Line().Text().mid(start, end - start);
}

QString TEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    return NearOffset(&QAccessibleTextInterface::textBeforeOffset, Looks::Back, offset,
                      boundaryType, startOffset, endOffset);
}

QString TEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return NearOffset(&QAccessibleTextInterface::textAfterOffset, Looks::Forward, offset,
                      boundaryType, startOffset, endOffset);
}

QString TEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    return NearOffset(&QAccessibleTextInterface::textAtOffset, Looks::At, offset, boundaryType,
                      startOffset, endOffset);
}

// Qt's own answer for the whole text, from a stretch around the offset as wide as it takes: the
// answer stands once the item found ends inside the stretch, or, when none was found, once the
// stretch reaches the end of the text on the side looked at. A line is the whole text.
QString TEditAccessible::NearOffset(BoundaryQuery query, Looks looks, int offset,
                                    QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                    int* endOffset) const {
    const QString& text = Line().Text();
    const qsizetype size = text.size();
    if (offset == -2) offset = cursorPosition();  // the convention of assistive tools
    if (offset == -1) offset = int(size);
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > size) return QString();
    const bool local = boundaryType == QAccessible::CharBoundary ||
                       boundaryType == QAccessible::WordBoundary ||
                       boundaryType == QAccessible::SentenceBoundary;
    // There is no character at the end of the text, nor a word or a sentence, which Qt 6.4
    // would look for without end.
    if (local && looks == Looks::At && offset == size) return QString();
    for (qsizetype reach = local ? kBoundaryReach : size;; reach *= 2) {
        const qsizetype from = std::max<qsizetype>(0, offset - reach);
        const qsizetype to = std::min(size, offset + reach);
        const TextStretch stretch(text, from, to);
        QString found = (stretch.*query)(int(offset - from), boundaryType, startOffset, endOffset);
        const bool atStart = from == 0, atEnd = to == size;
        const bool stands =
            *startOffset < 0 ? (looks == Looks::Back ? atStart : atEnd)
                             : (atStart || *startOffset > 0) && (atEnd || *endOffset < to - from);
        if (stands || (atStart && atEnd)) {
            if (*startOffset >= 0) {
                *startOffset += int(from);
                *endOffset += int(from);
            }
            return found;
        }
    }
}

int TEditAccessible::characterCount() const {
    return int(Line().Text().size());
}

QRect TEditAccessible::characterRect(int offset) const {
    const QRect rect = Edit()->CharacterRect(offset);
    return rect.isNull() ? rect : rect.translated(Edit()->mapToGlobal(QPoint(0, 0)));
}

int TEditAccessible::offsetAtPoint(const QPoint& point) const {
    return int(Edit()->PositionAt(Edit()->mapFromGlobal(point)));
}

// The caret goes to the end, then to the start, so that as much of the text as fits is in view.
void TEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    Edit()->Change([endIndex](TLineText& line) { line.MoveCursor(endIndex, false); });
    Edit()->Change([startIndex](TLineText& line) { line.MoveCursor(startIndex, false); });
}

// The field draws its whole text in one font and colour.
QString TEditAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void TEditAccessible::deleteText(int startOffset, int endOffset) {
    const auto [start, end] = Range(Line().Text(), startOffset, endOffset);
    Edit()->Change([start, end](TLineText& line) { line.Remove(start, end); });
}

void TEditAccessible::insertText(int offset, const QString& text) {
    const int at = int(std::clamp<qsizetype>(offset, 0, Line().Text().size()));
    replaceText(at, at, text);
}

void TEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    const auto [start, end] = Range(Line().Text(), startOffset, endOffset);
    Edit()->Change([start, end, &text](TLineText& line) {
        line.SetSelection(start, end);
        line.Insert(text);
    });
}

QAccessibleInterface* EditAccessibleFactory(const QString&, QObject* object) {
    auto* edit = qobject_cast<TEdit*>(object);
    return edit ? new TEditAccessible(edit) : nullptr;
}
