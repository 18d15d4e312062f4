// Asks an X11 window to close, as a window manager's close button does.
//
//   close_window 0x400006   ->  exit 0 once the message is sent
//   close_window            ->  usage on stderr, exit 2
//   close_window 0x12345    (no such window)  ->  X error on stderr, exit 1
//   close_window 0x400006   (no X display)    ->  message on stderr, exit 1
#include <cstdio>
#include <cstdlib>

#include "tools/x11/x11_close_request.h"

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
    RequestClose(display, window);
    XCloseDisplay(display);
    return 0;
}
