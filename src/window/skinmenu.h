#pragma once

#include "look/faultwords.h"
#include "skinsheet/skinsubjects.h"

#include <QString>

#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

namespace zembrac {

// What the skin leaves unreadable in a box's context menu (undo, cut, copy, paste, ...),
// when a rule may reach it: each item's caption drawn where it stands in the menu, at
// rest and under the pointer, judged as every caption is (inkcontrast.h). Nothing when no
// rule reaches the menu, which then draws as the program draws it. The menu is drawn
// without being opened, and thrown away. `boxName` is the box as a line names it.
[[nodiscard]] std::optional<FaultWords> contextMenuFault(QLineEdit& box, const FaultWords& boxName,
                                                         const QWidget& window,
                                                         const std::vector<SkinSubject>& subjects);

} // namespace zembrac
