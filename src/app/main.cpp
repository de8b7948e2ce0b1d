#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/randomsource.h"
#include "platform/realtimebase.h"
#include "platform/toolkit.h"
#include "window/form1.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zembrac"));
    QApplication::setApplicationVersion(QStringLiteral(ZEMBRAC_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("zembrac"));
    zembrac::installFonts();

    zembrac::RealTimeBase time;
    zembrac::QtMessageBox messages;
    zembrac::MersenneRandom random;
    const zembrac::Toolkit toolkit{
        .time = time,
        .messages = messages,
        .random = random,
        .programFolder = zembrac::programFolder(),
        // Exit ends the program where it stands, even deep inside nested waits: no
        // handler in progress resumes, no timer fires, nothing is written.
        .endProgram = [] { std::_Exit(EXIT_SUCCESS); },
    };

    zembrac::Form1 window(toolkit);
    window.show();
    return QApplication::exec();
}
