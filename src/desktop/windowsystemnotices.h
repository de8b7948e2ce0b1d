#pragma once

class QString;

namespace zembrac {

// Whether a message Qt gives while the window system is reached is one of the system's
// start-up notices that concern no user of this program, which the guard drops.
[[nodiscard]] bool isNoticeOfNoConcern(const QString& message);

} // namespace zembrac
