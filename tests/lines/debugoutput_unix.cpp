#include "debugoutput.h"

namespace zembrac::test {

// Only Windows has a debug output beside standard error.
struct DebugOutput::Listener {};

DebugOutput::DebugOutput() = default;
DebugOutput::~DebugOutput() = default;

bool DebugOutput::isListening() const
{
    return false;
}

QString DebugOutput::take()
{
    return {};
}

} // namespace zembrac::test
