#pragma once

#include <QString>

namespace zembrac {

// Why a skin is refused, in the two languages the program speaks: English for its own
// line on standard error, Simplified Chinese for the people who read the skin checker.
struct FaultWords {
    QString english;
    QString chinese;
    // The controls the words name, each with the caption a person finds it by, for the
    // end of the English line ("Command3: 退 出"); the Chinese words give each caption
    // beside its name. Empty where the words name no control of the window.
    QString captions = {};
};

// A control as a reason names it: by its designer name, which a skin's selectors use,
// and by the caption a person sees on it.
[[nodiscard]] inline FaultWords controlWords(const QString& name, const QString& caption)
{
    return {.english = name,
            .chinese = name + u'（' + caption + u'）',
            .captions = name + QStringLiteral(": ") + caption};
}

// `what` said of `where`, with the controls `where` names.
[[nodiscard]] inline FaultWords saidOf(const FaultWords& where, const FaultWords& what)
{
    return {.english = where.english + u' ' + what.english,
            .chinese = where.chinese + u'，' + what.chinese,
            .captions = where.captions};
}

// A few words of such a reason, as the code spells them (a control's state, a part of the
// 提示 box).
struct Words {
    const char* english;
    const char* chinese;

    [[nodiscard]] QString inEnglish() const { return QString::fromUtf8(english); }
    [[nodiscard]] QString inChinese() const { return QString::fromUtf8(chinese); }
};

} // namespace zembrac
