#pragma once

#include <QString>

namespace zembrac {

// Fixed for a build (the CMake settings ZEMBRAC_CONTACT_ACCOUNT and
// ZEMBRAC_CONTACT_PICTURE).
[[nodiscard]] QString contactAccount();
// Resource path of the contact picture, converted to PNG at build time.
[[nodiscard]] QString contactPicturePath();

} // namespace zembrac
