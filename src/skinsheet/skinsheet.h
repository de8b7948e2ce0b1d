#pragma once

#include <QString>
#include <QStringList>

namespace zembrac {

// A skin file is a Qt style sheet from outside the program. It is read the way Qt reads
// one (escapes resolved, strings and comments as Qt sees them) and written out anew from
// the parts the program allows, and from nothing else:
// - rules of type, #name, .class, :state and ::part selectors, with descendant and child
//   combinators; a rule with any other selector is left out whole;
// - declarations of colours, gradients, borders, radii, paddings, fonts of the installed
//   faces and alignment, within the bounds of skinlimits.h: nothing moves or resizes a
//   control, and no push button (Start, Stop, Exit, the message box's) can be made
//   see-through;
// - values of keywords, colour names, #hex colours, the gradient, colour and palette
//   functions, and numbers in px, pt or % that are finite and at most largestLength
//   pixels either way.
// Anything else drops its declaration only: url(), image, border-image and qproperty-*,
// em and ex lengths, strings other than installed font faces, and at-rules. What comes out
// names no file and no address, and sets no property of a control. A sheet of
// declarations without a block is read as a block for every control, as Qt does; from a
// declaration Qt cannot read, the rest of its block is dropped, as Qt drops it. At most
// largestRuleCount rules come out, and no more text than came in (the bounds are in
// skinlimits.h).
[[nodiscard]] QString allowedSheet(const QString& sheet, const QStringList& installedFamilies);

} // namespace zembrac
