#pragma once

#include <QString>

namespace zembrac {

// Whom a rule can reach, read from its selectors as written out: the subject of each
// selector (its last compound) by type, class, #name and ::part.
struct RuleTarget {
    bool partsOnly = true;        // every subject is a ::part of a control, never a control
    bool groupBoxesOnly = true;   // every subject is a QGroupBox or one of its parts
    bool mayReachAButton = false; // some subject may be Start, Stop or Exit
};

[[nodiscard]] RuleTarget targetOf(const QString& selectors);

// How far a property may go in a rule. The skin changes the look and never a control's
// size or place: sizes and positions only for parts of controls, margins only for group
// boxes and parts, small paddings and border widths, fonts of readable sizes, and for
// the buttons nothing see-through.
struct PropertyLimit {
    bool allowed = false;
    bool capped = false;       // lengths at the top level of the value lie within the bounds
    double smallestPx = 0;     // when capped
    double largestPx = 0;      // when capped
    bool unitlessFree = false; // a bare number is not a length here (a font's weight)
    bool opaqueOnly = false;   // colours must be opaque
};

[[nodiscard]] PropertyLimit limitOf(const QString& property, const RuleTarget& target);

} // namespace zembrac
