#include "skinsheet.h"

#include "skinlimits.h"
#include "skinselectors.h"
#include "skintokens.h"
#include "skinvalues.h"

#include <QColor>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// Writing a skin anew from the parts the program allows.
namespace zembrac {

namespace {

class DeclarationWriter final {
public:
    explicit DeclarationWriter(const QStringList& families)
        : m_families(families)
    {
    }

    // "name: value" with the value rebuilt from allowed parts, or nothing.
    std::optional<QString> declaration(Span span, const RuleTarget& target) const
    {
        if (span.first == span.second)
            return std::nullopt;
        auto it = span.first;
        if (it->kind != Kind::Ident)
            return std::nullopt;
        const QString property = it->text.toLower();
        const std::optional<Values> values = valuesOf(property);
        const PropertyLimit limit = limitOf(property, target);
        if (!values || !limit.allowed || ++it == span.second || !isDelim(*it, u':') ||
            ++it == span.second)
            return std::nullopt;
        QString important;
        auto end = span.second;
        if (std::distance(it, end) >= 2 && isDelim(*std::prev(end, 2), u'!') &&
            std::prev(end)->kind == Kind::Ident &&
            std::prev(end)->text.compare(QLatin1String("important"), Qt::CaseInsensitive) == 0) {
            important = QStringLiteral(" !important");
            end = std::prev(end, 2);
        }
        const std::optional<QString> value = valueOf({it, end}, *values, limit);
        if (!value || value->isEmpty())
            return std::nullopt;
        return property + QStringLiteral(": ") + *value + important;
    }

private:
    // Terms with at most one comma between two of them, as Qt's reader requires: a comma
    // at either end or beside another would make it refuse the whole sheet.
    std::optional<QString> valueOf(Span span, Values values, const PropertyLimit& limit) const
    {
        if (values == Values::FontFamilies)
            return familyList(span);
        QString out;
        bool afterComma = true; // no term yet
        for (auto it = span.first; it != span.second; ++it) {
            const bool comma = isDelim(*it, u',');
            if (comma && afterComma)
                return std::nullopt;
            afterComma = comma;
            if (it != span.first && it->spaceBefore)
                out += u' ';
            if (values == Values::Font && (it->kind == Kind::String || it->kind == Kind::Ident) &&
                !keywords().contains(it->text.toLower())) {
                // The faces, from the first one to the end.
                const std::optional<QString> faces = familyList({it, span.second});
                if (!faces)
                    return std::nullopt;
                return out + *faces;
            }
            const std::optional<QString> term = termOf(it, span.second, 0, limit);
            if (!term)
                return std::nullopt;
            out += *term;
        }
        if (afterComma)
            return std::nullopt;
        return out;
    }

    // One part of a value, advancing `it` past a function's arguments. Functions nest no
    // deeper than a colour inside a gradient.
    std::optional<QString> termOf(Tokens::const_iterator& it, Tokens::const_iterator end,
                                  int functionDepth, const PropertyLimit& limit) const
    {
        static constexpr int deepestFunction = 2;
        if (limit.opaqueOnly && isSeeThrough(it, end))
            return std::nullopt;
        switch (it->kind) {
        case Kind::Ident:
            if (keywords().contains(it->text.toLower()) || isColourName(it->text))
                return it->text.toLower();
            return std::nullopt;
        case Kind::Hash:
            if (isHexDigits(it->text) && QColor::isValidColorName(u'#' + it->text))
                return u'#' + it->text;
            return std::nullopt;
        case Kind::Number:
            if (isAllowedNumber(*it, limit.capped && functionDepth == 0 ? &limit : nullptr))
                return it->text + it->unit.toLower();
            return std::nullopt;
        case Kind::Function: {
            const QString name = it->text.toLower();
            const auto close = closingOf(it, end);
            if (!functions().contains(name) || functionDepth == deepestFunction || close == end)
                return std::nullopt;
            QString out = name + u'(';
            for (auto arg = std::next(it); arg != close; ++arg) {
                if (arg != std::next(it) && arg->spaceBefore)
                    out += u' ';
                const std::optional<QString> term = termOf(arg, close, functionDepth + 1, limit);
                if (!term)
                    return std::nullopt;
                out += *term;
            }
            it = close;
            return out + (close->spaceBefore ? QStringLiteral(" )") : QStringLiteral(")"));
        }
        case Kind::Delim:
            if (isDelim(*it, u',') || (functionDepth > 0 && isDelim(*it, u':')))
                return it->text;
            return std::nullopt;
        case Kind::String:
        case Kind::Invalid:
            return std::nullopt;
        }
        return std::nullopt;
    }

