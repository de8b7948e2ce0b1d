// Where a start's time goes: the program's own start-up steps, in the order the program
// takes them, each timed. Prints one line per part, "part ms"; run it several times and
// take the medians (bench/startup.py does).

#include "app/program.h"
#include "core/randomsource.h"
#include "desktop/programfolder.h"
#include "look/fonts.h"
#include "look/look.h"
#include "look/translations.h"
#include "simulation/platformservices.h"
#include "skinloader/attachskin.h"
#include "time/realtimebase.h"
#include "widgets/messagebox.h"
#include "window/controlfactory.h"
#include "window/mainwindow.h"
#include "window/skincheck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QElapsedTimer g_stopwatch; // NOLINT(cert-err58-cpp): one for every part

void part(const char* name)
{
    std::printf("%s %.2f\n", name, static_cast<double>(g_stopwatch.nsecsElapsed()) / 1e6);
    g_stopwatch.restart();
}

// Ends the program once the window has painted for the first time.
class FirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            part("show_and_first_paint");
            std::fflush(stdout);
            std::_Exit(EXIT_SUCCESS);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    g_stopwatch.start();
    const std::unique_ptr<QApplication> app = zembrac::startApplication(argc, argv);
    part("application_and_plugin_guard");

    zembrac::installFonts(zembrac::textsInFont(zembrac::FontKey::Song));
    part("fonts_and_strike_check");
    zembrac::installQtChineseTranslation();
    zembrac::installWindowLook();
    part("translation_and_look");

    zembrac::RealTimeBase time;
    zembrac::QtMessageBox messages;
    zembrac::MersenneRandom random;
    // The window without its skin first, so the skin's parts can be timed apart.
    const zembrac::PlatformServices services{.time = time,
                                             .messages = messages,
                                             .random = random,
                                             .programFolder = std::nullopt,
                                             .endProgram = [] { std::_Exit(EXIT_SUCCESS); }};
    zembrac::MainWindow window(services);
    part("controls");

    const QString folder = zembrac::programFolder().value_or(QString());
    const QByteArray skin = (folder + QStringLiteral("/abc.she")).toLocal8Bit();
    const zembrac::ControlPlaces unskinned = zembrac::placesOf(window, window.controls());
    if (!zembrac::attachSkin(folder, skin.constData(), ""))
        std::fprintf(stderr, "the skin was not applied\n");
    part("engine_and_sheet");
    window.ensurePolished();
    part("polish");
    const std::optional<zembrac::FaultWords> fault =
        zembrac::skinFault(window.forSkinCheck(), unskinned);
    if (fault)
        std::fprintf(stderr, "the skin fails: %s\n", qUtf8Printable(fault->english));
    part("skin_check");

    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}
