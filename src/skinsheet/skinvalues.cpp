/*
 * Decides which properties of a skin are accepted and whether a single piece of a value is
 * allowed. valuesOf sorts a property name into a class of values or refuses it; the sets and the
 * small tests then judge the words, functions, hashes and numbers such a value is made of. Nothing
 * here reads a whole declaration or reports an error: each answer is for one name, text or token,
 * apart from isSeeThrough, which reads on to the end of a function's group. The only state is the
 * constant sets, each built on its first use, so the functions can be called in any order.
 */
#include "skinvalues.h"

#include "skinlimits.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace zembrac {

namespace {

// Names are in lower case and looked up exactly. The set says only that a property may appear, not
// which keywords or numbers suit it. "font" and "font-family" are left out because valuesOf gives
// them classes of their own.
const QSet<QString>& lookProperties()
{
    static const QSet<QString> names{
        // colours
        QStringLiteral("color"), QStringLiteral("background"), QStringLiteral("background-color"),
        QStringLiteral("alternate-background-color"), QStringLiteral("background-clip"),
        QStringLiteral("background-origin"), QStringLiteral("selection-color"),
        QStringLiteral("selection-background-color"), QStringLiteral("gridline-color"),
        // borders and outlines
        QStringLiteral("border"), QStringLiteral("border-top"), QStringLiteral("border-right"),
        QStringLiteral("border-bottom"), QStringLiteral("border-left"),
        QStringLiteral("border-color"), QStringLiteral("border-top-color"),
        QStringLiteral("border-right-color"), QStringLiteral("border-bottom-color"),
        QStringLiteral("border-left-color"), QStringLiteral("border-style"),
        QStringLiteral("border-top-style"), QStringLiteral("border-right-style"),
        QStringLiteral("border-bottom-style"), QStringLiteral("border-left-style"),
        QStringLiteral("border-width"), QStringLiteral("border-top-width"),
        QStringLiteral("border-right-width"), QStringLiteral("border-bottom-width"),
        QStringLiteral("border-left-width"), QStringLiteral("border-radius"),
        QStringLiteral("border-top-left-radius"), QStringLiteral("border-top-right-radius"),
        QStringLiteral("border-bottom-left-radius"), QStringLiteral("border-bottom-right-radius"),
        QStringLiteral("outline"), QStringLiteral("outline-color"), QStringLiteral("outline-style"),
        QStringLiteral("outline-offset"), QStringLiteral("outline-radius"),
        // spacing
        QStringLiteral("padding"), QStringLiteral("padding-top"), QStringLiteral("padding-right"),
        QStringLiteral("padding-bottom"), QStringLiteral("padding-left"), QStringLiteral("margin"),
        QStringLiteral("margin-top"), QStringLiteral("margin-right"),
        QStringLiteral("margin-bottom"), QStringLiteral("margin-left"), QStringLiteral("spacing"),
        // text
        QStringLiteral("font-size"), QStringLiteral("font-style"), QStringLiteral("font-weight"),
        QStringLiteral("text-align"), QStringLiteral("text-decoration"),
        // placement of parts, and sizes
        QStringLiteral("subcontrol-origin"), QStringLiteral("subcontrol-position"),
        QStringLiteral("position"), QStringLiteral("left"), QStringLiteral("top"),
        QStringLiteral("right"), QStringLiteral("bottom"), QStringLiteral("width"),
        QStringLiteral("height"), QStringLiteral("min-width"), QStringLiteral("min-height"),
        QStringLiteral("max-width"), QStringLiteral("max-height"),
        QStringLiteral("background-position"), QStringLiteral("background-repeat"),
        QStringLiteral("background-attachment")};
    return names;
}

} // namespace

// The comparison is case-sensitive, so "color" is Look while "Color" is refused: names have to
// arrive in lower case. An empty result means the property is not accepted, as for "border-image",
// which is in no list.
std::optional<Values> valuesOf(const QString& property)
{
    if (property == QLatin1String("font-family"))
        return Values::FontFamilies;
    if (property == QLatin1String("font"))
        return Values::Font;
    if (lookProperties().contains(property))
        return Values::Look;
    return std::nullopt;
}

// One set serves every property, so a word found here is not thereby right for the property it
// stands in: "bold" is found whether it follows font-weight or border-style. Colour names other
// than "transparent" are not listed; isColourName answers for those.
const QSet<QString>& keywords()
{
    static const QSet<QString> words{
        // borders
        QStringLiteral("none"), QStringLiteral("solid"), QStringLiteral("dashed"),
        QStringLiteral("dotted"), QStringLiteral("double"), QStringLiteral("groove"),
        QStringLiteral("ridge"), QStringLiteral("inset"), QStringLiteral("outset"),
        QStringLiteral("dot-dash"), QStringLiteral("dot-dot-dash"),
        // placement
        QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("left"),
        QStringLiteral("right"), QStringLiteral("center"), QStringLiteral("margin"),
        QStringLiteral("border"), QStringLiteral("padding"), QStringLiteral("content"),
        QStringLiteral("absolute"), QStringLiteral("relative"), QStringLiteral("repeat"),
        QStringLiteral("repeat-x"), QStringLiteral("repeat-y"), QStringLiteral("no-repeat"),
        QStringLiteral("scroll"), QStringLiteral("fixed"),
        // text
        QStringLiteral("normal"), QStringLiteral("bold"), QStringLiteral("italic"),
        QStringLiteral("oblique"), QStringLiteral("underline"), QStringLiteral("overline"),
        QStringLiteral("line-through"),
        // colours
        QStringLiteral("transparent"),
        // gradient arguments
        QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"), QStringLiteral("y2"),
        QStringLiteral("cx"), QStringLiteral("cy"), QStringLiteral("fx"), QStringLiteral("fy"),
        QStringLiteral("radius"), QStringLiteral("angle"), QStringLiteral("stop"),
        QStringLiteral("spread"), QStringLiteral("pad"), QStringLiteral("reflect"),
        // palette roles
        QStringLiteral("window"), QStringLiteral("window-text"), QStringLiteral("base"),
        QStringLiteral("alternate-base"), QStringLiteral("text"), QStringLiteral("button"),
        QStringLiteral("button-text"), QStringLiteral("bright-text"), QStringLiteral("highlight"),
        QStringLiteral("highlighted-text"), QStringLiteral("link"), QStringLiteral("link-visited"),
        QStringLiteral("light"), QStringLiteral("midlight"), QStringLiteral("mid"),
        QStringLiteral("dark"), QStringLiteral("shadow"), QStringLiteral("placeholder-text")};
    return words;
}

