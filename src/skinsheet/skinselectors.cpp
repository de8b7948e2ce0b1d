#include "skinselectors.h"

#include <QStringList>

namespace zembrac {

namespace {

// `name` as it stands in `names`, whatever its case, as Qt matches these; nothing when it
// is not there.
std::optional<QString> oneOf(const QStringList& names, const QString& name)
{
    for (const QString& known : names) {
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    }
    return std::nullopt;
}

// Whether the compound is a rule's subject, the last of its selector: the one compound
// whose states and parts the skin check draws.
enum class Position { Subject, Ancestor };

std::optional<QString> compoundSelector(Span span, Position position)
{
    QString out;
    auto it = span.first;
    if (it != span.second && it->kind == Kind::Ident && isPlainName(it->text)) {
        if (!drawnTypes().contains(it->text))
            return std::nullopt;
        out += (it++)->text;
    } else if (it != span.second && isDelim(*it, u'*')) {
        out += u'*';
        ++it;
    }
    bool hasState = false;
    bool hasPart = false;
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
            if (const Token* name = nameAfter(1); name && drawnTypes().contains(name->text)) {
                out += u'.' + name->text;
                it += 2;
                continue;
            }
        }
        // States and parts of the subject alone, and only those the check draws; a negated
        // state is none of them.
        // Qt takes a part for one only before any state, as in "QCheckBox::indicator:checked".
        if (isDelim(*it, u':') && position == Position::Subject) {
            const bool part = std::distance(it, span.second) > 1 && isDelim(*std::next(it), u':');
            const qsizetype skip = part ? 2 : 1;
            if (part && (hasState || hasPart))
                return std::nullopt;
            hasState = hasState || !part;
            hasPart = hasPart || part;
            if (const Token* name = nameAfter(skip)) {
                if (const std::optional<QString> known =
                        oneOf(part ? drawnParts() : drawnStates(), name->text)) {
                    out += (part ? QStringLiteral("::") : QStringLiteral(":")) + *known;
                    it += skip + 1;
                    continue;
                }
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
        const std::optional<QString> compound = compoundSelector(
            {from, to}, to == span.second ? Position::Subject : Position::Ancestor);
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

const QStringList& drawnStates()
{
    static const QStringList states{QStringLiteral("hover"),    QStringLiteral("pressed"),
                                    QStringLiteral("focus"),    QStringLiteral("disabled"),
                                    QStringLiteral("enabled"),  QStringLiteral("checked"),
                                    QStringLiteral("unchecked")};
    return states;
}

const QStringList& drawnParts()
{
    static const QStringList parts{QStringLiteral("title"), QStringLiteral("indicator"),
                                   QStringLiteral("chunk")};
    return parts;
}

const QStringList& drawnTypes()
{
    static const QStringList types{QStringLiteral("QObject"),         QStringLiteral("QWidget"),
                                   QStringLiteral("QFrame"),          QStringLiteral("QLabel"),
                                   QStringLiteral("QAbstractButton"), QStringLiteral("QPushButton"),
                                   QStringLiteral("QRadioButton"),    QStringLiteral("QCheckBox"),
                                   QStringLiteral("QLineEdit"),       QStringLiteral("QGroupBox"),
                                   QStringLiteral("QProgressBar"),    QStringLiteral("QDialog"),
                                   QStringLiteral("QMessageBox")};
    return types;
}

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
