#include "datetimetext.h"

namespace zembrac {

namespace {

// The clock reads the start time back from its text, so a form that loses the seconds or
// the century (a two-digit year) cannot be used.
bool readsBackToTheSecond(const DateTimeForm& form)
{
    const QDateTime probe(QDate(2026, 12, 16), QTime(14, 5, 9));
    return form.locale.toDateTime(form.locale.toString(probe, form.format), form.format) == probe;
}

const DateTimeForm& programForm()
{
    static const DateTimeForm form = [] {
        DateTimeForm system = systemDateTimeForm();
        return readsBackToTheSecond(system) ? system : chineseDateTimeForm();
    }();
    return form;
}

} // namespace

DateTimeForm chineseDateTimeForm()
{
    return {QLocale::c(), QStringLiteral("yyyy/M/d H:mm:ss")};
}

QString dateTimeText(const QDateTime& instant)
{
    const DateTimeForm& form = programForm();
    return form.locale.toString(instant, form.format);
}

QDateTime parseDateTimeText(const QString& text)
{
    const DateTimeForm& form = programForm();
    return form.locale.toDateTime(text, form.format);
}

qint64 secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return from.secsTo(to);
}

} // namespace zembrac
