/*
 * Chooses the window system and turns a failed start into one readable line. While a
 * WindowSystemGuard lives, guardHandler stands in for the earlier message handler: it holds back
 * platform warnings, keeps the first, and on a fatal message prints that reason and exits. The
 * saved handler and warning are shared by the whole file, so only one guard may live at a time.
 */
#include "windowsystem.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace zembrac {

namespace {

QtMessageHandler g_previousHandler = nullptr;
// What the platform layer said first on its way to giving up: the reason shown to the user
// ("could not connect to display", "could not find the platform plugin ...").
QString g_firstPlatformWarning;

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool fromPlatform = context.category && qstrncmp(context.category, "qt.qpa", 6) == 0;
    if (type == QtFatalMsg) {
        const QString reason = g_firstPlatformWarning.isEmpty()
                                   ? message.section(QLatin1Char('\n'), 0, 0)
                                   : g_firstPlatformWarning;
        std::fprintf(stderr, "zembrac: cannot show the window: %s\n",
                     qUtf8Printable(reason.simplified()));
        // _Exit need not flush streams, so the line is pushed out first.
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (fromPlatform && type >= QtWarningMsg) {
        if (g_firstPlatformWarning.isEmpty())
            g_firstPlatformWarning = message.section(QLatin1Char('\n'), 0, 0);
        return;
    }
    g_previousHandler(type, context, message);
}

} // namespace

void chooseWindowSystem()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // A platform set by the user wins. With both displays on offer, Qt tries xcb first and falls
    // back to wayland.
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
    g_firstPlatformWarning.clear();
}

} // namespace zembrac
