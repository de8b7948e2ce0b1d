#pragma once

#include "controltable.h"

#include "look/faultwords.h"

#include <QString>

#include <array>
#include <optional>

namespace zembrac {

// The caption each control shows, by role, as the skin is judged with it.
using ControlCaptions = std::array<QString, controlRows().size()>;

// What the application's skin leaves unreadable in some state a person can bring a
// control into, in words for one line; nothing when every caption reads in every one.
//
// The window is built again offscreen from the control table, shown nowhere and active,
// with `captions`; each caption is drawn where it stands in the whole window, so a sibling
// or a container drawn over it counts. Each control is brought into every state a person
// reaches: under the pointer, or the pointer elsewhere in its frame, in the window or
// outside it; with the focus; pressed, with the pointer on it or moved off it; disabled
// (Stop); checked and clear (options and check boxes); with its text selected (boxes).
// The window inactive draws as it does active with no control focused, since no rule
// the skin may give tells the two apart. States that nothing can tell apart are drawn
// once.
//
// A caption reads when its colour stands at the needed contrast against its ground and at
// least readableShare of the ink it has in the program's own look stands out.
[[nodiscard]] std::optional<FaultWords> stateFault(const ControlCaptions& captions);

// A control as a line names it: its designer name, with the caption a person finds it by
// in the window: the caption it shows at load (a box's text), else its accessible name,
// else what the label that names it says (the status line's 运行状态).
[[nodiscard]] FaultWords controlNamed(const ControlRow& row);

} // namespace zembrac
