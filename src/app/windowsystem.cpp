#include "windowsystem.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace zembrac {

namespace {

QtMessageHandler g_previousHandler = nullptr;
// What the platform layer said last before giving up: the reason shown to the user.
QString g_lastPlatformWarning;

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool fromPlatform = context.category && qstrncmp(context.category, "qt.qpa", 6) == 0;
    if (type == QtFatalMsg) {
        const QString reason = g_lastPlatformWarning.isEmpty()
                                   ? message.section(QLatin1Char('\n'), 0, 0)
                                   : g_lastPlatformWarning;
        std::fprintf(stderr, "zembrac: cannot open a window: no usable display (%s)\n",
                     qUtf8Printable(reason.simplified()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (fromPlatform && type >= QtWarningMsg) {
        g_lastPlatformWarning = message.section(QLatin1Char('\n'), 0, 0);
        return;
    }
    g_previousHandler(type, context, message);
}

} // namespace

void chooseWindowSystem()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
}

WindowSystemGuard::WindowSystemGuard()
{
    g_previousHandler = qInstallMessageHandler(guardHandler);
}

WindowSystemGuard::~WindowSystemGuard()
{
    qInstallMessageHandler(g_previousHandler);
    g_lastPlatformWarning.clear();
}

} // namespace zembrac
