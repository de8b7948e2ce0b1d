#pragma once

#include "controlfactory.h"
#include "controltable.h"

#include "look/faultwords.h"

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace zembrac {

// The window as the skin check sees it: where the controls stand, each by role, and a
// maker of its 提示 box.
struct CheckedWindow {
    QWidget& window;
    const ControlWidgets& controls;
    // The 提示 box with `text`, made as the window makes it, not shown.
    std::function<std::unique_ptr<QMessageBox>(const QString& text)> messageBox;
};

// Where each control stands in the window, by role.
using ControlPlaces = std::array<QRect, controlRows().size()>;
[[nodiscard]] ControlPlaces placesOf(const QWidget& window, const ControlWidgets& controls);

// What the application's skin leaves unreadable in the window or its 提示 box, in words
// for one line; nothing when everything reads:
// - no control may have grown over another it stood clear of in `unskinned`, in its own
//   frame or another;
// - each caption, drawn alone at rest with and without room around it, must not be cut
//   off: with room it draws no more ink;
// - the status line in each of its colours, and the 提示 box's text and 确定 in each
//   state a button has, must read (inkcontrast.h);
// - every caption must read in every state a person can bring its control into, where it
//   stands in the whole window (skinstates.h).
// Shows nothing, and leaves every control as it found it.
[[nodiscard]] std::optional<FaultWords> skinFault(const CheckedWindow& checked,
                                                  const ControlPlaces& unskinned);

// skinFault, where memory that runs out is a fault too: a skin that cannot be judged is
// not shown.
[[nodiscard]] std::optional<FaultWords> judgeSkin(const CheckedWindow& checked,
                                                  const ControlPlaces& unskinned);

// The program's line for a skin it does not apply, ending with the captions of the
// controls it names ("... (Command3: 退 出)"). The skin checker prints this same line.
[[nodiscard]] QString skinRefusedLine(const QString& skinName, const FaultWords& fault);

} // namespace zembrac
