#pragma once

namespace zembrac {

class TimeBase;

// Shows the window on the given time base and runs the event loop; needs a QApplication.
int runProgram(TimeBase& time);

} // namespace zembrac
