/*
 * Shows and edits one line of text, laying out a stretch of at most 2048 characters rather than
 * the whole text, which line_ holds along with the caret and selection. Keys, mouse, input method,
 * menu and drops all edit through Change, which compares line_ before and after, then scrolls,
 * relights the caret and announces the difference. ScrollToCursor keeps the scroll as a character,
 * viewStart_, plus pixels, viewOffset_; CurrentView turns the two into the place where painting,
 * hit testing and character rectangles find the text. Text being composed stays in preedit_,
 * outside line_, and is laid out at the caret, so text and layout positions must be converted into
 * each other.
 */
#include "toolkit/edit_field.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>
#include <memory>

namespace {

// Characters laid out on either side of the one a view is built around: far more than the
// widest field shows, so the view never reaches the edge of what is laid out. The laid-out
// stretch starts on a multiple of half of it, so that it stays put while the caret moves a little.
constexpr qsizetype kLayoutReach = 1024;
// Space between the frame's inside and the text, as in the platform's own line edit.
constexpr int kHorizontalMargin = 2;
// Enters the size hints alone; LineRect centres the line in whatever height there is.
constexpr int kVerticalMargin = 1;

// Control characters and line or paragraph separators would show as boxes; they show as blanks.
QString Displayed(QStringView text) {
    QString shown = text.toString();
    // One character replaces one character, so the length stays the same and an offset in the
    // layout still matches one in the text. A tab is left as it is.
    for (QChar& c : shown) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter) {
            c = u' ';
        }
    }
    return shown;
}

