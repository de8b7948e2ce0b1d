// Draws Zembrac's artwork: the globe icon, the contact code picture and the two pictures
// the vote cycle shows. Everything is drawn here from shapes; run with the assets folder
// as the only argument.

#include "icowriter.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cstdio>

namespace {

// Draws on a 48 x 48 grid that the painter scales to `size`, so each size is drawn afresh from the
// shapes rather than resampled. At 16 pixels the 4.5-wide ring comes out 1.5 pixels wide. The
// background stays transparent, including the gap between the ring and the ball.
QImage globe(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);

    // Light-blue ring around the globe.
    p.setPen(QPen(QColor(120, 200, 250), 4.5));
    p.setBrush(Qt::NoBrush);
    // With its pen the ring reaches from 0.75 to 47.25, just inside the grid, and its inner edge
    // at 5.25 leaves a gap before the ball at 9.
    p.drawEllipse(QRectF(3, 3, 42, 42));

    // Ocean.
    QRadialGradient sea(QPointF(19, 18), 22);
    sea.setColorAt(0, QColor(70, 150, 235));
    sea.setColorAt(1, QColor(20, 80, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    const QRectF ball(9, 9, 30, 30);
    p.drawEllipse(ball);

    // Land masses, clipped to the ball.
    QPainterPath clip;
    clip.addEllipse(ball);
    p.setClipPath(clip);
    p.setBrush(QColor(60, 170, 80));
    QPainterPath land;
    land.moveTo(12, 17);
    land.cubicTo(16, 11, 24, 12, 25, 17);
    land.cubicTo(26, 22, 20, 23, 21, 28);
    land.cubicTo(22, 33, 16, 35, 13, 30);
    land.cubicTo(10, 26, 9, 21, 12, 17);
    p.drawPath(land);
    QPainterPath east;
    east.moveTo(29, 13);
    east.cubicTo(35, 14, 39, 20, 37, 25);
    east.cubicTo(35, 30, 31, 27, 30, 33);
    east.cubicTo(28, 36, 26, 31, 27, 27);
    east.cubicTo(28, 22, 26, 17, 29, 13);
    p.drawPath(east);

    // Meridian and parallels.
    p.setClipping(false);
    // The land's green brush is still set here; left in place, it would fill the meridian's
    // ellipse and cover the ocean.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
    p.drawEllipse(QRectF(17, 9, 14, 30));
    p.drawLine(QPointF(9, 24), QPointF(39, 24));
    return image;
}

// The message boxes' error mark: a red disc with a white cross.
QImage errorMark(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates below are on a 32 x 32 grid, so size 64 gives the same mark at twice the detail.
    p.scale(size / 32.0, size / 32.0);
    QRadialGradient disc(QPointF(12, 10), 20);
    disc.setColorAt(0, QColor(244, 96, 86));
    disc.setColorAt(1, QColor(196, 26, 22));
    p.setPen(QPen(QColor(150, 16, 14), 1));
    p.setBrush(disc);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    return image;
}

QImage contactCode()
{
    // A decorative code-like pattern: it encodes nothing.
    constexpr int modules = 25;
    constexpr int cell = 7;
    // The pattern is 25 * 7 = 175 pixels wide. From the origin at 13 it ends at 188, leaving
    // margins of 12 on the right and 13 at the bottom.
    QImage image(200, 201, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QPoint origin(13, 13);
    // The fixed seed makes the pattern come out the same on each run.
    QRandomGenerator pattern(20261216);
    const QColor ink(16, 96, 72);
    // Draws a corner square from nested fills, each covering the middle of the one before: 7 x 7
    // modules of ink, 5 x 5 of white, 3 x 3 of ink. The order of the fills matters.
    auto finder = [&](int mx, int my) {
        const QRect outer(origin + QPoint(mx * cell, my * cell), QSize(7 * cell, 7 * cell));
        p.fillRect(outer, ink);
        p.fillRect(outer.adjusted(cell, cell, -cell, -cell), Qt::white);
        p.fillRect(outer.adjusted(2 * cell, 2 * cell, -2 * cell, -2 * cell), ink);
    };
    // Covers 8 modules a side, the 7 of a corner square and one blank module towards the pattern.
    // On the far side that is 17 to 24, with the square itself at 18 to 24.
    auto inFinder = [](int x, int y) {
        auto near = [](int v, int start) { return v >= start && v < start + 8; };
        return (near(x, 0) && near(y, 0)) || (near(x, modules - 8) && near(y, 0)) ||
               (near(x, 0) && near(y, modules - 8));
    };
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // The corner test comes first, so skipped modules draw no random number; changing
            // inFinder therefore shifts the pattern in the modules after it.
            if (!inFinder(x, y) && pattern.bounded(2) == 1)
                p.fillRect(QRect(origin + QPoint(x * cell, y * cell), QSize(cell, cell)), ink);
        }
    }
    finder(0, 0);
    finder(modules - 7, 0);
    finder(0, modules - 7);

    // A small badge in the middle.
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF badge(100 - 20, 100 - 20, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white plate reaches 3 pixels beyond the badge, from 77 to 123, and hides the modules
    // beneath, so it must come after them and before the globe.
    p.drawRoundedRect(badge.adjusted(-3, -3, 3, 3), 8, 8);
    p.drawImage(badge, globe(48).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return image;
}

// A picture of the vote cycle, 460 x 120 pixels times `scale`: 2 draws the twin that
// screens with two device pixels per pixel show.
QImage banner(const QString& title, const QString& subtitle, const QColor& accent, bool done,
              int scale)
{
    QImage image(460 * scale, 120 * scale, QImage::Format_RGB32);
    image.fill(QColor(248, 250, 252));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates and font sizes are in the 460 x 120 layout, whatever the scale.
    p.scale(scale, scale);

    p.setPen(QPen(QColor(214, 222, 230), 1));
    p.setBrush(Qt::white);
    // The half-pixel offsets centre the 1-wide outline on a pixel: at scale 1 the left edge fills
    // exactly 8 to 9 instead of blurring over two pixels.
    p.drawRoundedRect(QRectF(8.5, 8.5, 443, 103), 10, 10);

    const QRectF mark(30, 28, 64, 64);
    if (done) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(mark);
        p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(46, 61);
        tick.lineTo(57, 72);
        tick.lineTo(79, 48);
        // The accent brush also fills the open tick, but that doesn't show on a disc of the same
        // colour; only the white stroke does.
        p.drawPath(tick);
    } else {
        p.setPen(QPen(QColor(226, 232, 240), 7));
        // The inset of 4 leaves room for half the 7-wide pen, 3.5, so the ring stays within `mark`
        // and matches the size of the finished disc.
        p.drawEllipse(mark.adjusted(4, 4, -4, -4));
        p.setPen(QPen(accent, 7, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock. The arc
        // starts at the top and runs 250 degrees clockwise, leaving 110 degrees of the pale ring
        // visible.
        p.drawArc(mark.adjusted(4, 4, -4, -4), 90 * 16, -250 * 16);
    }

    QFont heading(QStringLiteral("Noto Sans CJK SC"));
    // A pixel size, unlike a point size, doesn't depend on the screen's resolution; the painter's
    // scale alone turns 24 into 48 for the twin.
    heading.setPixelSize(24);
    heading.setWeight(QFont::Bold);
    p.setFont(heading);
    p.setPen(QColor(30, 41, 59));
    p.drawText(QRectF(118, 26, 320, 36), Qt::AlignLeft | Qt::AlignVCenter, title);

    QFont body(QStringLiteral("Noto Sans CJK SC"));
    body.setPixelSize(15);
    p.setFont(body);
    p.setPen(QColor(100, 116, 139));
    p.drawText(QRectF(118, 64, 320, 28), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    return image;
}

// Reports a failure by path and returns false, so main can go on to the next picture. A quality of
// -1 leaves the choice to Qt.
bool save(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    if (image.save(path, format, quality))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zembrac_artwork ASSETS_FOLDER\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    assets.mkpath(QStringLiteral("ua"));
    assets.mkpath(QStringLiteral("icons"));

    bool ok =
        writeIco(assets.filePath(QStringLiteral("zembrac.ico")), {globe(16), globe(32), globe(48)});
    for (const int size : {16, 32, 48, 64, 128, 256})
        ok &= save(globe(size), assets.filePath(QStringLiteral("icons/zembrac-%1.png").arg(size)),
                   "PNG");
    ok &= save(errorMark(32), assets.filePath(QStringLiteral("icons/error.png")), "PNG");
    ok &= save(errorMark(64), assets.filePath(QStringLiteral("icons/error@2x.png")), "PNG");
    ok &= save(contactCode(), assets.filePath(QStringLiteral("contact.jpg")), "JPEG", 92);
    for (const int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
        ok &= save(banner(QStringLiteral("正在打开投票页面"), QStringLiteral("页面加载中，请稍候…"),
                          QColor(37, 99, 235), false, scale),
                   assets.filePath(QStringLiteral("ua/12") + suffix), "PNG");
        // The cycle's end: the program casts no vote, and the picture says so.
        ok &= save(banner(QStringLiteral("模拟投票完成"),
                          QStringLiteral("未发送任何数据，没有真的投票"), QColor(22, 163, 74), true,
                          scale),
                   assets.filePath(QStringLiteral("ua/22") + suffix), "PNG");
    }
    return ok ? 0 : 1;
}
