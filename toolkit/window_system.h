#pragma once
// Whether Qt can start on the window system it would pick. Qt aborts the process when no
// platform plugin starts, so start-up asks first and can fail with a message instead.

#include <string>

// Empty when one of the platforms Qt will try (QT_QPA_PLATFORM, a ";" list, or the build's
// default) has its plugin and, for X11, its display accepts a connection. Otherwise why not,
// on one line, e.g.
//   cannot open display ":99"
//   cannot open display: DISPLAY is not set
//   no window system platform "nonesuch"
// Platforms it cannot look into (Wayland, framebuffers) count as able to start.
std::string WindowSystemFault();
