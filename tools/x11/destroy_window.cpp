// Destroys an X11 window from another client, as a misbehaving program could.
//
//   destroy_window 0x400006   ->  exit 0 once the server has destroyed it
//   destroy_window            ->  usage on stderr, exit 2
//   destroy_window 0x400006   (no X display)  ->  message on stderr, exit 1
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the X display\n", argv[0]);
        return 1;
    }
    XDestroyWindow(display, std::strtoul(argv[1], nullptr, 0));
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
