// Asks an X11 window to close, as a window manager's close button does: it sends the window the
// WM_DELETE_WINDOW client message. Needed under Xvfb, where no window manager does it.
//
//   close_window 0x400006   ->  exit 0 once the message is sent
//   close_window            ->  usage on stderr, exit 2
//   close_window 0x12345    (no such window)  ->  X error on stderr, exit 1
//   close_window 0x400006   (no X display)    ->  message on stderr, exit 1
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the X display\n", argv[0]);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
