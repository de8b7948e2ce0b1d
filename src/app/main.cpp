/*
 * Makes the application object before anything else, since runProgram needs one, and hands the
 * event loop's result back as exit code.
 */
#include "program.h"

#include "core/buildfacts.h"
#include "time/realtimebase.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> app = zembrac::startApplication(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(zembrac::buildfacts::version));
    zembrac::RealTimeBase time;
    return zembrac::runProgram(time);
}
