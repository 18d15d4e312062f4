#include "toolkit/native_window.h"

#ifdef BISECTION_HAVE_XCB

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

namespace {

// Sees every X event Qt reads, before Qt handles it.
class DestroyWatch : public QAbstractNativeEventFilter {
  public:
    DestroyWatch(QWidget& window, std::function<void()> destroyed)
        : window_(window), destroyed_(std::move(destroyed)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
        const auto* notice = static_cast<const xcb_destroy_notify_event_t*>(message);
        // Where Qt destroyed it, the widget let go of its id before the server's notice came.
        if (window_.internalWinId() == notice->window) destroyed_();
        return false;
    }

  private:
    const QWidget& window_;
    std::function<void()> destroyed_;
};

}  // namespace

void OnNativeWindowDestroyed(QWidget& window, std::function<void()> destroyed) {
    auto* watch = new DestroyWatch(window, std::move(destroyed));
    QCoreApplication::instance()->installNativeEventFilter(watch);
    QObject::connect(&window, &QObject::destroyed, [watch] { delete watch; });
}

#else

void OnNativeWindowDestroyed(QWidget&, std::function<void()>) {}

#endif
