#pragma once
// Asks an X11 window to close, as a window manager's close button does: it sends the window the
// WM_DELETE_WINDOW client message. Under Xvfb no window manager does it for us.

#include <X11/Xlib.h>

void RequestClose(Display* display, Window window);