// What a key press types, if anything: printable text, not a Ctrl or Ctrl+Shift combination.
bool TypesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const QChar c = text.front();
    // Format characters, such as a zero width joiner, do not count as printable and are typed even
    // with Ctrl held, so they are let through before the modifiers are looked at.
    if (c.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Compared for equality, so Ctrl+Alt, as Windows reports AltGr, still types.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    // A character beyond the basic plane arrives as two surrogates, neither printable by itself,
    // so the pair is tested as such.
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// Key_Return is the main key, Key_Enter the one on the keypad.
bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The shortcut text a context menu item shows beside its caption, where the platform shows one.
QString ShortcutSuffix(QKeySequence::StandardKey key) {
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        return QString();
    }
    // A menu shows what follows the tab in its shortcut column. This is text alone and registers
    // no shortcut, so the key itself still goes through EditingKey.
    return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace

// The characters [start, end) of the text, laid out on one line.
struct TEdit::Window {
    // Offsets in the whole text, while positions in the layout count from start.
    qsizetype start = 0, end = 0;
    std::unique_ptr<QTextLayout> layout;

    // The line refers into the layout, so it must not outlive this window.
    QTextLine Line() const { return layout->lineAt(0); }
};

// What the field shows now: the laid-out characters around the first one in view and where
// layout position 0 is drawn.
struct TEdit::View {
    Window window;
    QRect contents;  // inside the frame; drawing is clipped to it
    QRect line;      // where the text line is
    QPoint origin;   // the top left corner of the layout in the field's coordinates
};

TEdit::TEdit(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the field no input method events, and nothing could be
    // composed in it.
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setMouseTracking(true);
    setAcceptDrops(true);
    setCursor(Qt::IBeamCursor);
}

std::string TEdit::Text() const {
    return line_.Text().toStdString();
}

// Going through Change makes a text set by the program scroll, repaint and be announced just as a
// typed one is.
void TEdit::SetText(const std::string& text) {
    Change([&text](TLineText& line) { line.SetText(QString::fromStdString(text)); });
}

// Takes what it needs of the old state, runs the edit and compares. Several steps in one call
// count as one: a selection made and deleted within it is never announced as a selection. What
// happened to the text is read from LastChange, which holds a single position with what was
// removed and inserted.
void TEdit::Change(const std::function<void(TLineText&)>& edit) {
    const unsigned long long revision = line_.Revision();
    const qsizetype cursor = line_.Cursor();
    const bool hadSelection = line_.HasSelection();
    const qsizetype start = line_.SelectionStart(), end = line_.SelectionEnd();
    edit(line_);
    // Comparing revisions spares keeping and comparing a copy of a text that may be very long.
    const bool textChanged = line_.Revision() != revision;
    const bool cursorMoved = line_.Cursor() != cursor;
    // An empty selection that goes along with the caret is no change of the selection.
    const bool selectionChanged = (hadSelection || line_.HasSelection()) &&
                                  (line_.SelectionStart() != start || line_.SelectionEnd() != end);
    // An edit without effect, such as Home with the caret already at the start and nothing
    // selected, ends here and does not relight the caret; keyPressEvent does that itself.
    if (!textChanged && !cursorMoved && !selectionChanged) return;
    // Scrolling comes before updateMicroFocus, because the input method then asks for the caret's
    // rectangle, which is worked out from the scroll. The announcement comes last, so that a tool
    // asking back finds the new view.
    ScrollToCursor();
    ShowCursor();
    updateMicroFocus();
    Announce(textChanged, cursorMoved, selectionChanged);
}

// Tells assistive tools what the last change did, as the platform's line edit does: what the
// text lost, what it gained, the selection (-1 to -1 once there is none), and a caret that moved
// while nothing is selected.
void TEdit::Announce(bool textChanged, bool cursorMoved, bool selectionChanged) {
    const TLineText::Change& change = line_.LastChange();
    // Removal goes before insertion, both at the same position: replacing "cat" at 4 by "dog" is
    // told as "cat" gone from 4, then "dog" come in at 4.
    if (textChanged && !change.Removed.isEmpty()) {
        QAccessibleTextRemoveEvent removed(this, int(change.Position), change.Removed);
        QAccessible::updateAccessibility(&removed);
    }
    if (textChanged && !change.Inserted.isEmpty()) {
        QAccessibleTextInsertEvent inserted(this, int(change.Position), change.Inserted);
        QAccessible::updateAccessibility(&inserted);
    }
    const bool selected = line_.HasSelection();
    if (selectionChanged) {
        QAccessibleTextSelectionEvent selection(this, selected ? int(line_.SelectionStart()) : -1,
                                                selected ? int(line_.SelectionEnd()) : -1);
        // A selection made backwards has its caret at the start, so the position is given rather
        // than left at the end of the selection.
        selection.setCursorPosition(int(line_.Cursor()));
        QAccessible::updateAccessibility(&selection);
    }
    if (cursorMoved && !selected) {
        QAccessibleTextCursorEvent moved(this, int(line_.Cursor()));
        QAccessible::updateAccessibility(&moved);
    }
}

TEdit::Window TEdit::LayOut(qsizetype around) const {
    const QString& text = line_.Text();
    Window window;
    constexpr qsizetype step = kLayoutReach / 2;
    // With a step of 512, an `around` of 5000 gives 4488 / 512 = 8, so a start of 4096 and an end
    // of at most 6144. Every position from 4608 to 5119 gives that same start. Near the beginning
    // of the text the result is 0 or negative and is clamped to 0.
    window.start = std::clamp<qsizetype>((around - step) / step * step, 0, text.size());
    window.end = std::min(window.start + 2 * kLayoutReach, text.size());
    window.layout = std::make_unique<QTextLayout>(
        Displayed(QStringView(text).sliced(window.start, window.end - window.start)), font());
    QTextOption option;
    option.setTextDirection(layoutDirection());
    // Makes naturalTextWidth count blanks at the end; otherwise ScrollToCursor would take a text
    // ending in blanks for shorter than it is.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    window.layout->setTextOption(option);
    const qsizetype cursor = line_.Cursor();
    // Both ends of the stretch count, since the caret may stand after its last character.
    if (!preedit_.isEmpty() && cursor >= window.start && cursor <= window.end) {
        const int at = int(cursor - window.start);
        window.layout->setPreeditArea(at, preedit_);
        QTextLayout::FormatRange composing;
        composing.start = at;
        composing.length = int(preedit_.size());
        composing.format.setFontUnderline(true);
        window.layout->setFormats({composing});
    }
    window.layout->beginLayout();
    // The line is given no width, so nothing wraps and the one line holds the whole stretch.
    window.layout->createLine();
    window.layout->endLayout();
    return window;
}

// A position of the text in the window's layout, which holds the composed text at the caret.
qsizetype TEdit::LayoutPosition(const Window& window, qsizetype position) const {
    // With the caret at 5, three composed characters and a stretch starting at 0, position 5 stays
    // 5 and position 6 becomes 9. The caret's own position thus maps to before the composed text;
    // callers that want the place after it add preedit_.size(). Positions outside the stretch are
    // taken as its nearest end.
    const qsizetype at = std::clamp(position, window.start, window.end) - window.start;
    return position > line_.Cursor() ? at + preedit_.size() : at;
}

void TEdit::InitStyleOption(QStyleOptionFrame* option) const {
    option->initFrom(this);
    // Must follow initFrom, which sets the rectangle to that of the whole widget.
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

// Inside the frame, where the text goes; drawing is clipped to it.
QRect TEdit::ContentsArea() const {
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
}

// The text line inside the frame, centred, as tall as the font or the window's tallest glyph.
QRect TEdit::LineRect(const Window& window) const {
    const QRect contents = ContentsArea();
    const QFontMetrics metrics = fontMetrics();
    // Characters the font lacks come from other fonts and may be taller than its own height, so
    // the laid-out text is measured too.
    const int height =
        std::max(metrics.height(), metrics.boundingRect(window.layout->text()).height());
    // An odd pixel of space goes above the text: in 20 pixels a line of 17 gets (20 - 17 + 1) / 2
    // = 2 above and 1 below.
    return QRect(contents.x() + kHorizontalMargin,
                 contents.y() + (contents.height() - height + 1) / 2,
                 contents.width() - 2 * kHorizontalMargin, height);
}

TEdit::View TEdit::CurrentView() const {
    View view;
    // Laid out around the first character in view, not around the caret as in ScrollToCursor. The
    // two stretches may start at different characters, so a scroll in pixels would not carry over
    // from one to the other; a character and an offset from it do.
    view.window = LayOut(viewStart_);
    view.contents = ContentsArea();
    view.line = LineRect(view.window);
    const QTextLine line = view.window.Line();
    const int scroll =
        qRound(line.cursorToX(int(LayoutPosition(view.window, viewStart_)))) + viewOffset_;
    // The line's ascent grows with a tall glyph from another font. Drawing higher by the
    // difference keeps the baseline in place: with ascents of 16 and 12 the layout starts 4 pixels
    // above the line's top and the baseline is still 12 below it.
    view.origin =
        view.line.topLeft() - QPoint(scroll, qRound(line.ascent()) - fontMetrics().ascent());
    return view;
}

// Scrolls as the platform's line edit does: a text that fits starts at the left; otherwise the
// view moves only as far as it takes to show the caret, and never leaves blank space after the
// end of the text.
void TEdit::ScrollToCursor() {
    const qsizetype cursor = line_.Cursor();
    const Window window = LayOut(cursor);
    const QTextLine line = window.Line();
    const int width = LineRect(window).width();
    // The caret is shown after the composed text, so that is the place to bring into view.
    const int cursorX = qRound(line.cursorToX(
        int(LayoutPosition(window, cursor) + (preedit_.isEmpty() ? 0 : preedit_.size()))));
    // The extra pixel is room for the caret behind the last character.
    const int used = qRound(line.naturalTextWidth()) + 1;
    const bool reachesEnd = window.end == line_.Text().size();
    int scroll;
    // Where the first character in view lies in this stretch too, the present scroll can be
    // expressed in its pixels and serves as the starting point.
    if (viewStart_ >= window.start && viewStart_ <= window.end) {
        scroll = qRound(line.cursorToX(int(LayoutPosition(window, viewStart_)))) + viewOffset_;
    } else {
        // The caret went far from the view: it comes in at the side it went to.
        scroll = viewStart_ < window.start ? cursorX - width + 1 : cursorX;
    }
    if (window.start == 0 && reachesEnd && used <= width) {
        scroll = 0;
    } else if (cursorX - scroll >= width) {
        // The caret lands on the last pixel column: with a width of 200, a caret at 350 and a
        // scroll of 100 it would be at 250, so the scroll becomes 151 and the caret shows at 199.
        scroll = cursorX - width + 1;
    } else if (cursorX - scroll < 0 && scroll < used) {
        scroll = cursorX;
    } else if (reachesEnd && used - scroll < width) {
        // Happens after deleting at the end, for instance: with 500 pixels used, a width of 200
        // and a scroll of 400, half the field would be blank, so the scroll goes back to 301.
        // Where the stretch stops short of the text's end, `used` says nothing about the blank
        // space, hence the test of reachesEnd.
        scroll = used - width + 1;
    }
    // The sums above can fall below 0 where the stretch is narrower than the field.
    scroll = std::max(scroll, 0);
    const int first = line.xToCursor(scroll, QTextLine::CursorOnCharacter);
    const qsizetype composedEnd = cursor - window.start + preedit_.size();
    // viewStart_ is a position in the text, so the composed characters are taken out of `first`.
    // With the caret at 10 in the stretch and four characters composed, 8 stays 8, 12 lies within
    // them and becomes 10, and 15 becomes 11.
    viewStart_ = window.start + (first > cursor - window.start && first < composedEnd
                                     ? cursor - window.start
                                     : first - (first >= composedEnd ? preedit_.size() : 0));
    // Measured from where LayoutPosition puts viewStart_, just as CurrentView adds it back. When
    // the view begins within the composed text, this offset also covers the part of it that is
    // scrolled out.
    viewOffset_ = scroll - qRound(line.cursorToX(int(LayoutPosition(window, viewStart_))));
    update();
}

QRect TEdit::CharacterRect(qsizetype position) const {
    const View view = CurrentView();
    const Window& window = view.window;
    // Empty for what is not laid out, the end of the text included. A character that is laid out
    // but scrolled out of view still gets its rectangle, outside the field.
    if (position < window.start || position >= window.end) return QRect();
    const QTextLine line = window.Line();
    const qreal left = line.cursorToX(int(LayoutPosition(window, position)));
    // NextCharacter rather than position + 1, so that a character made of several code units is
    // measured whole.
    const qreal right = line.cursorToX(int(LayoutPosition(window, line_.NextCharacter(position))));
    return QRect(view.origin.x() + qRound(left), view.line.y(), qRound(right - left),
                 view.line.height());
}

qsizetype TEdit::PositionAt(QPoint point) const {
    const View view = CurrentView();
    // Picks the nearest gap between characters, so a click on the far half of one puts the caret
    // behind it. The stretch goes on past the field's edges, so a point beyond an edge finds
    // characters out of view, and dragging there scrolls.
    const int at = view.window.Line().xToCursor(point.x() - view.origin.x(),
                                                QTextLine::CursorBetweenCharacters);
    const qsizetype caret = line_.Cursor() - view.window.start;
    // Takes the composed text out again. With the caret at 10 and four characters composed, 8
    // stays 8, 12 falls within them and gives the caret, and 16 becomes 12.
    const qsizetype position = at <= caret ? at : std::max(caret, at - preedit_.size());
    return view.window.start + position;
}

QSize TEdit::sizeHint() const {
    // The style may still set the font, so it has to be applied before anything is measured.
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // With a font 17 pixels high and icons of 16, this is max(17, max(14, 14)) + 2 = 19. The width
    // below is that of 17 letters x, whatever the text.
    const int height = std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    InitStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize TEdit::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    // As low as the font allows, without the room for an icon that sizeHint keeps, and wide enough
    // for the font's widest character.
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    QStyleOptionFrame option;
    InitStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                     QSize(metrics.maxWidth(), height), this);
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The input method sees the text around the caret only, with positions counted from there.
    const QString& text = line_.Text();
    // With the caret at 5000 the piece starts at 3976 and the caret is reported at 1024; with the
    // caret at 100 it starts at 0. The surrounding text, the caret and the anchor must all count
    // from this one start.
    const qsizetype from = std::max<qsizetype>(0, line_.Cursor() - kLayoutReach);
    switch (query) {
        case Qt::ImEnabled:
            return isEnabled();
        // Where the input method may place its candidates: after the composed text, at the caret
        // as drawn.
        case Qt::ImCursorRectangle: {
            const View view = CurrentView();
            const QTextLine line = view.window.Line();
            const qsizetype caret = LayoutPosition(view.window, line_.Cursor()) + preedit_.size();
            return QRect(view.origin.x() + qRound(line.cursorToX(int(caret))), view.line.y(), 1,
                         view.line.height());
        }
        case Qt::ImFont:
            return font();
        case Qt::ImSurroundingText:
            return text.mid(from, 2 * kLayoutReach);
        case Qt::ImCursorPosition:
            return int(line_.Cursor() - from);
        case Qt::ImAnchorPosition:
            // An anchor outside the piece is moved to its nearer edge: with the caret at 5000, an
            // anchor at 0 gives -3976 and is reported as 0. The selected text below is still given
            // whole.
            return int(std::clamp(line_.Anchor() - from, qsizetype(0), 2 * kLayoutReach));
        case Qt::ImCurrentSelection:
            return line_.SelectedText();
        case Qt::ImHints:
            return int(inputMethodHints());
        case Qt::ImReadOnly:
            return false;
        default:
            return QWidget::inputMethodQuery(query);
    }
}

bool TEdit::event(QEvent* event) {
    // Keys the field edits with are its own, ahead of any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key as an ordinary press instead of
        // triggering a shortcut. With false, EditingKey changes nothing here. Backspace is named
        // because it is not among the bindings.
        if (EditingKey(key, false) || TypesText(*key) || key->key() == Qt::Key_Backspace) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const View view = CurrentView();
    const Window& window = view.window;
    painter.setClipRect(view.contents);
    painter.setPen(palette().text().color());
    QList<QTextLayout::FormatRange> selections;
    // The selection may reach far beyond the stretch, so it is cut to it; start < end then fails
    // both for an empty selection and for one that lies wholly outside.
    const qsizetype start = std::max(line_.SelectionStart(), window.start);
    const qsizetype end = std::min(line_.SelectionEnd(), window.end);
    if (start < end) {
        QTextLayout::FormatRange selected;
        selected.start = int(LayoutPosition(window, start));
        // Both ends are converted before subtracting, so a selection with the caret at its start
        // also covers the text being composed there.
        selected.length = int(LayoutPosition(window, end) - selected.start);
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections << selected;
    }
    window.layout->draw(&painter, view.origin, selections, view.contents);
    if (hasFocus() && cursorShown_) {
        const qsizetype caret = LayoutPosition(window, line_.Cursor()) + preedit_.size();
        window.layout->drawCursor(&painter, view.origin, int(caret),
                                  style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
    }
}

// The editing keys in the order the platform's line edit tries them, the first match winning:
// most change only the text and its caret; those with the clipboard act on the field.
// With `apply` false, only whether `event` is one of them.
bool TEdit::EditingKey(QKeyEvent* event, bool apply) {
    // A binding has either `edit`, run inside one Change, or `act`, which gets the field and calls
    // Change itself, as the clipboard needs.
    struct Binding {
        QKeySequence::StandardKey key;
        void (*edit)(TLineText&);
        void (*act)(TEdit&) = nullptr;
    };
    static const Binding bindings[] = {
        {QKeySequence::Undo, [](TLineText& t) { t.Undo(); }},
        {QKeySequence::Redo, [](TLineText& t) { t.Redo(); }},
        {QKeySequence::SelectAll, [](TLineText& t) { t.SelectAll(); }},
        {QKeySequence::Copy, nullptr, [](TEdit& e) { e.Copy(QClipboard::Clipboard); }},
        {QKeySequence::Paste, nullptr, [](TEdit& e) { e.Paste(QClipboard::Clipboard); }},
        {QKeySequence::Cut, nullptr,
         [](TEdit& e) {
             // Delete is also what the Delete key runs, so it must not be reached without a
             // selection.
             if (!e.line_.HasSelection()) return;
             e.Copy(QClipboard::Clipboard);
             e.Change([](TLineText& t) { t.Delete(); });
         }},
        {QKeySequence::DeleteEndOfLine, nullptr,
         [](TEdit& e) {
             // Copy reads the selection from line_, so it has to be made in a Change of its own
             // first. With the caret at the end nothing is selected and the clipboard keeps what
             // it had.
             e.Change([](TLineText& t) { t.SetSelection(t.Cursor(), t.Text().size()); });
             e.Copy(QClipboard::Clipboard);
             e.Change([](TLineText& t) { t.Delete(); });
         }},
        {QKeySequence::MoveToStartOfLine, [](TLineText& t) { t.MoveCursor(0, false); }},
        {QKeySequence::MoveToStartOfBlock, [](TLineText& t) { t.MoveCursor(0, false); }},
        {QKeySequence::MoveToEndOfLine, [](TLineText& t) { t.MoveCursor(t.Text().size(), false); }},
        {QKeySequence::MoveToEndOfBlock,
         [](TLineText& t) { t.MoveCursor(t.Text().size(), false); }},
        {QKeySequence::SelectStartOfLine, [](TLineText& t) { t.MoveCursor(0, true); }},
        {QKeySequence::SelectStartOfBlock, [](TLineText& t) { t.MoveCursor(0, true); }},
        {QKeySequence::SelectEndOfLine, [](TLineText& t) { t.MoveCursor(t.Text().size(), true); }},
        {QKeySequence::SelectEndOfBlock, [](TLineText& t) { t.MoveCursor(t.Text().size(), true); }},
        {QKeySequence::MoveToNextChar,
         [](TLineText& t) {
             // A selection is left at its end without going a character further: with 3 to 7
             // selected, this key puts the caret at 7 and its counterpart below at 3.
             t.MoveCursor(t.HasSelection() ? t.SelectionEnd() : t.NextCharacter(t.Cursor()), false);
         }},
        {QKeySequence::SelectNextChar,
         [](TLineText& t) { t.MoveCursor(t.NextCharacter(t.Cursor()), true); }},
        {QKeySequence::MoveToPreviousChar,
         [](TLineText& t) {
             t.MoveCursor(t.HasSelection() ? t.SelectionStart() : t.PreviousCharacter(t.Cursor()),
                          false);
         }},
        {QKeySequence::SelectPreviousChar,
         [](TLineText& t) { t.MoveCursor(t.PreviousCharacter(t.Cursor()), true); }},
        {QKeySequence::MoveToNextWord,
         [](TLineText& t) { t.MoveCursor(t.NextWord(t.Cursor()), false); }},
        {QKeySequence::MoveToPreviousWord,
         [](TLineText& t) { t.MoveCursor(t.PreviousWord(t.Cursor()), false); }},
        {QKeySequence::SelectNextWord,
         [](TLineText& t) { t.MoveCursor(t.NextWord(t.Cursor()), true); }},
        {QKeySequence::SelectPreviousWord,
         [](TLineText& t) { t.MoveCursor(t.PreviousWord(t.Cursor()), true); }},
        {QKeySequence::Delete, [](TLineText& t) { t.Delete(); }},
        {QKeySequence::DeleteEndOfWord,
         [](TLineText& t) {
             // Selecting and deleting share one Change, so the selection made in passing is not
             // announced.
             t.MoveCursor(t.NextWord(t.Cursor()), true);
             if (t.HasSelection()) t.Delete();
         }},
        {QKeySequence::DeleteStartOfWord,
         [](TLineText& t) {
             t.MoveCursor(t.PreviousWord(t.Cursor()), true);
             // At the start of the text nothing gets selected, and the Delete key's action must
             // not run then.
             if (t.HasSelection()) t.Delete();
         }},
        {QKeySequence::DeleteCompleteLine, nullptr,
         [](TEdit& e) {
             e.Change([](TLineText& t) { t.SelectAll(); });
             e.Copy(QClipboard::Clipboard);
             e.Change([](TLineText& t) { t.Delete(); });
         }},
    };
    // Where there is a selection clipboard, Ctrl+Shift+Insert pastes from it.
    if (event->keyCombination() == (Qt::CTRL | Qt::SHIFT | Qt::Key_Insert) &&
        event->matches(QKeySequence::Paste) && QGuiApplication::clipboard()->supportsSelection()) {
        // Tested ahead of the table, since the same key matches Paste there and would take the
        // ordinary clipboard.
        if (apply) Paste(QClipboard::Selection);
        return true;
    }
    for (const Binding& binding : bindings) {
        if (!event->matches(binding.key)) continue;
        if (apply && binding.edit) Change(binding.edit);
        if (apply && binding.act) binding.act(*this);
        return true;
    }
    return false;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    // Enter belongs to the window (its default button), not to the field.
    if (IsEnter(*event)) {
        // An ignored key goes on to the parent widget.
        event->ignore();
        return;
    }
    if (EditingKey(event, true)) {
        Copy(QClipboard::Selection);  // what the keys selected, as a selection by mouse is
    } else if (event->key() == Qt::Key_Backspace) {
        Change([](TLineText& t) { t.Backspace(); });
    } else if (TypesText(*event)) {
        Change([event](TLineText& t) { t.Type(event->text()); });
    } else {
        event->ignore();
        return;
    }
    event->accept();
    // Needed besides the call in Change, which returns early when nothing changed: the caret stays
    // lit while a key is held at the end of the text.
    ShowCursor();
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    // A replacement may come with nothing to commit, and then just removes text.
    if (!commit.isEmpty() || event->replacementLength() > 0) {
        Change([event, &commit](TLineText& t) {
            if (event->replacementLength() > 0) {
                // replacementStart counts from the caret and may be negative: with the caret at
                // 10, a start of -3 and a length of 3, the characters 7 to 10 are selected and the
                // commit takes their place.
                const qsizetype from = t.Cursor() + event->replacementStart();
                t.SetSelection(from, from + event->replacementLength());
            }
            t.Type(commit);
        });
    }
    // The Change above scrolled with the old composed text still laid out, so the scroll is worked
    // out again once the new one is set. An empty one ends the composition.
    preedit_ = event->preeditString();
    ScrollToCursor();
    updateMicroFocus();
    event->accept();
}

void TEdit::CancelComposition() {
    if (preedit_.isEmpty()) return;
    // The input method drops its state and the field its copy; clearing just one of them would
    // leave the two at odds.
    QGuiApplication::inputMethod()->reset();
    preedit_.clear();
    ScrollToCursor();
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            // Reached by Tab, the field selects its text, so typing replaces it.
            Change([](TLineText& t) { t.SelectAll(); });
            break;
        case Qt::MouseFocusReason:
            // The press that gave the focus arrives next and would place the caret.
            selectOnPress_ = true;
            break;
        default:
            break;
    }
    ShowCursor();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // The selection stays while another window or a menu has the keyboard only for a while.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        Change([](TLineText& t) { t.MoveCursor(t.Cursor(), false); });
    // A composition outlasts a menu but not a switch to another window, whereas the selection
    // outlasts both.
    if (reason != Qt::PopupFocusReason) CancelComposition();
    if (blinkTimer_) killTimer(blinkTimer_);
    blinkTimer_ = 0;
    // Has to follow the Change and CancelComposition above, since Change relights the caret
    // through ShowCursor.
    cursorShown_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void TEdit::ShowCursor() {
    cursorShown_ = true;
    // Restarting the timer gives the caret a full lit phase after every action.
    if (blinkTimer_) killTimer(blinkTimer_);
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers one phase on and one off, so 1000 gives a timer of 500. Below 2 the
    // half would be 0 and the timer would fire without pause; the caret then stays lit instead.
    blinkTimer_ = hasFocus() && flashTime >= 2 ? startTimer(flashTime / 2) : 0;
    update();
}

void TEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blinkTimer_) {
        QWidget::timerEvent(event);
        return;
    }
    cursorShown_ = !cursorShown_;
    update();
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    CancelComposition();
    // Set by focusInEvent. keepSelection_ then holds until the release, so that a slight move of
    // the mouse during this click does not shrink the selection.
    if (selectOnPress_) {
        selectOnPress_ = false;
        keepSelection_ = true;
        Change([](TLineText& t) { t.SelectAll(); });
        event->accept();
        return;
    }
    // The selection stays as it is, for the context menu to act on.
    if (event->button() == Qt::RightButton) return;
    const QPoint point = event->position().toPoint();
    // A press soon after a double click and close to it is a third click and selects everything.
    // Forgetting the double click makes the next press place the caret again. With a drag distance
    // of 10, a shift of 4 by 5 pixels is still close and one of 5 by 5 is not.
    if (sinceDoubleClick_.isValid() &&
        sinceDoubleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        (point - doubleClickPoint_).manhattanLength() <
            QGuiApplication::styleHints()->startDragDistance()) {
        sinceDoubleClick_.invalidate();
        Change([](TLineText& t) { t.SelectAll(); });
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const qsizetype position = PositionAt(point);
    Change([position, extend](TLineText& t) { t.MoveCursor(position, extend); });
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    if (keepSelection_) {
        event->accept();
        return;
    }
    // Mouse tracking also delivers moves with no button down, which must not extend the selection.
    if (!(event->buttons() & Qt::LeftButton)) return;
    const qsizetype position = PositionAt(event->position().toPoint());
    Change([position](TLineText& t) { t.MoveCursor(position, true); });
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (keepSelection_) {
        keepSelection_ = false;
        event->accept();
        return;
    }
    if (!QGuiApplication::clipboard()->supportsSelection()) return;
    if (event->button() == Qt::LeftButton) {
        Copy(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton) {
        // The press has already moved the caret to the pointer. Dropping any selection makes the
        // paste insert there instead of replacing it.
        Change([](TLineText& t) { t.MoveCursor(t.Cursor(), false); });
        Paste(QClipboard::Selection);
    }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    CancelComposition();
    const QPoint point = event->position().toPoint();
    const auto [start, end] = line_.WordAt(PositionAt(point));
    Change([start, end](TLineText& t) { t.SetSelection(start, end); });
    // mousePressEvent measures from here whether a third click follows.
    sinceDoubleClick_.start();
    doubleClickPoint_ = point;
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    // popup returns while the menu is still open, so the menu lives on the heap and deletes itself
    // once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [this, menu](const QString& caption, const char* icon, bool enabled,
                                  const std::function<void()>& act) {
        QAction* action = menu->addAction(QIcon::fromTheme(QLatin1String(icon)), caption);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, act);
    };
    // What is enabled is settled when the menu opens.
    const bool selected = line_.HasSelection();
    add(tr("&Undo") + ShortcutSuffix(QKeySequence::Undo), "edit-undo", line_.CanUndo(),
        [this] { Change([](TLineText& t) { t.Undo(); }); });
    add(tr("&Redo") + ShortcutSuffix(QKeySequence::Redo), "edit-redo", line_.CanRedo(),
        [this] { Change([](TLineText& t) { t.Redo(); }); });
    menu->addSeparator();
    add(tr("Cu&t") + ShortcutSuffix(QKeySequence::Cut), "edit-cut", selected, [this] {
        // Has no test for a selection, unlike the Cut key, because the item is disabled without
        // one.
        Copy(QClipboard::Clipboard);
        Change([](TLineText& t) { t.Delete(); });
    });
    add(tr("&Copy") + ShortcutSuffix(QKeySequence::Copy), "edit-copy", selected,
        [this] { Copy(QClipboard::Clipboard); });
    add(tr("&Paste") + ShortcutSuffix(QKeySequence::Paste), "edit-paste",
        !QGuiApplication::clipboard()->text().isEmpty(), [this] { Paste(QClipboard::Clipboard); });
    add(tr("Delete"), "edit-delete", selected,
        [this] { Change([](TLineText& t) { t.Delete(); }); });
    menu->addSeparator();
    // Off when there is nothing to select or everything is selected already; comparing lengths is
    // enough to tell.
    add(tr("Select All") + ShortcutSuffix(QKeySequence::SelectAll), "edit-select-all",
        !line_.Text().isEmpty() && line_.SelectedText().size() != line_.Text().size(),
        [this] { Change([](TLineText& t) { t.SelectAll(); }); });
    // The focus is lost for a popup here, which focusOutEvent lets pass without dropping the
    // selection the items act on.
    menu->popup(event->globalPos());
}