// There is no "url" here, which matters because "background" is an accepted property and Qt lets
// that shorthand name an image. The six plain colour functions are listed again in isSeeThrough,
// so a colour function added here needs a place there too if it can carry an alpha.
const QSet<QString>& functions()
{
    static const QSet<QString> names{QStringLiteral("qlineargradient"),
                                     QStringLiteral("qradialgradient"),
                                     QStringLiteral("qconicalgradient"),
                                     QStringLiteral("rgb"),
                                     QStringLiteral("rgba"),
                                     QStringLiteral("hsv"),
                                     QStringLiteral("hsva"),
                                     QStringLiteral("hsl"),
                                     QStringLiteral("hsla"),
                                     QStringLiteral("palette")};
    return names;
}

const QSet<QString>& genericFamilies()
{
    static const QSet<QString> names{QStringLiteral("serif"), QStringLiteral("sans-serif"),
                                     QStringLiteral("monospace")};
    return names;
}

// Neither length nor emptiness is tested: "" and "12345" both pass, so a caller that needs a
// certain number of digits has to count them itself.
bool isHexDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isAsciiHexDigit(c); });
}

bool isColourName(const QString& name)
{
    // QColor also takes "#rgb" forms as valid names. Letting only letters through keeps this to
    // named colours, so "red" passes and "#f00" does not; "transparent" passes as well, since Qt
    // counts it as a name.
    for (const QChar c : name) {
        if (!isAsciiLetter(c))
            return false;
    }
    return QColor::isValidColorName(name);
}

bool isAllowedNumber(const Token& token, const PropertyLimit* bounds)
{
    const QString unit = token.unit.toLower();
    double perUnit = 1;
    // Written as floating point on purpose of the ratio: integer 96 / 72 would be 1. As it stands,
    // 12pt becomes 12 * 4/3 = 16 and is compared as 16 px.
    if (unit == QLatin1String("pt"))
        perUnit = 96.0 / 72.0;
    else if (!unit.isEmpty() && unit != QLatin1String("px") && unit != QLatin1String("%"))
        return false;
    bool ok = false;
    const double value = token.text.toDouble(&ok) * perUnit;
    // Tested after the conversion, so the cap holds for pixels, not for points as written. It
    // comes before the early return below, so numbers without bounds are capped too; a percentage
    // is measured by its bare figure.
    if (!ok || !std::isfinite(value) || std::abs(value) > largestLength)
        return false;
    // With unitlessFree a bare number skips the property's range, while the same number with px or
    // pt still has to lie within it.
    if (!bounds || (bounds->unitlessFree && unit.isEmpty()))
        return true;
    // Both ends of the range are included. With bounds from 6 to 20, 12pt (16 px) passes, 18pt (24
    // px) fails, and 50% fails whatever its figure.
    return unit != QLatin1String("%") && value >= bounds->smallestPx && value <= bounds->largestPx;
}

// `term` has to point at a token, not at `end`, as it is read at once. For a function it is the
// function's own token, with its arguments following.
bool isSeeThrough(Tokens::const_iterator term, Tokens::const_iterator end)
{
    const Token& token = *term;
    switch (token.kind) {
    case Kind::Ident:
        return token.text.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0;
    case Kind::Hash:
        // Qt reads eight digits as #AARRGGBB, alpha first: "80ff0000" has alpha 128 and gives
        // true, while the six digits "ff0000" have full alpha and give false.
        return QColor::fromString(u'#' + token.text).alpha() < 255;
    case Kind::Function: {
        static const QSet<QString> colourFunctions{QStringLiteral("rgb"), QStringLiteral("rgba"),
                                                   QStringLiteral("hsv"), QStringLiteral("hsva"),
                                                   QStringLiteral("hsl"), QStringLiteral("hsla")};
        // Gradients and palette() end here with false, without a look at their arguments.
        if (!colourFunctions.contains(token.text.toLower()))
            return false;
        // More than two commas means a fourth argument, the alpha. rgb(1, 2, 3) has two and gives
        // false; rgba(1, 2, 3, 255) has three and gives true, because the alpha's value is not
        // read. If the group is never closed, closingOf returns `end` and the commas are counted
        // up to there.
        return std::count_if(std::next(term), closingOf(term, end),
                             [](const Token& t) { return isDelim(t, u','); }) > 2;
    }
    default:
        return false;
    }
}

} // namespace zembrac
