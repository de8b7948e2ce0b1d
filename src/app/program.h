#pragma once

#include <functional>

namespace zembrac {

class MainWindow;
class TimeBase;

// Shows the window on the given time base and runs the event loop; needs a QApplication.
// onShown, when given, runs once the window is shown (the benchmarks drive it from there).
int runProgram(TimeBase& time, const std::function<void(MainWindow&)>& onShown = {});

} // namespace zembrac
