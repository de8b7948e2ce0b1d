#pragma once

#include <functional>
#include <memory>

class QApplication;

namespace zembrac {

class MainWindow;
class TimeBase;

// The application object, built as the program builds it: the program marked running, its
// window system chosen, and Qt kept quiet and out of the program folder's plug-ins while
// the object is made. The program takes no command line: Qt is handed the program's name
// alone (argv[0]), so none of Qt's own options (-reverse, -stylesheet, -style,
// -qwindowtitle, -platform, ...) reaches the window, while Qt's environment variables
// keep their meaning. `argv` need not outlive the object.
[[nodiscard]] std::unique_ptr<QApplication> startApplication(int argc, char** argv);
// The application object alone, handed the program's name alone as above, kept quiet and
// out of the program folder's plug-ins, on the window system already chosen.
// Where no window system can be reached, the process ends with one line and
// `windowSystemFailure`.
[[nodiscard]] std::unique_ptr<QApplication> makeApplication(int argc, char** argv,
                                                            int windowSystemFailure = 1);

// The window's fonts, Qt's Chinese texts and the window's own look, as the program has
// them before it builds its window.
void installProgramLook();

// Shows the window on the given time base and runs the event loop; needs a QApplication.
// onShown, when given, runs once the window is shown (the benchmarks drive it from there).
int runProgram(TimeBase& time, const std::function<void(MainWindow&)>& onShown = {});

} // namespace zembrac
