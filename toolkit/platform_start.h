#pragma once
// Qt picks and opens its platform itself, and aborts the process when none starts: no display, a
// display that refuses the connection, a platform plugin it lacks, one that finds no device or
// no screen. This turns that end into a line the user can read.

#include <functional>
#include <string>

// While one lives (one at a time), what Qt logs and what the libraries under it write to stderr
// (Xlib's reason for a refused connection) is held back. A fatal message ends the process at
// once with exit code 1 and one line on stderr, `program` ": " and why: the lines the libraries
// wrote and Qt's warnings about its platform (categories "qt.qpa.*"), or with neither the fatal
// message's first line, each with its white space simplified, joined by "; ":
//   prog: could not connect to display :99
//   prog: Authorization required, but no authorization protocol specified; could not connect to
//     display :99
//   prog: Could not find the Qt platform plugin "nonesuch" in ""
//   prog: Could not find DRM device!
// When it ends, what it held is passed on as it would have been: the bytes to stderr, then the
// messages to the message handler installed before it.
class PlatformStart {
  public:
    explicit PlatformStart(std::string program);
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // Runs `create`, which makes the first native window and tells whether there is one. A
    // platform that starts but makes no window ends the process as one that cannot start, the
    // warnings Qt gave meanwhile among the reasons whatever their category:
    //   prog: vkkhrdisplay platform plugin only supports QWindow with surfaceType == VulkanSurface
    //   prog: the platform made no window          (where Qt said nothing)
    void CreateWindow(const std::function<bool()>& create);
};
