/*
 * Waits for events and handles them in one blocking Qt pass.
 */
#include "eventpump.h"

#include <QCoreApplication>

namespace zembrac {

void waitForAndProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace zembrac
