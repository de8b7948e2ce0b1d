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

// The instant in the program's form, taken from the system once.
[[nodiscard]] QString dateTimeText(const QDateTime& instant);
// Reads that form back as local time; an invalid QDateTime when the text is not in it.
[[nodiscard]] QDateTime parseDateTimeText(const QString& text);

} // namespace zembrac
