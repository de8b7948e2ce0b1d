#include "runningmark.h"

namespace zembrac {

void markRunning()
{
    // Only Windows' installer looks for the mark.
}

} // namespace zembrac
