#pragma once

#include <QString>

namespace zembrac {

// The directory that holds the executable, without a trailing "/".
[[nodiscard]] QString programFolder();

} // namespace zembrac
