#pragma once

namespace zembrac {

// Chooses how the window reaches the screen; call before the application object exists.
// The window places itself on the screen, which Wayland does not let a client do, so in a
// Wayland session the X11 protocol (XWayland) is preferred where it is there, with native
// Wayland as the fallback. An explicit QT_QPA_PLATFORM is left as it is.
void chooseWindowSystem();

// Until the guard ends, a failure to reach any window system (no display, no platform
// plug-in) ends the program with one line on standard error and `failureStatus` (1 unless
// given), instead of Qt's abort and core dump.
class WindowSystemGuard final {
public:
    explicit WindowSystemGuard(int failureStatus = 1);
    ~WindowSystemGuard();
    WindowSystemGuard(const WindowSystemGuard&) = delete;
    WindowSystemGuard& operator=(const WindowSystemGuard&) = delete;
};

} // namespace zembrac
