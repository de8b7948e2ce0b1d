#pragma once

#include <QString>

namespace zembrac {

// Why a skin is refused, in the two languages the program speaks: English for its own
// line on standard error, Simplified Chinese for the people who read the skin checker.
struct FaultWords {
    QString english;
    QString chinese;
};

// A few words of such a reason, as the code spells them (a control's state, a part of the
// 提示 box).
struct Words {
    const char* english;
    const char* chinese;

    [[nodiscard]] QString inEnglish() const { return QString::fromUtf8(english); }
    [[nodiscard]] QString inChinese() const { return QString::fromUtf8(chinese); }
};

} // namespace zembrac
