#include "windowsystem.h"

#include "windowsystemnotices.h"

#include "lines/programline.h"

#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <vector>

namespace zembrac {

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* category; // Qt's categories are static strings
    QString message;
};

QtMessageHandler g_previousHandler = nullptr;
// What the process ends with when no window system can be reached: Qt's handler takes no
// context of its own, so the guard leaves it here.
int g_failureStatus = EXIT_FAILURE;
// What Qt said while the window system was being reached. The first warning is the reason
// shown when it cannot be reached ("could not connect to display", "Failed to create
// wl_display ..."); after a good start the rest is passed on.
std::vector<HeldMessage> g_held;

// One line: which platform could not start, and why, in the words of the platform layer.
QString failureLine(const QString& fatalMessage)
{
    static const QRegularExpression notFound(
        QStringLiteral(R"re(Could not find the Qt platform plugin "([^"]*)")re"));
    static const QRegularExpression plugin(QStringLiteral(R"re(Qt platform plugin "([^"]*)")re"));
    QString platform;
    QString reason;
    for (const HeldMessage& held : g_held) {
        if (const auto match = notFound.match(held.message); match.hasMatch())
            return QStringLiteral("no Qt platform plug-in is named \"%1\"").arg(match.captured(1));
        if (const auto match = plugin.match(held.message); match.hasMatch())
            platform = match.captured(1);
        else if (reason.isEmpty() && held.type != QtDebugMsg)
            reason = held.message.section(QLatin1Char('\n'), 0, 0).simplified();
    }
    if (reason.isEmpty())
        return fatalMessage.section(QLatin1Char('\n'), 0, 0).simplified();
    return platform.isEmpty() ? reason : QStringLiteral("%1 (platform %2)").arg(reason, platform);
}

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        programLine(
            QStringLiteral("zembrac: cannot show the window: %1").arg(failureLine(message)));
        std::_Exit(g_failureStatus);
    }
    if (!isNoticeOfNoConcern(message))
        g_held.push_back({type, context.category, message});
}

} // namespace

WindowSystemGuard::WindowSystemGuard(int failureStatus)
{
    g_failureStatus = failureStatus;
    g_previousHandler = qInstallMessageHandler(guardHandler);
}

WindowSystemGuard::~WindowSystemGuard()
{
    qInstallMessageHandler(g_previousHandler);
    for (const HeldMessage& held : g_held)
        qt_message_output(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category),
                          held.message);
    g_held.clear();
}

} // namespace zembrac
