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
#include <QByteArray>

#include <array>
#include <cstdlib>

namespace zembrac {

namespace {

// The command line Qt is handed: the program's name, and nothing after it. QApplication
// keeps a reference to its argc and argv, so they live beside it, made first.
struct NameAlone {
    explicit NameAlone(const char* programName)
        : name(programName)
    {
    }

    QByteArray name;
    int argc = 1;
    std::array<char*, 2> argv{name.data(), nullptr};
};

class NameAloneApplication final : private NameAlone, public QApplication {
public:
    explicit NameAloneApplication(const char* programName)
        : NameAlone(programName)
        , QApplication(NameAlone::argc, NameAlone::argv.data())
    {
    }
};

} // namespace

std::unique_ptr<QApplication> startApplication(int argc, char** argv)
{
    markRunning();
    chooseWindowSystem();
    return makeApplication(argc, argv);
}

std::unique_ptr<QApplication> makeApplication(int argc, char** argv, int windowSystemFailure)
{
    const QuietStartGuard quiet;
    const WindowSystemGuard guard(windowSystemFailure);
    const QtPluginGuard plugins(programFolder());
    // A process may be started with no argv[0] at all.
    return std::make_unique<NameAloneApplication>(argc > 0 && argv[0] ? argv[0] : "");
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
