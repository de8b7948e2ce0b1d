#include "qtplugins.h"

namespace zembrac {

std::optional<QString> shippedPlatformPlugins(const QString&)
{
    // The system's Qt holds its platform plug-ins in its own plug-in folder.
    return std::nullopt;
}

} // namespace zembrac
