#include "runningmark.h"

#include <windows.h>

namespace zembrac {

void markRunning()
{
    // A named mutex in the global namespace, so an installer in any session sees it. Its
    // handle stays open until the process ends, which ends the mark with it.
    ::CreateMutexW(nullptr, FALSE, L"Global\\ZembracRunning");
}

} // namespace zembrac
