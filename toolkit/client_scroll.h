#pragma once
// A window's client area smaller than what it holds, as on a screen smaller than the window:
// its controls scrolled within it.

#include <QObject>
#include <QPoint>
#include <QSize>

class QScrollBar;
class QWidget;

// The part of a client area that shows its content, and the scroll bars beside it. A bar is
// needed where the content is wider (taller) than the client, or than what the other bar leaves.
//   client 638 x 499, content 726 x 543, bar 16 -> both bars; view 622 x 483
//   client 800 x 499, content 726 x 543, bar 16 -> vertical only; view 784 x 499
//   client 720 x 550, content 726 x 543, bar 16 -> horizontal, then vertical; view 704 x 534
struct ScrolledView {
    bool Horizontal = false;
    bool Vertical = false;
    QSize View;
};
ScrolledView ViewOfClient(const QSize& client, const QSize& content, int bar);

// The client size that shows the most of `content` within `room`: the content's own where it
// fits; where it is taller than the room, wider by the vertical bar where the room allows, and
// where it is wider, taller by the horizontal one.
//   content 726 x 543, room 906 x 460, bar 16 -> 742 x 460 (the vertical bar only)
//   content 726 x 543, room 730 x 460, bar 16 -> 730 x 460
//   content 726 x 543, room 638 x 497, bar 16 -> 638 x 497
//   content 726 x 543, room 1000 x 800, bar 16 -> 726 x 543
QSize ClientWithin(const QSize& content, const QSize& room, int bar);

// Scrolls the child controls of `client`, whose content is `content` (the client size it was
// designed with), where the client is smaller: with scroll bars at its right and bottom edges,
// and by the mouse wheel over any control that takes no wheel itself. A bar exists only while it
// is needed, so that a screen reader finds none otherwise. Owned by `client`.
class ClientScroll : public QObject {
    Q_OBJECT
  public:
    ClientScroll(QWidget& client, const QSize& content);

    // ClientWithin for the content and the bars of the client's style.
    QSize ClientWithin(const QSize& room) const;

    // Scrolls the least that shows `control`, on the client, whole in the view, its top-left
    // corner at the view's where it is larger.
    void ShowWhole(const QWidget& control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Fit();
    int Thickness() const;
    void ScrollTo(const QPoint& offset);
    // Where the bars stand: 0 for a bar not shown.
    QPoint Values() const;
    QSize View() const;

    QWidget& client_;
    QSize content_;
    // How far the content is scrolled: its top-left corner lies at minus this.
    QPoint offset_;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
};
