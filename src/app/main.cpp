/*
 * Makes the application object first, so that it outlives the time base and the event loop.
 */
#include "program.h"

#include "time/realtimebase.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> app = zembrac::startApplication(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(ZEMBRAC_VERSION));
    zembrac::RealTimeBase time;
    return zembrac::runProgram(time);
}
