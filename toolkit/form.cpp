#include "toolkit/form.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "toolkit/client_scroll.h"
#include "toolkit/kept_in_view.h"
#include "toolkit/web_page.h"

namespace {

// A plain widget is presented to assistive tools as an anonymous pane; a form that is a window
// is announced as one, by its title.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
    auto* form = qobject_cast<TForm*>(object);
    if (form == nullptr || !form->isWindow()) return nullptr;
    return new QAccessibleWidget(form, QAccessible::Window);
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(FormAccessible), true);
    Q_UNUSED(factoryInstalled);
}

// setGeometry, unlike move, places the client area rather than the frame.
void TForm::SetLeft(int left) {
    setGeometry(left, Top(), width(), height());
}

void TForm::SetTop(int top) {
    setGeometry(Left(), top, width(), height());
}

void TForm::Loaded() {
    designed_ = size();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!isWindow() || event->spontaneous()) return;
    // Before the window is first mapped Qt knows no frame; once a window manager has framed it
    // where it was placed, the frame may stick out where the window alone did not. (While the
    // window is being framed Qt may report it at other places for a moment.)
    placed_ = KeepInView();
    awaitingFrame_ = true;
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    const QRect frame = frameGeometry();
    if (awaitingFrame_ && frame != geometry() &&
        (frame.topLeft() == placed_ || geometry().topLeft() == placed_)) {
        awaitingFrame_ = false;
        KeepInView();
    }
}

QPoint TForm::KeepInView() {
    const QRect area = screen()->availableGeometry();
    QRect frame = frameGeometry();
    const QSize margins = frame.size() - size();
    // Whether the area holds the window as it was designed: Windows itself makes a window no
    // larger than the screen when it creates it. A page scrolls to the window instead, once it
    // has grown the screen to it.
    const QSize designedFrame = designed_ + margins;
    const bool wider = !kOnPage && designedFrame.width() > area.width();
    const bool taller = !kOnPage && designedFrame.height() > area.height();
    if (scroll_ == nullptr && (wider || taller)) scroll_ = new ClientScroll(*this, designed_);
    if (scroll_ != nullptr) {
        // Qt gives the area and the frame's margins in logical pixels, each rounded to the
        // nearest: at a scale other than 1, up to one and a half pixels roomier than the
        // screen's own.
        const int rounding = devicePixelRatio() == 1 ? 0 : 2;
        const QSize client =
            scroll_->ClientWithin(area.size() - margins - QSize(rounding, rounding));
        if (client != size()) resize(client);
        frame.setSize(client + margins);
    }
    QPoint place = KeptInView(frame, area);
    if (wider) place.setX(area.left());
    if (taller) place.setY(area.top());
    if (scroll_ == nullptr && place == frame.topLeft()) return geometry().topLeft();
    move(place);
    // Once the frame is known, move() places the client area where Qt counts the frame in, which
    // the window manager may not; the native window asks it to put the frame there.
    if (frame != geometry()) windowHandle()->setFramePosition(place);
    return place;
}

bool TForm::focusNextPrevChild(bool next) {
    if (!QWidget::focusNextPrevChild(next)) return false;
    if (scroll_ != nullptr && focusWidget() != nullptr) scroll_->ShowWhole(*focusWidget());
    return true;
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit Closed();
}
