// How long the skin's reader takes over long sheets: 64 KiB (the largest skin the engine
// takes) and 1 MiB, of escapes and of rules, each the median of five readings. A reader
// linear in the text takes about 16 times as long for 1 MiB as for 64 KiB. Prints the
// times and what reaches Qt; never fails on a figure.

#include "skinsheet/skinsheet.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

double medianMs(const QString& sheet, qsizetype& written)
{
    std::array<double, 5> times{};
    for (double& time : times) {
        QElapsedTimer clock;
        clock.start();
        written = zembrac::allowedSheet(sheet, {}).size();
        time = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    struct Case {
        const char* what;
        QString before;
        QString unit;
        QString after;
    };
    const std::array cases{Case{"escapes", QStringLiteral("QLabel { border-radius: "),
                                QStringLiteral("\\31"), QStringLiteral("px }")},
                           Case{"rules", QString(), QStringLiteral("*{color:red}"), QString()}};
    for (const Case& sheetOf : cases) {
        for (const qsizetype bytes : {qsizetype{64} * 1024, qsizetype{1024} * 1024}) {
            const QString sheet =
                sheetOf.before + sheetOf.unit.repeated(bytes / sheetOf.unit.size()) + sheetOf.after;
            qsizetype written = 0;
            const double ms = medianMs(sheet, written);
            std::printf("skin of %4lld KiB of %-7s read in %8.2f ms; %lld characters reach Qt\n",
                        static_cast<long long>(bytes / 1024), sheetOf.what, ms,
                        static_cast<long long>(written));
        }
    }
    return 0;
}
