// What one change of the clock caption costs: the program's own window on real timers,
// the caption of Label11 set as the clock sets it, each change painted and flushed to
// the display before the next. Prints the median and mean time per change in
// microseconds, then the same for a label of fixed size in the same place, to tell the
// label's own cost from the relayout its new size brings.

#include "app/program.h"
#include "core/runmodel.h"
#include "time/realtimebase.h"
#include "widgets/label.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

constexpr int changes = 400;

void report(const char* what, std::vector<qint64>& nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const double mean =
        std::accumulate(nanoseconds.begin(), nanoseconds.end(), 0.0) / nanoseconds.size();
    std::printf("%s median_us %.1f mean_us %.1f\n", what,
                nanoseconds[nanoseconds.size() / 2] / 1000.0, mean / 1000.0);
}

std::vector<qint64> timeChanges(zembrac::Label& label)
{
    std::vector<qint64> times;
    QElapsedTimer clock;
    for (int i = 0; i < changes; ++i) {
        // From "0:0:9" to "0:0:10" and on: the caption's width changes now and then, as
        // the clock's does.
        const QString caption = QStringLiteral("0:%1:%2").arg(i / 60).arg(i % 60);
        clock.start();
        label.setCaption(caption);
        QCoreApplication::processEvents(); // the paint and the flush to the display
        times.push_back(clock.nsecsElapsed());
    }
    return times;
}

// The clock's reading: the time now, the caption from the latest Start.
std::vector<qint64> timeReadings(zembrac::TimeBase& time)
{
    zembrac::RunModel run;
    run.start(time.now());
    std::vector<qint64> times;
    QElapsedTimer clock;
    for (int i = 0; i < changes; ++i) {
        clock.start();
        const QString caption = run.elapsedCaptionAt(time.now());
        times.push_back(clock.nsecsElapsed());
        Q_UNUSED(caption);
    }
    return times;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zembrac::RealTimeBase time;
    return zembrac::runProgram(time, [&time](zembrac::MainWindow& window) {
        QTimer::singleShot(500, &window, [&window, &time] {
            auto readings = timeReadings(time);
            report("reading", readings);
            auto* clock = window.control<zembrac::Role::ElapsedTimeLabel>();
            auto autoSized = timeChanges(*clock);
            report("auto-sized", autoSized);
            clock->setAutoSize(false);
            clock->resize(120, clock->height());
            auto fixed = timeChanges(*clock);
            report("fixed", fixed);
            std::fflush(stdout);
            std::_Exit(EXIT_SUCCESS);
        });
    });
}
