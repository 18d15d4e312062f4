#pragma once

#include <QClipboard>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "toolkit/line_text.h"

class QStyleOptionFrame;

// A single-line edit field, framed, of any length. It keeps the whole text and lays out only
// the characters around what it shows, so that ten million characters type, scroll and repaint
// as fast as ten. Gaining the focus by Tab, Shift+Tab or by the first click into it selects its
// whole text; later clicks place the caret as usual. Its keys, mouse actions, clipboard, undo,
// input method and context menu are those of the platform's usual single-line editor.
//   Text() of a new field == ""; after SetText("0,5") Text() == "0,5".
class TEdit : public QWidget {
    Q_OBJECT
  public:
    explicit TEdit(QWidget* parent = nullptr);

    std::string Text() const;
    void SetText(const std::string& text);

    // The text with its caret and selection.
    const TLineText& Line() const { return line_; }
    // Runs `edit` on the text, then scrolls the caret into view, repaints, and tells the
    // clipboard's selection and assistive tools what changed. The one way the text changes.
    void Change(const std::function<void(TLineText&)>& edit);

    // Where the character at `position` is drawn, in the field's coordinates (empty when it is
    // far out of view), and the caret position nearest to a point.
    QRect CharacterRect(qsizetype position) const;
    qsizetype PositionAt(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Window;
    struct View;
    Window LayOut(qsizetype around) const;
    View CurrentView() const;
    QRect ContentsArea() const;
    QRect LineRect(const Window& window) const;
    qsizetype LayoutPosition(const Window& window, qsizetype position) const;
    void InitStyleOption(QStyleOptionFrame* option) const;
    void ScrollToCursor();
    void Announce(bool textChanged, bool cursorMoved, bool selectionChanged);
    void ShowCursor();  // restarts the blink with the caret shown
    bool EditingKey(QKeyEvent* event, bool apply);
    void Paste(QClipboard::Mode mode);
    void Copy(QClipboard::Mode mode) const;
    void CancelComposition();

    TLineText line_;
    QString preedit_;          // what the input method is composing at the caret
    qsizetype viewStart_ = 0;  // the first character in view, drawn from viewOffset_ pixels
    int viewOffset_ = 0;       //   left of the text area
    int blinkTimer_ = 0;
    bool cursorShown_ = false;
    bool selectOnPress_ = false;      // focus came by a click that is still to be delivered
    bool keepSelection_ = false;      // that click is held: dragging must not shrink the selection
    QElapsedTimer sinceDoubleClick_;  // a third click soon after, near it, selects everything
    QPoint doubleClickPoint_;
};
