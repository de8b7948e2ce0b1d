#pragma once

#include <QByteArray>

#include <optional>

namespace zembrac {

// The program starts no other program and creates no folder, also where the desktop
// session leaves Qt to do so at start-up:
// - with no session bus address (and no bus at $XDG_RUNTIME_DIR/bus), the D-Bus library
//   would start a bus of its own through dbus-launch, found on PATH. The address is set
//   to one that cannot be reached, for the life of the program; accessibility finds its
//   own bus through the X11 display all the same.
// - with no XDG_RUNTIME_DIR, Qt creates /tmp/runtime-<user> only to look in it for a
//   sandbox marker. While the guard lasts (the application object's construction), the
//   runtime and temporary folders name a device, where no folder can be created.
// Create the guard before the application object, and end it once that exists.
class QuietStartGuard final {
public:
    QuietStartGuard();
    ~QuietStartGuard();
    QuietStartGuard(const QuietStartGuard&) = delete;
    QuietStartGuard& operator=(const QuietStartGuard&) = delete;

private:
    bool m_runtimeFolderHidden = false;
    std::optional<QByteArray> m_temporaryFolder; // TMPDIR as it was, when it was set
};

} // namespace zembrac
