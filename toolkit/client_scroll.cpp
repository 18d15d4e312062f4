/*
 * Scrolls a widget's direct children by moving them, under bars that exist only while the content
 * does not fit. Fit runs at construction and on each resize: it creates, places or deletes the
 * bars, then has ScrollTo move the controls to where the bars stand. The wheel and ShowWhole only
 * change a bar's value, and its signal leads to the same ScrollTo. offset_ records the shift the
 * controls already bear, so the two must change together.
 */
#include "toolkit/client_scroll.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>
#include <cstdlib>

#include "toolkit/kept_in_view.h"

namespace {

// As far as QScrollArea moves for one step of a bar's arrow or of the wheel.
constexpr int kSingleStep = 20;

}  // namespace

ScrolledView ViewOfClient(const QSize& client, const QSize& content, int bar) {
    ScrolledView view;
    view.Horizontal = content.width() > client.width();
    view.Vertical = content.height() > client.height();
    // A bar takes room from the other direction and can make the second one necessary. At most one
    // of these two lines changes anything, so no further pass is needed.
    if (view.Horizontal && !view.Vertical) view.Vertical = content.height() > client.height() - bar;
    if (view.Vertical && !view.Horizontal) view.Horizontal = content.width() > client.width() - bar;
    view.View = client - QSize(view.Vertical ? bar : 0, view.Horizontal ? bar : 0);
    return view;
}

QSize ClientWithin(const QSize& content, const QSize& room, int bar) {
    QSize client = content;
    if (content.height() > room.height()) client.rwidth() += bar;
    if (content.width() > room.width()) client.rheight() += bar;
    // The cut to the room can bring the other bar back: content 726 x 543 in room 730 x 460 with
    // bar 16 gives 730 x 460, where only 714 columns remain beside the vertical bar.
    return client.boundedTo(room);
}

ClientScroll::ClientScroll(QWidget& client, const QSize& content)
    : QObject(&client), client_(client), content_(content) {
    client_.installEventFilter(this);
    Fit();
}

bool ClientScroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &client_) return false;
    if (event->type() == QEvent::Resize) {
        Fit();
    } else if (event->type() == QEvent::Wheel) {
        // The bar of the wheel's direction takes it, or the other where only that one is shown.
        const QPoint turn = static_cast<QWheelEvent*>(event)->angleDelta();
        // Equal turns go to the vertical bar.
        QScrollBar* bar = std::abs(turn.x()) > std::abs(turn.y()) ? horizontal_ : vertical_;
        if (bar == nullptr) bar = horizontal_ ? horizontal_ : vertical_;
        if (bar == nullptr) return false;
        QCoreApplication::sendEvent(bar, event);
        return true;
    }
    return false;
}

QSize ClientScroll::ClientWithin(const QSize& room) const {
    return ::ClientWithin(content_, room, Thickness());
}

int ClientScroll::Thickness() const {
    return client_.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void ClientScroll::Fit() {
    const int thickness = Thickness();
    const ScrolledView view = ViewOfClient(client_.size(), content_, thickness);
    // Places the bar of `orientation` where it is needed, made then, or removes it; a value
    // beyond its new range is taken back within it.
    auto place = [this](QScrollBar*& bar, Qt::Orientation orientation, bool needed,
                        const QRect& where, int content, int shown) {
        if (!needed) {
            // A missing bar counts as 0 in Values, so the ScrollTo that ends Fit brings the
            // content back to that edge; deleting a bar emits no valueChanged that would do it.
            delete bar;
            bar = nullptr;
            return;
        }
        if (bar == nullptr) {
            bar = new QScrollBar(orientation, &client_);
            bar->setFocusPolicy(Qt::NoFocus);
            // The controls keep their places in a right-to-left layout too: the content starts
            // at the left, where the bar starts.
            bar->setLayoutDirection(Qt::LeftToRight);
            bar->setSingleStep(kSingleStep);
            connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollTo(Values()); });
            bar->show();
        }
        bar->setGeometry(where);
        bar->setPageStep(shown);
        // The last value shows the content's far edge: content 726 in a view of 622 scrolls from 0
        // to 104.
        bar->setRange(0, content - shown);
    };
    const QSize client = client_.size();
    place(horizontal_, Qt::Horizontal, view.Horizontal,
          QRect(0, client.height() - thickness, view.View.width(), thickness), content_.width(),
          view.View.width());
    place(vertical_, Qt::Vertical, view.Vertical,
          QRect(client.width() - thickness, 0, thickness, view.View.height()), content_.height(),
          view.View.height());
    ScrollTo(Values());
}

QPoint ClientScroll::Values() const {
    return QPoint(horizontal_ ? horizontal_->value() : 0, vertical_ ? vertical_->value() : 0);
}

void ClientScroll::ScrollTo(const QPoint& offset) {
    // Moving by the difference keeps the controls' own layout: from offset 20 to 50 each moves by
    // -30.
    const QPoint shift = offset_ - offset;
    if (shift.isNull()) return;
    offset_ = offset;
    for (QWidget* control : client_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child windows are not placed within the client, and the bars must stay at its edges.
        if (control->isWindow() || control == horizontal_ || control == vertical_) continue;
        control->move(control->pos() + shift);
    }
}

QSize ClientScroll::View() const {
    return QSize(vertical_ ? vertical_->x() : client_.width(),
                 horizontal_ ? horizontal_->y() : client_.height());
}

void ClientScroll::ShowWhole(const QWidget& control) {
    const QRect shown(control.mapTo(&client_, QPoint()), control.size());
    // The control's mapped position already includes the present scroll, hence offset_ is added
    // back. Both values are worked out before the first setValue moves the controls.
    const QPoint wanted = offset_ + shown.topLeft() - KeptInView(shown, QRect(QPoint(), View()));
    if (horizontal_) horizontal_->setValue(wanted.x());
    if (vertical_) vertical_->setValue(wanted.y());
}
