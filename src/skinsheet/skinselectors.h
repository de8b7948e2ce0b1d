#pragma once

#include "skintokens.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zembrac {

// What the skin check draws, and so all a rule may name (docs/design.md, "The skin"):
// - the states a person can bring a control into, each drawn where it can change a
//   control: under the pointer, pressed, with the focus, disabled, enabled, checked and
//   clear;
// - the parts of controls: a frame's title, an option's or check box's indicator, the
//   progress bar's chunk;
// - the classes the window and its 提示 box are made of, and those they come from.
[[nodiscard]] const QStringList& drawnStates();
[[nodiscard]] const QStringList& drawnParts();
[[nodiscard]] const QStringList& drawnTypes();

// A rule's selectors as written out anew: type and .class selectors of drawn classes,
// #name, and the drawn :state and ::part selectors of a selector's subject (its last
// compound), joined by white space (descendant) or ">" (child), separated by commas;
// nothing when any of them is of another kind. So a rule for a state the check never draws
// (the window's own, a default button), a negated state, a state of a container, or for
// something the window does not show (menus, tool tips, scroll bars) is left out whole.
[[nodiscard]] std::optional<QString> selectorList(Span span);

} // namespace zembrac
