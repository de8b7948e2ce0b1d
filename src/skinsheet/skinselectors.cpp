#include "skinselectors.h"

#include <QStringList>

namespace zembrac {

namespace {

std::optional<QString> compoundSelector(Span span)
{
    QString out;
    auto it = span.first;
    if (it != span.second && it->kind == Kind::Ident && isPlainName(it->text))
        out += (it++)->text;
    else if (it != span.second && isDelim(*it, u'*')) {
        out += u'*';
        ++it;
    }
    while (it != span.second) {
        if (it->kind == Kind::Hash && isPlainName(it->text)) {
            out += u'#' + (it++)->text;
            continue;
        }
        // The name `skip` tokens on; a compound holds no white space.
        const auto nameAfter = [&](qsizetype skip) -> const Token* {
            if (std::distance(it, span.second) <= skip)
                return nullptr;
            const Token& name = *std::next(it, skip);
            return name.kind == Kind::Ident && isPlainName(name.text) ? &name : nullptr;
        };
        if (isDelim(*it, u'.')) {
            if (const Token* name = nameAfter(1)) {
                out += u'.' + name->text;
                it += 2;
                continue;
            }
        }
        if (isDelim(*it, u':') && std::distance(it, span.second) > 1) {
            const auto second = std::next(it);
            QString prefix;
            if (isDelim(*second, u':'))
                prefix = QStringLiteral("::");
            else if (isDelim(*second, u'!'))
                prefix = QStringLiteral(":!");
            const qsizetype skip = prefix.isEmpty() ? 1 : 2;
            if (const Token* name = nameAfter(skip)) {
                out += (prefix.isEmpty() ? QStringLiteral(":") : prefix) + name->text;
                it += skip + 1;
                continue;
            }
        }
        return std::nullopt;
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

// One selector of a list: compounds joined by white space (descendant) or ">" (child).
std::optional<QString> selector(Span span)
{
    QString out;
    auto from = span.first;
    QString joiner;
    const auto flush = [&](Tokens::const_iterator to) {
        const std::optional<QString> compound = compoundSelector({from, to});
        if (!compound)
            return false;
        out += joiner + *compound;
        return true;
    };
    for (auto it = span.first; it != span.second; ++it) {
        if (isDelim(*it, u'>')) {
            if (!flush(it))
                return std::nullopt;
            joiner = QStringLiteral(" > ");
            from = std::next(it);
        } else if (it != from && it->spaceBefore) {
            if (!flush(it))
                return std::nullopt;
            joiner = QStringLiteral(" ");
            from = it;
        }
    }
    if (!flush(span.second))
        return std::nullopt;
    return out;
}

} // namespace

std::optional<QString> selectorList(Span span)
{
    QStringList selectors;
    for (const Span& part : splitAt(span, u',')) {
        const std::optional<QString> one = selector(part);
        if (!one)
            return std::nullopt;
        selectors << *one;
    }
    return selectors.join(QLatin1String(", "));
}

} // namespace zembrac
