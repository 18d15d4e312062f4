#pragma once
// Whether Qt can start on the window system it would pick. Qt aborts the process when no
// platform plugin starts, so start-up asks first and can fail with a message instead.

#include <QString>
#include <string>

struct xcb_connection_t;

// Looks whether one of the platforms Qt will try (QT_QPA_PLATFORM, a ";" list, or the build's
// default) has its plugin and, for X11, whether its display accepts a connection. That
// connection stays open while the check lives: an X server that loses its last client resets,
// and would refuse Qt's connection meanwhile, so the check should outlive Qt's connecting.
// Platforms it cannot look into (Wayland, framebuffers) count as able to start.
class WindowSystemCheck {
  public:
    WindowSystemCheck();
    ~WindowSystemCheck();
    WindowSystemCheck(const WindowSystemCheck&) = delete;
    WindowSystemCheck& operator=(const WindowSystemCheck&) = delete;

    // Empty when Qt can be expected to start, else why not, on one line, e.g.
    //   cannot open display ":99"
    //   cannot open display: DISPLAY is not set
    //   no window system platform "nonesuch"
    //   QT_QPA_PLATFORM ";" names no window system platform
    const std::string& Fault() const { return fault_; }

  private:
    std::string FaultOf(const QString& platform);
    std::string X11Fault();

    std::string fault_;
    xcb_connection_t* connection_ = nullptr;
};
