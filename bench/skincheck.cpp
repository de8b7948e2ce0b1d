// What judging the skin by what it draws costs at start-up: the program's own window with
// the shipped skin, every caption drawn offscreen in each of its states as start-up does
// it. Prints the median and the slowest of the runs in milliseconds.

#include "window/skincheck.h"
#include "app/program.h"
#include "time/realtimebase.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int runs = 31;

} // namespace

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    zembrac::RealTimeBase time;
    return zembrac::runProgram(time, [](zembrac::MainWindow& window) {
        QTimer::singleShot(0, &window, [&window] {
            std::vector<qint64> times;
            QElapsedTimer clock;
            const zembrac::ControlPlaces places = zembrac::placesOf(window, window.controls());
            for (int i = 0; i < runs; ++i) {
                clock.start();
                const std::optional<zembrac::FaultWords> fault =
                    zembrac::skinFault(window.forSkinCheck(), places);
                times.push_back(clock.nsecsElapsed());
                if (fault) {
                    std::printf("the shipped skin fails: %s\n", qUtf8Printable(fault->english));
                    QCoreApplication::exit(1);
                    return;
                }
            }
            std::sort(times.begin(), times.end());
            std::printf("skin check median_ms %.2f slowest_ms %.2f\n",
                        times[times.size() / 2] / 1e6, times.back() / 1e6);
            std::fflush(stdout); // the window ends the program at once as it closes
            QCoreApplication::quit();
        });
    });
}
