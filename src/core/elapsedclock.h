#pragma once

#include <QString>
#include <QtGlobal>

namespace zembrac {

// h:m:s for n elapsed seconds, without leading zeros. Hours are the floor of n / 3600,
// so minutes and seconds stay within 0..59 and a negative n makes only the hours
// negative (-1 shows -1:59:59).
[[nodiscard]] QString elapsedCaption(qint64 seconds);

} // namespace zembrac
