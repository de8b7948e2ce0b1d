/*
 * Cuts style sheet text into a flat list of tokens and gives callers the helpers to walk that list
 * by groups. Hex escapes are resolved over the whole sheet first; one left-to-right scan then
 * makes the tokens, dropping white space and comments but marking the token that follows them.
 * Nesting is not stored: closingOf() counts brackets on demand, and splitAt() relies on it to pass
 * over delimiters inside groups. The iterators these helpers return point into the caller's token
 * list, which must stay alive and unchanged meanwhile.
 */
#include "skintokens.h"

#include <utility>

namespace zembrac {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

namespace {

// Hex escapes ("\31" for "1") resolved before anything else is read, as Qt does: at most
// six digits, and only those naming a 16-bit character. One pass, in time linear in the
// text; a resolved character is not read again as the start of an escape.
QString withHexEscapesResolved(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i++);
        if (c != u'\\') {
            out += c;
            continue;
        }
        qsizetype digits = 0;
        while (i + digits < text.size() && digits < 6 && isAsciiHexDigit(text.at(i + digits)))
            ++digits;
        bool ok = false;
        // Fails above 0xFFFF: "\1F600" keeps its backslash, and the tokenizer then reads the name
        // "1F600". With "\000041b" six digits give "A" and the "b" stays text.
        const ushort code = digits ? QStringView(text).mid(i, digits).toUShort(&ok, 16) : 0;
        if (ok) {
            out += QChar(code);
            i += digits;
        } else {
            out += c;
        }
    }
    return out;
}

bool isNameStart(QChar c)
{
    return isAsciiLetter(c) || c == u'_' || c.unicode() >= 0x80;
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || isAsciiDigit(c) || c == u'-';
}

class Tokenizer final {
public:
    explicit Tokenizer(const QString& text)
        : m_text(text)
    {
    }

    std::vector<Token> tokens()
    {
        std::vector<Token> result;
        bool space = false;
        while (m_at < m_text.size()) {
            if (skipSpaceOrComment()) {
                space = true;
                continue;
            }
            Token token = next();
            token.spaceBefore = space;
            space = false;
            result.push_back(std::move(token));
        }
        return result;
    }

private:
    QChar peek(qsizetype ahead = 0) const
    {
        // Past the end this gives a null character, which no test here matches, so scanning loops
        // stop without bounds checks of their own.
        return m_at + ahead < m_text.size() ? m_text.at(m_at + ahead) : QChar();
    }

