#pragma once

#include <QString>

namespace zembrac {

// The paced wait's flag: one for the whole window, so that every wait, nested or not,
// sees it. A wait is pending until the wait timer ticks; a wait that finds the flag over
// ends at once.
enum class WaitFlag { Unset, Pending, Over };

// The flag as the wait timer's tag text holds it: empty at load, "P", "R".
[[nodiscard]] QString waitFlagText(WaitFlag flag);
// The flag a tag text holds; any text but "P" and "R" holds none.
[[nodiscard]] WaitFlag waitFlagOf(const QString& tag);

} // namespace zembrac
