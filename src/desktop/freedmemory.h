#pragma once

namespace zembrac {

// Hands memory the program has freed back to the system, where the C library keeps it
// for later: after start-up's checks, whose drawings are freed at once and never needed
// again.
void releaseFreedMemory();

} // namespace zembrac
