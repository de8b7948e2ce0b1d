#include "fonts.h"

#include "bitmapstrikes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLoggingCategory>
#include <QScreen>

#include <cmath>

namespace zembrac {

namespace {

Q_LOGGING_CATEGORY(fontsLog, "zembrac.fonts")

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
    // The Song face is drawn from its own one-bit strikes at the size the screen needs,
    // where it has them: crisp strokes in exactly the caption's colour, as on Windows.
    bool songFromStrikes = false;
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

// Whether the face that draws `font` has a one-bit strike at the size the window's screen
// draws it: 14 px at scale 1. At 1.5 or 2 there is none, and antialiased outlines are
// the sharper.
bool drawnFromStrikes(const QFont& font)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal scale = screen ? screen->devicePixelRatio() : 1.0;
    const int devicePixels = static_cast<int>(std::lround(QFontInfo(font).pixelSize() * scale));
    return hasMonochromeStrike(font, devicePixels);
}

} // namespace

void installFonts(const QString& songText)
{
    // Names of the Windows faces in style sheets or rich text still find a face.
    QFont::insertSubstitutions(songFace, songCandidates.mid(1)); // all but the face itself
    QFont::insertSubstitutions(yaHeiFace, yaHeiCandidates.mid(1));

    InstalledFaces& faces = installedFaces();
    const QStringList families = QFontDatabase::families();
    faces.song = installed(families, songCandidates);
    faces.yaHei = installed(families, yaHeiCandidates);
    faces.window = installed(families, windowFaces);
    const QFont song = withFaces(faces.song, namedFontPoints);
    faces.songFromStrikes = drawnFromStrikes(song);
    if (faces.songFromStrikes) {
        // Whole glyphs before crisp ones.
        const std::optional<QChar> broken =
            firstBrokenStrikeGlyph(song, songText + figureCharacters() + QStringLiteral("："));
        if (broken) {
            qCDebug(fontsLog) << "the Song face's strikes draw" << *broken
                              << "in part here: it is drawn from its outlines";
            faces.songFromStrikes = false;
        }
    }
    QApplication::setFont(withFaces(faces.window, windowFontPoints));
}

QFont fontFor(FontKey key)
{
    const InstalledFaces& faces = installedFaces();
    QFont font = QApplication::font();
    switch (key) {
    case FontKey::Song:
        font = withFaces(faces.song, namedFontPoints);
        break;
    case FontKey::YaHei:
        font = withFaces(faces.yaHei, namedFontPoints);
        break;
    case FontKey::Window:
        break;
    }
    // Always set, never left to the parent: a control inside a frame drawn in the Song
    // face would otherwise take the frame's crisp drawing for its own face.
    const bool crisp = key == FontKey::Song && faces.songFromStrikes;
    font.setStyleStrategy(crisp ? QFont::NoAntialias : QFont::PreferDefault);
    return font;
}

} // namespace zembrac
