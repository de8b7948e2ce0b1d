#pragma once

#include "skintokens.h"

#include <QString>

#include <optional>

namespace zembrac {

// A rule's selectors as written out anew: type, #name, .class, :state and ::part selectors,
// joined by white space (descendant) or ">" (child), separated by commas; nothing when any
// of them is of another kind.
[[nodiscard]] std::optional<QString> selectorList(Span span);

} // namespace zembrac
