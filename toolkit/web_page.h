#pragma once
// A program in a browser runs inside a page: the page shows its window's title, and its event
// loop cannot return into the code that started it, so it learns of the program's end apart.

#include <QMenu>
#include <QWidget>
#include <functional>
#include <memory>

// Whether an event loop can run inside another, as a modal box's exec() runs one: not on a
// page, whose one thread returns to the browser between events.
#ifdef __EMSCRIPTEN__
inline constexpr bool kEventLoopsNest = false;
#else
inline constexpr bool kEventLoopsNest = true;
#endif

// Whether windows are shown on a page, which scrolls to every part of a window where the
// browser's viewport is smaller (MakeRoomOnPage), so that a window keeps its size there.
#ifdef __EMSCRIPTEN__
inline constexpr bool kOnPage = true;
#else
inline constexpr bool kOnPage = false;
#endif

// Shows `menu` at `at`: for as long as it is open where event loops nest (exec), and on a page
// only shown, acting once chosen and deleting itself once closed (popup).
void ShowMenu(std::unique_ptr<QMenu> menu, const QPoint& at);

// The page's title follows `window`'s from now on. Elsewhere this does nothing.
void ShowTitleOnPage(QWidget& window);

// The page makes room for `window` with its frame, scrolling where the browser's viewport is
// smaller: it is given the frame's size as the CSS properties --window-width and
// --window-height of its root element. Elsewhere this does nothing.
void MakeRoomOnPage(QWidget& window);

// Once the event being handled is done, runs `exitSequence` and ends the program with exit code
// 0, which the page is told of (its module's onExit). Only the first call counts. Elsewhere this
// does nothing: the loop returns and the exit sequence follows it.
void EndOnPage(std::function<void()> exitSequence);

// Whether the page's clipboard takes a picture: the browser's clipboard API with its items, which
// the page is given in a secure context (https or the local host). Elsewhere true, every other
// platform's clipboard holding images.
bool ClipboardTakesPictures();
