// Fuzzes the skin's allow-list with any text (as UTF-8), and holds what it writes out
// against Qt's own style-sheet reader. Property: Qt reads the sheet as rules only, and
// finds in them no url, no file, no property of a control, no function beyond the
// gradient, colour and palette ones, and no length or number beyond 1024 px; reading the
// sheet a second time changes nothing.

#include "skinengine/skinsheet.h"

#include <QtGui/private/qcssparser_p.h>

#include <QSet>
#include <QString>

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

void checkRules(const QList<QCss::StyleRule>& rules, const QString& sheet)
{
    for (const QCss::StyleRule& rule : rules) {
        for (const QCss::Declaration& declaration : rule.declarations)
            checkDeclaration(declaration, sheet);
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
