#include "program.h"

#include "desktop/programfolder.h"
#include "desktop/qtplugins.h"
#include "desktop/quietstart.h"
#include "desktop/runningmark.h"
#include "desktop/windowsystem.h"
#include "time/realtimebase.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    zembrac::markRunning();
    zembrac::chooseWindowSystem();
    auto quiet = std::make_unique<zembrac::QuietStartGuard>();
    auto guard = std::make_unique<zembrac::WindowSystemGuard>();
    auto plugins = std::make_unique<zembrac::QtPluginFolders>(zembrac::programFolder());
    QApplication app(argc, argv);
    plugins.reset();
    guard.reset();
    quiet.reset();

    QApplication::setApplicationVersion(QStringLiteral(ZEMBRAC_VERSION));
    zembrac::RealTimeBase time;
    return zembrac::runProgram(time);
}
