// Built into a target that links the core room alone: the core runs on Qt Core, so a
// widget's header is not there to be found.
#include <QPushButton>
