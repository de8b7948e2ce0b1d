#include "fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace zembrac {

namespace {

const QString songFace = QStringLiteral("宋体");
const QString yaHeiFace = QStringLiteral("微软雅黑");
constexpr qreal namedFontPoints = 10.5;
constexpr qreal windowFontPoints = 9.0;

// On Windows the faces themselves, under their Chinese or their English names. Elsewhere
// AR PL UMing CN draws the Song face with its own metrics: 14 px per character and per
// line at 10.5 pt, the size the window's layout is made for. Noto Serif is taller.
const QStringList songCandidates{songFace, QStringLiteral("SimSun"),
                                 QStringLiteral("AR PL UMing CN"),
                                 QStringLiteral("Noto Serif CJK SC")};
const QStringList yaHeiCandidates{yaHeiFace, QStringLiteral("Microsoft YaHei"),
                                  QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("WenQuanYi Micro Hei")};
const QStringList windowFaces{QStringLiteral("Microsoft YaHei UI"), QStringLiteral("PingFang SC"),
                              QStringLiteral("Noto Sans CJK SC"),
                              QStringLiteral("WenQuanYi Micro Hei")};

// The faces the window draws with, as installed here, found once at start; until then
// the Windows names.
struct InstalledFaces {
    QStringList song{songFace};
    QStringList yaHei{yaHeiFace};
    QStringList window{windowFaces};
};

InstalledFaces& installedFaces()
{
    static InstalledFaces faces;
    return faces;
}

// The first of the candidates that is installed, named as installed, so no control asks
// the font system to find a substitute for a Windows face name. Without any, the Windows
// name and its substitutes are kept for the font system to resolve.
// (Looked up in the list of installed families: asking the font database whether it has
// a family that is not installed, such as a Windows name, makes the font system search
// for an alias, which costs more than the whole list.)
QStringList installed(const QStringList& families, const QStringList& candidates)
{
    for (const QString& family : candidates) {
        if (families.contains(family, Qt::CaseInsensitive))
            return {family};
    }
    return candidates;
}

QFont withFaces(const QStringList& families, qreal points)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

void installFonts()
{
    // Names of the Windows faces in style sheets or rich text still find a face.
    QFont::insertSubstitutions(songFace, songCandidates.mid(1)); // all but the face itself
    QFont::insertSubstitutions(yaHeiFace, yaHeiCandidates.mid(1));

    InstalledFaces& faces = installedFaces();
    const QStringList families = QFontDatabase::families();
    faces.song = installed(families, songCandidates);
    faces.yaHei = installed(families, yaHeiCandidates);
    faces.window = installed(families, windowFaces);
    QApplication::setFont(withFaces(faces.window, windowFontPoints));
}

QFont fontFor(FontKey key)
{
    const InstalledFaces& faces = installedFaces();
    switch (key) {
    case FontKey::Song:
        return withFaces(faces.song, namedFontPoints);
    case FontKey::YaHei:
        return withFaces(faces.yaHei, namedFontPoints);
    case FontKey::Window:
        break;
    }
    return QApplication::font();
}

} // namespace zembrac
