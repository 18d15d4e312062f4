#include "toolkit/web_page.h"

void ShowMenu(std::unique_ptr<QMenu> menu, const QPoint& at) {
    if (kEventLoopsNest) {
        menu->exec(at);
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu.release()->popup(at);
}

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/val.h>

#include <string>
#include <utility>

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

void MakeRoomOnPage(QWidget& window) {
    const QSize frame = window.frameGeometry().size();
    emscripten::val style = emscripten::val::global("document")["documentElement"]["style"];
    for (const auto& [property, pixels] :
         {std::pair{"--window-width", frame.width()}, std::pair{"--window-height", frame.height()}})
        style.call<void>("setProperty", std::string(property), std::to_string(pixels) + "px");
    // Qt sizes its screen to the canvas when the browser's window is resized; a canvas grown
    // by its style alone would show the old screen stretched.
    emscripten::val::global("window").call<void>(
        "dispatchEvent", emscripten::val::global("Event").new_(std::string("resize")));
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

void MakeRoomOnPage(QWidget&) {}

void EndOnPage(std::function<void()>) {}

bool ClipboardTakesPictures() {
    return true;
}

#endif
