#include "program.h"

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
    QApplication app(argc, argv);
    guard.reset();
    quiet.reset();

    QApplication::setApplicationVersion(QStringLiteral(ZEMBRAC_VERSION));
    zembrac::RealTimeBase time;
    return zembrac::runProgram(time);
}
