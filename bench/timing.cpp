// Runs the program's window on real timers for a few cycles and prints how long the bar's
// run, each wait and each cycle really took:
//   zembrac_timing [INTERVAL_SECONDS [CYCLES]]

#include "recordingtimebase.h"

#include "app/program.h"
#include "window/controltable.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

std::size_t timerIndex(zembrac::TimerRole role)
{
    return static_cast<std::size_t>(role);
}

void printSeries(const char* name, const std::vector<double>& values)
{
    std::printf("%s", name);
    for (const double value : values)
        std::printf(" %.2f", value);
    std::printf("\n");
}

void report(const RecordingTimeBase& time)
{
    const auto& bar = time.log(timerIndex(zembrac::TimerRole::ProgressTimer));
    const auto& wait = time.log(timerIndex(zembrac::TimerRole::WaitTimer));

    // The bar: from its start to its 99th tick, for runs that reached 100.
    std::vector<double> barRuns;
    std::vector<double> cycleStarts;
    for (std::size_t i = 0; i < bar.starts.size(); ++i) {
        const double start = bar.starts[i].atMs;
        cycleStarts.push_back(start);
        const double next = i + 1 < bar.starts.size() ? bar.starts[i + 1].atMs : 1e18;
        std::vector<double> ticks;
        std::copy_if(bar.expiries.begin(), bar.expiries.end(), std::back_inserter(ticks),
                     [&](double t) { return t > start && t < next; });
        if (ticks.size() >= 99)
            barRuns.push_back(ticks[98] - start);
    }
    // Each wait: from the start of the wait timer to its tick, against its interval.
    std::vector<double> waitErrors;
    for (const auto& start : wait.starts) {
        const auto tick = std::upper_bound(wait.expiries.begin(), wait.expiries.end(), start.atMs);
        if (tick != wait.expiries.end())
            waitErrors.push_back(*tick - start.atMs - start.intervalMs);
    }
    std::vector<double> periods;
    for (std::size_t i = 1; i < cycleStarts.size(); ++i)
        periods.push_back(cycleStarts[i] - cycleStarts[i - 1]);

    printSeries("bar_ms", barRuns);
    printSeries("wait_error_ms", waitErrors);
    printSeries("cycle_period_ms", periods);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString interval = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("2");
    const int cycles = argc > 2 ? std::atoi(argv[2]) : 4;
    RecordingTimeBase time;
    QTimer watch;

    return zembrac::runProgram(time, [&](zembrac::MainWindow& window) {
        using zembrac::Role;
        window.control<Role::AccountBox>()->setText(QStringLiteral("gh_1234"));
        window.control<Role::AddressBox>()->setText(QStringLiteral("http://example.invalid/vote"));
        window.control<Role::OptionBox>()->setText(QStringLiteral("option"));
        window.control<Role::IntervalBox>()->setText(interval);

        QTimer::singleShot(300, &window,
                           [&window] { window.control<Role::StartButton>()->click(); });
        // Checks now and then, from inside the waits too, whether enough cycles have run.
        QObject::connect(&watch, &QTimer::timeout, &window, [&time, cycles] {
            if (static_cast<int>(
                    time.log(timerIndex(zembrac::TimerRole::ProgressTimer)).starts.size()) >
                cycles) {
                report(time);
                std::_Exit(EXIT_SUCCESS);
            }
        });
        watch.start(200);
    });
}
