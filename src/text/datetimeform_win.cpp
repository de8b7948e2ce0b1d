#include "datetimetext.h"

namespace zembrac {

// Windows' general date-and-time form: the user's short date and long time, as set in
// the region settings.
DateTimeForm systemDateTimeForm()
{
    const QLocale system = QLocale::system();
    return {system, system.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                        system.timeFormat(QLocale::LongFormat)};
}

} // namespace zembrac
