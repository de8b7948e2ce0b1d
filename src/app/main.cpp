#include "program.h"

#include "platform/realtimebase.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(ZEMBRAC_VERSION));
    zembrac::RealTimeBase time;
    return zembrac::runProgram(time);
}
