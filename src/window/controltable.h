#pragma once

#include "look/fonts.h"

#include <QRgb>

#include <array>
#include <cstddef>
#include <optional>
#include <span>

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

// Each control has two names: its designer name, which is its object name (the window's
// public name, for accessibility, the skin's selectors and the tests), written once, in
// the table below; and its role, the name the code reaches it by. A role is one of these,
// in the table's order, so a misspelt role does not compile.
enum class Role : unsigned char {
    SettingsFrame,
    InfoFrame,
    RequiredVotesBox,
    PicturePane,
    StatusCaption,
    StatusLabel,
    ProgressBar,
    ContactLabel,
    ScanHintLabel,
    ContactPicture,
    StartButton,
    StopButton,
    ExitButton,
    AccountCaption,
    AccountBox,
    AddressCaption,
    AddressBox,
    OptionCaption,
    OptionBox,
    RequiredVotesCaption,
    OfficialOption,
    ThirdPartyOption,
    IntervalCaption,
    IntervalBox,
    SecondsUnit,
    VoteCountCaption,
    VoteCountLabel,
    VotesUnit,
    ElapsedTimeCaption,
    ElapsedTimeLabel,
    LaunchTimeCaption,
    LaunchTimeLabel,
    SimulatedAddressCaption,
    SimulatedAddressLabel,
    RedialOption,
    ShutDownOption,
};

enum class TimerRole : unsigned char {
    ClockTimer,
    NextCycleTimer,
    ProgressTimer,
    WaitTimer,
};

// One control of the window. Positions and sizes are in twips (15 twips = 1 pixel at
// 96 dpi), relative to the container: the window's client area, or a frame's outer
// top-left corner.
struct ControlRow {
    const char* name;
    Role role;
    ControlKind kind;
    std::optional<Role> container; // none: the window itself
    const char* caption;           // caption, initial text, or a pane's start address (UTF-8)
    int left;
    int top;
    int width;
    int height;
    std::optional<int> tabIndex;
    FontKey font;
    unsigned flags = NoFlags;
    std::optional<QRgb> textColour = {};
    std::optional<Role> captionFor = {};  // a caption label: the control it names
    const char* accessibleName = nullptr; // for controls without a caption of their own
};

struct TimerRow {
    const char* name;
    TimerRole role;
    bool enabled;
    int intervalMs;
};

struct WindowRow {
    const char* name;
    const char* caption;
    int clientWidth;  // twips
    int clientHeight; // twips
};

