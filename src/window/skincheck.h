#pragma once

#include "controltable.h"

#include <QRect>
#include <QString>

#include <array>
#include <optional>

namespace zembrac {

class MainWindow;

// Where each control stands, by role.
using ControlPlaces = std::array<QRect, controlRows().size()>;
[[nodiscard]] ControlPlaces placesOf(const MainWindow& window);

// What the application's skin leaves unreadable in the window or its 提示 box, in words
// for one line on standard error; nothing when everything reads. Every caption is drawn
// offscreen in each state a person can reach (a button at rest, under the mouse, pressed,
// with the focus, and disabled where it can be), with and without its caption:
// - its ink must stand at readableContrast or more against its own ground, with enough
//   readable pixels for its text;
// - it must not be cut off: drawn with room around it, it draws no more ink;
// - no control may have grown over another it stood clear of in `unskinned`.
// Shows nothing, and leaves every control as it found it.
[[nodiscard]] std::optional<QString> skinFault(MainWindow& window, const ControlPlaces& unskinned);

} // namespace zembrac
