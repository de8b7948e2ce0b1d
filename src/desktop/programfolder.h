#pragma once

#include <QString>

#include <optional>

namespace zembrac {

// The directory that holds the executable, without a trailing "/". None when its name
// cannot be written as text without loss (a Linux folder name that is not valid in the
// file-name encoding): a lossy text would name another folder, so nothing is looked up.
[[nodiscard]] std::optional<QString> programFolder();

} // namespace zembrac