    bool skipSpaceOrComment()
    {
        const QChar c = peek();
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') {
            ++m_at;
            return true;
        }
        if (c == u'/' && peek(1) == u'*') {
            const qsizetype end = m_text.indexOf(QLatin1String("*/"), m_at + 2);
            m_at = end < 0 ? m_text.size() : end + 2;
            return true;
        }
        return false;
    }

    // A backslash takes the next character into a name as it is, but for a line end.
    bool startsEscape(qsizetype ahead) const
    {
        // The length check matters: name() steps over the backslash and reads the next character
        // unconditionally, so a backslash ending the text must not count.
        return peek(ahead) == u'\\' && m_at + ahead + 1 < m_text.size() && peek(ahead + 1) != u'\n';
    }

    bool continuesName(qsizetype ahead) const
    {
        return isNameChar(peek(ahead)) || startsEscape(ahead);
    }

    bool startsName(qsizetype ahead) const
    {
        const auto starts = [this](qsizetype at) {
            return isNameStart(peek(at)) || startsEscape(at);
        };
        // A leading "-" needs a name start right after it: "-qt-x" is one name, while "--x" gives
        // a "-" delimiter and then "-x".
        return starts(ahead) || (peek(ahead) == u'-' && starts(ahead + 1));
    }

    bool startsNumber(qsizetype ahead) const
    {
        return isAsciiDigit(peek(ahead)) || (peek(ahead) == u'.' && isAsciiDigit(peek(ahead + 1)));
    }

    QString name()
    {
        QString result;
        while (continuesName(0)) {
            if (startsEscape(0))
                ++m_at;
            // An escaped character is taken whatever it is, so "a\:b" becomes the single name
            // "a:b".
            result += m_text.at(m_at++);
        }
        return result;
    }

    Token next()
    {
        const QChar c = peek();
        if (c == u'"' || c == u'\'')
            return string(c);
        if (startsNumber(0) || ((c == u'-' || c == u'+') && startsNumber(1))) {
            Token token{Kind::Number, {}, {}, false};
            if (c == u'-' || c == u'+')
                token.text += m_text.at(m_at++);
            while (isAsciiDigit(peek()))
                token.text += m_text.at(m_at++);
            // The dot belongs to the number only before a digit. "1.5px" gives text "1.5" and unit
            // "px"; there are no exponents, so "1e3" is 1 with unit "e3".
            if (peek() == u'.' && isAsciiDigit(peek(1))) {
                token.text += m_text.at(m_at++);
                while (isAsciiDigit(peek()))
                    token.text += m_text.at(m_at++);
            }
            if (peek() == u'%') {
                token.unit = QStringLiteral("%");
                ++m_at;
            } else if (startsName(0)) {
                token.unit = name();
            }
            return token;
        }
        // Tests for a name's continuation, not its start, so that colours beginning with a digit,
        // such as "#1a2b3c", become one Hash token.
        if (c == u'#' && continuesName(1)) {
            ++m_at;
            return {Kind::Hash, name(), {}, false};
        }
        if (startsName(0)) {
            const QString text = name();
            // The bracket must follow directly; "rgb (" gives an Ident and a "(" delimiter. It is
            // consumed here, which is why opensGroup() counts a Function token as an opener.
            if (peek() == u'(') {
                ++m_at;
                return {Kind::Function, text, {}, false};
            }
            return {Kind::Ident, text, {}, false};
        }
        // Whatever is left becomes a one-character delimiter, so "::" arrives as two tokens, and
        // each call moves forward.
        ++m_at;
        return {Kind::Delim, QString(c), {}, false};
    }

    // A quoted string; one broken by a line end or the end of the sheet is invalid.
    Token string(QChar quote)
    {
        ++m_at;
        QString text;
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at++);
            if (c == quote)
                return {Kind::String, text, {}, false};
            if (c == u'\n' || c == u'\r' || c == u'\f')
                return {Kind::Invalid, {}, {}, false};
            if (c == u'\\' && m_at < m_text.size()) {
                const QChar escaped = m_text.at(m_at++);
                if (escaped != u'\n')
                    text += escaped;
                continue;
            }
            text += c;
        }
        return {Kind::Invalid, {}, {}, false};
    }

    const QString& m_text;
    qsizetype m_at = 0;
};

} // namespace

Tokens tokensOf(const QString& sheet)
{
    QString text = withHexEscapesResolved(sheet);
    // Left in place, the byte order mark would count as a name character and stick to the first
    // name of the sheet.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return Tokenizer(text).tokens();
}

bool isDelim(const Token& token, char16_t c)
{
    return token.kind == Kind::Delim && token.text.size() == 1 && token.text.at(0) == c;
}

bool isPlainName(const QString& text)
{
    if (text.isEmpty() || isAsciiDigit(text.at(0)))
        return false;
    for (const QChar c : text) {
        if (!(isAsciiLetter(c) || isAsciiDigit(c) || c == u'-' || c == u'_'))
            return false;
    }
    return !text.startsWith(QLatin1String("--")) && text != QLatin1String("-");
}

bool opensGroup(const Token& token)
{
    return token.kind == Kind::Function || isDelim(token, u'(') || isDelim(token, u'[') ||
           isDelim(token, u'{');
}

bool closesGroup(const Token& token)
{
    return isDelim(token, u')') || isDelim(token, u']') || isDelim(token, u'}');
}

// `open` must stand on an opener, or the depth is not 1 after the first step. Only depth is
// counted, not the kind of bracket; an unclosed group gives `end`.
Tokens::const_iterator closingOf(Tokens::const_iterator open, Tokens::const_iterator end)
{
    int depth = 0;
    for (auto it = open; it != end; ++it) {
        if (opensGroup(*it))
            ++depth;
        else if (closesGroup(*it))
            --depth;
        if (depth == 0)
            return it;
    }
    return end;
}

// Empty parts are kept: "a;;b" gives three parts, and an empty span gives one empty part, so
// callers must expect them.
std::vector<Span> splitAt(Span span, char16_t delimiter)
{
    std::vector<Span> parts;
    auto from = span.first;
    for (auto it = span.first; it != span.second; ++it) {
        if (opensGroup(*it)) {
            it = closingOf(it, span.second);
            // An unclosed group runs into the last part. Stopping here also keeps the loop from
            // stepping past the end.
            if (it == span.second)
                break;
        } else if (isDelim(*it, delimiter)) {
            parts.emplace_back(from, it);
            from = std::next(it);
        }
    }
    parts.emplace_back(from, span.second);
    return parts;
}

} // namespace zembrac
