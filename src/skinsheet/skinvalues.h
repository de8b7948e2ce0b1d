#pragma once

#include "skinlimits.h"
#include "skintokens.h"

#include <QSet>
#include <QString>

#include <optional>

// The values a skin may give: which properties are read at all, and the keywords,
// functions, colours and numbers their values may be made of.
namespace zembrac {

enum class Values { Look, FontFamilies, Font };

[[nodiscard]] std::optional<Values> valuesOf(const QString& property);
[[nodiscard]] const QSet<QString>& keywords();
[[nodiscard]] const QSet<QString>& functions();
[[nodiscard]] const QSet<QString>& genericFamilies();
[[nodiscard]] bool isHexDigits(const QString& text);
[[nodiscard]] bool isColourName(const QString& name);
// A length or number: px, pt (4/3 px) or a bare number, or a percentage. Within the
// property's bounds where it has them (a length in px or pt only), and never beyond
// largestLength either way.
[[nodiscard]] bool isAllowedNumber(const Token& token, const PropertyLimit* bounds);
// A colour that shows nothing of what is behind it: no "transparent", no #hex with an
// alpha below full, and no colour function given an alpha of its own.
[[nodiscard]] bool isSeeThrough(Tokens::const_iterator term, Tokens::const_iterator end);

} // namespace zembrac
