#include "qtplugins.h"

#include <QCoreApplication>
#include <QDir>

namespace zembrac {

namespace {

constexpr auto pluginPathVariable = "QT_PLUGIN_PATH";
constexpr auto platformPathVariable = "QT_QPA_PLATFORM_PLUGIN_PATH";

// Sets a variable, and says whether it now reads back as that text: Windows keeps the
// environment in its code page, which may not hold every character of a folder's name.
bool setFaithfully(const char* variable, const QString& value)
{
    return qputenv(variable, value.toLocal8Bit()) && qEnvironmentVariable(variable) == value;
}

} // namespace

QtPluginGuard::QtPluginGuard(const std::optional<QString>& programFolder)
{
    if (!programFolder)
        return;
    const QString folder = QDir(*programFolder).canonicalPath();
    if (folder.isEmpty())
        return;
    const std::optional<QString> platforms = shippedPlatformPlugins(folder);
    // Without the folder, Qt's platform plug-in must be found where the program ships it.
    const bool namePlatformFolder = platforms && !qEnvironmentVariableIsSet(platformPathVariable);
    if (namePlatformFolder && !setFaithfully(platformPathVariable, *platforms)) {
        qunsetenv(platformPathVariable);
        return;
    }
    m_namedPlatformFolder = namePlatformFolder;
    // As the application object is built, Qt adds its folder to the plug-in paths, then
    // replays the changes made to the paths before: a path removed then is removed again.
    // Before the object exists Qt's paths hold only what QT_PLUGIN_PATH names and its own
    // plug-in folder, so the folder is named there for a moment, after the user's own
    // paths, and removed; the user's setting is then put back as it was.
    const std::optional<QByteArray> userPaths = qEnvironmentVariableIsSet(pluginPathVariable)
                                                    ? std::optional(qgetenv(pluginPathVariable))
                                                    : std::nullopt;
    const QString named =
        userPaths ? QString::fromLocal8Bit(*userPaths) + QDir::listSeparator() + folder : folder;
    if (setFaithfully(pluginPathVariable, named)) {
        QStringList paths = QCoreApplication::libraryPaths();
        paths.removeAll(folder);
        QCoreApplication::setLibraryPaths(paths);
    }
    if (userPaths)
        qputenv(pluginPathVariable, *userPaths);
    else
        qunsetenv(pluginPathVariable);
}

QtPluginGuard::~QtPluginGuard()
{
    // Read as the application object was built; nothing started from the program needs it.
    if (m_namedPlatformFolder)
        qunsetenv(platformPathVariable);
}

} // namespace zembrac
