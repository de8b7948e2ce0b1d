// The floor for CPU during a run: a bare window of the program's size, skinned with the
// program's skin, holding one progress bar that runs at the program's duty with the
// interval at 2 s: 99 steps 10 ms apart, then still until the next cycle 5 s later.

#include "window/controltable.h"

#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QFile skin(QCoreApplication::applicationDirPath() + QStringLiteral("/abc.she"));
    if (skin.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(skin.readAll()));
    QWidget window;
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QStringLiteral("Bare bar"));
    // The window's and the bar's sizes and place, from the program's control table.
    using zembrac::twipsToPixels;
    const zembrac::WindowRow& form = zembrac::windowRow();
    window.setFixedSize(twipsToPixels(form.clientWidth), twipsToPixels(form.clientHeight));
    QProgressBar bar(&window);
    bar.setTextVisible(false);
    const zembrac::ControlRow& row = zembrac::controlRow("pbr1");
    bar.setGeometry(twipsToPixels(row.left), twipsToPixels(row.top), twipsToPixels(row.width),
                    twipsToPixels(row.height));

    QTimer step;
    step.setTimerType(Qt::PreciseTimer);
    step.setInterval(10);
    QObject::connect(&step, &QTimer::timeout, &bar, [&] {
        bar.setValue(bar.value() + 1);
        if (bar.value() >= 100)
            step.stop();
    });
    QTimer cycle;
    cycle.setTimerType(Qt::PreciseTimer);
    cycle.setInterval(5000);
    QObject::connect(&cycle, &QTimer::timeout, &bar, [&] {
        bar.setValue(1);
        step.start();
    });
    window.show();
    cycle.start();
    return QApplication::exec();
}
