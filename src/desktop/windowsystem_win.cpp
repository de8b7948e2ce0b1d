#include "windowsystem.h"

namespace zembrac {

void chooseWindowSystem()
{
    // Windows has one window system.
}

} // namespace zembrac
