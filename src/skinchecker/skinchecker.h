#pragma once

#include <QString>

#include <optional>

namespace zembrac {

// What the checker ends with.
enum class CheckStatus {
    Applied = 0,    // the program would apply the skin
    Refused = 1,    // the program would draw its own look instead
    CannotRead = 2, // no skin file to judge, or no picture to write
};

// Judges the skin at `skinPath` as the program judges its abc.she, with the program's own
// reader and check on the window built offscreen, and prints the verdict in Simplified
// Chinese with the program's English line after it. With `picturePath` it also writes the
// window as the skin draws it there, as a new PNG file (never over one that exists).
// Needs the application object and the program folder's skin engine.
[[nodiscard]] CheckStatus checkSkin(const QString& skinPath,
                                    const std::optional<QString>& picturePath);

} // namespace zembrac
