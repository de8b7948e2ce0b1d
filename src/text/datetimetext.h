#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace zembrac {

// The system's general date-and-time text form, to the second.
struct DateTimeForm {
    QLocale locale;
    QString format;
};

// The form this system writes dates and times in (chosen per platform): on Windows the
// user's own short date and long time; elsewhere the Simplified Chinese "2026/1/5 9:03:07".
[[nodiscard]] DateTimeForm systemDateTimeForm();

// The Simplified Chinese general form, and the fallback for a system form that cannot be
// read back to the second.
[[nodiscard]] DateTimeForm chineseDateTimeForm();

// The instant in the system's form, or in the Chinese one where the system's loses the
// century or the seconds.
[[nodiscard]] QString dateTimeText(const QDateTime& instant);

} // namespace zembrac
