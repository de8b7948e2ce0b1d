#pragma once

#include <QString>

namespace zembrac {

// One line of the program's own about what it did not do (a skin refused, an engine not
// loaded, no window), given without its end of line. It goes to standard error; on
// Windows also to the system's debug output, where a window program's lines are read
// when it has no console.
void programLine(const QString& line);

} // namespace zembrac
