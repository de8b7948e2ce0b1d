#include "quietstart.h"

namespace zembrac {

// On Windows Qt starts no session bus and creates no runtime folder at start-up.
QuietStartGuard::QuietStartGuard() = default;
QuietStartGuard::~QuietStartGuard() = default;

} // namespace zembrac
