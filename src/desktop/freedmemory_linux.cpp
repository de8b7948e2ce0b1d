/*
 * Trims the glibc heap, asking for no spare padding at its top.
 */
#include "freedmemory.h"

#include <malloc.h>

namespace zembrac {

void releaseFreedMemory()
{
    malloc_trim(0);
}

} // namespace zembrac
