// A bare Qt window of the program's size with one label in the program's fonts: its
// text runs in both faces the window draws with, Song and YaHei.

#include "look/fonts.h"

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
    QLabel label(&window);
    label.setFont(zembrac::fontFor(zembrac::FontKey::Song));
    label.setText(QStringLiteral("运行状态：<span style=\"font-family:'%1'\">投票进度</span>")
                      .arg(zembrac::fontFor(zembrac::FontKey::YaHei).family()));
    label.move(24, 416);
    window.show();
    return QApplication::exec();
}
