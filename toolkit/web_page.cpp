#include "toolkit/web_page.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/val.h>

namespace {

std::function<void()> pendingExit;

// Runs outside Qt's event handling, so the exit sequence may tear Qt down.
void EndNow(void*) {
    pendingExit();
    emscripten_force_exit(0);
}

}  // namespace

void ShowTitleOnPage(QWidget& window) {
    const auto show = [](const QString& title) {
        emscripten::val::global("document").set("title", title.toStdString());
    };
    show(window.windowTitle());
    QObject::connect(&window, &QWidget::windowTitleChanged, &window, show);
}

void EndOnPage(std::function<void()> exitSequence) {
    if (pendingExit) return;
    pendingExit = std::move(exitSequence);
    emscripten_async_call(EndNow, nullptr, 0);
}

bool ClipboardTakesPictures() {
    const emscripten::val clipboard = emscripten::val::global("navigator")["clipboard"];
    return !clipboard.isUndefined() && !clipboard["write"].isUndefined() &&
           !emscripten::val::global("ClipboardItem").isUndefined();
}

#else

void ShowTitleOnPage(QWidget&) {}

void EndOnPage(std::function<void()>) {}

bool ClipboardTakesPictures() {
    return true;
}

#endif
