/*
 * Has the C runtime release unused heap memory, ignoring the call's result.
 */
#include "freedmemory.h"

#include <malloc.h>

namespace zembrac {

void releaseFreedMemory()
{
    _heapmin();
}

} // namespace zembrac
