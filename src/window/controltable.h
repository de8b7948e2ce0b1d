#pragma once

#include "desktop/fonts.h"

#include <QRgb>

#include <optional>
#include <span>
#include <string_view>

namespace zembrac {

enum class ControlKind {
    Frame,
    Label,
    TextBox,
    PushButton,
    OptionButton,
    CheckBox,
    ImageBox,
    ProgressBar,
    PicturePane,
};

enum ControlFlag : unsigned {
    NoFlags = 0,
    AutoSized = 1U << 0,
    Centred = 1U << 1,
    Selected = 1U << 2,          // option button selected at load
    FollowedByContact = 1U << 3, // caption continues with the contact account
    ShowsContactPicture = 1U << 4,
};

// One control of the window. Positions and sizes are in twips (15 twips = 1 pixel at
// 96 dpi), relative to the container: the window's client area, or a frame's outer
// top-left corner.
// Each control has two names: its designer name, which is its object name (the window's
// public name, for accessibility, the skin's selectors and the tests), and its role, the
// name the code gives it.
struct ControlRow {
    const char* name;
    const char* role;
    ControlKind kind;
    const char* container; // nullptr: the window itself
    const char* caption;   // caption, initial text, or a pane's start address (UTF-8)
    int left;
    int top;
    int width;
    int height;
    std::optional<int> tabIndex;
    FontKey font;
    unsigned flags = NoFlags;
    std::optional<QRgb> textColour = {};
    const char* captionFor = nullptr;     // a caption label: the control it names
    const char* accessibleName = nullptr; // for controls without a caption of their own
};

struct TimerRow {
    const char* name;
    const char* role;
    bool enabled;
    int intervalMs;
};

struct WindowRow {
    const char* name;
    const char* caption;
    int clientWidth;  // twips
    int clientHeight; // twips
};

[[nodiscard]] const WindowRow& windowRow();
// Containers come before the controls they hold.
[[nodiscard]] std::span<const ControlRow> controlRows();
[[nodiscard]] std::span<const TimerRow> timerRows();
// The row of the control of this name; a name not in the table stops the program.
[[nodiscard]] const ControlRow& controlRow(std::string_view name);

// 1440 twips to the inch, 96 device-independent pixels to the inch.
inline constexpr int twipsPerPixel = 15;

[[nodiscard]] constexpr int twipsToPixels(int twips)
{
    return (twips * 2 + twipsPerPixel) / (2 * twipsPerPixel); // nearest pixel
}

} // namespace zembrac