    // Faces separated by commas, each a quoted name or names, and each installed.
    std::optional<QString> familyList(Span span) const
    {
        QStringList faces;
        for (const Span& part : splitAt(span, u',')) {
            QString name;
            for (auto it = part.first; it != part.second; ++it) {
                if (it->kind == Kind::String && part.second - part.first == 1)
                    name = it->text;
                else if (it->kind == Kind::Ident)
                    name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + it->text;
                else
                    return std::nullopt;
            }
            const std::optional<QString> face = installedFace(name);
            if (!face)
                return std::nullopt;
            faces << *face;
        }
        return faces.join(QLatin1String(", "));
    }

    std::optional<QString> installedFace(const QString& name) const
    {
        if (genericFamilies().contains(name.toLower()))
            return name.toLower();
        for (const QString& family : m_families) {
            if (family.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // Quoted, and only where the quotes cannot be broken out of.
            for (const QChar c : family) {
                if (c == u'"' || c == u'\\' || !c.isPrint())
                    return std::nullopt;
            }
            return u'"' + family + u'"';
        }
        return std::nullopt;
    }

    const QStringList& m_families;
};

// Skips an at-rule: up to its ";" or past its block.
Tokens::const_iterator pastAtRule(Tokens::const_iterator it, Tokens::const_iterator end)
{
    for (; it != end; ++it) {
        if (isDelim(*it, u';'))
            return std::next(it);
        if (opensGroup(*it)) {
            const bool block = isDelim(*it, u'{');
            it = closingOf(it, end);
            if (it == end)
                return end;
            if (block)
                return std::next(it);
        }
    }
    return end;
}

// Whether Qt reads a declaration at all: a name, a colon and a value of terms. Qt drops
// the rest of a block from the first declaration it cannot read.
bool readsAsDeclaration(Span span)
{
    auto it = span.first;
    if (it == span.second || it->kind != Kind::Ident || ++it == span.second ||
        !isDelim(*it, u':') || ++it == span.second || isDelim(*it, u'!'))
        return false;
    for (; it != span.second; ++it) {
        if (it->kind == Kind::Function) {
            it = closingOf(it, span.second);
            if (it == span.second)
                return false;
            continue;
        }
        if (it->kind == Kind::Invalid)
            return false;
        if (it->kind == Kind::Delim && !isDelim(*it, u',') && !isDelim(*it, u'/') &&
            !isDelim(*it, u'!') && !isDelim(*it, u'+') && !isDelim(*it, u'-'))
            return false;
    }
    return true;
}

QString ruleText(const QString& selectors, Span block, const DeclarationWriter& writer)
{
    const RuleTarget target = targetOf(selectors);
    QString declarations;
    for (const Span& part : splitAt(block, u';')) {
        if (part.first == part.second)
            continue;
        if (!readsAsDeclaration(part))
            break;
        if (const std::optional<QString> declaration = writer.declaration(part, target))
            declarations += QStringLiteral("    ") + *declaration + QStringLiteral(";\n");
    }
    if (declarations.isEmpty())
        return {};
    return selectors + QStringLiteral(" {\n") + declarations + QStringLiteral("}\n");
}

} // namespace

QString allowedSheet(const QString& sheet, const QStringList& installedFamilies)
{
    const Tokens tokens = tokensOf(sheet);
    const DeclarationWriter writer(installedFamilies);
    const auto end = tokens.cend();

    const bool hasBlock =
        std::any_of(tokens.cbegin(), end, [](const Token& token) { return isDelim(token, u'{'); });
    if (!hasBlock)
        return ruleText(QStringLiteral("*"), {tokens.cbegin(), end}, writer);

    // Qt is handed no more than came in (or than a small sheet may take), and at most
    // largestRuleCount rules.
    const qsizetype room = std::max<qsizetype>(sheet.size(), smallestRoom);
    int rules = 0;
    QString out;
    auto it = tokens.cbegin();
    while (it != end && rules < largestRuleCount) {
        if (isDelim(*it, u'@')) {
            it = pastAtRule(it, end);
            continue;
        }
        if (isDelim(*it, u'}') || isDelim(*it, u';')) {
            ++it;
            continue;
        }
        auto open = it;
        while (open != end && !isDelim(*open, u'{'))
            ++open;
        if (open == end)
            break;
        const auto close = closingOf(open, end);
        const std::optional<QString> selectors = selectorList({it, open});
        if (selectors) {
            const QString rule = ruleText(*selectors, {std::next(open), close}, writer);
            if (out.size() + rule.size() > room)
                break;
            out += rule;
            rules += rule.isEmpty() ? 0 : 1;
        }
        it = close == end ? end : std::next(close);
    }
    // Qt takes an application's sheet that begins "file:///" for the name of a file to read;
    // every rule written out begins with a Qt class, a "#", a "." or a "*".
    return out;
}

} // namespace zembrac
