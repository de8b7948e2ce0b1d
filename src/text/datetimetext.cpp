#include "datetimetext.h"

namespace zembrac {

namespace {

// The launch time is shown to the second, with its century: a form that loses either (a
// two-digit year, a time without seconds) is not used.
bool readsBackToTheSecond(const DateTimeForm& form)
{
    const QDateTime probe(QDate(2026, 12, 16), QTime(14, 5, 9));
    return form.locale.toDateTime(form.locale.toString(probe, form.format), form.format) == probe;
}

// Asked of the system when a date is written: the program writes one, at start-up.
DateTimeForm programForm()
{
    DateTimeForm system = systemDateTimeForm();
    return readsBackToTheSecond(system) ? system : chineseDateTimeForm();
}

} // namespace

DateTimeForm chineseDateTimeForm()
{
    return {QLocale::c(), QStringLiteral("yyyy/M/d H:mm:ss")};
}

QString dateTimeText(const QDateTime& instant)
{
    const DateTimeForm form = programForm();
    return form.locale.toString(instant, form.format);
}

} // namespace zembrac
