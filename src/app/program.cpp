/*
 * Takes the program from a bare process to a running window. startApplication settles the
 * environment before makeApplication constructs QApplication, since Qt loads its platform plug-in
 * in that constructor. runProgram then installs the look, builds the services and the window on
 * its own stack, and stays in the event loop until that ends.
 */
#include "program.h"

#include "core/randomsource.h"
#include "desktop/programfolder.h"
#include "desktop/qtplugins.h"
#include "desktop/quietstart.h"
#include "desktop/runningmark.h"
#include "desktop/windowsystem.h"
#include "look/fonts.h"
#include "look/look.h"
#include "look/translations.h"
#include "simulation/platformservices.h"
#include "widgets/messagebox.h"
#include "window/controlfactory.h"
#include "window/mainwindow.h"

#include <QApplication>

#include <cstdlib>

namespace zembrac {

std::unique_ptr<QApplication> startApplication(int& argc, char** argv)
{
    markRunning();
    chooseWindowSystem();
    return makeApplication(argc, argv);
}

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv)
{
    // The guards cover the construction alone: they are undone in reverse order on return, once
    // the object exists.
    const QuietStartGuard quiet;
    const WindowSystemGuard guard;
    const QtPluginGuard plugins(programFolder());
    return std::make_unique<QApplication>(argc, argv);
}

void installProgramLook()
{
    installFonts(textsInFont(FontKey::Song));
    installQtChineseTranslation();
    installWindowLook();
}

int runProgram(TimeBase& time, const std::function<void(MainWindow&)>& onShown)
{
    QApplication::setApplicationName(QStringLiteral("Zembrac"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zembrac.Zembrac"));
    installProgramLook();

    QtMessageBox messages;
    MersenneRandom random;
    const PlatformServices services{
        .time = time,
        .messages = messages,
        .random = random,
        .programFolder = programFolder(),
        // Exit ends the program where it stands, even deep inside nested waits: no
        // handler in progress resumes, no timer fires, nothing is written.
        .endProgram = [] { std::_Exit(EXIT_SUCCESS); },
    };

    // Declared last and so destroyed first, while the message box and the generator that its
    // services refer to still exist.
    MainWindow window(services);
    window.show();
    if (onShown)
        onShown(window);
    return QApplication::exec();
}

} // namespace zembrac
