// Built into a target that links the time room alone: the window is a room above it, so
// its header is not there to be found.
#include "window/mainwindow.h"
