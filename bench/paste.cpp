// What a long paste costs the window: the program's own window with the paste keys pressed
// in t4 over 1 MB of digits, of Chinese text, and of 300,000 combining marks, each cut to
// the box's 32,767 characters, then Tab pressed out of the box. Prints each step's time
// in milliseconds, paint and flush to the display included: the window's longest stall.

#include "app/program.h"
#include "time/realtimebase.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace {

double pressMs(QWidget* target, int key, Qt::KeyboardModifiers modifiers)
{
    QElapsedTimer clock;
    clock.start();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
    QCoreApplication::processEvents(); // the paint and the flush to the display
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    zembrac::RealTimeBase time;
    return zembrac::runProgram(time, [](zembrac::MainWindow& window) {
        QTimer::singleShot(0, &window, [&window] {
            auto* box = window.control<zembrac::Role::IntervalBox>();
            const std::pair<const char*, QString> pastes[] = {
                {"1 MB of digits", QString(1024 * 1024, u'7')},
                {"1 MB of Chinese", QString(1024 * 1024 / 3, u'票')},
                {"300k combining marks", QString(300'000, QChar(0x0301)).prepend(u'a')},
            };
            for (const auto& [what, text] : pastes) {
                QGuiApplication::clipboard()->setText(text);
                box->setFocus();
                box->selectAll();
                const double paste = pressMs(box, Qt::Key_V, Qt::ControlModifier);
                const qsizetype kept = box->text().size();
                const double tab = pressMs(box, Qt::Key_Tab, Qt::NoModifier);
                std::printf("paste %s: %.1f ms (%lld characters kept), then Tab %.1f ms\n", what,
                            paste, static_cast<long long>(kept), tab);
            }
            std::fflush(stdout); // the window ends the program at once as it closes
            QCoreApplication::quit();
        });
    });
}
