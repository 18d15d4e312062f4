#pragma once
// Another X client may destroy a window of ours. Qt goes on as if it were there, so the program
// would run on with no window to be closed.

#include <QWidget>
#include <functional>

// Calls `destroyed` when the native window `window` has (its winId() at that moment) is
// destroyed other than by Qt. The watching ends with `window`. On other window systems, where
// no other program can destroy it, this does nothing.
void OnNativeWindowDestroyed(QWidget& window, std::function<void()> destroyed);
