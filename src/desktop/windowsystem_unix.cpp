#include "windowsystem.h"
#include "windowsystemnotices.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace zembrac {

void chooseWindowSystem()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

bool isNoticeOfNoConcern(const QString& message)
{
    // Qt looks for a sandbox marker in the XDG runtime folder at start, and warns when
    // there is none: the program keeps nothing there, and with no XDG_RUNTIME_DIR it
    // names /dev/null instead (see quietstart.h).
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
           message.startsWith(QLatin1String("QStandardPaths: runtime directory '/dev/null'")) ||
           message.startsWith(
               QLatin1String("QStandardPaths: error creating runtime directory '/dev/null/"));
}

} // namespace zembrac
