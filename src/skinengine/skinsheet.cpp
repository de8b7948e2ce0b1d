/*
 * Rebuilds a style sheet from an allow-list instead of cutting pieces out of the given text. Hex
 * escapes are resolved, the text is cut into tokens, and the tokens are divided into selectors and
 * blocks. Selectors, properties and values are then written out anew from tokens that were
 * recognised, and the rest is left out. The spans handed from function to function are pairs of
 * iterators into one token vector, which must stay alive and unchanged while they are used. An
 * empty optional means "not allowed" and drops the selector list or declaration it came from.
 */
#include "skinsheet.h"

#include "skinlimits.h"

#include <QColor>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zembrac {

namespace {

// ASCII only, unlike QChar's own tests, which also take letters and digits of other scripts. The
// check on names that are written out depends on this.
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

// Hex escapes ("\31" for "1") resolved before anything else is read, as Qt does: at most
// six digits, and only those naming a 16-bit character. One pass, in time linear in the
// text; a resolved character is not read again as the start of an escape.
QString withHexEscapesResolved(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // `i` already stands past the character here, so after a backslash it points at the first
        // possible digit.
        const QChar c = text.at(i++);
        if (c != u'\\') {
            out += c;
            continue;
        }
        qsizetype digits = 0;
        while (i + digits < text.size() && digits < 6 && isAsciiHexDigit(text.at(i + digits)))
            ++digits;
        bool ok = false;
        // "\000041" reads as 0x41 and gives "A". "\10FFFF" does not fit 16 bits, so the conversion
        // fails and the text stays as it was.
        const ushort code = digits ? QStringView(text).mid(i, digits).toUShort(&ok, 16) : 0;
        if (ok) {
            out += QChar(code);
            i += digits;
        } else {
            // The backslash is kept for the tokenizer, which then takes the next character
            // literally; any digits follow as ordinary characters.
            out += c;
        }
    }
    return out;
}

// A Function is a name together with its opening bracket, so that bracket is no token of its own.
// Invalid marks a broken string, which neither a selector nor a declaration accepts.
enum class Kind { Ident, Function, Hash, Number, String, Delim, Invalid };

// For a Hash the text lacks the "#", and for a Function it lacks the bracket; whoever writes the
// token out has to put them back.
struct Token {
    Kind kind = Kind::Delim;
    QString text;             // the name, digits, string content or delimiter, escapes resolved
    QString unit;             // for numbers: the unit as written, "%" or empty
    bool spaceBefore = false; // white space or a comment stands before it
};

bool isNameStart(QChar c)
{
    // Characters from 0x80 up count as name letters, so an unquoted font name in another script is
    // read as one name. In selectors isPlainName refuses such names later.
    return isAsciiLetter(c) || c == u'_' || c.unicode() >= 0x80;
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || isAsciiDigit(c) || c == u'-';
}

// Cuts the text into tokens with one position that only moves forward. Each call of next() takes
// at least one character, so the loop in tokens() ends on any input. The text is held by reference
// and must outlive the tokenizer; the tokens own their strings and may outlive both.
class Tokenizer final {
public:
    explicit Tokenizer(const QString& text)
        : m_text(text)
    {
    }

