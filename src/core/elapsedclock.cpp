#include "elapsedclock.h"

#include "text/numbers.h"

namespace zembrac {

QString elapsedCaption(qint64 seconds)
{
    // In whole numbers throughout, the hours rounded down: a run of more than nine hours
    // keeps showing its true time, and a negative one counts back from the hour below.
    qint64 hours = seconds / 3600;
    qint64 withinHour = seconds % 3600;
    if (withinHour < 0) {
        --hours;
        withinHour += 3600;
    }
    return decimalText(hours) + u':' + decimalText(withinHour / 60) + u':' +
           decimalText(withinHour % 60);
}

} // namespace zembrac
