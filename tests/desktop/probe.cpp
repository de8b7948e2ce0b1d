// A small program on the desktop room alone, started by tst_desktop: what the room does
// before and while the application object is built can only be seen from a fresh process.
//   folder                  the program folder, or "none"
//   plugins [unguarded]     Qt's plug-in paths once the application stands, and the
//                           variables the plug-in guard may have set, after it ended
//   start                   the window system reached under the guard, or its one line
//   guard CASE              what Qt would say as it fails (or succeeds), under the guard
//   mark                    the running mark, until standard input closes

#include "desktop/programfolder.h"
#include "desktop/qtplugins.h"
#include "desktop/runningmark.h"
#include "desktop/windowsystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

using namespace zembrac;

namespace {

void say(const QString& line)
{
    std::fputs(qUtf8Printable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString variable(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("<unset>");
}

int plugins(int argc, char** argv, bool guarded)
{
    std::optional<QtPluginGuard> guard;
    if (guarded)
        guard.emplace(programFolder());
    const QCoreApplication application(argc, argv);
    guard.reset();
    for (const QString& path : QCoreApplication::libraryPaths())
        say(QStringLiteral("path ") + path);
    say(QStringLiteral("QT_PLUGIN_PATH ") + variable("QT_PLUGIN_PATH"));
    say(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH ") + variable("QT_QPA_PLATFORM_PLUGIN_PATH"));
    return 0;
}

// What Qt says as it fails to reach a window system, in its own words and categories.
int guard(const std::string& which)
{
    const WindowSystemGuard guard;
    const QLoggingCategory plugin("qt.qpa.plugin");
    const QLoggingCategory xcb("qt.qpa.xcb");
    const char* const fatal = "This application failed to start because no Qt platform "
                              "plugin could be initialized.\n\nAvailable platform plugins are: "
                              "offscreen, xcb.";
    if (which == "not found") {
        qCWarning(plugin, "Could not find the Qt platform plugin \"nosuch\" in \"\"");
        qFatal("%s", fatal);
    } else if (which == "no display") {
        qDebug("a debug message, never a reason");
        qCWarning(xcb, "could not connect to display :99\nand a second line");
        qCWarning(
            plugin,
            "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
        qFatal("%s", fatal);
    } else if (which == "fatal alone") {
        qFatal("  the  first line \nthe second");
    } else if (which == "after a notice of no concern") {
        qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
        qFatal("the reason");
    } else if (which == "a good start") {
        qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
        qWarning("a warning of the start");
        std::fputs("the guard ends\n", stderr);
        std::fflush(stderr);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "folder") {
        const std::optional<QString> folder = programFolder();
        say(folder ? *folder : QStringLiteral("none"));
        return 0;
    }
    if (mode == "plugins")
        return plugins(argc, argv, !(argc > 2 && std::string(argv[2]) == "unguarded"));
    if (mode == "start") {
        const WindowSystemGuard guard;
        const QGuiApplication application(argc, argv);
        say(QStringLiteral("started"));
        return 0;
    }
    if (mode == "guard" && argc > 2)
        return guard(argv[2]);
    if (mode == "mark") {
        markRunning();
        say(QStringLiteral("marked"));
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        return 0;
    }
    return 2;
}
