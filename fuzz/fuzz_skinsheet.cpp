// Fuzzes the skin's allow-list with any text (as UTF-8), and holds what it writes out
// against Qt's own style-sheet reader. Property: Qt reads the sheet as rules only, and
// finds in them no url, no file, no property of a control, no function beyond the
// gradient, colour and palette ones, and no length or number beyond 1024 px; only the
// states, parts and classes the skin check draws, states and parts on subjects alone; no
// frame's title moved but along its top; reading the sheet a second time changes nothing.

#include "skinsheet/skinlimits.h"
#include "skinsheet/skinselectors.h"
#include "skinsheet/skinsheet.h"

#include <QtGui/private/qcssparser_p.h>

#include <QSet>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

const QStringList families{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")};

[[noreturn]] void fail(const char* what, const QString& sheet)
{
    qFatal("%s\n----\n%s", what, qPrintable(sheet));
}

// A length or number as Qt reads it: "12px", "9pt", "50%" or "3".
bool isSmallLength(const QString& text)
{
    static const QStringList units{QStringLiteral("px"), QStringLiteral("pt"), QStringLiteral("%")};
    QString number = text;
    double perUnit = 1;
    for (const QString& unit : units) {
        if (text.endsWith(unit, Qt::CaseInsensitive)) {
            number.chop(unit.size());
            perUnit = unit == QLatin1String("pt") ? 96.0 / 72.0 : 1.0;
            break;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok) * perUnit;
    return ok && std::isfinite(value) && std::abs(value) <= zembrac::largestLength;
}

void checkDeclaration(const QCss::Declaration& declaration, const QString& sheet)
{
    // Written out here rather than taken from the allow-list, so that a name added there by
    // mistake is caught here.
    static const QSet<QString> functions{QStringLiteral("qlineargradient"),
                                         QStringLiteral("qradialgradient"),
                                         QStringLiteral("qconicalgradient"),
                                         QStringLiteral("rgb"),
                                         QStringLiteral("rgba"),
                                         QStringLiteral("hsv"),
                                         QStringLiteral("hsva"),
                                         QStringLiteral("hsl"),
                                         QStringLiteral("hsla"),
                                         QStringLiteral("palette")};
    const QString property = declaration.d->property.toLower();
    if (property.startsWith(QLatin1String("qproperty")) ||
        property.contains(QLatin1String("image")))
        fail("a control's property or a picture", sheet);
    for (const QCss::Value& value : declaration.d->values) {
        switch (value.type) {
        case QCss::Value::Uri:
            fail("a url", sheet);
        case QCss::Value::Function: {
            const QStringList parts = value.variant.toStringList();
            if (parts.size() != 2 || !functions.contains(parts.at(0).toLower()))
                fail("a function beyond the allowed ones", sheet);
            // The arguments are read again when the function is used: no nested url.
            if (parts.at(1).contains(QLatin1String("url"), Qt::CaseInsensitive))
                fail("a url inside a function", sheet);
            break;
        }
        case QCss::Value::Length:
        case QCss::Value::Number:
        case QCss::Value::Percentage:
            if (!isSmallLength(value.variant.toString()))
                fail("a length beyond the largest", sheet);
            break;
        default:
            break;
        }
    }
}

// Whom a selector reaches: its subject's part, type and names.
bool isPart(const QCss::Selector& selector)
{
    return !selector.pseudoElement().isEmpty();
}

// Qt matches a type against a widget's whole class chain, and any object name may be a
// push button's (the message box's has one of Qt's own).
bool mayBeAButton(const QCss::Selector& selector)
{
    static const QSet<QString> types{QString(),
                                     QStringLiteral("*"),
                                     QStringLiteral("QObject"),
                                     QStringLiteral("QWidget"),
                                     QStringLiteral("QAbstractButton"),
                                     QStringLiteral("QPushButton")};
    if (isPart(selector) || selector.basicSelectors.isEmpty())
        return false;
    const QCss::BasicSelector& subject = selector.basicSelectors.constLast();
    if (!types.contains(subject.elementName))
        return false;
    // A class selector (".QGroupBox") is an attribute "class" to Qt: one that names no
    // button class reaches no button.
    return std::none_of(subject.attributeSelectors.cbegin(), subject.attributeSelectors.cend(),
                        [](const QCss::AttributeSelector& attribute) {
                            return attribute.name == QLatin1String("class") &&
                                   !types.contains(attribute.value);
                        });
}

// Attribute selectors ("[text=...]", "[flat=true]") reach controls by what they show or
// how they are set; no rule comes out with one, other than a .class.
bool hasAttributeSelector(const QCss::Selector& selector)
{
    return std::any_of(
        selector.basicSelectors.cbegin(), selector.basicSelectors.cend(), [](const auto& basic) {
            return std::any_of(basic.attributeSelectors.cbegin(), basic.attributeSelectors.cend(),
                               [](const QCss::AttributeSelector& attribute) {
                                   return attribute.name != QLatin1String("class");
                               });
        });
}

// The largest length a property may take, in px, or a negative number where it may take
// none: sizes and places only for parts (32 px), margins for group boxes and parts
// (16 px), paddings (8 px) and border widths (4 px).
double largestFor(const QString& property, const QList<QCss::Selector>& selectors)
{
    static const QSet<QString> sizes{
        QStringLiteral("width"),      QStringLiteral("height"),    QStringLiteral("min-width"),
        QStringLiteral("min-height"), QStringLiteral("max-width"), QStringLiteral("max-height"),
        QStringLiteral("left"),       QStringLiteral("top"),       QStringLiteral("right"),
        QStringLiteral("bottom"),     QStringLiteral("position")};
    const bool partsOnly = std::all_of(selectors.cbegin(), selectors.cend(), isPart);
    const bool groupBoxes = std::all_of(selectors.cbegin(), selectors.cend(), [](const auto& s) {
        return !s.basicSelectors.isEmpty() &&
               s.basicSelectors.constLast().elementName == QLatin1String("QGroupBox");
    });
    if (sizes.contains(property))
        return partsOnly ? 32 : -1;
    if (property.startsWith(QLatin1String("margin")))
        return partsOnly || groupBoxes ? 16 : -1;
    if (property.startsWith(QLatin1String("padding")))
        return 8;
    if ((property.startsWith(QLatin1String("border")) || property == QLatin1String("outline")) &&
        !property.endsWith(QLatin1String("radius")))
        return 4;
    return zembrac::largestLength;
}

double pixelsOf(const QString& length)
{
    QString number = length;
    double perUnit = 1;
    if (number.endsWith(QLatin1String("pt"), Qt::CaseInsensitive))
        perUnit = 96.0 / 72.0;
    if (number.endsWith(QLatin1String("pt"), Qt::CaseInsensitive) ||
        number.endsWith(QLatin1String("px"), Qt::CaseInsensitive))
        number.chop(2);
    return std::abs(number.toDouble() * perUnit);
}

bool isSeeThrough(const QCss::Value& value)
{
    if (value.type == QCss::Value::Identifier || value.type == QCss::Value::KnownIdentifier)
        return value.variant.toString().compare(QLatin1String("transparent"),
                                                Qt::CaseInsensitive) == 0 ||
               value.variant.toInt() == QCss::Value_Transparent;
    if (value.type == QCss::Value::Color)
        return value.variant.value<QColor>().alpha() < 255;
    return false;
}

// What Qt reads a selector to reach is what the skin check draws.
void checkDrawn(const QCss::Selector& selector, const QString& sheet)
{
    const auto drawnType = [](const QString& name) {
        return name.isEmpty() || name == QLatin1String("*") || zembrac::drawnTypes().contains(name);
    };
    const auto known = [](const QStringList& names, const QString& name) {
        return names.contains(name, Qt::CaseInsensitive);
    };
    for (qsizetype i = 0; i < selector.basicSelectors.size(); ++i) {
        const QCss::BasicSelector& basic = selector.basicSelectors.at(i);
        if (!drawnType(basic.elementName))
            fail("a class the window does not show", sheet);
        for (const QCss::AttributeSelector& attribute : basic.attributeSelectors) {
            if (attribute.name == QLatin1String("class") && !drawnType(attribute.value))
                fail("a class selector the window does not show", sheet);
        }
        const bool subject = i + 1 == selector.basicSelectors.size();
        if (!subject && !basic.pseudos.isEmpty())
            fail("a state or part of a container", sheet);
        for (qsizetype p = 0; p < basic.pseudos.size(); ++p) {
            const QCss::Pseudo& pseudo = basic.pseudos.at(p);
            // Qt takes the first pseudo of unknown type for the part.
            const bool part = p == 0 && pseudo.type == QCss::PseudoClass_Unknown;
            if (pseudo.negated)
                fail("a negated state", sheet);
            if (part ? !known(zembrac::drawnParts(), pseudo.name)
                     : pseudo.type == QCss::PseudoClass_Unknown ||
                           !known(zembrac::drawnStates(), pseudo.name))
                fail("a state or part the check does not draw", sheet);
        }
    }
}

void checkGeometry(const QCss::StyleRule& rule, const QString& sheet)
{
    static const QSet<QString> titlePlaces{QStringLiteral("width"),
                                           QStringLiteral("height"),
                                           QStringLiteral("min-width"),
                                           QStringLiteral("min-height"),
                                           QStringLiteral("max-width"),
                                           QStringLiteral("max-height"),
                                           QStringLiteral("top"),
                                           QStringLiteral("right"),
                                           QStringLiteral("bottom"),
                                           QStringLiteral("position"),
                                           QStringLiteral("subcontrol-position")};
    const bool reachesATitle =
        std::any_of(rule.selectors.cbegin(), rule.selectors.cend(), [](const auto& selector) {
            return selector.pseudoElement().compare(QLatin1String("title"), Qt::CaseInsensitive) ==
                   0;
        });
    const bool reachesAButton =
        std::any_of(rule.selectors.cbegin(), rule.selectors.cend(), mayBeAButton);
    for (const QCss::Declaration& declaration : rule.declarations) {
        const QString property = declaration.d->property.toLower();
        if (reachesATitle && titlePlaces.contains(property))
            fail("a frame's title moved off the frame's top", sheet);
        const double largest = largestFor(property, rule.selectors);
        for (const QCss::Value& value : declaration.d->values) {
            const bool length = value.type == QCss::Value::Length ||
                                value.type == QCss::Value::Number ||
                                value.type == QCss::Value::Percentage;
            if (largest < 0 || (length && pixelsOf(value.variant.toString()) > largest))
                fail("a size or place of a control, or a length beyond its property's", sheet);
            if (reachesAButton && value.type != QCss::Value::Function && isSeeThrough(value))
                fail("a see-through colour that may reach a push button", sheet);
            if (reachesAButton && value.type == QCss::Value::Function &&
                value.variant.toStringList().value(1).count(QLatin1Char(',')) > 2 &&
                value.variant.toStringList().value(0).startsWith(QLatin1String("rgb"),
                                                                 Qt::CaseInsensitive))
                fail("a colour with an alpha that may reach a push button", sheet);
        }
    }
}

void checkRules(const QList<QCss::StyleRule>& rules, const QString& sheet)
{
    for (const QCss::StyleRule& rule : rules) {
        if (std::any_of(rule.selectors.cbegin(), rule.selectors.cend(), hasAttributeSelector))
            fail("an attribute selector", sheet);
        for (const QCss::Selector& selector : rule.selectors)
            checkDrawn(selector, sheet);
        for (const QCss::Declaration& declaration : rule.declarations)
            checkDeclaration(declaration, sheet);
        checkGeometry(rule, sheet);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString sheet = zembrac::allowedSheet(input, families);
    if (sheet.isEmpty())
        return 0;
    // Qt reads an application's sheet starting "file:///" as the name of a file.
    if (sheet.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        fail("a file name", sheet);
    QCss::Parser parser(sheet);
    QCss::StyleSheet parsed;
    if (!parser.parse(&parsed))
        fail("a sheet Qt cannot read", sheet);
    if (!parsed.importRules.isEmpty() || !parsed.mediaRules.isEmpty() ||
        !parsed.pageRules.isEmpty())
        fail("an at-rule", sheet);
    checkRules(parsed.styleRules, sheet);
    checkRules(parsed.nameIndex.values(), sheet);
    checkRules(parsed.idIndex.values(), sheet);
    if (zembrac::allowedSheet(sheet, families) != sheet)
        fail("a sheet that changes when read again", sheet);
    return 0;
}
