#pragma once
// A program in a browser runs inside a page: the page shows its window's title, and its event
// loop cannot return into the code that started it, so it learns of the program's end apart.

#include <QWidget>
#include <functional>

// Whether an event loop can run inside another, as a modal box's exec() runs one: not on a
// page, whose one thread returns to the browser between events.
#ifdef __EMSCRIPTEN__
inline constexpr bool kEventLoopsNest = false;
#else
inline constexpr bool kEventLoopsNest = true;
#endif

// The page's title follows `window`'s from now on. Elsewhere this does nothing.
void ShowTitleOnPage(QWidget& window);

// Once the event being handled is done, runs `exitSequence` and ends the program with exit code
// 0, which the page is told of (its module's onExit). Only the first call counts. Elsewhere this
// does nothing: the loop returns and the exit sequence follows it.
void EndOnPage(std::function<void()> exitSequence);
