#include "fonts.h"

#include <QApplication>

namespace zembrac {

namespace {

const QString songFace = QStringLiteral("宋体");
const QString yaHeiFace = QStringLiteral("微软雅黑");
constexpr qreal namedFontPoints = 10.5;
constexpr qreal windowFontPoints = 9.0;

// AR PL UMing CN draws the Song face with its own metrics: 14 px per character and per
// line at 10.5 pt, the size the window's layout is made for. Noto Serif is taller.
const QStringList songSubstitutes{QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                                  QStringLiteral("Noto Serif CJK SC")};
const QStringList yaHeiSubstitutes{QStringLiteral("Microsoft YaHei"),
                                   QStringLiteral("Noto Sans CJK SC"),
                                   QStringLiteral("WenQuanYi Micro Hei")};
const QStringList windowFaces{QStringLiteral("Microsoft YaHei UI"), QStringLiteral("PingFang SC"),
                              QStringLiteral("Noto Sans CJK SC"),
                              QStringLiteral("WenQuanYi Micro Hei")};

QFont named(const QString& face)
{
    QFont font(face);
    font.setPointSizeF(namedFontPoints);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

void installFonts()
{
    QFont::insertSubstitutions(songFace, songSubstitutes);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), songSubstitutes.mid(1));
    QFont::insertSubstitutions(yaHeiFace, yaHeiSubstitutes);
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"), yaHeiSubstitutes.mid(1));

    QFont window;
    window.setFamilies(windowFaces);
    window.setPointSizeF(windowFontPoints);
    QApplication::setFont(window);
}

QFont fontFor(FontKey key)
{
    switch (key) {
    case FontKey::Song:
        return named(songFace);
    case FontKey::YaHei:
        return named(yaHeiFace);
    case FontKey::Window:
        break;
    }
    return QApplication::font();
}

} // namespace zembrac
