#include "elapsedclock.h"

#include "text/numbers.h"

#include <cmath>

namespace zembrac {

QString elapsedCaption(qint64 seconds)
{
    // 64-bit throughout: a run of more than nine hours keeps showing its true time.
    const auto hours = static_cast<qint64>(std::floor(static_cast<double>(seconds) / 3600.0));
    const qint64 minutes =
        static_cast<qint64>(std::floor(static_cast<double>(seconds - 3600 * hours) / 60.0));
    const qint64 rest = seconds - 3600 * hours - 60 * minutes;
    return decimalText(hours) + u':' + decimalText(minutes) + u':' + decimalText(rest);
}

} // namespace zembrac