namespace control_table {

using enum ControlKind;
using R = Role;
// One-letter font keys keep each row of the table on one line.
// NOLINTBEGIN(readability-identifier-naming)
inline constexpr auto S = FontKey::Song;
inline constexpr auto Y = FontKey::YaHei;
inline constexpr auto W = FontKey::Window;
// NOLINTEND(readability-identifier-naming)
inline constexpr auto none = std::nullopt;
inline constexpr std::optional<Role> window = std::nullopt;

inline constexpr WindowRow form{"Form1", "Zembrac 2.0", 8040, 7860};

// clang-format off
inline constexpr std::array<ControlRow, static_cast<std::size_t>(R::ShutDownOption) + 1> controls{{
    // name           role                       kind          container         caption / initial text   left  top   width height tab   font flags
    ControlRow{"Frame1",      R::SettingsFrame,           Frame,        window,           "投票设置",             240,  120, 3495, 3375,    3, S},
    ControlRow{"Frame2",      R::InfoFrame,               Frame,        window,           "投票信息",            4200,  120, 3495, 3375,   10, S},
    // Text1 belongs to the window although it stands in Frame1's "需求票数：" row.
    ControlRow{"Text1",       R::RequiredVotesBox,        TextBox,      window,           "1000",                1680, 2450, 1815,  350,   28, W, NoFlags, {}, none, "需求票数："},
    // The pane's stored start address names no page.
    ControlRow{"WebBrowser1", R::PicturePane,             PicturePane,  window,           "http:///",             240, 3840, 7455, 2055,   21, W, NoFlags, {}, none, "投票页面"},
    ControlRow{"Label16",     R::StatusCaption,           Label,        window,           "运行状态：",           360, 6240, 1050,  210,   25, S, AutoSized, {}, R::StatusLabel},
    ControlRow{"Label15",     R::StatusLabel,             Label,        window,           "",                    1440, 6210, 4815,  375,   23, S},
    ControlRow{"pbr1",        R::ProgressBar,             ProgressBar,  window,           "",                     360, 6675, 3615,  255,   24, W, NoFlags, {}, none, "投票进度"},
    ControlRow{"Label4",      R::ContactLabel,            Label,        window,           "交流QQ:",             4440, 6720, 1755,  300,   22, Y, AutoSized | FollowedByContact, qRgb(255, 0, 0)},
    ControlRow{"Label14",     R::ScanHintLabel,           Label,        window,           "微信交流请扫码",       4575, 7200, 1470,  300,   26, Y, AutoSized, qRgb(128, 0, 128)},
    ControlRow{"Image1",      R::ContactPicture,          ImageBox,     window,           "",                    6360, 6240, 1305, 1305, none, W, ShowsContactPicture, {}, none, "微信交流二维码"},
    ControlRow{"Command1",    R::StartButton,             PushButton,   window,           "开 始",                360, 7080, 1095,  495,    0, W},
    ControlRow{"Command2",    R::StopButton,              PushButton,   window,           "停 止",               1680, 7080, 1095,  495,    1, W},
    ControlRow{"Command3",    R::ExitButton,              PushButton,   window,           "退 出",               3000, 7080, 1095,  495,    2, W},

    ControlRow{"Label1",      R::AccountCaption,          Label,        R::SettingsFrame, "公众号：",             240,  600, 1050,  330,    9, S, AutoSized, {}, R::AccountBox},
    ControlRow{"t1",          R::AccountBox,              TextBox,      R::SettingsFrame, "填投票活动的公众号",   1440,  520, 1815,  350,    6, W},
    ControlRow{"Label2",      R::AddressCaption,          Label,        R::SettingsFrame, "投票网址：",           240, 1200, 1050,  330,    8, S, AutoSized, {}, R::AddressBox},
    ControlRow{"t2",          R::AddressBox,              TextBox,      R::SettingsFrame, "微信分享链接的网址",   1440, 1130, 1815,  350,    5, W},
    ControlRow{"Label3",      R::OptionCaption,           Label,        R::SettingsFrame, "投票对象：",           240, 1800, 1050,  330,    7, S, AutoSized, {}, R::OptionBox},
    ControlRow{"t3",          R::OptionBox,               TextBox,      R::SettingsFrame, "投票选项名称",         1440, 1720, 1815,  350,    4, W},
    ControlRow{"Label17",     R::RequiredVotesCaption,    Label,        R::SettingsFrame, "需求票数：",           240, 2450, 1050,  210,   27, S, AutoSized},
    ControlRow{"Option1",     R::OfficialOption,          OptionButton, R::SettingsFrame, "微信官方活动",         240, 3000, 1455,  180,   33, W, Selected},
    ControlRow{"Option2",     R::ThirdPartyOption,        OptionButton, R::SettingsFrame, "第三方活动",          1920, 3000, 1335,  180,   34, W},

    ControlRow{"Label5",      R::IntervalCaption,         Label,        R::InfoFrame,     "投票间隔：",           240,  480, 1050,  210,   12, S, AutoSized, {}, R::IntervalBox},
    ControlRow{"t4",          R::IntervalBox,             TextBox,      R::InfoFrame,     "2",                   1440,  430,  495,  270,   11, W, Centred},
    ControlRow{"Label8",      R::SecondsUnit,             Label,        R::InfoFrame,     "秒",                  2160,  480,  210,  210,   15, S, AutoSized},
    ControlRow{"Label6",      R::VoteCountCaption,        Label,        R::InfoFrame,     "投票统计：",           240, 1005, 1050,  210,   13, S, AutoSized, {}, R::VoteCountLabel},
    ControlRow{"Label9",      R::VoteCountLabel,          Label,        R::InfoFrame,     "",                    1440,  960,  495,  255,   16, S, Centred},
    ControlRow{"Label10",     R::VotesUnit,               Label,        R::InfoFrame,     "个",                  2160,  960,  255,  255,   17, S},
    ControlRow{"Label7",      R::ElapsedTimeCaption,      Label,        R::InfoFrame,     "运行时间：",           240, 1440, 1050,  210,   14, S, AutoSized, {}, R::ElapsedTimeLabel},
    ControlRow{"Label11",     R::ElapsedTimeLabel,        Label,        R::InfoFrame,     "00:00:00",            1440, 1440,  840,  210,   18, S, AutoSized},
    ControlRow{"Label18",     R::LaunchTimeCaption,       Label,        R::InfoFrame,     "启动时间：",           240, 1920, 1050,  210,   31, S, AutoSized, {}, R::LaunchTimeLabel},
    ControlRow{"Label19",     R::LaunchTimeLabel,         Label,        R::InfoFrame,     "",                    1320, 1900, 1935,  255,   32, W},
    ControlRow{"Label12",     R::SimulatedAddressCaption, Label,        R::InfoFrame,     "模拟ip：",             240, 2400,  855,  255,   19, S, NoFlags, {}, R::SimulatedAddressLabel},
    ControlRow{"Label13",     R::SimulatedAddressLabel,   Label,        R::InfoFrame,     "192.168.1.1",         1440, 2400, 1575,  180,   20, S},
    ControlRow{"Check1",      R::RedialOption,            CheckBox,     R::InfoFrame,     "拨号换ip",             240, 2840, 1455,  270,   29, S},
    ControlRow{"Check2",      R::ShutDownOption,          CheckBox,     R::InfoFrame,     "完成后关机",          1680, 2840, 1455,  210,   30, S},
}};


inline constexpr std::array<TimerRow, static_cast<std::size_t>(TimerRole::WaitTimer) + 1> timers{{
    // name    role                        enabled interval
    TimerRow{"miaoz", TimerRole::ClockTimer,     false, 1000},
    TimerRow{"qd",    TimerRole::NextCycleTimer, false, 1000},
    TimerRow{"pbr",   TimerRole::ProgressTimer,  false,   10},
    TimerRow{"yc",    TimerRole::WaitTimer,      true,     0},
}};
// clang-format on

// Each row stands at its role's place, and containers come before what they hold.
consteval bool rowsInRoleOrder()
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (static_cast<std::size_t>(controls[i].role) != i)
            return false;
        if (controls[i].container && static_cast<std::size_t>(*controls[i].container) >= i)
            return false;
    }
    for (std::size_t i = 0; i < timers.size(); ++i) {
        if (static_cast<std::size_t>(timers[i].role) != i)
            return false;
    }
    return true;
}
static_assert(rowsInRoleOrder());

} // namespace control_table

[[nodiscard]] constexpr const WindowRow& windowRow()
{
    return control_table::form;
}
[[nodiscard]] constexpr std::span<const ControlRow> controlRows()
{
    return control_table::controls;
}
[[nodiscard]] constexpr std::span<const TimerRow> timerRows()
{
    return control_table::timers;
}
[[nodiscard]] constexpr const ControlRow& rowOf(Role role)
{
    return control_table::controls[static_cast<std::size_t>(role)];
}
[[nodiscard]] constexpr const TimerRow& rowOf(TimerRole role)
{
    return control_table::timers[static_cast<std::size_t>(role)];
}

// 1440 twips to the inch, 96 device-independent pixels to the inch.
inline constexpr int twipsPerPixel = 15;

[[nodiscard]] constexpr int twipsToPixels(int twips)
{
    return (twips * 2 + twipsPerPixel) / (2 * twipsPerPixel); // nearest pixel
}

} // namespace zembrac
