#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zembrac {

// Qt takes its plug-ins from its own plug-in folder and never from the program folder.
// Qt searches the application's folder too (platforms/, imageformats/, styles/, ...) from
// the moment the application object is built, and a library left there would run inside
// the program. Made before the application object and ended once it stands. Where the
// folder cannot be named to Qt faithfully, Qt's own search is left as it is.
class QtPluginGuard final {
public:
    explicit QtPluginGuard(const std::optional<QString>& programFolder);
    ~QtPluginGuard();
    Q_DISABLE_COPY_MOVE(QtPluginGuard)

private:
    bool m_namedPlatformFolder = false;
};

// The folder Qt's platform plug-in ships in with the program, where Qt's own plug-in
// folder does not hold it; none where it does.
[[nodiscard]] std::optional<QString> shippedPlatformPlugins(const QString& programFolder);

} // namespace zembrac
