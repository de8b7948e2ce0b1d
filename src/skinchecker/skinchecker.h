#pragma once

#include <QString>

#include <optional>

namespace zembrac {

// What the checker ends with.
enum class CheckStatus {
    Applied = 0,   // the program would apply the skin
    Refused = 1,   // the program would draw its own look instead
    NotJudged = 2, // no skin file it can read, no skin engine, or no picture to write
};

// Judges the skin at `skinPath` as the program judges its abc.she, with the program's own
// engine, reader and check on the window built offscreen, and prints the verdict in
// Simplified Chinese with the program's English line after it. With `picturePath` it also
// writes the window as the skin draws it there, as a new PNG file (never over one that
// exists). A skin that cannot be judged (a file it cannot read, no engine to read it with)
// gives one line on standard error that says why, after the engine's own line where the
// engine gave the reason. Needs the application object.
[[nodiscard]] CheckStatus checkSkin(const QString& skinPath,
                                    const std::optional<QString>& picturePath);

// The checker's usage, in Simplified Chinese and in English, for -h, --help and /?.
[[nodiscard]] QString usageText();
// The one line for a command line it cannot take.
[[nodiscard]] QString usageLine();
// Whether an argument asks for the usage.
[[nodiscard]] bool asksForUsage(const QString& argument);

} // namespace zembrac
