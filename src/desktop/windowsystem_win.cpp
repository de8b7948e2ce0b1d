#include "windowsystem.h"
#include "windowsystemnotices.h"

#include <QString>

namespace zembrac {

void chooseWindowSystem()
{
    // Windows has one window system.
}

bool isNoticeOfNoConcern(const QString&)
{
    // Qt says nothing at start here that the program would keep to itself.
    return false;
}

} // namespace zembrac
