/*
 * Writes and reads date-times through one shared format, so the two directions cannot drift apart.
 */
#include "datetimetext.h"

namespace zembrac {

namespace {
constexpr auto format = "yyyy/MM/dd HH:mm:ss";
}

QString dateTimeText(const QDateTime& instant)
{
    return instant.toString(QString::fromLatin1(format));
}

QDateTime parseDateTimeText(const QString& text)
{
    return QDateTime::fromString(text, QString::fromLatin1(format));
}

qint64 secondsBetween(const QDateTime& from, const QDateTime& to)
{
    // Gives 0 when either date-time is invalid.
    return from.secsTo(to);
}

} // namespace zembrac
