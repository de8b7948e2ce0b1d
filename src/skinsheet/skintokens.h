#pragma once

#include <QChar>
#include <QString>

#include <utility>
#include <vector>

// Reading a skin: its tokens as Qt's style-sheet reader sees them, and the groups and lists
// they form.
namespace zembrac {

[[nodiscard]] bool isAsciiLetter(QChar c);
[[nodiscard]] bool isAsciiDigit(QChar c);
[[nodiscard]] bool isAsciiHexDigit(QChar c);

enum class Kind { Ident, Function, Hash, Number, String, Delim, Invalid };

struct Token {
    Kind kind = Kind::Delim;
    QString text;             // the name, digits, string content or delimiter, escapes resolved
    QString unit;             // for numbers: the unit as written, "%" or empty
    bool spaceBefore = false; // white space or a comment stands before it
};

using Tokens = std::vector<Token>;
using Span = std::pair<Tokens::const_iterator, Tokens::const_iterator>;

// The sheet's tokens: hex escapes resolved first, as Qt resolves them, and a leading
// byte-order mark dropped.
[[nodiscard]] Tokens tokensOf(const QString& sheet);

[[nodiscard]] bool isDelim(const Token& token, char16_t c);
// Plain ASCII names only are written out: they read back as the very same name.
[[nodiscard]] bool isPlainName(const QString& text);
// A group is a function's arguments, or what stands in (), [] or {}.
[[nodiscard]] bool opensGroup(const Token& token);
[[nodiscard]] bool closesGroup(const Token& token);
// The end of the group that opens at `open`, or `end`.
[[nodiscard]] Tokens::const_iterator closingOf(Tokens::const_iterator open,
                                               Tokens::const_iterator end);
// Parts of the sheet split at a delimiter that stands outside every group.
[[nodiscard]] std::vector<Span> splitAt(Span span, char16_t delimiter);

} // namespace zembrac
