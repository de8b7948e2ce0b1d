#include "eventpump.h"

#include <QCoreApplication>

namespace zembrac {

// Qt's Windows dispatcher runs precise timers (every timer of the program) on multimedia
// timers that post their ticks as events. A blocking pass wakes for such a tick but leaves
// it queued, and the next pass delivers it first and then blocks again: a wait would see
// its own tick only at the next, unrelated event, and a nested wait with no other event
// would never end. The second, non-blocking pass hands the tick over at once.
void waitForAndProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace zembrac
