#pragma once

#include <QDateTime>
#include <QString>

namespace zembrac {

// The program's one date-and-time text form, to the second: "2026/12/16 14:05:09".
[[nodiscard]] QString dateTimeText(const QDateTime& instant);
// Reads that form back as local time; an invalid QDateTime when the text is not in it.
[[nodiscard]] QDateTime parseDateTimeText(const QString& text);
// Whole seconds from `from` to `to`, positive when `to` is later.
[[nodiscard]] qint64 secondsBetween(const QDateTime& from, const QDateTime& to);

} // namespace zembrac
