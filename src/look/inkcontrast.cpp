#include "inkcontrast.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace zembrac {

namespace {

// What a skin's ground may take from a caption the program drew below readableContrast:
// a light skin is a shade lighter or darker than the program's own window.
constexpr double groundLeeway = 0.9;

// Each channel's value in linear light, as sRGB defines it.
const std::array<double, 256>& linearValues()
{
    // Filled once, at the first call, so each pixel costs lookups and no powers. Channel 10 is
    // 0.0392 and takes the straight part, giving 0.0030; channel 11 is 0.0431 and takes the power.
    static const std::array<double, 256> values = [] {
        std::array<double, 256> table{};
        for (std::size_t channel = 0; channel < table.size(); ++channel) {
            const double value = static_cast<double>(channel) / 255.0;
            table[channel] =
                value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    return values;
}

double luminance(QRgb colour)
{
    const std::array<double, 256>& linear = linearValues();
    return 0.2126 * linear[qRed(colour)] + 0.7152 * linear[qGreen(colour)] +
           0.0722 * linear[qBlue(colour)];
}

} // namespace

// The lighter colour goes on top whichever comes first, so the arguments can be swapped. Black and
// white give 1.05 / 0.05 = 21.
double contrastRatio(QRgb first, QRgb second)
{
    const double one = luminance(first);
    const double other = luminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

double neededContrast(QRgb colour, QRgb programGround)
{
    // Pure green on a 240 grey has a contrast of about 1.20, so about 1.08 is enough there, while
    // black on the same grey is held to the full 3.
    return std::min(readableContrast, groundLeeway * contrastRatio(colour, programGround));
}

Ink inkOf(const QImage& withCaption, const QImage& withoutCaption, double needed)
{
    // Four bytes a pixel, which the casts to QRgb below rely on.
    const QImage drawn = withCaption.convertToFormat(QImage::Format_RGB32);
    const QImage ground = withoutCaption.convertToFormat(QImage::Format_RGB32);
    Ink ink;
    // Set before the size check, so a pair that cannot be compared still carries its limit, with
    // no pixels and a contrast of 1.
    ink.needed = needed;
    // Half way from no contrast to the needed one.
    const double standsOut = 1 + (needed - 1) / 2;
    if (drawn.size() != ground.size())
        return ink;
    const int width = drawn.width();
    const int height = drawn.height();
    for (int y = 0; y < height; ++y) {
        const auto* drawnLine = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        const auto* groundLine = reinterpret_cast<const QRgb*>(ground.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (drawnLine[x] == groundLine[x])
                continue;
            ++ink.pixels;
            const double contrast = contrastRatio(drawnLine[x], groundLine[x]);
            ink.bestContrast = std::max(ink.bestContrast, contrast);
            // With 3 needed, a pixel counts from 2 upwards, so partly blended stroke edges are
            // included.
            if (contrast >= standsOut)
                ++ink.readablePixels;
        }
    }
    return ink;
}

int changedPixels(const QImage& first, const QImage& second)
{
    // A pair that does not match gives 0, the same as two equal images.
    if (first.size() != second.size() || first.format() != second.format() || first.depth() != 32)
        return 0;
    int changed = 0;
    const int width = first.width();
    const int height = first.height();
    for (int y = 0; y < height; ++y) {
        const auto* firstLine = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* secondLine = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < width; ++x)
            changed += firstLine[x] != secondLine[x] ? 1 : 0;
    }
    return changed;
}

int ownInkOf(const QString& caption, const QFont& font, qreal devicePixelRatio, double needed)
{
    const QFontMetrics metrics(font);
    // Leaves one line height free at each side and half of one above and below, room for strokes
    // that reach past the advance.
    const QSize size(metrics.horizontalAdvance(caption) + 2 * metrics.height(),
                     2 * metrics.height());
    QImage ground(size * devicePixelRatio, QImage::Format_RGB32);
    // Lets the painter work in logical units while the strokes land on device pixels.
    ground.setDevicePixelRatio(devicePixelRatio);
    ground.fill(Qt::white);
    QImage drawn = ground;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(), size), Qt::AlignCenter, caption);
    painter.end();
    return inkOf(drawn, ground, needed).readablePixels;
}

bool readsWell(const Ink& ink, int ownInk)
{
    // An ownInk of 200 asks for 120 readable pixels.
    return ink.bestContrast >= ink.needed && ink.readablePixels >= readableShare * ownInk;
}

FaultWords inkFault(const Ink& ink, int ownInk)
{
    // The contrast is tested first, so it is the reason given when both conditions fail.
    if (ink.bestContrast < ink.needed) {
        const QString found = QString::number(std::floor(ink.bestContrast * 10) / 10, 'f', 1);
        // Without the 1e-9, rounding noise just above 3.0 would be shown as 3.1.
        const QString needed = QString::number(std::ceil(ink.needed * 10 - 1e-9) / 10, 'f', 1);
        return {
            .english =
                QStringLiteral("draws its caption at %1:1 against its ground, where %2:1 is needed")
                    .arg(found, needed),
            .chinese =
                QStringLiteral("文字与底色的对比度只有 %1:1，至少需要 %2:1").arg(found, needed),
        };
    }
    // Whole division rounds down: 119 of 200 shows as 59, below the 60 needed.
    const QString found = QString::number(ownInk > 0 ? ink.readablePixels * 100 / ownInk : 0);
    const QString needed = QString::number(std::lround(readableShare * 100));
    return {
        .english = QStringLiteral("shows %1 % of the ink its caption has in the program's own "
                                  "look, where %2 % is needed")
                       .arg(found, needed),
        .chinese =
            QStringLiteral("文字只显示出程序原样笔画的 %1%，至少需要 %2%").arg(found, needed),
    };
}

FaultWords inkFaultOf(const FaultWords& where, const Ink& ink, int ownInk)
{
    return saidOf(where, inkFault(ink, ownInk));
}

} // namespace zembrac