void TEdit::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void TEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasText()) return;
    event->acceptProposedAction();
    // The caret follows the pointer and marks where the text will go. This gives up the selection,
    // so a drop inserts and replaces nothing.
    const qsizetype position = PositionAt(event->position().toPoint());
    Change([position](TLineText& t) { t.MoveCursor(position, false); });
}

void TEdit::dropEvent(QDropEvent* event) {
    const QString text = event->mimeData()->text();
    if (text.isEmpty()) return;
    event->acceptProposedAction();
    // Goes in at the caret, where the last drag move left it; the drop's own position is not read.
    Change([&text](TLineText& t) { t.Insert(text); });
    // With this reason focusInEvent neither selects the text nor waits for a press to do so.
    setFocus(Qt::OtherFocusReason);
}

void TEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A narrower field may have hidden the caret, and a wider one may show blank space after the
    // text.
    ScrollToCursor();
}

void TEdit::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            // viewOffset_ is in pixels of the old look, so the scroll has to be measured anew.
            ScrollToCursor();
            break;
        default:
            break;
    }
}

void TEdit::Paste(QClipboard::Mode mode) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    // With a selection, empty text still goes on to Insert, which puts it in the selection's
    // place.
    if (text.isEmpty() && !line_.HasSelection()) return;
    Change([&text](TLineText& t) { t.Insert(text); });
}

void TEdit::Copy(QClipboard::Mode mode) const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a selection the clipboard keeps its content, so callers may call this after any key
    // or mouse release without asking first.
    if (!line_.HasSelection() || (mode == QClipboard::Selection && !clipboard->supportsSelection()))
        return;
    clipboard->setText(line_.SelectedText(), mode);
}
