#include "controltable.h"

#include <QtGlobal>

#include <array>

namespace zembrac {

namespace {

using enum ControlKind;
// One-letter font keys keep each row of the table on one line.
// NOLINTBEGIN(readability-identifier-naming)
constexpr auto S = FontKey::Song;
constexpr auto Y = FontKey::YaHei;
constexpr auto W = FontKey::Window;
// NOLINTEND(readability-identifier-naming)
constexpr auto none = std::nullopt;
constexpr const char* window = nullptr;

constexpr WindowRow form{"Form1", "Zembrac 2.0", 8040, 7860};

// clang-format off
constexpr std::array controls{
    // name           role                      kind          container  caption / initial text   left  top   width height tab   font flags
    ControlRow{"Frame1",      "settingsFrame",          Frame,        window,   "投票设置",             240,  120, 3495, 3375,    3, S},
    ControlRow{"Frame2",      "infoFrame",              Frame,        window,   "投票信息",            4200,  120, 3495, 3375,   10, S},
    // Text1 belongs to the window although it stands in Frame1's "需求票数：" row.
    ControlRow{"Text1",       "requiredVotesBox",       TextBox,      window,   "1000",                1680, 2450, 1815,  350,   28, W, NoFlags, {}, nullptr, "需求票数："},
    // The pane's stored start address names no page.
    ControlRow{"WebBrowser1", "picturePane",            PicturePane,  window,   "http:///",             240, 3840, 7455, 2055,   21, W, NoFlags, {}, nullptr, "投票页面"},
    ControlRow{"Label16",     "statusCaption",          Label,        window,   "运行状态：",           360, 6240, 1050,  210,   25, S, AutoSized, {}, "Label15"},
    ControlRow{"Label15",     "statusLabel",            Label,        window,   "",                    1440, 6210, 4815,  375,   23, S},
    ControlRow{"pbr1",        "progressBar",            ProgressBar,  window,   "",                     360, 6675, 3615,  255,   24, W, NoFlags, {}, nullptr, "投票进度"},
    ControlRow{"Label4",      "contactLabel",           Label,        window,   "交流QQ:",             4440, 6720, 1755,  300,   22, Y, AutoSized | FollowedByContact, qRgb(255, 0, 0)},
    ControlRow{"Label14",     "scanHintLabel",          Label,        window,   "微信交流请扫码",       4575, 7200, 1470,  300,   26, Y, AutoSized, qRgb(128, 0, 128)},
    ControlRow{"Image1",      "contactPicture",         ImageBox,     window,   "",                    6360, 6240, 1305, 1305, none, W, ShowsContactPicture, {}, nullptr, "微信交流二维码"},
    ControlRow{"Command1",    "startButton",            PushButton,   window,   "开 始",                360, 7080, 1095,  495,    0, W},
    ControlRow{"Command2",    "stopButton",             PushButton,   window,   "停 止",               1680, 7080, 1095,  495,    1, W},
    ControlRow{"Command3",    "exitButton",             PushButton,   window,   "退 出",               3000, 7080, 1095,  495,    2, W},

    ControlRow{"Label1",      "accountCaption",         Label,        "Frame1", "公众号：",             240,  600, 1050,  330,    9, S, AutoSized, {}, "t1"},
    ControlRow{"t1",          "accountBox",             TextBox,      "Frame1", "填投票活动的公众号",   1440,  520, 1815,  350,    6, W},
    ControlRow{"Label2",      "addressCaption",         Label,        "Frame1", "投票网址：",           240, 1200, 1050,  330,    8, S, AutoSized, {}, "t2"},
    ControlRow{"t2",          "addressBox",             TextBox,      "Frame1", "微信分享链接的网址",   1440, 1130, 1815,  350,    5, W},
    ControlRow{"Label3",      "optionCaption",          Label,        "Frame1", "投票对象：",           240, 1800, 1050,  330,    7, S, AutoSized, {}, "t3"},
    ControlRow{"t3",          "optionBox",              TextBox,      "Frame1", "投票选项名称",         1440, 1720, 1815,  350,    4, W},
    ControlRow{"Label17",     "requiredVotesCaption",   Label,        "Frame1", "需求票数：",           240, 2450, 1050,  210,   27, S, AutoSized},
    ControlRow{"Option1",     "officialOption",         OptionButton, "Frame1", "微信官方活动",         240, 3000, 1455,  180,   33, W, Selected},
    ControlRow{"Option2",     "thirdPartyOption",       OptionButton, "Frame1", "第三方活动",          1920, 3000, 1335,  180,   34, W},

    ControlRow{"Label5",      "intervalCaption",        Label,        "Frame2", "投票间隔：",           240,  480, 1050,  210,   12, S, AutoSized, {}, "t4"},
    ControlRow{"t4",          "intervalBox",            TextBox,      "Frame2", "2",                   1440,  430,  495,  270,   11, W, Centred},
    ControlRow{"Label8",      "secondsUnit",            Label,        "Frame2", "秒",                  2160,  480,  210,  210,   15, S, AutoSized},
    ControlRow{"Label6",      "voteCountCaption",       Label,        "Frame2", "投票统计：",           240, 1005, 1050,  210,   13, S, AutoSized, {}, "Label9"},
    ControlRow{"Label9",      "voteCountLabel",         Label,        "Frame2", "",                    1440,  960,  495,  255,   16, S, Centred},
    ControlRow{"Label10",     "votesUnit",              Label,        "Frame2", "个",                  2160,  960,  255,  255,   17, S},
    ControlRow{"Label7",      "elapsedTimeCaption",     Label,        "Frame2", "运行时间：",           240, 1440, 1050,  210,   14, S, AutoSized, {}, "Label11"},
    ControlRow{"Label11",     "elapsedTimeLabel",       Label,        "Frame2", "00:00:00",            1440, 1440,  840,  210,   18, S, AutoSized},
    ControlRow{"Label18",     "launchTimeCaption",      Label,        "Frame2", "启动时间：",           240, 1920, 1050,  210,   31, S, AutoSized, {}, "Label19"},
    ControlRow{"Label19",     "launchTimeLabel",        Label,        "Frame2", "",                    1320, 1900, 1935,  255,   32, W},
    ControlRow{"Label12",     "simulatedAddressCaption",Label,        "Frame2", "模拟ip：",             240, 2400,  855,  255,   19, S, NoFlags, {}, "Label13"},
    ControlRow{"Label13",     "simulatedAddressLabel",  Label,        "Frame2", "192.168.1.1",         1440, 2400, 1575,  180,   20, S},
    ControlRow{"Check1",      "redialOption",           CheckBox,     "Frame2", "拨号换ip",             240, 2840, 1455,  270,   29, S},
    ControlRow{"Check2",      "shutDownOption",         CheckBox,     "Frame2", "完成后关机",          1680, 2840, 1455,  210,   30, S},
};

constexpr std::array timers{
    // name    role              enabled interval
    TimerRow{"miaoz", "clockTimer",     false, 1000},
    TimerRow{"qd",    "nextCycleTimer", false, 1000},
    TimerRow{"pbr",   "progressTimer",  false,   10},
    TimerRow{"yc",    "waitTimer",      true,     0},
};
// clang-format on

} // namespace

const WindowRow& windowRow()
{
    return form;
}

std::span<const ControlRow> controlRows()
{
    return controls;
}

const ControlRow& controlRow(std::string_view name)
{
    for (const ControlRow& row : controls) {
        if (name == row.name)
            return row;
    }
    qFatal("No control named %.*s in the control table", static_cast<int>(name.size()),
           name.data());
}

std::span<const TimerRow> timerRows()
{
    return timers;
}

} // namespace zembrac
