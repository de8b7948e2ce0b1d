// A bare Qt window of the program's size with one label in the program's fonts.

#include "platform/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zembrac::installFonts();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(536, 524);
    QLabel label(QStringLiteral("运行状态："), &window);
    label.setFont(zembrac::fontFor(zembrac::FontKey::Song));
    label.move(24, 416);
    window.show();
    return QApplication::exec();
}
