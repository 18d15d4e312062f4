#pragma once
// The font configuration loaded while the application connects to the window system, which
// waits mostly on work of its own: the configuration takes fontconfig a few milliseconds, every
// file of it parsed, and Qt would load it only at its first font, after that connection.

#include <thread>

// From construction, loads fontconfig's configuration on a thread of its own; destruction
// waits for it, so that Qt's first font use after it finds the configuration loaded. Where fonts
// do not come through fontconfig (other than on Linux), or no thread can be started, it does
// nothing and Qt loads the configuration itself, as it would have; so too where the process may
// use one processor only, on which the thread would only take turns with the connection. The
// thread runs on another processor than the one constructing it; from its start every thread of
// the process allocates from one heap (with the GNU C library).
class FontConfigurationLoad {
  public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

  private:
    std::thread loader_;
};
