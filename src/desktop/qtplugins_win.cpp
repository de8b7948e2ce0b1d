#include "qtplugins.h"

namespace zembrac {

std::optional<QString> shippedPlatformPlugins(const QString& programFolder)
{
    // The packages put Qt's Windows platform plug-in beside the executable, in platforms\,
    // and no other plug-in.
    return programFolder + QStringLiteral("/platforms");
}

} // namespace zembrac
