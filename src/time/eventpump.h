#pragma once

namespace zembrac {

// Blocks until at least one event arrives, then handles every pending event, posted ones
// included, before it returns. Chosen per platform.
void waitForAndProcessEvents();

} // namespace zembrac
