#pragma once

#include "core/randomsource.h"
#include "time/timebase.h"
#include "widgets/messagebox.h"

#include <QString>

#include <functional>
#include <optional>

namespace zembrac {

// The services the window takes from its platform. The program passes the real ones;
// tests pass a virtual clock, a message recorder, scripted random numbers and a folder
// of their own.
struct PlatformServices {
    TimeBase& time;
    MessageBox& messages;
    RandomSource& random;
    // None when the folder's name cannot be written as text: then the program names no
    // file at all, rather than a file in another folder.
    std::optional<QString> programFolder;
    // Ends the program at once: no handler in progress resumes.
    std::function<void()> endProgram;
};

} // namespace zembrac