    std::vector<Token> tokens()
    {
        std::vector<Token> result;
        // A run of spaces and comments becomes one flag on the token after it, since the later
        // steps only ask whether there was a gap. A gap at the very end is dropped.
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
        // Past the end this gives the null character, which is no letter, digit or delimiter the
        // tests look for. The callers can therefore look ahead without checking the length.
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
            // A comment that is never closed takes the rest of the sheet with it.
            m_at = end < 0 ? m_text.size() : end + 2;
            return true;
        }
        return false;
    }

    // A backslash takes the next character into a name as it is, but for a line end.
    bool startsEscape(qsizetype ahead) const
    {
        // The length is tested because peek() would give a null character for a backslash at the
        // very end, which would pass as an escaped character. Such a backslash becomes a delimiter
        // instead.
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
        // A leading hyphen starts a name only when a name start follows: "-x" is a name, "-5" is
        // not.
        return starts(ahead) || (peek(ahead) == u'-' && starts(ahead + 1));
    }

    bool startsNumber(qsizetype ahead) const
    {
        // ".5" starts a number, a lone "." does not.
        return isAsciiDigit(peek(ahead)) || (peek(ahead) == u'.' && isAsciiDigit(peek(ahead + 1)));
    }

    QString name()
    {
        QString result;
        while (continuesName(0)) {
            // Only the backslash is skipped and the character after it is taken whatever it is:
            // "a\.b" is the single name "a.b", not a type with a class.
            if (startsEscape(0))
                ++m_at;
            result += m_text.at(m_at++);
        }
        return result;
    }

    Token next()
    {
        const QChar c = peek();
        if (c == u'"' || c == u'\'')
            return string(c);
        // A sign belongs to the number only when the number follows at once. "-5.5px" becomes the
        // text "-5.5" and the unit "px", while a "+" on its own becomes a delimiter.
        if (startsNumber(0) || ((c == u'-' || c == u'+') && startsNumber(1))) {
            Token token{Kind::Number, {}, {}, false};
            if (c == u'-' || c == u'+')
                token.text += m_text.at(m_at++);
            while (isAsciiDigit(peek()))
                token.text += m_text.at(m_at++);
            // The point is taken only with a digit after it, so "12." is the number 12 and a
            // delimiter.
            if (peek() == u'.' && isAsciiDigit(peek(1))) {
                token.text += m_text.at(m_at++);
                while (isAsciiDigit(peek()))
                    token.text += m_text.at(m_at++);
            }
            if (peek() == u'%') {
                token.unit = QStringLiteral("%");
                ++m_at;
            } else if (startsName(0)) {
                // Exponents are not read as such: "1e3" is the number 1 with the unit "e3", which
                // isAllowedNumber refuses.
                token.unit = name();
            }
            return token;
        }
        // Tested with continuesName and not startsName because a colour may begin with a digit, as
        // "#0a0" does.
        if (c == u'#' && continuesName(1)) {
            ++m_at;
            return {Kind::Hash, name(), {}, false};
        }
        if (startsName(0)) {
            const QString text = name();
            // The bracket must touch the name. In "rgb (" the name is an Ident and the bracket a
            // delimiter, which no value accepts.
            if (peek() == u'(') {
                ++m_at;
                return {Kind::Function, text, {}, false};
            }
            return {Kind::Ident, text, {}, false};
        }
        ++m_at;
        // Whatever is left becomes a delimiter of one character, known or not; the steps that
        // follow decide which ones they take.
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
            // The line end is already consumed, so reading goes on with the next line and only
            // this string is lost.
            if (c == u'\n' || c == u'\r' || c == u'\f')
                return {Kind::Invalid, {}, {}, false};
            if (c == u'\\' && m_at < m_text.size()) {
                const QChar escaped = m_text.at(m_at++);
                // An escaped line end continues the string and adds nothing to it.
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

using Tokens = std::vector<Token>;
using Span = std::pair<Tokens::const_iterator, Tokens::const_iterator>;

bool isDelim(const Token& token, char16_t c)
{
    // The kind is tested as well as the text: a quoted ";" is a String and must not split
    // anything.
    return token.kind == Kind::Delim && token.text.size() == 1 && token.text.at(0) == c;
}

// Plain ASCII names only are written out: they read back as the very same name.
bool isPlainName(const QString& text)
{
    // Works on the name after its escapes are resolved, so "a\:b" fails on its colon. A leading
    // digit would be read back as a number.
    if (text.isEmpty() || isAsciiDigit(text.at(0)))
        return false;
    for (const QChar c : text) {
        if (!(isAsciiLetter(c) || isAsciiDigit(c) || c == u'-' || c == u'_'))
            return false;
    }
    return !text.startsWith(QLatin1String("--")) && text != QLatin1String("-");
}

// A group is a function's arguments, or what stands in (), [] or {}.
bool opensGroup(const Token& token)
{
    // A Function has to count as an opener because its bracket is inside the token; the closing
    // bracket would otherwise have no partner and upset the depth.
    return token.kind == Kind::Function || isDelim(token, u'(') || isDelim(token, u'[') ||
           isDelim(token, u'{');
}

bool closesGroup(const Token& token)
{
    return isDelim(token, u')') || isDelim(token, u']') || isDelim(token, u'}');
}

// The end of the group that opens at `open`, or `end`.
Tokens::const_iterator closingOf(Tokens::const_iterator open, Tokens::const_iterator end)
{
    // The first token must be an opener. With any other kind that closes nothing the depth is
    // still zero after one step, and that token itself would be returned.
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

// Parts of the sheet split at a delimiter that stands outside every group.
std::vector<Span> splitAt(Span span, char16_t delimiter)
{
    std::vector<Span> parts;
    auto from = span.first;
    for (auto it = span.first; it != span.second; ++it) {
        if (opensGroup(*it)) {
            // Jumps to the closing token, and the loop's step then moves past it. A group that is
            // never closed must break off here, since stepping beyond the end iterator is
            // undefined.
            it = closingOf(it, span.second);
            if (it == span.second)
                break;
        } else if (isDelim(*it, delimiter)) {
            parts.emplace_back(from, it);
            from = std::next(it);
        }
    }
    // Added even when empty, so n delimiters give n + 1 parts: "a,,b" gives three with an empty
    // one in the middle, and an empty span gives one empty part. The callers decide what an empty
    // part means.
    parts.emplace_back(from, span.second);
    return parts;
}

// ---- Selectors ----

std::optional<QString> compoundSelector(Span span)
{
    // Accepts an optional type name or "*", then names marked as "#id", ".class", ":state",
    // ":!state" or "::part" in any number. Attribute selectors in square brackets are not among
    // them and so refuse the compound.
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
            // The name sits `skip` tokens on, so the span must hold more than `skip` tokens before
            // it may be read.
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
            // In ":hover" the name is one token on, in "::indicator" and ":!enabled" it is two, so
            // the step past the whole piece is two or three tokens.
            const qsizetype skip = prefix.isEmpty() ? 1 : 2;
            if (const Token* name = nameAfter(skip)) {
                out += (prefix.isEmpty() ? QStringLiteral(":") : prefix) + name->text;
                it += skip + 1;
                continue;
            }
        }
        // One piece that is not understood refuses the whole compound: leaving the piece out would
        // make the rule match more controls than the skin named.
        return std::nullopt;
    }
    // Reached for an empty span, as between the commas of "a,,b" or the arrows of "a > > b".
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
    // Writes the compound from `from` up to `to`, preceded by the joiner found before it, which is
    // empty for the first one.
    const auto flush = [&](Tokens::const_iterator to) {
        const std::optional<QString> compound = compoundSelector({from, to});
        if (!compound)
            return false;
        out += joiner + *compound;
        return true;
    };
    for (auto it = span.first; it != span.second; ++it) {
        // Tested before the white space, because a ">" with a space before it would otherwise
        // count as a descendant joint. In "A > B" the arrow writes A and moves `from` to B, so B's
        // own space starts no new compound.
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

std::optional<QString> selectorList(Span span)
{
    QStringList selectors;
    // One selector that cannot be rebuilt refuses the whole list and with it the rule. An empty
    // list arrives as one empty part and is refused in the same way.
    for (const Span& part : splitAt(span, u',')) {
        const std::optional<QString> one = selector(part);
        if (!one)
            return std::nullopt;
        selectors << *one;
    }
    return selectors.join(QLatin1String(", "));
}

// ---- Declarations ----

enum class Values { Look, FontFamilies, Font };

// The gate for property names, which must match an entry exactly. Properties made for pictures,
// such as "image" or "border-image", and the "qproperty-" ones that set widget properties are not
// in it. "background" can take a picture as well, and there the list of functions keeps the file
// name out.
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

// Fonts are set apart because their values hold face names, which are checked against the
// installed families and not against the keywords.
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

// One list serves all properties and is searched in lower case. Whether a word suits the property
// it stands with is not checked. Gradient arguments are here because "x1:0" is read as a name, a
// colon and a number.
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

// "url" is not in this list, so no value can name a file.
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

// These are written as they are, without quotes and without a look at the installed families.
const QSet<QString>& genericFamilies()
{
    static const QSet<QString> names{QStringLiteral("serif"), QStringLiteral("sans-serif"),
                                     QStringLiteral("monospace")};
    return names;
}

bool isHexDigits(const QString& text)
{
    // True for empty text as well; a Hash token holds at least one character.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isAsciiHexDigit(c); });
}

bool isColourName(const QString& name)
{
    // Letters only, because an escaped "\#fff" arrives as a plain name that starts with "#" and
    // would otherwise pass as a colour here.
    for (const QChar c : name) {
        if (!isAsciiLetter(c))
            return false;
    }
    return QColor::isValidColorName(name);
}

// A length or number: px, pt (4/3 px) or a bare number, or a percentage. Within the
// property's bounds where it has them (a length in px or pt only), and never beyond
// largestLength either way.
bool isAllowedNumber(const Token& token, const PropertyLimit* bounds)
{
    const QString unit = token.unit.toLower();
    double perUnit = 1;
    if (unit == QLatin1String("pt"))
        perUnit = 96.0 / 72.0;
    else if (!unit.isEmpty() && unit != QLatin1String("px") && unit != QLatin1String("%"))
        return false;
    bool ok = false;
    // Compared in pixels but written back in its own unit: 12pt is judged as 16 and stays "12pt".
    // A percentage is judged by its bare number.
    const double value = token.text.toDouble(&ok) * perUnit;
    if (!ok || !std::isfinite(value) || std::abs(value) > largestLength)
        return false;
    // With no bounds the general limit above is enough. Where `unitlessFree` is set, a number
    // without a unit also passes.
    if (!bounds || (bounds->unitlessFree && unit.isEmpty()))
        return true;
    // Where bounds apply a percentage is refused, because the pixels it would come to are not
    // known here.
    return unit != QLatin1String("%") && value >= bounds->smallestPx && value <= bounds->largestPx;
}

// A colour that shows nothing of what is behind it: no "transparent", no #hex with an
// alpha below full, and no colour function given an alpha of its own.
bool isSeeThrough(Tokens::const_iterator term, Tokens::const_iterator end)
{
    // True means that termOf refuses the term wherever the property has to be opaque.
    const Token& token = *term;
    switch (token.kind) {
    case Kind::Ident:
        return token.text.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0;
    case Kind::Hash:
        // With eight digits the first two are the alpha, so "#80ff0000" has 128 and counts as
        // see-through. Text that is no colour at all is refused by termOf afterwards.
        return QColor::fromString(u'#' + token.text).alpha() < 255;
    case Kind::Function: {
        static const QSet<QString> colourFunctions{QStringLiteral("rgb"), QStringLiteral("rgba"),
                                                   QStringLiteral("hsv"), QStringLiteral("hsva"),
                                                   QStringLiteral("hsl"), QStringLiteral("hsla")};
        // A gradient is not see-through by itself: termOf goes through its arguments with the same
        // limit and tests each colour there.
        if (!colourFunctions.contains(token.text.toLower()))
            return false;
        // Three channels need two commas, so a third comma means an alpha was given. "rgba(1, 2,
        // 3, 255)" therefore counts as see-through although its alpha is full.
        return std::count_if(std::next(term), closingOf(term, end),
                             [](const Token& t) { return isDelim(t, u','); }) > 2;
    }
    default:
        return false;
    }
}

// Rebuilds one declaration at a time: declaration() checks the property, valueOf() walks the
// value, and termOf() or familyList() rebuilds its parts. A refusal anywhere below drops that one
// declaration and leaves the rest of the rule. The list of families is held by reference and must
// outlive the writer.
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
        // Properties are matched and written in lower case, so "COLOR" and "color" come out alike.
        const QString property = it->text.toLower();
        const std::optional<Values> values = valuesOf(property);
        const PropertyLimit limit = limitOf(property, target);
        // The tests share one iterator and their order matters. The first step lands on the colon
        // and the second on the first token of the value, each compared with the end before it is
        // read.
        if (!values || !limit.allowed || ++it == span.second || !isDelim(*it, u':') ||
            ++it == span.second)
            return std::nullopt;
        QString important;
        auto end = span.second;
        // The mark is taken off the end before the value is read, since "!" is no allowed term,
        // and put back in one fixed spelling. The distance keeps std::prev from going in front of
        // the value.
        if (std::distance(it, end) >= 2 && isDelim(*std::prev(end, 2), u'!') &&
            std::prev(end)->kind == Kind::Ident &&
            std::prev(end)->text.compare(QLatin1String("important"), Qt::CaseInsensitive) == 0) {
            important = QStringLiteral(" !important");
            end = std::prev(end, 2);
        }
        const std::optional<QString> value = valueOf({it, end}, *values, limit);
        // A value made of nothing but "!important" leaves an empty span and ends here.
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
        // Starting as if after a comma refuses a leading comma, and an empty value too, by the one
        // test at the end. "red,,blue" stops at the second comma and "red," after the loop.
        bool afterComma = true; // no term yet
        for (auto it = span.first; it != span.second; ++it) {
            const bool comma = isDelim(*it, u',');
            if (comma && afterComma)
                return std::nullopt;
            afterComma = comma;
            // Terms are parted only where the sheet had a gap, which a comment also makes.
            if (it != span.first && it->spaceBefore)
                out += u' ';
            // A shorthand starts with sizes and words such as "bold", and its first string or
            // unknown word begins the faces. With Arial installed, "bold 12px Arial, serif" gives
            // the terms "bold 12px" and then the list "Arial", serif.
            if (values == Values::Font && (it->kind == Kind::String || it->kind == Kind::Ident) &&
                !keywords().contains(it->text.toLower())) {
                // The faces, from the first one to the end.
                const std::optional<QString> faces = familyList({it, span.second});
                if (!faces)
                    return std::nullopt;
                return out + *faces;
            }
            // For a function this leaves `it` on the closing bracket, and the loop's own step
            // moves past it.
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
        // A gradient stands at depth 0 and a colour in it at depth 1; a function inside that
        // colour would be at depth 2 and is refused. This also bounds the recursion, however
        // deeply a sheet nests its brackets.
        static constexpr int deepestFunction = 2;
        // Tested before the kind, and again for the arguments of a function because the limit is
        // handed down unchanged.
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
            // The property's bounds hold for its own lengths only. Numbers inside a function are
            // colour channels or gradient positions, and for those just the general limit applies.
            if (isAllowedNumber(*it, limit.capped && functionDepth == 0 ? &limit : nullptr))
                return it->text + it->unit.toLower();
            return std::nullopt;
        case Kind::Function: {
            const QString name = it->text.toLower();
            const auto close = closingOf(it, end);
            // An unclosed function is refused along with an unknown one, since its arguments would
            // otherwise run to the end of the value.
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
            // The caller's loop goes on from here, so its next step lands behind the closing
            // bracket.
            it = close;
            return out + (close->spaceBefore ? QStringLiteral(" )") : QStringLiteral(")"));
        }
        case Kind::Delim:
            // A colon is needed inside gradients, as in "stop:0", and has no place outside a
            // function. A "/" is refused, so a declaration that holds one is left out by itself.
            if (isDelim(*it, u',') || (functionDepth > 0 && isDelim(*it, u':')))
                return it->text;
            return std::nullopt;
        case Kind::String:
        // Strings are taken only as font faces, which familyList reads without coming through
        // here.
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
                // A quoted name must be the only token of its part. Unquoted names are joined with
                // single spaces, so Times New Roman is looked up as one face however it was
                // spaced.
                if (it->kind == Kind::String && part.second - part.first == 1)
                    name = it->text;
                else if (it->kind == Kind::Ident)
                    name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + it->text;
                else
                    return std::nullopt;
            }
            // One face that is not installed refuses the whole list. An empty part, as a doubled
            // comma leaves, has an empty name and is refused in the same way.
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
            // The case is ignored in the search, but the name written out is the spelling from the
            // installed list and not the one in the skin.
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
        // Ends a rule without a block, such as an import. Semicolons inside brackets do not get
        // here, because a group is skipped as a whole.
        if (isDelim(*it, u';'))
            return std::next(it);
        if (opensGroup(*it)) {
            // Noted before the iterator moves to the end of the group. In "@media (x) { ... }" the
            // round brackets are stepped over and the search goes on; only the braces end the
            // rule.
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
        // What stands between the brackets is not looked at here; the writer checks it when the
        // value is rebuilt.
        if (it->kind == Kind::Function) {
            it = closingOf(it, span.second);
            if (it == span.second)
                return false;
            continue;
        }
        if (it->kind == Kind::Invalid)
            return false;
        // These marks may stand in a readable value even where the writer refuses them. Any other,
        // such as "=" or a loose bracket, makes the declaration unreadable.
        if (it->kind == Kind::Delim && !isDelim(*it, u',') && !isDelim(*it, u'/') &&
            !isDelim(*it, u'!') && !isDelim(*it, u'+') && !isDelim(*it, u'-'))
            return false;
    }
    return true;
}

QString ruleText(const QString& selectors, Span block, const DeclarationWriter& writer)
{
    // Taken from the rewritten selectors, so the limits are chosen for exactly the text that is
    // handed to Qt.
    const RuleTarget target = targetOf(selectors);
    QString declarations;
    for (const Span& part : splitAt(block, u';')) {
        // Doubled semicolons and the one before the closing brace leave empty parts, which must
        // not count as unreadable and end the block.
        if (part.first == part.second)
            continue;
        // Stops where Qt would, so nothing takes effect that the skin as written would not have
        // shown. A declaration that reads but is not allowed is merely left out below, and those
        // after it still count.
        if (!readsAsDeclaration(part))
            break;
        if (const std::optional<QString> declaration = writer.declaration(part, target))
            declarations += QStringLiteral("    ") + *declaration + QStringLiteral(";\n");
    }
    // An empty result lets allowedSheet leave the rule out of its count.
    if (declarations.isEmpty())
        return {};
    return selectors + QStringLiteral(" {\n") + declarations + QStringLiteral("}\n");
}

} // namespace

QString allowedSheet(const QString& sheet, const QStringList& installedFamilies)
{
    QString text = withHexEscapesResolved(sheet);
    // A byte order mark counts as a name character here, so it would stick to the first selector
    // and spoil that rule.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    // The tokens are not changed after this, which keeps the iterators in the spans valid
    // throughout.
    const Tokens tokens = Tokenizer(text).tokens();
    const DeclarationWriter writer(installedFamilies);
    const auto end = tokens.cend();

    const bool hasBlock =
        std::any_of(tokens.cbegin(), end, [](const Token& token) { return isDelim(token, u'{'); });
    // A sheet of bare declarations applies to every control: "color: red" becomes a rule for "*",
    // where the limits for that target allow it.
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
        // Leftovers between rules are stepped over, so one brace too many does not spoil the
        // selector after it.
        if (isDelim(*it, u'}') || isDelim(*it, u';')) {
            ++it;
            continue;
        }
        auto open = it;
        while (open != end && !isDelim(*open, u'{'))
            ++open;
        // Without a further opening brace the rest can be no rule and is dropped.
        if (open == end)
            break;
        // Nested groups are passed over, so the block ends at its own brace. One that is never
        // closed runs to the end of the tokens.
        const auto close = closingOf(open, end);
        const std::optional<QString> selectors = selectorList({it, open});
        if (selectors) {
            const QString rule = ruleText(*selectors, {std::next(open), close}, writer);
            // Rules are written whole or not at all, and the first one that does not fit ends the
            // sheet, even if a shorter one follows.
            if (out.size() + rule.size() > room)
                break;
            out += rule;
            rules += rule.isEmpty() ? 0 : 1;
        }
        // Moves on even when the selectors were refused, which skips their block unread. The end
        // is tested because std::next must not be given the end iterator.
        it = close == end ? end : std::next(close);
    }
    // Qt takes an application's sheet that begins "file:///" for the name of a file to read;
    // a rule for a control class named "file" must not begin the sheet.
    if (out.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        out.prepend(u'\n');
    return out;
}

} // namespace zembrac
